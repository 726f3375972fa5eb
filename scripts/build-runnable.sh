#!/usr/bin/env bash
# Sets up what is missing and builds the Kestrel build that Wine can run on this
# machine (i686 where 32-bit Wine works, else x86_64); prints its build folder.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh" >&2
arch=x86_64
if "$root/scripts/can-run-32bit.sh"; then arch=i686; fi
"$root/scripts/build.sh" "$arch" >/dev/null
echo "$root/build/$arch"
