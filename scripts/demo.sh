#!/usr/bin/env bash
# A demo on a virtual display: Kestrel runs with the default watch list, an
# "installer" adds a Run value and drops a Startup shortcut, both warnings are
# saved as screenshots and denied, and the script shows that both are gone.
#   scripts/demo.sh [SHOTS_DIR]   (default: shots/demo)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

if [ "${1:-}" != "--inside" ]; then
  build=$("$root/scripts/build-runnable.sh")
  shots=$(mkdir -p "${1:-$root/shots/demo}" && cd "${1:-$root/shots/demo}" && pwd)
  exec "$root/scripts/with-wine.sh" "$0" --inside "$build" "$shots"
fi

build=$2 shots=$3
wine_() { "$root/scripts/wine.sh" "$@"; }
winpath() { echo "Z:$1" | tr / '\\'; }

wait_for_window() {  # NAME -> window id of a visible window with exactly that title
  timeout 60 xdotool search --sync --onlyvisible --name "^$1\$" | head -n1
}
wait_gone() {  # WINDOW: until it is no longer a visible window
  for _ in $(seq 1 600); do
    xdotool search --onlyvisible --name . 2>/dev/null | grep -qx "$1" || return 0
    sleep 0.1
  done
  return 1
}
deny() {  # WINDOW: Tab moves to "Запретить", Enter presses it
  xdotool windowfocus --sync "$1" key --delay 100 Tab Return
  wait_gone "$1"
}

app=$(mktemp -d)
cp "$build/Kestrel.exe" "$root/keys.ini" "$app/"
wine_ "$(winpath "$app/Kestrel.exe")" </dev/null >/dev/null 2>&1 &
splash=$(wait_for_window "Ozmi Kestrel")
wait_gone "$splash"
echo "demo: Kestrel is guarding (default keys.ini)"

run_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Run'
wine_ reg add "$run_key" /v DemoUpdater /d 'C:\Program Files\Demo\updater.exe --silent' /f >/dev/null 2>&1
echo "demo: an installer added the Run value DemoUpdater"
dialog=$(wait_for_window "Ozmi Kestrel v1.1")
import -window root "$shots/registry-warning.png"
deny "$dialog"

startup=$(wine_ cmd /c 'echo %APPDATA%' 2>/dev/null | tr -d '\r')'\Microsoft\Windows\Start Menu\Programs\StartUp'
wine_ "$(winpath "$build/make_shortcut.exe")" "$startup\\Demo Updater.lnk" 'C:\windows\notepad.exe' </dev/null
echo "demo: an installer dropped the shortcut Demo Updater.lnk into the Startup folder"
dialog=$(wait_for_window "Ozmi Kestrel v1.1")
import -window root "$shots/startup-warning.png"
deny "$dialog"

status=0
if wine_ reg query "$run_key" /v DemoUpdater >/dev/null 2>&1; then
  echo "demo: FAILED: the Run value DemoUpdater is still there"; status=1
else
  echo "demo: the Run value DemoUpdater is gone"
fi
lnk=$(wine_ winepath -u "$startup\\Demo Updater.lnk" 2>/dev/null)
if [ -e "$lnk" ]; then
  echo "demo: FAILED: the shortcut is still there"; status=1
else
  echo "demo: the shortcut Demo Updater.lnk is gone"
fi
echo "demo: screenshots in $shots (registry-warning.png, startup-warning.png)"
rm -rf "$app"
exit $status
