#!/usr/bin/env bash
# Starts the window program on a virtual X display with a plain window manager
# and saves screenshots: the main window with the results for a small data file
# (1 1 2, whose mean has 15 digits), then the instructions window after a click
# on "说明", then both side by side.
#   scripts/screenshot.sh [program] [output folder]
# Defaults: build/default/app/shulan and assets/screenshots. Needs the packages
# of the "screen" group of scripts/install-packages.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
program=$(realpath "${1:-build/default/app/shulan}")
out=${2:-assets/screenshots}
mkdir -p "$out"
out=$(realpath "$out")

inner=$(mktemp)
data=$(mktemp --suffix=.txt)
trap 'rm -f "$inner" "$data"' EXIT
echo "1 1 2" >"$data"
cat >"$inner" <<'INNER'
set -euo pipefail
program=$1 out=$2 data=$3
wm=$(scripts/start-window-manager.sh)
"$program" &
app=$!
cleanup() { kill "$app" "$wm" 2>/dev/null || true; }
trap cleanup EXIT

main=$(xdotool search --sync --onlyvisible --name '^数览')
sleep 1
# The data file's path into 文件 (Edit1, which has the focus), then "执行"
# (BitBtn2, at 138,37 and 60 x 25 in the window).
xdotool type --window "$main" "$data"
xdotool mousemove --window "$main" 168 49 click 1
sleep 1
import -frame -window "$main" "$out/form1.png"

# Press "说明" (BitBtn4, at 138,111 and 60 x 25 in the window) with the mouse.
xdotool mousemove --window "$main" 168 123 click 1
about=$(xdotool search --sync --onlyvisible --name '^用法说明$')
sleep 1
import -frame -window "$about" "$out/aboutbox.png"
# Both windows open centred; move the instructions window aside, as a user
# would, so that the picture shows them side by side.
xdotool windowmove "$about" 640 290
sleep 1
import -window root -trim +repage "$out/both-windows.png"
INNER
xvfb-run -a -s "-screen 0 1024x768x24" bash "$inner" "$program" "$out" "$data"
echo "Saved form1.png, aboutbox.png and both-windows.png in $out"
