#!/usr/bin/env bash
# Sets up what is missing, builds, and runs every test under Wine in a fresh
# prefix. The i686 build runs where this machine can run 32-bit Wine; the
# x86_64 build runs always.
#   scripts/test.sh [ctest arguments...]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"

arches=(x86_64)
if "$root/scripts/can-run-32bit.sh"; then
  arches=(i686 x86_64)
else
  echo "test: this machine cannot run 32-bit Wine; the i686 build is compiled but its tests are not run"
  "$root/scripts/build.sh" i686
fi

status=0
for arch in "${arches[@]}"; do
  "$root/scripts/build.sh" "$arch"
  echo "test: running the $arch build"
  "$root/scripts/with-wine.sh" ctest --test-dir "$root/build/$arch" --output-on-failure --timeout 600 "$@" || status=1
done
exit $status
