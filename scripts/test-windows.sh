#!/usr/bin/env bash
# The Windows build's tests under Wine, on the X display in DISPLAY (test.sh
# gives it a virtual one): ctest's tests, the installer and the portable zip
# installed, checked and uninstalled in a Wine prefix of their own, and the
# installed window driven through X11 input.
set -euo pipefail
cd "$(dirname "$0")/.."
# Wine's folder made, and its server and services up, before the tests start
# in parallel and before any test's output is read through a pipe: what Wine
# starts first lives on for a minute and would hold such a pipe open.
WINEDEBUG=-all cmake/run-under-wine.sh cmd /c exit </dev/null >/dev/null 2>&1 ||
  { echo "test: Wine does not start (cmd /c exit)" >&2; exit 1; }
# The window program driven as a user drives it comes last, on the programs
# that the installer puts in place.
ctest --preset windows --label-exclude window
cmake --build --preset windows --target package
tests/windows/installer.sh build/windows
installer=(build/windows/shulan-setup-*.exe)
tests/windows/window-test.sh build/windows "${installer[0]}"
