#!/usr/bin/env bash
# The bash completion of shulan-stats, as bash-completion loads it: each row
# is a command line being typed and the words bash offers for its last word.
# Usage: completion-test.sh COMPLETION_FILE
set -uo pipefail
completion=$(realpath "$1")
library=/usr/share/bash-completion/bash_completion
if [[ ! -f $library ]]; then
  echo "SKIP: bash-completion is not installed ($library)"
  exit 77
fi

folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
cd "$folder" || exit 1
touch data.txt more.txt ./-dash.txt

# Offers for the line "$1" (its last word being completed), one a line, sorted.
offers() {
  bash -c '
    . "$1" && . "$2" || exit 1
    [[ $(complete -p shulan-stats) == "complete -F _shulan_stats shulan-stats" ]] || exit 1
    read -r -a COMP_WORDS <<<"$3"
    [[ $3 == *" " ]] && COMP_WORDS+=("")
    COMP_LINE=$3 COMP_POINT=${#3} COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    _shulan_stats shulan-stats "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
    printf "%s\n" "${COMPREPLY[@]}" | sort' sh "$library" "$completion" "$1" 2>/dev/null
  # (compopt, outside a real completion, complains; what it sets is not looked at.)
}

failed=0
check() {
  local got
  got=$(offers "$1")
  if [[ $got != "$2" ]]; then
    printf 'FAIL: "%s" offers:\n%s\nexpected:\n%s\n' "$1" "$got" "$2"
    failed=1
  fi
}

check "shulan-stats --h" $'--help\n--hex'
check "shulan-stats --f" "--format="
check "shulan-stats --c" "--check"
check "shulan-stats --format=" $'json\nplain\ntsv'
check "shulan-stats --format=t" "tsv"
check "shulan-stats --format j" "json"
check "shulan-stats m" "more.txt"
check "shulan-stats " $'-dash.txt\ndata.txt\nmore.txt'
# Options after a file, files after options.
check "shulan-stats data.txt --he" $'--help\n--hex'
check "shulan-stats --hex d" "data.txt"
# After "--" a word that begins with a dash is a file.
check "shulan-stats -- -" "-dash.txt"
check "shulan-stats --version " ""

if [[ $failed -eq 0 ]]; then
  echo "completion-test: 12 passed, 0 failed"
fi
exit $failed
