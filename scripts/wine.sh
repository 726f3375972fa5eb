#!/usr/bin/env bash
# Runs a Windows program under Wine. Where this machine cannot run 32-bit
# Linux programs, only the 64-bit loader works (and only x86_64 builds run).
if /usr/lib/wine/wine --version >/dev/null 2>&1; then
  exec wine "$@"
fi
export WINELOADER=/usr/lib/wine/wine64
exec /usr/lib/wine/wine64 "$@"
