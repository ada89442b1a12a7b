#!/usr/bin/env bash
# `cmake --install` of a build into a temporary folder (DESTDIR, prefix /usr,
# as the packages install), and the files it put there: exactly those listed
# below, none missing and none more; the programs executable, the compressed
# files whole.
#
#   install-files.sh CMAKE BUILD_FOLDER WITH_WINDOW (1 or 0)
set -euo pipefail
cmake=$1 build=$2 window=$3

expected=(
  usr/bin/shulan-stats
  usr/share/man/man1/shulan-stats.1.gz
  usr/share/bash-completion/completions/shulan-stats
)
if [[ $window == 1 ]]; then
  expected+=(
    usr/bin/shulan
    usr/share/man/man1/shulan.1.gz
    usr/share/applications/shulan.desktop
    usr/share/icons/hicolor/{16x16,32x32,48x48,64x64,128x128,256x256}/apps/shulan.png
    usr/share/icons/hicolor/scalable/apps/shulan.svg
    usr/share/metainfo/com.example.shulan.metainfo.xml
  )
fi

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
DESTDIR=$root "$cmake" --install "$build" --prefix /usr >/dev/null

installed=$(cd "$root" && find . ! -type d | sed 's|^\./||' | LC_ALL=C sort)
wanted=$(printf '%s\n' "${expected[@]}" | LC_ALL=C sort)
status=0
if [[ $installed != "$wanted" ]]; then
  echo "install-files: other files than expected (< missing, > not expected):" >&2
  diff <(echo "$wanted") <(echo "$installed") | grep '^[<>]' >&2 || true
  status=1
fi
for program in usr/bin/shulan-stats usr/bin/shulan; do
  [[ ! -e $root/$program || -x $root/$program ]] || { echo "install-files: $program not executable" >&2; status=1; }
done
for compressed in $(grep '\.gz$' <<<"$installed"); do
  gzip -t "$root/$compressed" || { echo "install-files: $compressed is no whole gzip file" >&2; status=1; }
done
for file in $installed; do
  [[ -s $root/$file ]] || { echo "install-files: $file is empty" >&2; status=1; }
done
exit $status
