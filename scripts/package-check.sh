#!/usr/bin/env bash
# Builds the Debian package, checks it (lintian, the desktop-entry and AppStream
# validators, its file list), installs it with apt-get, runs the installed
# shulan-stats on the sample data file and removes the package again, together
# with any package that its installation brought in, so the machine is left
# as it was found. Runs as root or as a user with sudo.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-packages.sh build ui test package
cmake --preset default
cmake --build --preset default
rm -f build/default/shulan_*.deb
(cd build/default && cpack -G DEB)

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build/default/CMakeCache.txt)
deb=build/default/shulan_${version}_amd64.deb
[[ -f $deb ]] || { echo "package-check: $deb was not made" >&2; exit 1; }
echo "== $deb"
dpkg-deb --info "$deb"

echo "== lintian"
# Also renders the manual pages and reports what groff complains about.
lintian --fail-on error,warning --info "$deb"

echo "== contents"
unpacked=$(mktemp -d)
trap 'rm -rf "$unpacked"' EXIT
dpkg-deb -x "$deb" "$unpacked"
for path in usr/bin/shulan usr/bin/shulan-stats \
            usr/share/applications/shulan.desktop \
            usr/share/icons/hicolor/{16x16,32x32,48x48}/apps/shulan.png \
            usr/share/metainfo/com.example.shulan.metainfo.xml \
            usr/share/man/man1/shulan.1.gz usr/share/man/man1/shulan-stats.1.gz \
            usr/share/doc/shulan/copyright usr/share/doc/shulan/changelog.gz; do
  [[ -f $unpacked/$path ]] || { echo "package-check: /$path is missing from the package" >&2; exit 1; }
done
# The menu shows 数览 with the icon that the hicolor theme holds as shulan.
grep -qx 'Name=数览' "$unpacked/usr/share/applications/shulan.desktop"
grep -qx 'Icon=shulan' "$unpacked/usr/share/applications/shulan.desktop"
desktop-file-validate "$unpacked/usr/share/applications/shulan.desktop"
appstreamcli validate --no-net "$unpacked/usr/share/metainfo/com.example.shulan.metainfo.xml"

echo "== install"
sudo=()
[[ $(id -u) -eq 0 ]] || sudo=(sudo)
"${sudo[@]}" apt-get update -qq
# What this installation brings in besides the package, from apt's own plan,
# so that removing it again touches nothing that anyone else installed.
brought_in=$("${sudo[@]}" apt-get install -s -y "./$deb" | awk '$1 == "Inst" && $2 != "shulan" {print $2}')
remove_again() {
  rm -rf "$unpacked"
  "${sudo[@]}" dpkg --purge shulan >/dev/null 2>&1 || true
  if [[ -n $brought_in ]]; then
    # shellcheck disable=SC2086  # one package name per word
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get purge -y -qq $brought_in >/dev/null
  fi
}
trap remove_again EXIT
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq "./$deb"

echo "== installed shulan-stats"
/usr/bin/shulan-stats --version
[[ $(/usr/bin/shulan-stats --version) == "shulan-stats $version" ]]
expected=$'总值\t109.75\n均值\t27.4375\n最大\t100\n最小\t-3\n个数\t4'
got=$(LC_ALL=C /usr/bin/shulan-stats assets/sample-data.txt)
printf '%s\n' "$got"
[[ $got == "$expected" ]] || { echo "package-check: the installed shulan-stats printed other lines" >&2; exit 1; }
desktop-file-validate /usr/share/applications/shulan.desktop
appstreamcli validate --no-net /usr/share/metainfo/com.example.shulan.metainfo.xml

echo "== remove"
"${sudo[@]}" apt-get remove -y -qq shulan
# A package that apt cannot find in a repository is purged by dpkg itself;
# nothing is left to purge when it kept no configuration files.
if dpkg -s shulan >/dev/null 2>&1; then "${sudo[@]}" dpkg --purge shulan; fi
if dpkg -s shulan >/dev/null 2>&1; then
  echo "package-check: shulan is still known to dpkg after the purge" >&2
  exit 1
fi
[[ ! -e /usr/bin/shulan && ! -e /usr/bin/shulan-stats ]]
echo "package-check: the package builds, passes its checks, installs, works and removes cleanly"
