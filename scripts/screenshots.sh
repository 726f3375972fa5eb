#!/usr/bin/env bash
# Renders the splash and a filled warning dialog to PNG files on a virtual
# display, at 96 and at 144 DPI, so that anyone can look at them:
#   scripts/screenshots.sh [OUTPUT_FOLDER]   (default: shots/)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

if [ -z "${KESTREL_SHOTS_INNER:-}" ]; then
  out=$(mkdir -p "${1:-$root/shots}" && cd "${1:-$root/shots}" && pwd)
  "$root/scripts/setup.sh"
  "$root/scripts/build.sh" x86_64 >/dev/null
  # A display of its own even when one is set: the pictures must not catch other windows.
  KESTREL_SHOTS_INNER=1 DISPLAY= exec "$root/scripts/with-wine.sh" "$0" "$out"
fi

out=$1
showcase="$root/build/x86_64/tests/kestrel_showcase.exe"
wine_() { "$root/scripts/wine.sh" "$@"; }

shoot() {  # WHAT DPI
  local ready pid geometry
  ready=$(mktemp)
  rm -f "$ready"
  wine_ "$showcase" "$1" "Z:${ready//\//\\}" </dev/null >/dev/null 2>&1 &
  pid=$!
  for _ in $(seq 1 300); do [ -s "$ready" ] && break; sleep 0.1; done
  if [ ! -s "$ready" ]; then
    echo "screenshots: the $1 window did not come up" >&2
    kill "$pid" 2>/dev/null || true
    return 1
  fi
  read -r left top width height <"$ready"
  geometry="${width}x${height}+${left}+${top}"
  import -window root -crop "$geometry" +repage "$out/$1-$2dpi.png"
  echo "screenshots: $out/$1-$2dpi.png ($width x $height)"
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  rm -f "$ready"
}

for dpi in 96 144; do
  # Wine reads the screen's DPI when a program starts.
  wine_ reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null 2>&1
  shoot splash "$dpi"
  shoot warning "$dpi"
done
