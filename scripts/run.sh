#!/usr/bin/env bash
# Sets up what is missing, builds Kestrel and runs it under Wine, on a virtual
# display when there is none. The Wine prefix is kept in ~/.kestrel-wine (or
# KESTREL_WINEPREFIX), so what you allow stays between runs.
#   scripts/run.sh [i686|x86_64]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
arch=${1:-}
if [ -z "$arch" ]; then
  if "$root/scripts/can-run-32bit.sh"; then arch=i686; else arch=x86_64; fi
fi
"$root/scripts/build.sh" "$arch"
export KESTREL_WINEPREFIX=${KESTREL_WINEPREFIX:-$HOME/.kestrel-wine}
echo "run: Kestrel ($arch) is guarding; DISPLAY=${DISPLAY:-virtual}. Ctrl+C ends it."
exec "$root/scripts/with-wine.sh" "$root/scripts/wine.sh" "$root/build/$arch/Kestrel.exe"
