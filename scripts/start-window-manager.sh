#!/usr/bin/env bash
# Starts openbox on the X display in DISPLAY and prints its process id once it
# manages the display, as a desktop's window manager does before any program
# is started. A window mapped while openbox is still coming up can stay
# unmapped for good, so the window scripts start their program only after this.
#   wm=$(scripts/start-window-manager.sh)
set -euo pipefail
openbox >/dev/null 2>&1 </dev/null &
wm=$!
# openbox names its check window on the root once it has taken the display.
for _ in $(seq 100); do
  if xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; then
    echo "$wm"
    exit 0
  fi
  kill -0 "$wm" 2>/dev/null || break
  sleep 0.1
done
kill "$wm" 2>/dev/null || true
echo "start-window-manager: openbox did not take the display" >&2
exit 1
