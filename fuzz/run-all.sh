#!/usr/bin/env bash
# Runs every fuzz target, one after the other, each for the given seconds.
#
#   fuzz/run-all.sh 60        # what CI does
#   fuzz/run-all.sh 7200      # a long run: two hours per target
set -euo pipefail
cd "$(dirname "$0")/.."
if [[ $# -ne 1 || ! $1 =~ ^[0-9]+$ ]]; then
  echo "usage: fuzz/run-all.sh SECONDS" >&2
  exit 2
fi
for target in reader_fuzzer real_to_text_fuzzer pipeline_fuzzer pipe_fuzzer; do
  echo "== $target for $1 s"
  fuzz/run.sh "$target" "$1"
done
