#!/usr/bin/env bash
# Builds Kestrel.exe for x86 and x64 and packs each with the default keys.ini
# and the user guide: dist/Kestrel-1.1-x86.zip and dist/Kestrel-1.1-x64.zip.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
dist=$root/dist
mkdir -p "$dist"
for pair in i686:x86 x86_64:x64; do
  arch=${pair%%:*} name=Kestrel-1.1-${pair##*:}
  "$root/scripts/build.sh" "$arch"
  stage=$dist/$name
  rm -rf "$stage" "$dist/$name.zip"
  mkdir -p "$stage"
  cp "$root/build/$arch/Kestrel.exe" "$stage/"
  "$arch-w64-mingw32-strip" "$stage/Kestrel.exe"
  # Windows tools expect CR LF in text files.
  sed 's/$/\r/' "$root/keys.ini" > "$stage/keys.ini"
  sed 's/$/\r/' "$root/docs/user-guide.txt" > "$stage/user-guide.txt"
  (cd "$dist" && zip -qr "$name.zip" "$name")
  rm -rf "$stage"
  echo "release: $dist/$name.zip"
done
