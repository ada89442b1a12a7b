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

scripts/install-packages.sh windows screen
cmake --preset windows
cmake --build --preset windows
# The Windows build's tests, its window's among them, on a virtual X display
# that every Wine program of the run shares (Wine's first program sets up its
# desktop on it): the window tests go through Windows' message delivery, and
# the window program is driven through X11 input as a user drives it.
xvfb-run -a -s "-screen 0 1280x800x24" scripts/test-windows.sh
tests/windows/agreement.sh build/default build/windows
