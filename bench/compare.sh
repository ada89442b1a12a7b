#!/usr/bin/env bash
# Times shulan-stats against mawk and datamash on the same generated files and
# prints the median speed ratios and the peak memory of shulan-stats.
#
#   bench/compare.sh [--build-dir DIR] [--data-dir DIR] [--rounds N] [--count N]
#                    [--no-build] [--hyperfine]
#
#   --build-dir  where the optimised "bench" preset is built (default build/bench)
#   --data-dir   where the data files go (default $TMPDIR/shulan-bench); they
#                are large (about 76 MB, 208 MB, 76 MB and 152 MB)
#   --rounds     timed rounds on each file (default 11); a round runs the three
#                programs once each, in an order that rotates from round to round
#   --count      numbers in each file (default 10000000)
#   --no-build   use the programs already in the build folder
#   --hyperfine  also run hyperfine on each file, as a second opinion
#
# The peers compute the same five figures: mawk with a one-line program over
# every field of the file, datamash with "sum 1 mean 1 max 1 min 1 count 1" on
# a copy of the file with one number a line. Before timing, the script checks
# that all three agree on the count, total, maximum and minimum.
#
# Exit status: 0 when every goal (the goal_ settings below) is met, 1 when one
# is missed, 2 when the programs disagree or something could not be run.
set -euo pipefail
export LC_ALL=C

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build="$repo/build/bench"
data="${TMPDIR:-/tmp}/shulan-bench"
rounds=11
count=10000000
do_build=1
do_hyperfine=0
seed=20261215

# Goals: speed-up over each peer (typical, long) and peak resident memory.
goal_typical_mawk=10
goal_typical_datamash=15
goal_long_mawk=4
goal_long_datamash=7
goal_memory_kib=8192

die() { echo "compare: $*" >&2; exit 2; }

while [[ $# -gt 0 ]]; do
  case "$1" in
    --build-dir) build=$2; shift 2 ;;
    --data-dir) data=$2; shift 2 ;;
    --rounds) rounds=$2; shift 2 ;;
    --count) count=$2; shift 2 ;;
    --no-build) do_build=0; shift ;;
    --hyperfine) do_hyperfine=1; shift ;;
    -h|--help) sed -n '2,/^set -euo/p' "$0" | sed '$d; s/^# \{0,1\}//'; exit 0 ;;
    *) die "unknown argument '$1' (see --help)" ;;
  esac
done
[[ $rounds =~ ^[1-9][0-9]*$ ]] || die "--rounds needs a positive number"
[[ $count =~ ^[1-9][0-9]*$ ]] || die "--count needs a positive number"

"$repo/scripts/install-packages.sh" build bench

if [[ $do_build -eq 1 ]]; then
  echo "== Building the bench preset in $build"
  cmake --preset bench -S "$repo" -B "$build" >/dev/null
  cmake --build "$build" -j2 --target shulan-stats generate_data >/dev/null
fi
stats="$build/cli/shulan-stats"
generate="$build/bench/generate_data"
[[ -x $stats && -x $generate ]] || die "no shulan-stats or generate_data in $build"
grep -q '^CMAKE_BUILD_TYPE:STRING=Release$' "$build/CMakeCache.txt" ||
  echo "compare: warning: $build is not a Release build; the figures will not be representative" >&2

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
cat >"$awk_program" <<'EOF'
{ for (i = 1; i <= NF; i++) { x = $i + 0; s += x; if (n == 0 || x > mx) mx = x; if (n == 0 || x < mn) mn = x; n++ } }
END { printf "%.17g %.17g %.17g %.17g %d\n", s, s / n, mx, mn, n }
EOF

# The three ways to the five figures, as timed. The file is the first argument.
run_shulan() { "$stats" --hex "$1"; }
run_mawk() { mawk -f "$awk_program" "$1"; }
run_datamash() { datamash sum 1 mean 1 max 1 min 1 count 1 <"$1"; }

# The column copy stands in for the typical file where datamash reads it.
column_of() { [[ $1 == "$typical" ]] && echo "$typical_column" || echo "$1"; }

# "total max min count" in decimal, from each program's output.
figures_shulan() {
  # bash's printf reads the C99 hexadecimal literals of --hex.
  run_shulan "$1" | {
    IFS=$'\t' read -r _ total; IFS=$'\t' read -r _ _; IFS=$'\t' read -r _ max
    IFS=$'\t' read -r _ min; IFS=$'\t' read -r _ n
    printf '%.17g %.17g %.17g %s\n' "$total" "$max" "$min" "$n"
  }
}
figures_mawk() { run_mawk "$1" | awk '{ print $1, $3, $4, $5 }'; }
figures_datamash() {
  datamash --format '%.17g' sum 1 mean 1 max 1 min 1 count 1 <"$(column_of "$1")" |
    awk '{ print $1, $3, $4, $5 }'
}

# Totals are summed in different precisions (mawk in doubles, datamash in long
# doubles, shulan-stats in 80 bits rounded to double at each step), so they
# agree to many digits, not to the bit; maxima and minima are read at different
# precisions too.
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

echo "== Checking that the three programs agree (total, maximum, minimum, count)"
for file in "$typical" "$long"; do
  ours=$(figures_shulan "$file")
  theirs_mawk=$(figures_mawk "$file")
  theirs_datamash=$(figures_datamash "$file")
  printf '  %-12s shulan-stats %s\n  %-12s mawk         %s\n  %-12s datamash     %s\n' \
    "$(basename "$file")" "$ours" "" "$theirs_mawk" "" "$theirs_datamash"
  agree "$ours" "$theirs_mawk" || die "shulan-stats and mawk disagree on $file"
  agree "$ours" "$theirs_datamash" || die "shulan-stats and datamash disagree on $file"
done

# Wall time of one run in microseconds, output discarded. EPOCHREALTIME is read
# directly: a command substitution around the clock would add a fork to each.
time_one() {
  local tool=$1 file=$2 start end
  [[ $tool == datamash ]] && file=$(column_of "$file")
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

tools=(shulan mawk datamash)
results=()
declare -A ratio=()  # typical_mawk, typical_datamash, long_mawk, long_datamash

echo "== Timing: $rounds rounds, three programs in rotating order, warm file cache"
echo "   $(nproc) cores, load average before: $(cut -d' ' -f1-3 /proc/loadavg)"
for file in "$typical" "$long"; do
  name=$(basename "$file" .txt)
  cat "$file" "$(column_of "$file")" >/dev/null
  # One untimed round warms the cache and the programs.
  for tool in "${tools[@]}"; do time_one "$tool" "$file" >/dev/null; done
  declare -A samples=([shulan]="" [mawk]="" [datamash]="")
  declare -A this_round=()
  ratios_mawk=""
  ratios_datamash=""
  for ((round = 0; round < rounds; round++)); do
    for ((k = 0; k < 3; k++)); do
      tool=${tools[(round + k) % 3]}
      this_round[$tool]=$(time_one "$tool" "$file")
      samples[$tool]+="${this_round[$tool]} "
    done
    ratios_mawk+="$(awk -v a="${this_round[mawk]}" -v b="${this_round[shulan]}" 'BEGIN { print a / b }') "
    ratios_datamash+="$(awk -v a="${this_round[datamash]}" -v b="${this_round[shulan]}" 'BEGIN { print a / b }') "
  done
  results+=("$name $(stat -c %s "$file") $(median_of "${samples[shulan]}") $(median_of "${samples[mawk]}") \
$(median_of "${samples[datamash]}") $(median_of "$ratios_mawk") $(median_of "$ratios_datamash")")
done
echo "   load average after: $(cut -d' ' -f1-3 /proc/loadavg)"

echo
echo "Median wall times and the median of the per-round ratios (peer time / shulan-stats time):"
printf '  %-8s %8s %10s %9s %7s %9s %12s %8s %11s\n' \
  file MB shulan-ms ns/datum MB/s mawk-ms datamash-ms "x mawk" "x datamash"
for line in "${results[@]}"; do
  read -r name bytes t_s t_m t_d r_m r_d <<<"$line"
  awk -v name="$name" -v bytes="$bytes" -v ts="$t_s" -v tm="$t_m" -v td="$t_d" \
    -v rm="$r_m" -v rd="$r_d" -v n="$count" 'BEGIN {
    printf "  %-8s %8.1f %10.1f %9.2f %7.0f %9.1f %12.1f %8.1f %11.1f\n",
      name, bytes / 1e6, ts / 1e3, ts * 1e3 / n, bytes / ts, tm / 1e3, td / 1e3, rm, rd
  }'
  ratio[${name}_mawk]=$(printf '%.1f' "$r_m")
  ratio[${name}_datamash]=$(printf '%.1f' "$r_d")
done

echo
echo "Peak resident memory of shulan-stats (KiB, /usr/bin/time %M):"
peak_kib() { /usr/bin/time -f %M "$stats" "$1" 2>&1 >/dev/null | tail -n 1; }
memory_typical=$(peak_kib "$typical")
memory_long=$(peak_kib "$long")
memory_double=$(peak_kib "$double")
memory_worst=$(printf '%s\n' "$memory_typical" "$memory_long" "$memory_double" | sort -n | tail -n 1)
for entry in "$typical:$memory_typical" "$long:$memory_long" "$double:$memory_double"; do
  file=${entry%:*}
  printf '  %-22s %7.1f MB %7d KiB\n' "$(basename "$file")" \
    "$(awk -v b="$(stat -c %s "$file")" 'BEGIN { print b / 1e6 }')" "${entry##*:}"
done

if [[ $do_hyperfine -eq 1 ]]; then
  for file in "$typical" "$long"; do
    echo
    echo "== hyperfine on $(basename "$file") (each command's runs one after another)"
    hyperfine --warmup 1 --runs "$rounds" --style basic \
      -n shulan-stats "$stats --hex $file" \
      -n mawk "mawk -f $awk_program $file" \
      -n datamash "datamash sum 1 mean 1 max 1 min 1 count 1 < $(column_of "$file")"
  done
fi

echo
missed=0
verdict() {
  local what=$1 value=$2 goal=$3 met=$4
  if [[ $met -eq 1 ]]; then
    printf '  met     %-38s %8s (goal %s)\n' "$what" "$value" "$goal"
  else
    printf '  MISSED  %-38s %8s (goal %s)\n' "$what" "$value" "$goal"
    missed=1
  fi
}
at_least() { awk -v v="$1" -v g="$2" 'BEGIN { print (v >= g) ? 1 : 0 }'; }
echo "Goals:"
verdict "typical: times faster than mawk" "${ratio[typical_mawk]}" ">= $goal_typical_mawk" \
  "$(at_least "${ratio[typical_mawk]}" "$goal_typical_mawk")"
verdict "typical: times faster than datamash" "${ratio[typical_datamash]}" ">= $goal_typical_datamash" \
  "$(at_least "${ratio[typical_datamash]}" "$goal_typical_datamash")"
verdict "long: times faster than mawk" "${ratio[long_mawk]}" ">= $goal_long_mawk" \
  "$(at_least "${ratio[long_mawk]}" "$goal_long_mawk")"
verdict "long: times faster than datamash" "${ratio[long_datamash]}" ">= $goal_long_datamash" \
  "$(at_least "${ratio[long_datamash]}" "$goal_long_datamash")"
verdict "peak memory, largest file (KiB)" "$memory_worst" "< $goal_memory_kib" \
  "$((memory_worst < goal_memory_kib ? 1 : 0))"
verdict "memory growth, 2x file (KiB)" "$((memory_double - memory_typical))" "<= 256, flat" \
  "$((memory_double - memory_typical <= 256 ? 1 : 0))"
exit $missed
