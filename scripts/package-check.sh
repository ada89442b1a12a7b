#!/usr/bin/env bash
# Builds the two Debian packages with the `package` preset (Debian's hardening
# flags) and checks them: lintian with its info tags, hardening-check on both
# programs, the desktop-entry and AppStream validators, an AppStream compose of
# the window package's files as a software centre's catalogue would take them,
# and their file lists. Then installs them with apt-get, shulan-stats alone
# first (a server's install: it must bring in nothing else), then shulan; runs
# the installed programs, and purges both again, together with any package that
# their installation brought in, so the machine is left as it was found. Runs
# as root or as a user with sudo.
set -euo pipefail
cd "$(dirname "$0")/.."

fail() {
  echo "package-check: $*" >&2
  exit 1
}

scripts/install-packages.sh build ui package
cmake --preset package
cmake --build --preset package
rm -f build/package/*.deb
(cd build/package && cpack -G DEB)

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build/package/CMakeCache.txt)
cli_deb=build/package/shulan-stats_${version}_amd64.deb
window_deb=build/package/shulan_${version}_amd64.deb
for deb in "$cli_deb" "$window_deb"; do
  [[ -f $deb ]] || fail "$deb was not made"
  echo "== $deb"
  dpkg-deb --info "$deb"
done

# The command-line package needs the C library and nothing else: the C++
# runtime is linked into the program.
cli_depends=$(dpkg-deb -f "$cli_deb" Depends)
for dependency in ${cli_depends//,/ }; do
  [[ $dependency == \(* || $dependency == *\) || $dependency == ">="* ]] && continue
  case $dependency in
    libc6) ;;
    *) fail "shulan-stats depends on $dependency (Depends: $cli_depends)" ;;
  esac
done

echo "== lintian"
# Also renders the manual pages and reports what groff complains about. Info
# tags are shown too, and the packages' own overrides with their reasons; no
# tag about a missing hardening feature may remain.
lintian_report=$(lintian --fail-on error,warning --display-info --show-overrides --info \
  "$cli_deb" "$window_deb") ||
  { printf '%s\n' "$lintian_report"; fail "lintian found errors or warnings"; }
printf '%s\n' "$lintian_report"
if grep -E '^[EWI]: .*hardening-' <<<"$lintian_report"; then
  fail "lintian says the programs lack a hardening feature"
fi

echo "== contents"
unpacked=$(mktemp -d)
trap 'rm -rf "$unpacked"' EXIT
mkdir "$unpacked/cli" "$unpacked/window"
dpkg-deb -x "$cli_deb" "$unpacked/cli"
dpkg-deb -x "$window_deb" "$unpacked/window"
check_files() {
  local root=$1 path
  shift
  for path in "$@"; do
    [[ -f $root/$path ]] || fail "/$path is missing from the package"
  done
}
check_files "$unpacked/cli" usr/bin/shulan-stats usr/share/man/man1/shulan-stats.1.gz \
  usr/share/bash-completion/completions/shulan-stats \
  usr/share/doc/shulan-stats/copyright usr/share/doc/shulan-stats/changelog.gz
check_files "$unpacked/window" usr/bin/shulan usr/share/man/man1/shulan.1.gz \
  usr/share/applications/shulan.desktop \
  usr/share/icons/hicolor/{16x16,32x32,48x48,64x64,128x128,256x256}/apps/shulan.png \
  usr/share/icons/hicolor/scalable/apps/shulan.svg \
  usr/share/metainfo/com.example.shulan.metainfo.xml \
  usr/share/doc/shulan/copyright usr/share/doc/shulan/changelog.gz
[[ ! -e $unpacked/window/usr/bin/shulan-stats && ! -e $unpacked/cli/usr/bin/shulan ]] ||
  fail "a program is in the other's package"
# Each hicolor picture is as large as the folder it sits in says.
for png in "$unpacked"/window/usr/share/icons/hicolor/*/apps/shulan.png; do
  size=${png%/apps/shulan.png}
  size=${size##*/}
  file "$png" | grep -q ", ${size/x/ x }," || fail "$png is not $size: $(file -b "$png")"
done

echo "== hardening-check"
# Every compilation had the fortify and stack-protector flags.
compile_commands=$(grep '"command":' build/package/compile_commands.json)
[[ -n $compile_commands ]] || fail "build/package/compile_commands.json lists no compilation"
if grep -v -- '-D_FORTIFY_SOURCE=2 .*-fstack-protector-strong' <<<"$compile_commands"; then
  fail "these compilations lack Debian's hardening flags"
fi
# Control-flow protection is not asked for: Debian 12's C library start files
# (Scrt1.o, crti.o, crtn.o) carry no IBT or SHSTK property, so no program
# linked on Debian 12 has it, whatever its flags (apt's own has not). Nor is the
# fortify test for shulan-stats: none of its calls is left for _FORTIFY_SOURCE
# to check at run time (packaging/lintian/shulan-stats says why), and the flag
# itself was checked above.
hardening-check --nocfprotection "$unpacked/window/usr/bin/shulan"
hardening-check --nocfprotection --nofortify "$unpacked/cli/usr/bin/shulan-stats"

echo "== desktop entry and AppStream"
# The menu shows 数览 with the icon that the hicolor theme holds as shulan, and
# the file manager offers it for plain-text files, handing it the file's path.
desktop=$unpacked/window/usr/share/applications/shulan.desktop
grep -qx 'Name=数览' "$desktop"
grep -qx 'Icon=shulan' "$desktop"
grep -qx 'Exec=shulan %f' "$desktop"
grep -qx 'MimeType=text/plain;' "$desktop"
desktop-file-validate "$desktop"
appstreamcli validate --no-net "$unpacked/window/usr/share/metainfo/com.example.shulan.metainfo.xml"
# The catalogue that software centres read, made from the package's files: the
# compose fails on an error (such as an icon too small for a software centre),
# and the catalogue must hold the component with its icon at 64 and 128 pixels.
composed=$unpacked/compose
appstreamcli compose --no-net --print-report=full --origin shulan --result-root "$composed" \
  "$unpacked/window" || fail "the AppStream compose failed"
catalogue=$(zcat "$composed/usr/share/swcatalog/xml/shulan.xml.gz")
grep -q '<id>com.example.shulan</id>' <<<"$catalogue" || fail "the catalogue lacks the component"
for size in 64 128; do
  grep -q "<icon type=\"cached\" width=\"$size\" height=\"$size\">com.example.shulan.png</icon>" \
    <<<"$catalogue" || fail "the catalogue has no $size-pixel icon for the component"
  [[ -f $composed/usr/share/swcatalog/icons/shulan/${size}x$size/com.example.shulan.png ]] ||
    fail "the compose made no $size-pixel icon"
done

echo "== install"
sudo=()
[[ $(id -u) -eq 0 ]] || sudo=(sudo)
# apt waits for another apt's lock instead of giving up at once.
apt_wait=(-o DPkg::Lock::Timeout=600)
"${sudo[@]}" apt-get "${apt_wait[@]}" update -qq
# What the installations bring in besides the packages, from apt's own plan, so
# that removing them again touches nothing that anyone else installed.
planned() {
  "${sudo[@]}" apt-get "${apt_wait[@]}" install -s -y "$@" | awk '$1 == "Inst" && $2 != "shulan" && $2 != "shulan-stats" {print $2}'
}
brought_in=$(planned --no-install-recommends "./$cli_deb" "./$window_deb")
remove_again() {
  rm -rf "$unpacked"
  "${sudo[@]}" dpkg --purge shulan shulan-stats >/dev/null 2>&1 || true
  if [[ -n $brought_in ]]; then
    # shellcheck disable=SC2086  # one package name per word
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get "${apt_wait[@]}" purge -y -qq $brought_in >/dev/null
  fi
}
trap remove_again EXIT

# A server or a script installs shulan-stats alone, and nothing comes with it.
cli_brings=$(planned "./$cli_deb")
[[ -z $cli_brings ]] || fail "installing shulan-stats would also install: $(tr '\n' ' ' <<<"$cli_brings")"
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get "${apt_wait[@]}" install -y -qq "./$cli_deb"

echo "== installed shulan-stats"
/usr/bin/shulan-stats --version
[[ $(/usr/bin/shulan-stats --version | head -n 1) == "shulan-stats $version" ]]
expected=$'总值\t109.75\n均值\t27.4375\n最大\t100\n最小\t-3\n个数\t4'
got=$(LC_ALL=C /usr/bin/shulan-stats assets/sample-data.txt)
printf '%s\n' "$got"
[[ $got == "$expected" ]] || fail "the installed shulan-stats printed other lines"
# Scripts read its machine formats the same under any locale.
got=$(LC_ALL=de_DE.UTF-8 /usr/bin/shulan-stats --format=json - <assets/sample-data.txt)
printf '%s\n' "$got"
[[ $got == '{"file":"-","total":109.75,"mean":27.4375,"maximum":100,"minimum":-3,"count":4}' ]] ||
  fail "the installed shulan-stats printed other JSON"
# bash finds the completion where bash-completion looks for it, and it
# completes the options, the formats and file names.
completed=$(bash -c '. /usr/share/bash-completion/bash_completion
  _completion_loader shulan-stats
  complete -p shulan-stats')
[[ $completed == "complete -F _shulan_stats shulan-stats" ]] ||
  fail "bash-completion does not load the completion of shulan-stats: $completed"
bash tests/cli/completion-test.sh /usr/share/bash-completion/completions/shulan-stats ||
  fail "the installed bash completion of shulan-stats completes otherwise"

# The window package. What it recommends (calculators, the Wayland backend) is
# to be had from the archive, but is not installed here.
window_recommends=$(dpkg-deb -f "$window_deb" Recommends)
for package in $(sed 's/([^)]*)//g; s/[,|]/ /g' <<<"$window_recommends"); do
  [[ $package == shulan-stats ]] && continue
  [[ -n $(apt-cache show "$package" 2>/dev/null) ]] || fail "the recommended $package is in no archive"
done
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get "${apt_wait[@]}" install -y -qq --no-install-recommends "./$window_deb"

echo "== installed shulan"
desktop-file-validate /usr/share/applications/shulan.desktop
appstreamcli validate --no-net /usr/share/metainfo/com.example.shulan.metainfo.xml
# Without a display the window program says so, points to shulan-stats, and
# exits with status 1, whatever file it is given.
status=0
message=$(env -u DISPLAY -u WAYLAND_DISPLAY /usr/bin/shulan assets/sample-data.txt 2>&1) || status=$?
printf '%s\n' "$message"
[[ $status -eq 1 && $message == *shulan-stats* ]] || fail "shulan without a display: status $status"

echo "== remove"
installed_files=$(dpkg -L shulan shulan-stats | sort -u)
"${sudo[@]}" apt-get "${apt_wait[@]}" remove -y -qq shulan shulan-stats
# A package that apt cannot find in a repository is purged by dpkg itself;
# nothing is left to purge when it kept no configuration files.
for package in shulan shulan-stats; do
  if dpkg -s "$package" >/dev/null 2>&1; then "${sudo[@]}" dpkg --purge "$package"; fi
  if dpkg -s "$package" >/dev/null 2>&1; then fail "$package is still known to dpkg after the purge"; fi
done
while IFS= read -r path; do
  [[ -f $path || -L $path ]] && fail "$path is still there after the purge"
done <<<"$installed_files"
echo "package-check: both packages build, pass their checks, install, work and remove cleanly"
