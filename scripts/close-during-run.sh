#!/usr/bin/env bash
# Asks the window to close at random moments of a run of a large regular file,
# and checks that every request ends the program with exit status 0 within a
# few seconds. The requests alternate between the window manager's own close
# (wmctrl -c, sent to openbox) and a WM_DELETE_WINDOW message sent straight to
# the main window with no timestamp, as some window managers and tools send it.
# The moments fall before the progress window shows, while it shows, and after
# a 数据格式错误 box was dismissed.
#   scripts/close-during-run.sh [program] [tries]
# Defaults: build/default/app/shulan and 20 tries. Installs the packages of the
# "screen" group of scripts/install-packages.sh; starts its own virtual X
# display and window manager.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-packages.sh screen
program=$(realpath "${1:-build/default/app/shulan}")
tries=${2:-20}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# About 1.5 GB: a run of some seconds, long enough to be caught in any phase.
head -c 1500M <(yes "123.456 -789.5 3.14159") >"$work/data.txt"
printf '1 2 x 4\n' >"$work/bad.txt"

cat >"$work/inner.sh" <<'INNER'
set -euo pipefail
program=$1 tries=$2 work=$3
wm=$(scripts/start-window-manager.sh)
trap 'kill "$wm" 2>/dev/null || true' EXIT

# WM_DELETE_WINDOW straight to a window, with the time CurrentTime (0).
send_delete() {
  /usr/bin/python3 - "$1" <<'PY'
import sys
from Xlib import X, display, protocol
d = display.Display()
w = d.create_resource_object("window", int(sys.argv[1]))
message = protocol.event.ClientMessage(
    window=w, client_type=d.intern_atom("WM_PROTOCOLS"),
    data=(32, [d.intern_atom("WM_DELETE_WINDOW"), X.CurrentTime, 0, 0, 0]))
w.send_event(message, event_mask=0)
d.flush()
PY
}

# Clicks a place of the main window, in its client area.
click() { xdotool mousemove --window "$1" "$2" "$3" click 1; }

failures=0
for ((try = 1; try <= tries; ++try)); do
  how=$([[ $((try % 2)) -eq 1 ]] && echo "straight" || echo "wmctrl")
  # Every third try first runs a file with a bad datum and dismisses the box.
  after_box=$([[ $((try % 3)) -eq 0 ]] && echo yes || echo no)
  # Up to 3 s into the run; the progress window shows at 0.5 s.
  moment=$(awk -v r="$RANDOM" 'BEGIN { printf "%.2f", (r % 300) / 100 }')

  if [[ $after_box == yes ]]; then
    "$program" "$work/bad.txt" &
  else
    "$program" "$work/data.txt" &
  fi
  app=$!
  main=$(xdotool search --sync --onlyvisible --pid "$app" --name '^数览')
  sleep 0.5
  if [[ $after_box == yes ]]; then
    click "$main" 168 49  # 执行
    box=$(xdotool search --sync --onlyvisible --pid "$app" --name '^数据格式错误$')
    sleep 0.3
    xdotool key --window "$box" Escape
    sleep 0.3
    # The big file's path into 文件 (Edit1), replacing the bad one's.
    click "$main" 82 10
    xdotool key --window "$main" ctrl+a
    xdotool type --window "$main" "$work/data.txt"
  fi
  click "$main" 168 49  # 执行
  sleep "$moment"
  if [[ $how == straight ]]; then
    send_delete "$main"
  else
    wmctrl -i -c "$main"
  fi

  status=timeout
  for ((wait = 0; wait < 100; ++wait)); do
    if ! kill -0 "$app" 2>/dev/null; then
      set +e
      wait "$app"
      status=$?
      set -e
      break
    fi
    sleep 0.1
  done
  echo "try $try: $how close at ${moment}s (after a bad-datum box: $after_box): status $status"
  if [[ $status != 0 ]]; then
    failures=$((failures + 1))
    kill "$app" 2>/dev/null || true
    wait "$app" 2>/dev/null || true
  fi
done
echo "$failures of $tries close requests did not end the program with status 0"
[[ $failures -eq 0 ]]
INNER
xvfb-run -a -s "-screen 0 1024x768x24" bash "$work/inner.sh" "$program" "$tries" "$work"
