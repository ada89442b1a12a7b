#!/usr/bin/env bash
# A program that uses Qt must not hold copies of Qt's data. Debian's Qt binds
# its own references at link time, so where a program's code is generated as
# PIE the linker copies objects such as QWidget::staticMetaObject into the
# program (R_X86_64_COPY), Qt goes on using its own, the two disagree, and the
# program crashes inside QApplication's constructor.
#   tests/qt-data-not-copied.sh PROGRAM
set -euo pipefail
program=$1
command -v readelf >/dev/null || { echo "no readelf: skipped"; exit 77; }
copies=$(readelf --relocs --wide "$program" | grep 'R_X86_64_COPY' | grep '@Qt_' || true)
if [[ -n $copies ]]; then
  echo "$program holds copies of Qt's data:"
  printf '%s\n' "$copies"
  exit 1
fi
echo "$program holds no copy of Qt's data"
