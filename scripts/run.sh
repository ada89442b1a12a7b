#!/usr/bin/env bash
# Installs what the program needs on Debian 12, builds it and starts the window.
# Where there is no display to open the window on, it says so and shows what
# the statistics engine computes for the sample data file instead.
set -euo pipefail
cd "$(dirname "$0")/.."

# The default preset also configures the tests, which need the test group.
scripts/install-packages.sh build ui test
cmake --preset default
cmake --build --preset default --target shulan shulan-stats

if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
  echo
  echo "No display: neither DISPLAY nor WAYLAND_DISPLAY is set, so the window cannot open here."
  echo "Instead, this is what the engine computes for assets/sample-data.txt ($(xargs <assets/sample-data.txt)):"
  echo
  build/default/cli/shulan-stats assets/sample-data.txt
  exit 0
fi
exec build/default/app/shulan
