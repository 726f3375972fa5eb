#!/usr/bin/env bash
# Runs a Windows program under Wine. Where this machine cannot run 32-bit
# Linux programs, only the 64-bit loader works (and only x86_64 builds run).
if /usr/lib/wine/wine --version >/dev/null 2>&1; then
  loader=(wine)
else
  export WINELOADER=/usr/lib/wine/wine64
  loader=(/usr/lib/wine/wine64)
fi
# Now and then Wine fails to start a program at all (non-zero within a few
# milliseconds, not a line printed). No program gets that far in under 0.2 s,
# so such an exit is tried once more, and said so.
start=$(date +%s%N)
"${loader[@]}" "$@"
rc=$?
elapsed_ms=$(( ($(date +%s%N) - start) / 1000000 ))
if [ "$rc" -ne 0 ] && [ "$elapsed_ms" -lt 200 ]; then
  echo "wine.sh: $1 ended with $rc after ${elapsed_ms} ms, before it could run; starting it once more" >&2
  "${loader[@]}" "$@"
  rc=$?
fi
exit $rc
