#!/usr/bin/env bash
# Runs every fuzz target once over each file of its seed corpus in
# fuzz/corpus/TARGET, the quick check that CI makes before fuzzing.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${SHULAN_FUZZ_BUILD:-build/fuzz}
[[ -f $build/CMakeCache.txt ]] || cmake --preset fuzz -B "$build" >/dev/null
cmake --build "$build" --target reader_fuzzer real_to_text_fuzzer pipeline_fuzzer pipe_fuzzer -j2 >/dev/null
for target in reader_fuzzer real_to_text_fuzzer pipeline_fuzzer pipe_fuzzer; do
  echo "== $target: $(ls "fuzz/corpus/$target" | wc -l) seed files"
  "$build/fuzz/$target" -runs=0 "fuzz/corpus/$target"
done
