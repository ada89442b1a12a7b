#!/usr/bin/env bash
# Installs what the build needs, builds everything and runs every test: on
# Linux, then the Windows build's under Wine, and the Windows program's output
# against the Linux one's.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-packages.sh build ui test
cmake --preset default
cmake --build --preset default
ctest --preset default

scripts/install-packages.sh windows
cmake --preset windows
cmake --build --preset windows
# Wine's folder made, and its server and services up, before the tests start
# in parallel and before any test's output is read through a pipe: what Wine
# starts first lives on for a minute and would hold such a pipe open.
WINEDEBUG=-all cmake/run-under-wine.sh cmd /c exit </dev/null >/dev/null 2>&1 ||
  { echo "test: Wine does not start (cmd /c exit)" >&2; exit 1; }
ctest --preset windows
tests/windows/agreement.sh build/default build/windows
