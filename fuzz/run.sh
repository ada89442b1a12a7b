#!/usr/bin/env bash
# Runs one fuzz target for a given number of seconds.
#
#   fuzz/run.sh reader_fuzzer 60
#   fuzz/run.sh real_to_text_fuzzer 3600      # a long run: an hour
#
# Builds the "fuzz" preset first (clang, AddressSanitizer, UndefinedBehavior-
# Sanitizer) into $SHULAN_FUZZ_BUILD (default build/fuzz). New inputs that
# reach new code go to $SHULAN_FUZZ_BUILD/corpus/TARGET, crashes and other
# failed inputs to $SHULAN_FUZZ_BUILD/artifacts/TARGET/; the seed corpus in
# fuzz/corpus/TARGET is read but never written. A failing input is worth
# keeping: copy it into fuzz/corpus/TARGET under a name that says what it
# caught. Exit status: 0 when the time ran out without a failure.
set -euo pipefail
cd "$(dirname "$0")/.."

if [[ $# -ne 2 || ! $2 =~ ^[0-9]+$ ]]; then
  echo "usage: fuzz/run.sh TARGET SECONDS   (TARGET: reader_fuzzer, real_to_text_fuzzer, pipeline_fuzzer or pipe_fuzzer)" >&2
  exit 2
fi
target=$1
seconds=$2
build=${SHULAN_FUZZ_BUILD:-build/fuzz}

case $target in
  reader_fuzzer)
    # Inputs up to three blocks long, so data meet the 4096-byte block ends
    # of the reads through a descriptor.
    extra=(-max_len=12300 -dict=fuzz/reader.dict) ;;
  real_to_text_fuzzer)
    extra=(-max_len=16) ;;
  pipeline_fuzzer)
    # Small reads and chunks cut these in many places.
    extra=(-max_len=2000 -dict=fuzz/reader.dict) ;;
  pipe_fuzzer)
    # Every read a hand-over between two threads: inputs a little shorter.
    extra=(-max_len=1500 -dict=fuzz/reader.dict) ;;
  *)
    echo "fuzz/run.sh: unknown target '$target'" >&2
    exit 2 ;;
esac

[[ -f $build/CMakeCache.txt ]] || cmake --preset fuzz -B "$build" >/dev/null
cmake --build "$build" --target "$target" -j2 >/dev/null

mkdir -p "$build/corpus/$target" "$build/artifacts/$target"
exec "$build/fuzz/$target" "${extra[@]}" \
  -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
  -artifact_prefix="$build/artifacts/$target/" \
  "$build/corpus/$target" "fuzz/corpus/$target"
