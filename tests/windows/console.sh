#!/usr/bin/env bash
# shulan-stats.exe writing to a console (Wine's, on a terminal that script(1)
# opens) shows the Chinese labels as characters: the console is handed them
# as text, not as UTF-8 bytes that it would read in its own code page.
#   tests/windows/console.sh SHULAN_STATS_EXE SAMPLE_DATA
set -euo pipefail
exe=$1 data=$2
command -v script >/dev/null || { echo "console: no script(1)"; exit 77; }
log=$(mktemp)
trap 'rm -f "$log"' EXIT
WINEDEBUG=-all script -qec "wine '$exe' '$data'" "$log" >/dev/null
# The console draws with escape sequences and spreads tabs into blanks.
shown=$(sed 's/\x1b\[[0-9;?]*[A-Za-z]//g; s/\r//g' "$log")
for line in "总值 *109.75" "均值 *27.4375" "最大 *100" "最小 *-3" "个数 *4"; do
  grep -q "^$line\$" <<<"$shown" || { printf '%s\n' "$shown"; echo "console: no line '$line'"; exit 1; }
done
echo "console: the labels show as characters"
