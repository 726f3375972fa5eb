#!/usr/bin/env bash
# Runs a command inside a fresh, throw-away Wine prefix with the Russian ANSI
# code page, on a virtual X display when there is none. Wine runs the Run keys
# and Startup items whenever a prefix starts, so a prefix is never reused.
#   scripts/with-wine.sh COMMAND [ARGS...]
# KESTREL_WINEPREFIX=DIR keeps that prefix instead (made when missing, not removed).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

export LC_ALL=ru_RU.UTF-8
export WINEDEBUG=${WINEDEBUG:--all}
# Without winedbg a crash ends the process with a non-zero code instead of waiting on a dialog.
export WINEDLLOVERRIDES="winedbg.exe=d${WINEDLLOVERRIDES:+;$WINEDLLOVERRIDES}"
wine_() { "$here/wine.sh" "$@"; }

cleanup=()
on_exit() {
  set +e
  if [ -n "${WINEPREFIX:-}" ] && [ -d "$WINEPREFIX" ]; then wineserver -k >/dev/null 2>&1; fi
  for c in "${cleanup[@]}"; do eval "$c"; done
}
trap on_exit EXIT

if [ -z "${DISPLAY:-}" ]; then
  fd_file=$(mktemp)
  Xvfb -displayfd 9 -screen 0 1280x1024x24 -nolisten tcp 9>"$fd_file" >/dev/null 2>&1 &
  xvfb_pid=$!
  cleanup+=("kill $xvfb_pid 2>/dev/null; rm -f $fd_file")
  for _ in $(seq 1 100); do [ -s "$fd_file" ] && break; sleep 0.1; done
  export DISPLAY=":$(head -n1 "$fd_file")"
fi

make_prefix() {  # DIR
  WINEPREFIX="$1" wine_ wineboot -i >/dev/null 2>&1
  WINEPREFIX="$1" wine_ reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
  WINEPREFIX="$1" wine_ reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null 2>&1
  WINEPREFIX="$1" wineserver -w
}

if [ -n "${KESTREL_WINEPREFIX:-}" ]; then
  export WINEPREFIX=$KESTREL_WINEPREFIX
  [ -f "$WINEPREFIX/system.reg" ] || { mkdir -p "$WINEPREFIX"; make_prefix "$WINEPREFIX"; }
else
  # A pristine template, made once per machine and never started again, is copied for each run.
  template=${XDG_CACHE_HOME:-$HOME/.cache}/kestrel/wine-template-$(wine_ --version 2>/dev/null | tr -c 'A-Za-z0-9.\n' _)
  if [ ! -f "$template/system.reg" ]; then
    rm -rf "$template.tmp"; mkdir -p "$template.tmp"
    make_prefix "$template.tmp"
    rm -rf "$template"; mv "$template.tmp" "$template"
  fi
  WINEPREFIX=$(mktemp -d /tmp/kestrel-wine.XXXXXX)
  export WINEPREFIX
  cleanup+=("rm -rf '$WINEPREFIX'")
  cp -a "$template/." "$WINEPREFIX/"
fi

# This Wine build never loads the fonts of its own data folder, so "Tahoma" would
# fall back to another face. Windows keeps Tahoma in its Fonts folder: so does the prefix.
for font in /usr/share/wine/fonts/tahoma.ttf /usr/share/wine/fonts/tahomabd.ttf; do
  target="$WINEPREFIX/drive_c/windows/Fonts/$(basename "$font")"
  if [ -f "$font" ] && [ ! -f "$target" ]; then mkdir -p "$(dirname "$target")"; cp "$font" "$target"; fi
done

# Wine's background services must not inherit our output, or a pipeline waits for them.
wineserver -p </dev/null >/dev/null 2>&1
wine_ wineboot </dev/null >/dev/null 2>&1 || true
"$@"
