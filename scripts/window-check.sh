#!/usr/bin/env bash
# Runs the window program as a user would, on a virtual X display with a
# window manager: `shulan FILE` puts FILE into 文件, a mouse click on 执行
# (through the X server, as a user's click arrives) computes the results, the
# five result boxes are read back through the clipboard (Tab into each box
# selects its text, Ctrl+C copies it), 说明 shows the instructions window, the
# title bars offer what each window has (read back as the window manager
# publishes them), minimising the main window takes the instructions window
# with it and restoring brings it back, and a click on 关闭 closes the window,
# which must end the program with status 0.
#   scripts/window-check.sh [PROGRAM]
# PROGRAM defaults to the installed /usr/bin/shulan. Needs the packages of the
# "screen" group of scripts/install-packages.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
program=${1:-/usr/bin/shulan}

inner=$(mktemp)
data=$(mktemp --suffix=.txt)
trap 'rm -f "$inner" "$data"' EXIT
# Its mean has 15 significant digits, so the check sees a whole result text.
printf '1 100\n-3.25\n' >"$data"

cat >"$inner" <<'INNER'
set -euo pipefail
program=$1 data=$2
fail() {
  echo "window-check: $*" >&2
  exit 1
}
wm=$(scripts/start-window-manager.sh)
log=$(mktemp)
"$program" "$data" >"$log" 2>&1 &
app=$!
cleanup() {
  kill "$app" "$wm" 2>/dev/null || true
  rm -f "$log"
}
trap cleanup EXIT

# The main window, once the window manager has mapped it; a program that dies
# at start is reported with what it printed.
main=
for _ in $(seq 300); do
  kill -0 "$app" 2>/dev/null || { wait "$app" || true; cat "$log" >&2; fail "$program ended at start"; }
  main=$(xdotool search --onlyvisible --name '^数览' 2>/dev/null | head -n 1) && [[ -n $main ]] && break
  sleep 0.2
done
[[ -n $main ]] || { cat "$log" >&2; fail "no main window within 60 seconds"; }
sleep 1

# The text of the box that Tab moves the focus to, copied as a user copies it.
# Keys and clicks go through the X server's input (XTEST), as a user's do.
next_box() {
  xdotool key Tab
  sleep 0.2
  xdotool key ctrl+c
  sleep 0.2
  xclip -o -selection clipboard 2>/dev/null || true
}

# 文件 holds the file named on the command line, and nothing is computed yet.
xdotool windowactivate --sync "$main"
xdotool mousemove --window "$main" 80 10 click 1
xdotool key ctrl+a ctrl+c
sleep 0.2
[[ $(xclip -o -selection clipboard) == "$data" ]] || fail "文件 does not hold $data"

# 执行 (BitBtn2, at 138,37 and 60 x 25 in the window).
xdotool mousemove --window "$main" 168 49 click 1
sleep 1
# Tab from 文件 visits total, mean, count, maximum and minimum in that order.
xdotool mousemove --window "$main" 80 10 click 1
got=()
for _ in 1 2 3 4 5; do got+=("$(next_box)"); done
expected=("97.75" "32.5833333333333" "3" "100" "-3.25")
echo "results: ${got[*]}"
[[ ${got[*]} == "${expected[*]}" ]] || fail "the boxes read '${got[*]}', expected '${expected[*]}'"

# What a window asks of the window manager's title bar (_MOTIF_WM_HINTS: the
# functions and the decorations, each a bit mask), and the actions the window
# manager offers for it (_NET_WM_ALLOWED_ACTIONS).
motif_field() { xprop -id "$1" _MOTIF_WM_HINTS | tr -d ' ' | cut -d= -f2 | cut -d, -f"$2"; }
offers() { xprop -id "$1" _NET_WM_ALLOWED_ACTIONS | grep -q "_NET_WM_ACTION_$2"; }
# Motif's bits: functions minimise 8, maximise 16; decorations minimise 32,
# maximise 64.
asks_for() {
  local window=$1 functions decorations
  functions=$(($(motif_field "$window" 2))) decorations=$(($(motif_field "$window" 3)))
  case $2 in
    minimise) ((functions & 8 || decorations & 32)) ;;
    maximise) ((functions & 16 || decorations & 64)) ;;
  esac
}
asks_for "$main" minimise || fail "the main window asks for no minimise button"
asks_for "$main" maximise && fail "the main window asks for a maximise button"
offers "$main" MAXIMIZE_HORZ && fail "the window manager offers to maximise the main window"

# 说明 (BitBtn4, at 138,111 and 60 x 25): a close button only.
xdotool mousemove --window "$main" 168 123 click 1
about=
for _ in $(seq 50); do
  about=$(xdotool search --onlyvisible --name '^用法说明$' 2>/dev/null | head -n 1) && [[ -n $about ]] && break
  sleep 0.2
done
[[ -n $about ]] || fail "说明 showed no instructions window"
asks_for "$about" minimise && fail "the instructions window asks for a minimise button"
asks_for "$about" maximise && fail "the instructions window asks for a maximise button"
offers "$about" MAXIMIZE_HORZ && fail "the window manager offers to maximise the instructions window"
offers "$about" CLOSE || fail "the instructions window cannot be closed"

# Minimising the main window hides the instructions window; restoring brings
# it back.
# Empty for a window that is gone.
map_state() { xwininfo -id "$1" 2>/dev/null | sed -n 's/.*Map State: //p'; }
xdotool windowminimize --sync "$main"
sleep 0.5
[[ $(map_state "$about") != IsViewable ]] || fail "the instructions window stayed when the main window was minimised"
wmctrl -i -a "$main"
for _ in $(seq 25); do [[ $(map_state "$about") == IsViewable ]] && break; sleep 0.2; done
[[ $(map_state "$about") == IsViewable ]] || fail "the instructions window did not come back with the main window"
echo "title bars: the main window minimises, neither window maximises, the instructions window only closes and goes with the main window"
# A click in its text hides it again; it stood over the main window's buttons.
xdotool mousemove --window "$about" 100 100 click 1
for _ in $(seq 25); do [[ $(map_state "$about") != IsViewable ]] && break; sleep 0.2; done

# 关闭 (BitBtn5, at 138,148 and 60 x 25) ends the program with status 0.
xdotool mousemove --window "$main" 168 160 click 1
for _ in $(seq 50); do
  kill -0 "$app" 2>/dev/null || break
  sleep 0.2
done
kill -0 "$app" 2>/dev/null && fail "the program is still running after 关闭"
status=0
wait "$app" || status=$?
[[ $status -eq 0 ]] || { cat "$log" >&2; fail "the program ended with status $status"; }
echo "window-check: $program opened, computed the file's results and closed with status 0"
INNER
LC_ALL=C.UTF-8 xvfb-run -a -s "-screen 0 1024x768x24" bash "$inner" "$program" "$data"
