#!/usr/bin/env bash
# The Windows window program under Wine, driven as a user drives it: keys,
# typing and clicks go through the X display (xdotool), a drop comes from an
# X11 drag source, and window_probe.exe only reads what the window shows.
#   tests/windows/window-test.sh BUILD_DIR [INSTALLER]
# BUILD_DIR is the windows preset's build: win32/shulan.exe,
# cli/shulan-stats.exe (whose plain lines are the expected texts) and
# tests/windows/window_probe.exe. With INSTALLER (shulan-setup-VERSION.exe)
# the two programs are those it installs, silently and per user, into the
# prefix, as a user gets them. Checks:
#   locale    the window runs Chinese (PRC), code page 936
#   results   a typed path and a click on 执行 give shulan-stats' five texts
#   question  a bad datum asks 数据格式错误 naming its place; 取消 (a click, and
#             Esc) leaves the result boxes empty
#   progress  a large file's run shows 正在统计; its 取消 ends it, boxes empty
#   drop      a file dragged in from X arrives in Edit1 as its Windows path,
#             the results shown stay
#   说明      shows the instructions window
#   closing   a close request during a run (taskkill) ends the program with
#             status 0
# Screenshots of each window go to SHULAN_SCREENSHOTS (default: a new
# temporary folder, named at the end). SHULAN_WINE_PREFIX names a prefix made
# by wine-prefix.sh to use instead of a new one. Exit status 0 only when every
# check passes; 77 when a tool is missing. Needs the packages of the
# "screen" and "windows" groups of scripts/install-packages.sh.
set -euo pipefail
here=$(dirname "$(realpath "$0")")
build=$(realpath "$1")
window=$build/win32/shulan.exe
stats=$build/cli/shulan-stats.exe
probe=$build/tests/windows/window_probe.exe
# Debian's python3, which python3-xlib is installed for.
python=/usr/bin/python3
for tool in Xvfb openbox xdotool import wine "$python"; do
  command -v "$tool" >/dev/null || { echo "window-test: no $tool"; exit 77; }
done
"$python" -c 'import Xlib' 2>/dev/null || { echo "window-test: no python3-xlib"; exit 77; }
for file in "$window" "$stats" "$probe"; do
  [[ -f $file ]] || { echo "window-test: no $file"; exit 1; }
done

work=$(mktemp -d)
shots=${SHULAN_SCREENSHOTS:-$(mktemp -d)}
mkdir -p "$shots"
export WINEDEBUG=-all LANG=zh_CN.UTF-8 LC_ALL=zh_CN.UTF-8 WINEDLLOVERRIDES="mscoree,mshtml="
export WINEPREFIX=${SHULAN_WINE_PREFIX:-$work/prefix}
pids=()
cleanup() {
  wineserver -k 2>/dev/null || true
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  # Gone before the next run looks for a free display.
  for pid in "${pids[@]}"; do while kill -0 "$pid" 2>/dev/null; do sleep 0.1; done; done
  rm -rf "$work"
}
trap cleanup EXIT
[[ -f $WINEPREFIX/system.reg ]] || "$here/wine-prefix.sh" "$WINEPREFIX" >/dev/null

# A display of our own, whichever number is free, with openbox managing it.
# Xvfb can take seconds to come up on a busy machine; should openbox still
# give up on it, a new display is tried.
start_display() {
  : >"$work/display"
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
  xvfb=$!
  for _ in $(seq 300); do [[ -s $work/display ]] && break; sleep 0.1; done
  DISPLAY=:$(head -1 "$work/display")
  export DISPLAY
  wm=$("$here/../../scripts/start-window-manager.sh") && return 0
  kill "$xvfb"
  wait "$xvfb" 2>/dev/null || true
  return 1
}
for attempt in 1 2 3; do
  start_display && break
  ((attempt < 3)) || { echo "window-test: no display with a window manager"; exit 1; }
done
pids+=("$xvfb" "$wm")

if [[ -n ${2:-} ]]; then
  wine "$(realpath "$2")" /S </dev/null >/dev/null 2>&1 || { echo "window-test: the installer failed"; exit 1; }
  local_data=$(wine cmd /c echo %LOCALAPPDATA% </dev/null 2>/dev/null | tr -d '\r')
  installed=$(winepath -u "$local_data")/Programs/Shulan
  window=$installed/shulan.exe stats=$installed/shulan-stats.exe
  for file in "$window" "$stats"; do
    [[ -f $file ]] || { echo "window-test: the installer put no $file"; exit 1; }
  done
  echo "window-test: the installed programs, in $installed"
fi

failures=0
pass() { echo "window-test: ok: $*"; }
fail() { echo "window-test: FAILED: $*"; failures=$((failures + 1)); }
# Passes NAME when the rest, a command, succeeds.
check() {
  local name=$1
  shift
  if "$@"; then pass "$name"; else fail "$name"; fi
}

# The probe's state; with WHAT and SECONDS, once WHAT holds (see WindowProbe.cpp).
# (Wine's launcher would say on standard error, each time, that it has no
# 32-bit half; nothing here needs one.)
state() { wine "$probe" "$@" </dev/null 2>/dev/null | tr -d '\r'; }
field() { awk -F'\t' -v key="$1" '$1 == key { print $2 }' <<<"$2"; }
# Clicks the middle of the rectangle that the state gives KEY.
click() {
  local place left top width height
  place=$(field "$1" "$2")
  [[ -n $place ]] || { echo "window-test: no $1 to click"; return 1; }
  read -r left top width height <<<"$place"
  xdotool mousemove $((left + width / 2)) $((top + height / 2)) click 1
}
windows_path() { printf 'Z:%s' "${1//\//\\}"; }
shot() { import -window root "$shots/$1.png"; }
# The texts of the five result boxes, each ended by "|".
boxes() { for n in 2 3 4 5 6; do printf '%s|' "$(field "Edit$n" "$1")"; done; }
empty='|||||'  # the five result boxes, empty

# Types PATH into the file box (replacing its text) and presses 执行.
run_on() {
  click Edit1.place "$1"
  xdotool key End shift+Home BackSpace
  xdotool type --delay 20 "$(windows_path "$2")"
  click BitBtn2 "$1"
}

# --- results: typed path, 执行, the five texts of shulan-stats -------------
printf '1.5 2 -3e2\r\n0.1 0.2 1e-3\n' >"$work/data.txt"
printf 'abc 1 2\n' >"$work/first.txt"
(cd "$work" && exec wine "$window" </dev/null >/dev/null 2>&1) &
app=$!
pids+=("$app")
main=$(state Form1 30) || { printf '%s\n' "$main"; echo "window-test: no main window"; exit 1; }
sleep 1  # openbox hands it the focus
# Chinese (PRC) and code page 936, as wine-prefix.sh promises where
# zh_CN.UTF-8 is generated; otherwise the boxes' buttons are English.
echo "window-test: the window runs in locale $(field locale "$main")"
check "a Chinese locale" test "$(field locale "$main")" == "0804 936"
shot main
run_on "$main" "$work/data.txt"
after=$(state Edit2= 20 || true)
declare -A box=([总值]=Edit2 [均值]=Edit3 [个数]=Edit4 [最大]=Edit5 [最小]=Edit6)
ok=1
while IFS=$'\t' read -r label text; do
  got=$(field "${box[$label]}" "$after")
  echo "window-test: ${box[$label]} ($label) shows '$got', shulan-stats '$text'"
  [[ $got == "$text" ]] || ok=0
done < <(wine "$stats" "$work/data.txt" </dev/null 2>/dev/null | tr -d '\r')
typed=$(field Edit1 "$after")
[[ $typed == "$(windows_path "$work/data.txt")" ]] || { ok=0; echo "window-test: Edit1 holds '$typed'"; }
check "results of a typed path" test "$ok" == 1
shot results

# --- drop: a file dragged from X arrives in Edit1 as its Windows path ------
# Two files, the first taken, onto the window that shows results: they stay.
# A Chinese name with a blank, which the URI carries escaped, and which the
# screenshot shows in the file box.
dropped_file="$work/数据 一.txt"
cp "$work/first.txt" "$dropped_file"
read -r left top width height <<<"$(field Edit1.place "$after")"
if "$python" "$here/xdnd-drag.py" $((left + width / 2)) $((top + height / 2)) "$dropped_file" "$work/data.txt"; then
  dropped=$(state)
  got=$(field Edit1 "$dropped")
  echo "window-test: after the drop Edit1 holds '$got', results: $(boxes "$dropped")"
  click Edit1.place "$dropped"  # the end of the path, the Chinese name, in view
  xdotool key End
  shot drop
  check "a dropped file's path, the results kept" \
    test "$got|$(boxes "$dropped")" == "$(windows_path "$dropped_file")|$(boxes "$after")"
else
  fail "the drop was not taken"
fi

# --- instructions: 说明 shows the instructions window -----------------------
click BitBtn4 "$after"
if timeout 10 xdotool search --sync --onlyvisible --name '^用法说明$' >/dev/null; then
  sleep 0.5
  shot instructions
  pass "说明 shows 用法说明"
  click BitBtn4 "$after"
else
  fail "说明 shows no 用法说明"
fi

# --- question: a bad datum, answered 取消 by a click and by Esc --------------
printf '1 2 3 4 5 6 7 8 9 10 11 x 13\n' >"$work/twelfth.txt"
for answer in click Escape; do
  case $answer in
    click) file=twelfth.txt expected='第12个数据有问题!\n是否查看这个文件?' ;;
    Escape) file=first.txt expected='第1个数据有问题!\n是否查看这个文件?' ;;
  esac
  run_on "$(state)" "$work/$file"
  asked=$(state question 20 || true)
  text=$(field question.text "$asked")
  echo "window-test: $file asks '$text' (results: $(boxes "$asked"))"
  if [[ -z $(field question "$asked") ]]; then
    fail "$file asks no question"
    continue
  fi
  if [[ $answer == click ]]; then
    shot question
    click question.Cancel "$asked"
  else
    xdotool key Escape
  fi
  answered=$(state '!question' 10 || true)
  echo "window-test: after 取消 ($answer): question $( [[ -n $(field question "$answered") ]] && echo still shown || echo gone), results: $(boxes "$answered")"
  check "$file: the question, 取消 by $answer" test \
    "$text $(boxes "$asked") $(boxes "$answered") $(field question "$answered")" == "$expected $empty $empty "
done

# --- progress: a long run shows 正在统计, and its 取消 ends the run ----------
# 1 GB of numbers longer than a double's digits, which take the reader's
# slow path: a few seconds' run here, time enough for the window to come
# (0.5 s in) and be clicked. A run that ends first leaves results, and fails.
head -c 1000000000 < <(yes '1234567890.12345678901234567890123 -0.000000000000000000000000000000123456789012345678901') >"$work/large.txt"
run_on "$(state)" "$work/large.txt"
running=$(state progress 30 || true)
if [[ -n $(field progress "$running") ]]; then
  shot progress
  click progress.Cancel "$running"
  ended=$(state '!progress' 30 || true)
  echo "window-test: after 取消: progress $( [[ -n $(field progress "$ended") ]] && echo still shown || echo gone), results: $(boxes "$ended")"
  check "取消 ends a run with the result boxes empty" \
    test "$(field progress "$ended")$(boxes "$ended")" == "$empty"
else
  fail "a run of a large file shows no 正在统计 (results: $(boxes "$running"))"
fi

# --- closing: a close request during a run ends the program, status 0 ------
# taskkill without /f asks each of the program's windows to close, as
# Windows asks a program at sign-out: the main window's request stops the run.
run_on "$(state)" "$work/large.txt"
running=$(state progress 30 || true)
if [[ -n $(field progress "$running") ]]; then
  wine taskkill /im "$(basename "$window")" </dev/null >/dev/null 2>&1 || true
  for _ in $(seq 100); do kill -0 "$app" 2>/dev/null || break; sleep 0.2; done
  if kill -0 "$app" 2>/dev/null; then
    fail "a close request during a run left the program running"
  else
    status=0
    wait "$app" || status=$?
    echo "window-test: closed during a run, the program ended with status $status"
    check "a close request during a run ends the program with status 0" test "$status" == 0
  fi
else
  fail "the second run of a large file shows no 正在统计"
fi
rm -f "$work/large.txt"

echo "window-test: screenshots in $shots"
((failures == 0))
