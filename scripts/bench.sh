#!/usr/bin/env bash
# Benchmarks (not tests): detection latency beside minimal reference programs,
# idle cost, footprint and scale, on a virtual display in a fresh Wine prefix.
#   scripts/bench.sh
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

if [ "${1:-}" != "--inside" ]; then
  build=$("$root/scripts/build-runnable.sh")
  echo "Kestrel benchmarks, $(date -u +%Y-%m-%d), $(nproc) cores, $(uname -m), $(/usr/lib/wine/wine64 --version), $(basename "$build") build"
  exec "$root/scripts/with-wine.sh" "$0" --inside "$build"
fi
build=$2
wine_() { "$root/scripts/wine.sh" "$@"; }
export KESTREL_EXE=$build/Kestrel.exe

wine_ "$build/bench/bench_runner.exe" all

# Idle cost is read from the Linux side: CPU time and context switches (wake-ups) of every thread.
idle_seconds=${KESTREL_IDLE_SECONDS:-60}
proc_counts() {  # PID -> "cpu_ticks switches"
  local ticks switches=0
  ticks=$(awk '{print $14 + $15}' "/proc/$1/stat")
  for t in /proc/"$1"/task/*/status; do
    switches=$((switches + $(awk '/^(voluntary|nonvoluntary)_ctxt_switches/ {s += $2} END {print s}' "$t")))
  done
  echo "$ticks $switches"
}
measure_idle() {  # LABEL EXE_UNIX_PATH
  local label=$1 exe=$2 pid before after
  wine_ "$exe" </dev/null >/dev/null 2>&1 &
  for _ in $(seq 1 200); do
    pid=$(pgrep -n -f "$(basename "$exe")" || true)
    [ -n "$pid" ] && break
    sleep 0.1
  done
  sleep 5  # past the splash and start-up work
  before=$(proc_counts "$pid")
  sleep "$idle_seconds"
  after=$(proc_counts "$pid")
  read -r t0 s0 <<<"$before"; read -r t1 s1 <<<"$after"
  # The Linux thread count shows that the process measured is the program itself (Wine adds threads of its own).
  printf '| %-34s | %11d | %16d | %12d |\n' "$label" $(( (t1 - t0) * 1000 / $(getconf CLK_TCK) )) $((s1 - s0)) \
    "$(ls "/proc/$pid/task" | wc -l)"
  kill "$pid" 2>/dev/null || true
}
idle_dir=$(mktemp -d)
cp "$build/Kestrel.exe" "$idle_dir/"
{
  echo "[HKEY_CURRENT_USER]"
  for i in $(seq 0 63); do
    echo "k$i=Software\\KestrelBench\\IdleKeys\\K$i"
    wine_ reg add "HKCU\\Software\\KestrelBench\\IdleKeys\\K$i" /f >/dev/null 2>&1
  done
} > "$idle_dir/keys.ini"
echo
echo "Idle cost over ${idle_seconds} s with nothing changing (Kestrel with 64 watched keys)"
printf '| %-34s | %11s | %16s | %12s |\n' "program" "CPU ms" "context switches" "Linux threads"
echo "|------------------------------------|-------------|------------------|--------------|"
measure_idle "Kestrel.exe" "$idle_dir/Kestrel.exe"
measure_idle "empty Win32 window program" "$build/bench/empty_window.exe"
rm -rf "$idle_dir"

if [ -x "$build/bench/scale_bench.exe" ]; then wine_ "$build/bench/scale_bench.exe"; fi
