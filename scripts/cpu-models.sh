#!/usr/bin/env bash
# shulan-stats on emulated older processors (QEMU's user-mode emulator): the
# kernel each one chooses, the same bits as the portable kernel on files of
# every form (by path, over 1 MiB for the run over all cores, under 1 MiB for
# the one-thread run, and on standard input), the refusal of a kernel the
# processor lacks, and each kernel's run on a processor that has only what
# its row asks for (one that used more would die of an illegal instruction);
# for the AVX-512 kernels, which the emulator cannot run, the extensions
# their instructions belong to against those their rows ask for.
#
#   scripts/cpu-models.sh [BUILD_FOLDER]      (default: build/default)
#
# Installs the `cpu` group of scripts/install-packages.sh. The emulator runs
# no AVX-512 (QEMU 7.2 has none): a model that has it runs as one without
# it, as the emulator's warnings say, and then chooses avx2.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/default}
program=$(realpath "$build/cli/shulan-stats")
[[ -x $program ]] || { echo "cpu-models: no $program: build it first" >&2; exit 2; }
scripts/install-packages.sh cpu

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
# Short and long data, fractions, exponents, leading zeros, CR LF and tabs.
data() {
  awk -v n="$1" 'BEGIN { srand(7); for (i = 0; i < n; i++) { r = i % 5
    if (r == 0) printf "%d ", int(rand() * 100000) - 50000
    else if (r == 1) printf "%.3f\n", rand() * 1000
    else if (r == 2) printf "%.16e\t", (rand() - 0.5) * 1e30
    else if (r == 3) printf "-0.%017d ", int(rand() * 1e9)
    else printf "%d.%d\r\n", int(rand() * 99999999), int(rand() * 99) } }'
}
data 100000 >large.txt
data 20000 >small.txt
printf '1 2 3\n4 12:30 5\n' >bad.txt

failures=0
fail() {
  echo "cpu-models: $*" >&2
  failures=$((failures + 1))
}

# Every figure in hexadecimal, and the bad datum's place; not the emulator's
# warnings.
run() {
  { "$@" --format=tsv --hex large.txt small.txt bad.txt - <small.txt 2>&1 || true; } |
    grep -v '^qemu-x86_64: warning:'
}
want=$(SHULAN_KERNEL=portable run "$program")

# The kernel MODEL must choose, where the emulator runs all the model has.
check() {
  local model=$1 kernel=$2 warnings
  warnings=$(qemu-x86_64 -cpu "$model" "$program" --version 2>&1 >/dev/null || true)
  if grep -q 'avx512f' <<<"$warnings"; then
    case $kernel in avx512*) kernel=avx2 ;; esac
  fi
  local version
  version=$(qemu-x86_64 -cpu "$model" "$program" --version 2>/dev/null) ||
    { fail "$model: --version failed"; return; }
  [[ $version == *"kernel: $kernel" ]] ||
    { fail "$model: chose '${version##*kernel: }', not $kernel"; return; }
  [[ $(run qemu-x86_64 -cpu "$model" "$program") == "$want" ]] ||
    { fail "$model: other figures than the portable kernel's"; return; }
  echo "cpu-models: $model: $kernel, the portable kernel's figures"
}

start=$SECONDS
check qemu64 portable               # x86-64 alone: no SSSE3
check core2duo ssse3                # SSSE3, no SSE4, no POPCNT
check Nehalem ssse3                 # SSE4.2 and POPCNT, no AVX
check Haswell avx2                  # AVX2, BMI1, BMI2
check Haswell,-bmi1,-bmi2 avx2      # the avx2 kernel needs neither
check Haswell,-avx2 ssse3
check Haswell,-ssse3 portable       # the avx2 row reads with the SSSE3 scan
check Skylake-Client avx2
check Skylake-Server avx512         # avx2 where the emulator has no AVX-512
check Cascadelake-Server avx512
check Icelake-Server avx512vbmi2

# The emulator runs no AVX-512 code, so the AVX-512 kernels' code is read
# instead: each instruction of an extension that its own mnemonic names must
# be of one that the kernel's availability check asks for. The lists are
# those of the Available() functions in stats/kernels (keep them in step).
declare -A asks=(
  [kernels::avx512vbmi2]="avx512cd avx512vbmi avx512vbmi2 avx512vpopcntdq bmi bmi2 popcnt"
  [kernels::avx512]="bmi bmi2 popcnt"
)
objdump -d --no-show-raw-insn -C "$program" >disassembly.txt
for space in "${!asks[@]}"; do
  used=$(awk -v space="$space" '
    /^[0-9a-f]+ <.*>:$/ { inside = index($0, "<" space "::") > 0; next }
    inside && /^ +[0-9a-f]+:\t/ { split($0, field, "\t"); split(field[2], word, " "); print word[1] }' \
    disassembly.txt | sort -u | awk '
    /^vpermb$|^vpermi2b$|^vpermt2b$|^vpmultishiftqb$/ { print "avx512vbmi" }
    /^vpcompress[bw]$|^vpexpand[bw]$|^vpshld|^vpshrd/ { print "avx512vbmi2" }
    /^vpopcnt[dq]$/ { print "avx512vpopcntdq" }
    /^vpopcnt[bw]$|^vpshufbitqmb$/ { print "avx512bitalg" }
    /^vplzcnt|^vpconflict|^vpbroadcastm/ { print "avx512cd" }
    /^vpmadd52/ { print "avx512ifma" }
    /^vpdp/ { print "avx512vnni" }
    /^gf2p8/ { print "gfni" }
    /^vf(n?)m(add|sub)/ { print "fma" }
    /^andn$|^blsr$|^blsi$|^blsmsk$|^bextr$/ { print "bmi" }
    /^pdep$|^pext$|^bzhi$|^mulx$|^shlx$|^shrx$|^sarx$|^rorx$/ { print "bmi2" }
    /^popcnt$/ { print "popcnt" }
    /^lzcnt$/ { print "lzcnt" }' | sort -u)
  grep -q "^[0-9a-f]* <$space::" disassembly.txt || fail "no code of $space in $program"
  unasked=0
  for feature in $used; do
    [[ " ${asks[$space]} " == *" $feature "* ]] && continue
    fail "$space: its code uses $feature, which its availability check does not ask for"
    unasked=1
  done
  [[ $unasked == 1 ]] ||
    echo "cpu-models: $space: extensions its instructions name: $(echo ${used:-none}) (all asked for)"
done

# A kernel the processor lacks is refused before anything is read.
refusal=$(SHULAN_KERNEL=ssse3 qemu-x86_64 -cpu qemu64 "$program" large.txt 2>&1) && status=0 || status=$?
[[ $status == 2 && $refusal == "shulan-stats: SHULAN_KERNEL=ssse3: this processor lacks it; it can use portable" ]] ||
  fail "qemu64: SHULAN_KERNEL=ssse3 gave status $status: $refusal"

echo "cpu-models: $((SECONDS - start)) s"
[[ $failures == 0 ]] || exit 1
