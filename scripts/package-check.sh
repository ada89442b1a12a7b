#!/usr/bin/env bash
# Builds the two Debian packages from the source package (debian/) as Debian
# builds them, twice, from two clones of the committed HEAD in folders of
# different names, without network, and checks that both builds gave the same
# bytes. Then checks the packages: lintian with its info and pedantic tags on
# the .changes, hardening-check on both programs, the desktop-entry and
# AppStream validators, an AppStream compose, the manual pages as man shows
# them, and what installing the window package would bring onto an empty
# system. Then installs them with apt-get, shulan-stats alone first (a server's
# install: it must bring in nothing else), then shulan; runs the installed
# programs (the window on a virtual X display, driven through the X server),
# and purges both again, together with any package that their installation
# brought in, so the machine is left as it was found. Runs as root or as a user
# with sudo.
#   scripts/package-check.sh
# The packages stay in build/debian/.
set -euo pipefail
cd "$(dirname "$0")/.."

fail() {
  echo "package-check: $*" >&2
  exit 1
}

scripts/install-packages.sh build ui test package screen

echo "== build"
# The first build runs the tests as Debian's build does (dh_auto_test, on the
# programs built with the packages' flags), the second leaves them out
# (DEB_BUILD_OPTIONS=nocheck); a build as root has no network at all.
work=$(mktemp -d /tmp/shulan-packages.XXXXXX)
trap 'rm -rf "$work"' EXIT
# Both from the commit that is HEAD now, whatever is committed meanwhile.
commit=$(git rev-parse HEAD)
build_packages() {
  local folder=$1 options=$2
  git clone -q --no-hardlinks --no-checkout . "$folder"
  git -C "$folder" checkout -q --detach "$commit"
  local offline=()
  [[ $(id -u) -eq 0 ]] && offline=(unshare --net)
  (cd "$folder" && DEB_BUILD_OPTIONS="$options parallel=$(nproc)" \
    "${offline[@]}" dpkg-buildpackage -us -uc -b) >"$folder.log" 2>&1 ||
    { tail -n 80 "$folder.log"; fail "dpkg-buildpackage failed in $folder (log above)"; }
  grep -E '^ *[0-9]+% tests passed|^Total Test time' "$folder.log" || true
}
build_packages "$work/first/shulan" ""
build_packages "$work/second/elsewhere/shulan-again" nocheck

version=$(dpkg-parsechangelog -S Version)
changes=$work/first/shulan_${version}_amd64.changes
cli_deb=$work/first/shulan-stats_${version}_amd64.deb
window_deb=$work/first/shulan_${version}_amd64.deb
for file in "$changes" "$cli_deb" "$window_deb"; do
  [[ -f $file ]] || fail "$file was not made"
done
for deb in "$cli_deb" "$window_deb"; do
  echo "== $(basename "$deb")"
  dpkg-deb --info "$deb"
done

# The command-line package needs the C and C++ runtimes, which every Debian
# system has, and nothing else.
cli_depends=$(dpkg-deb -f "$cli_deb" Depends)
for dependency in ${cli_depends//,/ }; do
  [[ $dependency == \(* || $dependency == *\) || $dependency == [\<\>=]* ]] && continue
  case $dependency in
    libc6 | libgcc-s1 | libstdc++6) ;;
    *) fail "shulan-stats depends on $dependency (Depends: $cli_depends)" ;;
  esac
done

echo "== reproducible"
# Every package of the two builds, the debug symbols' too, byte for byte.
built=0
for first in "$work"/first/*.deb "$work"/first/*.ddeb; do
  [[ -f $first ]] || continue
  second=$work/second/elsewhere/$(basename "$first")
  [[ -f $second ]] || fail "the second build made no $(basename "$first")"
  if ! cmp -s "$first" "$second"; then
    diff <(dpkg-deb -c "$first") <(dpkg-deb -c "$second") || true
    fail "$(basename "$first") differs between two builds of the same commit"
  fi
  echo "same bytes: $(basename "$first") $(sha256sum <"$first" | cut -c1-16)"
  built=$((built + 1))
done
[[ $built -ge 2 ]] || fail "the builds made $built packages"
mkdir -p build/debian
cp "$work"/first/*.deb "$work"/first/*.changes "$work"/first/*.buildinfo build/debian/
cp "$work"/first/*.ddeb build/debian/ 2>/dev/null || true

echo "== lintian"
# Info and pedantic tags count as much as warnings. Also renders the manual
# pages and reports what groff complains about. The packages' overrides are
# listed afterwards with their reasons (lintian counts an overridden tag as
# found when it is asked to show it).
lintian_report=$(lintian --fail-on error,warning,info,pedantic --pedantic --display-info \
  --info "$changes") ||
  { printf '%s\n' "$lintian_report"; fail "lintian found tags"; }
printf '%s\n' "$lintian_report"
lintian --pedantic --display-info --show-overrides --info "$changes" | grep -E '^(O|N):' || true

echo "== contents"
unpacked=$work/unpacked
mkdir -p "$unpacked/cli" "$unpacked/window"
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
# The manual pages show the formats exactly, blanks included.
page=$(MANWIDTH=200 man -l "$unpacked/cli/usr/share/man/man1/shulan-stats.1.gz" 2>/dev/null)
for text in "==> FILE <==" "shulan-stats: FILE: MESSAGE"; do
  grep -qF -- "$text" <<<"$page" || fail "the manual page of shulan-stats does not show '$text'"
done
# The software-centre entry names the licence.
grep -q '<project_license>MIT</project_license>' \
  "$unpacked/window/usr/share/metainfo/com.example.shulan.metainfo.xml" ||
  fail "the AppStream entry names no project licence"

echo "== hardening-check"
# Every compilation had the fortify and stack-protector flags.
compile_commands=$(grep '"command":' "$work"/first/shulan/obj-*/compile_commands.json)
[[ -n $compile_commands ]] || fail "the package build lists no compilation"
for flag in -D_FORTIFY_SOURCE=2 -fstack-protector-strong; do
  if grep -v -e " $flag " <<<"$compile_commands"; then
    fail "these compilations lack $flag"
  fi
done
# Control-flow protection is not asked for: Debian 12's C library start files
# (Scrt1.o, crti.o, crtn.o) carry no IBT or SHSTK property, so no program
# linked on Debian 12 has it, whatever its flags (apt's own has not). Nor is the
# fortify test for shulan-stats: none of its calls is left for _FORTIFY_SOURCE
# to check at run time (debian/shulan-stats.lintian-overrides says why), and the flag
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

echo "== what installing brings"
# apt's plan for an empty system (no package installed at all). With every
# recommendation followed, Debian's own packages recommend much (Qt's GUI
# library alone goes from 113 packages to 263, xdg-utils from 1 to 216); even
# so the window package brings no desktop environment and no desktop's own
# calculator. What its own Recommends field adds is at most half again as many
# packages as it needs.
empty_status=$work/empty-status
: >"$empty_status"
plan_on_empty() {
  apt-get -s -o Dir::State::status="$empty_status" -o Debug::NoLocking=1 install "$@" |
    awk '$1 == "Inst" {print $2}'
}
needed=$(plan_on_empty --no-install-recommends "$window_deb")
own_recommends=()
for package in $(dpkg-deb -f "$window_deb" Recommends | sed 's/([^)]*)//g; s/[,|]/ /g'); do
  if [[ $package == shulan-stats ]]; then own_recommends+=("$cli_deb"); else own_recommends+=("$package"); fi
done
with_own=$(plan_on_empty --no-install-recommends "$window_deb" "${own_recommends[@]}")
every=$(plan_on_empty "$window_deb")
echo "installing shulan on an empty system: $(wc -l <<<"$needed") packages," \
  "$(wc -l <<<"$with_own") with what it recommends," \
  "$(wc -l <<<"$every") with every recommendation of every package followed"
for unwanted in gnome-shell gnome-session mutter plasma-workspace kwin-x11 kwin-wayland \
  kwin-common xfce4-session gnome-calculator kcalc mate-calc; do
  grep -qx "$unwanted" <<<"$every" && fail "installing shulan would bring $unwanted"
done
[[ $(($(wc -l <<<"$with_own") * 2)) -le $(($(wc -l <<<"$needed") * 3)) ]] ||
  fail "what shulan recommends is more than half again the packages it needs"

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
brought_in=$(planned --no-install-recommends "$cli_deb" "$window_deb")
remove_again() {
  rm -rf "$work"
  "${sudo[@]}" dpkg --purge shulan shulan-stats >/dev/null 2>&1 || true
  if [[ -n $brought_in ]]; then
    # shellcheck disable=SC2086  # one package name per word
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get "${apt_wait[@]}" purge -y -qq $brought_in >/dev/null
  fi
}
trap remove_again EXIT

# A server or a script installs shulan-stats alone, and nothing comes with it.
cli_brings=$(planned "$cli_deb")
[[ -z $cli_brings ]] || fail "installing shulan-stats would also install: $(tr '\n' ' ' <<<"$cli_brings")"
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get "${apt_wait[@]}" install -y -qq "$cli_deb"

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

# An unreadable datum, in a file with CR LF line ends and through a pipe:
# exit status 1 and the datum's place.
bad_file=$work/bad.txt
printf '1 2\r\n3 x4\r\n' >"$bad_file"
for source in file pipe; do
  status=0
  if [[ $source == file ]]; then
    message=$(LC_ALL=C /usr/bin/shulan-stats "$bad_file" 2>&1 >/dev/null) || status=$?
    expected_message="$bad_file:2:3: 第4个数据有问题! x4"
  else
    message=$(cat "$bad_file" | LC_ALL=C /usr/bin/shulan-stats 2>&1 >/dev/null) || status=$?
    expected_message="standard input:2:3: 第4个数据有问题! x4"
  fi
  printf '%s\n' "$message"
  [[ $status -eq 1 && $message == "$expected_message" ]] ||
    fail "the installed shulan-stats reported a bad datum in a $source otherwise (status $status)"
done

# The window package. What it recommends and suggests (the Wayland backend,
# calculators) is to be had from the archive, but is not installed here.
for field in Recommends Suggests; do
  for package in $(dpkg-deb -f "$window_deb" "$field" | sed 's/([^)]*)//g; s/[,|]/ /g'); do
    [[ $package == shulan-stats ]] && continue
    [[ -n $(apt-cache show "$package" 2>/dev/null) ]] || fail "the $field $package is in no archive"
  done
done
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get "${apt_wait[@]}" install -y -qq --no-install-recommends "$window_deb"

echo "== installed shulan"
desktop-file-validate /usr/share/applications/shulan.desktop
appstreamcli validate --no-net /usr/share/metainfo/com.example.shulan.metainfo.xml
# Without a display the window program says so, points to shulan-stats, and
# exits with status 1, whatever file it is given.
status=0
message=$(env -u DISPLAY -u WAYLAND_DISPLAY /usr/bin/shulan assets/sample-data.txt 2>&1) || status=$?
printf '%s\n' "$message"
[[ $status -eq 1 && $message == *shulan-stats* ]] || fail "shulan without a display: status $status"
# On a display it opens, computes a file's results and closes with status 0.
scripts/window-check.sh /usr/bin/shulan || fail "the installed window failed its run"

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
