#!/usr/bin/env bash
# shellcheck disable=SC2317  # the run_ and figures_ functions are called by name
# Times shulan-stats on 2 cores and on 1 against mawk, gawk, datamash, Miller
# and numpy's loadtxt on the same generated files and prints one table: wall
# time, ns a number, times faster than mawk, peak memory; then the cost a number
# of the adding alone (the ceiling that more cores cannot lift), and the goals.
#
#   bench/compare.sh [--build-dir DIR] [--data-dir DIR] [--rounds N]
#                    [--peer-rounds N] [--count N] [--no-build] [--hyperfine]
#
#   --build-dir    where the optimised "bench" preset is built (default build/bench)
#   --data-dir     where the data files go (default $TMPDIR/shulan-bench); they
#                  are large (about 76 MB, 76 MB, 208 MB and 152 MB)
#   --rounds       timed rounds of the fast programs (default 11): shulan-stats on
#                  all cores and pinned to one (taskset -c 0), mawk free and
#                  pinned; a round runs each once, in an order that rotates
#   --peer-rounds  timed runs of each slow peer (gawk, datamash, Miller, numpy;
#                  default 3), each paired with a run of mawk for its ratio
#   --count        numbers in each file (default 10000000)
#   --no-build     use the programs already in the build folder
#   --hyperfine    also run hyperfine on each file, as a second opinion
#
# The peers compute the same five figures: mawk and gawk with a one-line
# program over every field, datamash, Miller (mlr stats1) and numpy
# (loadtxt, then sum, mean, max, min) on a copy with one number a line. Before
# timing, the script checks that they all agree on the count, total, maximum
# and minimum. On an idle 2-core machine the whole script takes about
# 6 minutes with the defaults (most of it the slow peers).
#
# Exit status: 0 when every goal (the goal_ settings below) is met, 1 when one
# is missed, 2 when the programs disagree or something could not be run.
set -euo pipefail
export LC_ALL=C

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build="$repo/build/bench"
data="${TMPDIR:-/tmp}/shulan-bench"
rounds=11
peer_rounds=3
count=10000000
do_build=1
do_hyperfine=0
seed=20261215

# Goals: times faster than mawk (typical on all cores and on one, long on all
# cores) and peak resident memory.
goal_typical_mawk=45
goal_typical_one_core_mawk=25
goal_long_mawk=20
goal_memory_kib=16384

die() { echo "compare: $*" >&2; exit 2; }

while [[ $# -gt 0 ]]; do
  case "$1" in
    --build-dir) build=$2; shift 2 ;;
    --data-dir) data=$2; shift 2 ;;
    --rounds) rounds=$2; shift 2 ;;
    --peer-rounds) peer_rounds=$2; shift 2 ;;
    --count) count=$2; shift 2 ;;
    --no-build) do_build=0; shift ;;
    --hyperfine) do_hyperfine=1; shift ;;
    -h|--help) sed -n '3,/^set -euo/p' "$0" | sed '$d; s/^# \{0,1\}//'; exit 0 ;;
    *) die "unknown argument '$1' (see --help)" ;;
  esac
done
[[ $rounds =~ ^[1-9][0-9]*$ ]] || die "--rounds needs a positive number"
[[ $peer_rounds =~ ^[1-9][0-9]*$ ]] || die "--peer-rounds needs a positive number"
[[ $count =~ ^[1-9][0-9]*$ ]] || die "--count needs a positive number"

"$repo/scripts/install-packages.sh" build bench
started=$SECONDS

if [[ $do_build -eq 1 ]]; then
  echo "== Building the bench preset in $build"
  cmake --preset bench -S "$repo" -B "$build" >/dev/null
  cmake --build "$build" -j2 --target shulan-stats generate_data shulan_bench >/dev/null
fi
stats="$build/cli/shulan-stats"
generate="$build/bench/generate_data"
suite="$build/bench/shulan_bench"
[[ -x $stats && -x $generate && -x $suite ]] || die "no shulan-stats, generate_data or shulan_bench in $build"
grep -q '^CMAKE_BUILD_TYPE:STRING=Release$' "$build/CMakeCache.txt" ||
  echo "compare: warning: $build is not a Release build; the figures will not be representative" >&2
python=/usr/bin/python3

mkdir -p "$data"
typical="$data/typical.txt"
typical_column="$data/typical-column.txt"
long="$data/long.txt"
double="$data/typical-double.txt"

echo "== Generating data in $data (seed $seed)"
"$generate" --seed "$seed" typical "$count" "$typical"
"$generate" --seed "$seed" --one-per-line typical "$count" "$typical_column"
"$generate" --seed "$seed" long "$count" "$long"
"$generate" --seed "$seed" typical $((2 * count)) "$double"

awk_program="$data/five.awk"
cat >"$awk_program" <<'AWK'
{ for (i = 1; i <= NF; i++) { x = $i + 0; s += x; if (n == 0 || x > mx) mx = x; if (n == 0 || x < mn) mn = x; n++ } }
END { printf "%.17g %.17g %.17g %.17g %d\n", s, s / n, mx, mn, n }
AWK
numpy_program="$data/five.py"
cat >"$numpy_program" <<'PY'
import sys
import numpy as np
a = np.loadtxt(sys.argv[1], dtype=np.float64)
print("%.17g %.17g %.17g %.17g %d" % (a.sum(), a.mean(), a.max(), a.min(), a.size))
PY

# The ways to the five figures, as timed. The file is the first argument;
# the column copy stands in for the typical file where a peer needs one number
# a line.
column_of() { [[ $1 == "$typical" ]] && echo "$typical_column" || echo "$1"; }
run_shulan() { "$stats" --hex "$1"; }
run_shulan1() { taskset -c 0 "$stats" --hex "$1"; }
run_mawk() { mawk -f "$awk_program" "$1"; }
run_mawk1() { taskset -c 0 mawk -f "$awk_program" "$1"; }
run_gawk() { gawk -f "$awk_program" "$1"; }
run_datamash() { datamash sum 1 mean 1 max 1 min 1 count 1 <"$(column_of "$1")"; }
run_miller() { mlr --inidx --ifs ' ' stats1 -a sum,mean,max,min,count -f 1 "$(column_of "$1")"; }
run_numpy() { "$python" "$numpy_program" "$(column_of "$1")"; }

# "total max min count" in decimal, from each program's output.
figures_shulan() {
  # bash's printf reads the C99 hexadecimal literals of --hex.
  run_shulan "$1" | {
    IFS=$'\t' read -r _ total; IFS=$'\t' read -r _ _; IFS=$'\t' read -r _ max
    IFS=$'\t' read -r _ min; IFS=$'\t' read -r _ n
    printf '%.17g %.17g %.17g %s\n' "$total" "$max" "$min" "$n"
  }
}
figures_shulan1() { run_shulan1 "$1" | tr '\t' ' ' | awk '{ printf "%s ", $2 } END { print "" }' |
  { read -r t _ mx mn n; printf '%.17g %.17g %.17g %s\n' "$t" "$mx" "$mn" "$n"; }; }
figures_mawk() { run_mawk "$1" | awk '{ print $1, $3, $4, $5 }'; }
figures_gawk() { run_gawk "$1" | awk '{ print $1, $3, $4, $5 }'; }
figures_numpy() { run_numpy "$1" | awk '{ print $1, $3, $4, $5 }'; }
figures_datamash() {
  datamash --format '%.17g' sum 1 mean 1 max 1 min 1 count 1 <"$(column_of "$1")" |
    awk '{ print $1, $3, $4, $5 }'
}
figures_miller() {
  run_miller "$1" | tr ',' '\n' | awk -F= '{ v[$1] = $2 } END { print v["1_sum"], v["1_max"], v["1_min"], v["1_count"] }'
}

# Totals are summed in different ways (mawk and gawk in doubles, datamash in
# long doubles, numpy pairwise, shulan-stats in 80 bits rounded to double at
# each step), so they agree to many digits, not to the bit.
agree() {
  awk -v a="$1" -v b="$2" 'BEGIN {
    split(a, x, " "); split(b, y, " ")
    if (x[4] != y[4]) exit 1
    for (i = 1; i <= 3; i++) {
      d = x[i] - y[i]; if (d < 0) d = -d
      m = x[i] < 0 ? -x[i] : x[i]
      if (d > 1e-9 * m) exit 1
    }
  }'
}

peers=(mawk gawk datamash miller numpy)
echo "== Checking that every program agrees (total, maximum, minimum, count)"
for file in "$typical" "$long"; do
  ours=$(figures_shulan "$file")
  [[ $(figures_shulan1 "$file") == "$ours" ]] || die "shulan-stats on one core differs on $file"
  printf '  %-12s %-9s %s\n' "$(basename "$file")" shulan "$ours"
  for peer in "${peers[@]}"; do
    theirs=$("figures_$peer" "$file")
    printf '  %-12s %-9s %s\n' "" "$peer" "$theirs"
    agree "$ours" "$theirs" || die "shulan-stats and $peer disagree on $file"
  done
done

# Wall time of one run in microseconds, output discarded. EPOCHREALTIME is read
# directly: a command substitution around the clock would add a fork to each.
time_one() {
  local tool=$1 file=$2 start end
  start=${EPOCHREALTIME/./}
  "run_$tool" "$file" >/dev/null
  end=${EPOCHREALTIME/./}
  echo $((10#$end - 10#$start))
}

# The median of a list of numbers separated by blanks.
median_of() {
  tr -s ' ' '\n' <<<"$1" | grep . | sort -g |
    awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
ratio_of() { awk -v a="$1" -v b="$2" 'BEGIN { print a / b }'; }

# Peak resident memory in KiB, of the program itself (taskset execs it).
peak_kib() {
  local tool=$1 file=$2 out
  out=$(mktemp)
  local -a measure=(/usr/bin/time -f %M -o "$out")
  case $tool in
    shulan) "${measure[@]}" "$stats" --hex "$file" ;;
    shulan1) "${measure[@]}" taskset -c 0 "$stats" --hex "$file" ;;
    mawk) "${measure[@]}" mawk -f "$awk_program" "$file" ;;
    gawk) "${measure[@]}" gawk -f "$awk_program" "$file" ;;
    datamash) "${measure[@]}" datamash sum 1 mean 1 max 1 min 1 count 1 <"$(column_of "$file")" ;;
    miller) "${measure[@]}" mlr --inidx --ifs ' ' stats1 -a sum,mean,max,min,count -f 1 "$(column_of "$file")" ;;
    numpy) "${measure[@]}" "$python" "$numpy_program" "$(column_of "$file")" ;;
  esac >/dev/null
  tail -n 1 "$out"
  rm -f "$out"
}

fast=(shulan shulan1 mawk mawk1)
declare -A median=() times_mawk=() peak=()

echo "== Timing: $rounds rounds of the fast programs, $peer_rounds of each slow peer, warm file cache"
echo "   $(nproc) cores, load average before: $(cut -d' ' -f1-3 /proc/loadavg)"
for file in "$typical" "$long"; do
  name=$(basename "$file" .txt)
  cat "$file" "$(column_of "$file")" >/dev/null
  # One untimed round warms the cache and the programs.
  for tool in "${fast[@]}"; do time_one "$tool" "$file" >/dev/null; done
  declare -A samples=() ratios=()
  for ((round = 0; round < rounds; round++)); do
    declare -A this_round=()
    for ((k = 0; k < ${#fast[@]}; k++)); do
      tool=${fast[(round + k) % ${#fast[@]}]}
      this_round[$tool]=$(time_one "$tool" "$file")
      samples[$tool]+="${this_round[$tool]} "
    done
    # Both sides of a ratio on the same cores: all cores against free mawk,
    # one core against mawk pinned to that core.
    ratios[shulan]+="$(ratio_of "${this_round[mawk]}" "${this_round[shulan]}") "
    ratios[shulan1]+="$(ratio_of "${this_round[mawk1]}" "${this_round[shulan1]}") "
    ratios[mawk]+="1 "
  done
  # Each slow peer is paired with a run of mawk just before it.
  for peer in gawk datamash miller numpy; do
    for ((round = 0; round < peer_rounds; round++)); do
      m=$(time_one mawk "$file")
      p=$(time_one "$peer" "$file")
      samples[$peer]+="$p "
      ratios[$peer]+="$(ratio_of "$m" "$p") "
    done
  done
  for tool in shulan shulan1 mawk gawk datamash miller numpy; do
    median[${name}_$tool]=$(median_of "${samples[$tool]}")
    times_mawk[${name}_$tool]=$(median_of "${ratios[$tool]}")
    peak[${name}_$tool]=$(peak_kib "$tool" "$file")
  done
  unset samples ratios
done
echo "   load average after: $(cut -d' ' -f1-3 /proc/loadavg)"

label_of() {
  case $1 in
    shulan) echo "shulan-stats, 2 cores" ;; shulan1) echo "shulan-stats, 1 core" ;;
    miller) echo "Miller (mlr stats1)" ;; numpy) echo "numpy loadtxt" ;; *) echo "$1" ;;
  esac
}
echo
echo "Median wall times; x mawk is the median of paired ratios (mawk time / program time);"
echo "peak memory from /usr/bin/time %M. $count numbers a file."
echo
echo "| Program | typical ms | ns/number | x mawk | peak MiB | long ms | ns/number | x mawk | peak MiB |"
echo "|---|---|---|---|---|---|---|---|---|"
for tool in shulan shulan1 mawk gawk datamash miller numpy; do
  awk -v label="$(label_of "$tool")" -v n="$count" \
    -v tt="${median[typical_$tool]}" -v rt="${times_mawk[typical_$tool]}" -v pt="${peak[typical_$tool]}" \
    -v tl="${median[long_$tool]}" -v rl="${times_mawk[long_$tool]}" -v pl="${peak[long_$tool]}" 'BEGIN {
    printf "| %s | %.0f | %.1f | %.2f | %.1f | %.0f | %.1f | %.2f | %.1f |\n",
      label, tt / 1e3, tt * 1e3 / n, rt, pt / 1024, tl / 1e3, tl * 1e3 / n, rl, pl / 1024
  }'
done

echo
# The kernel shulan-stats runs with (SHULAN_KERNEL, or the widest the processor has).
kernel=$("$stats" --version | awk '/^kernel:/ { print $2 }')
echo "The adding alone, on one thread with the $kernel kernel (80-bit sum rounded to double per number, in file order):"
adding=$("$suite" --benchmark_filter="^BM_AddInFileOrder/$kernel\$" --benchmark_format=csv 2>/dev/null |
  awk -F, '/BM_AddInFileOrder/ { print $NF }')
awk -v t="$adding" 'BEGIN { printf "  %.2f ns a number: the ceiling of any number of cores\n", t * 1e9 }'

echo
echo "Peak resident memory of shulan-stats as the file grows (KiB):"
memory_typical=${peak[typical_shulan]}
memory_double=$(peak_kib shulan "$double")
memory_worst=$(printf '%s\n' "$memory_typical" "${peak[long_shulan]}" "$memory_double" | sort -n | tail -n 1)
printf '  %-32s %7d KiB\n' "typical ($(basename "$typical"))" "$memory_typical" \
  "long ($(basename "$long"))" "${peak[long_shulan]}" "double ($(basename "$double"))" "$memory_double"

if [[ $do_hyperfine -eq 1 ]]; then
  for file in "$typical" "$long"; do
    echo
    echo "== hyperfine on $(basename "$file") (each command's runs one after another)"
    hyperfine --warmup 1 --runs "$rounds" --style basic \
      -n shulan-stats "$stats --hex $file" \
      -n "shulan-stats 1 core" "taskset -c 0 $stats --hex $file" \
      -n mawk "mawk -f $awk_program $file"
  done
fi

echo
missed=0
verdict() {
  local what=$1 value=$2 goal=$3 met=$4
  [[ $value =~ \. ]] && value=$(printf '%.1f' "$value")
  if [[ $met -eq 1 ]]; then
    printf '  met     %-42s %8s (goal %s)\n' "$what" "$value" "$goal"
  else
    printf '  MISSED  %-42s %8s (goal %s)\n' "$what" "$value" "$goal"
    missed=1
  fi
}
at_least() { awk -v v="$1" -v g="$2" 'BEGIN { print (v >= g) ? 1 : 0 }'; }
echo "Goals:"
verdict "typical, all cores: times faster than mawk" "${times_mawk[typical_shulan]}" ">= $goal_typical_mawk" \
  "$(at_least "${times_mawk[typical_shulan]}" "$goal_typical_mawk")"
verdict "typical, one core: times faster than mawk" "${times_mawk[typical_shulan1]}" \
  ">= $goal_typical_one_core_mawk" "$(at_least "${times_mawk[typical_shulan1]}" "$goal_typical_one_core_mawk")"
verdict "long, all cores: times faster than mawk" "${times_mawk[long_shulan]}" ">= $goal_long_mawk" \
  "$(at_least "${times_mawk[long_shulan]}" "$goal_long_mawk")"
verdict "peak memory, largest file (KiB)" "$memory_worst" "<= $goal_memory_kib" \
  "$((memory_worst <= goal_memory_kib ? 1 : 0))"
verdict "memory growth, 2x file (KiB)" "$((memory_double - memory_typical))" "<= 256, flat" \
  "$((memory_double - memory_typical <= 256 ? 1 : 0))"
echo
echo "compare.sh took $((SECONDS - started)) s (after installing packages)."
exit $missed
