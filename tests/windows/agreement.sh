#!/usr/bin/env bash
# The Windows build of shulan-stats, under Wine, writes the same bytes as the
# Linux build, with every kernel that this processor has: the figures in
# hexadecimal (every bit), the shortest texts of JSON, the bad datum's place
# and the exit status, on the two benchmark files and on a table of hard cases.
#   tests/windows/agreement.sh LINUX_BUILD WINDOWS_BUILD
# LINUX_BUILD holds cli/shulan-stats and bench/generate_data; WINDOWS_BUILD
# cli/shulan-stats.exe.
set -euo pipefail
linux=$1/cli/shulan-stats
generate=$1/bench/generate_data
windows=$2/cli/shulan-stats.exe
export WINEDEBUG=-all LC_ALL=C

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$generate" typical 200000 "$work/typical.txt" >/dev/null
"$generate" long 200000 "$work/long.txt" >/dev/null
case_file() { printf "$2" >"$work/$1.txt"; }
# Reading at the ends of the doubles' range, where a one-bit slip shows.
case_file exponents '1e308 1.7976931348623157e308 1e-340 -1e340 1e-324 -1e-400 2e-308 1e22 1e23\n'
case_file subnormals '4.9406564584124654e-324 2.4703282292062327e-324 2.4703282292062328e-324 2.2250738585072009e-308 2.2250738585072014e-308 -4.9e-324\n'
# Halfway between two doubles, and a hair either side of halfway.
case_file midpoints '9007199254740993 9007199254740993.0000000001 9007199254740992.9999999999 0.30000000000000004 1.00000000000000011102230246251565404236316680908203125 1.00000000000000011102230246251565404236316680908203124 1.00000000000000011102230246251565404236316680908203126\n'
case_file eighty-bit-mean '1 1 1 0.1 0.2 0.3 3 -1 2\r\n10 0 0\r\n'
case_file ctrl-z '1 2\r\n3\x1a4 x\r\n'
case_file bad-crlf '1 2\r\n3 4\r\n5 x6 7\r\n'
case_file bad-exponent '12.5 1e\n'
case_file infinities '1e308 1e308 -1e999 1e999\n'
case_file empty ''
case_file blanks ' \t\r\n\f\v \r\r\n'

kernels=$("$linux" --version >/dev/null; for k in portable ssse3 avx2 avx512 avx512vbmi2; do
  SHULAN_KERNEL=$k "$linux" --version >/dev/null 2>&1 && echo "$k"; done)
# Each program's output, error text and status, as one text.
run() {
  local status=0 out err
  out=$("$@" 2>"$work/err") || status=$?
  err=$(<"$work/err")
  printf '%s\n--\n%s\n-- %d\n' "$out" "$err" "$status"
}
compared=0
for kernel in $kernels; do
  for file in "$work"/*.txt; do
    # By its name (Wine takes the Linux path as it is) and as standard input.
    for options in "--hex $file" "--format=json $file" "--hex -" "--format=json -"; do
      # shellcheck disable=SC2086  # an option and a file
      expected=$(SHULAN_KERNEL=$kernel run "$linux" $options <"$file")
      # shellcheck disable=SC2086
      got=$(SHULAN_KERNEL=$kernel run wine "$windows" $options <"$file")
      if [[ $got != "$expected" ]]; then
        echo "agreement: shulan-stats $options with $kernel differs" >&2
        diff <(printf '%s\n' "$expected") <(printf '%s\n' "$got") >&2 || true
        exit 1
      fi
      compared=$((compared + 1))
    done
  done
done
echo "agreement: $compared runs the same on Windows and Linux (kernels: $(echo $kernels))"
