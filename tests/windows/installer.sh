#!/usr/bin/env bash
# The Windows installer and portable zip that the package target made, tried
# under Wine in a prefix of its own (the tests' usual one is left alone):
#   tests/windows/installer.sh BUILD_FOLDER
# For a per-user installation, one in a chosen folder and one for all users
# in turn, the silent installer must add exactly the expected files and
# registry values and change nothing else (so a text file's default program
# stays), the Start-menu shortcut must start shulan.exe with its icon, the
# installed shulan-stats.exe must give the figures of a small file, and the
# uninstaller that the list of installed programs names must take it all away
# again. The zip must hold its four files.
set -euo pipefail
build=$1
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
publisher=$(sed -n 's/^SHULAN_DEVELOPER_NAME:STRING=//p' "$build/CMakeCache.txt")
setup=$build/shulan-setup-$version.exe
zip=$build/shulan-$version-windows-x64.zip
for file in "$setup" "$zip"; do
  [[ -f $file ]] || { echo "installer: no $file (cmake --build BUILD --target package)" >&2; exit 1; }
done
license=$(dirname "$0")/../../LICENSE

work=$(mktemp -d)
export WINEPREFIX=$work/prefix WINEDEBUG=-all DISPLAY= LANG=C.UTF-8
# Neither Mono nor Gecko to install, and no desktop menu entries made from
# the Start-menu shortcuts.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
trap 'wineserver -k 2>/dev/null || true; rm -rf "$work"' EXIT
wineboot -i </dev/null >/dev/null 2>&1
wineserver -w

failures=0
fail() {
  echo "installer: $*" >&2
  failures=$((failures + 1))
}
# Compares two texts, showing the difference (< expected, > found).
same() {
  local what=$1 expected=$2 found=$3
  [[ $found == "$expected" ]] && return
  fail "$what differs (< expected, > found):"
  diff <(echo "$expected") <(echo "$found") | grep '^[<>]' >&2 || true
}
windows_text() { tr -d '\r'; }
# A registry export (UTF-16) as one line a value, each after its key; keys
# without values drop out (Windows has the usual parents anyway).
registry_values() {
  wine reg export "$1" "$work/export.reg" /y >/dev/null
  iconv -f UTF-16 -t UTF-8 "$work/export.reg" | windows_text |
    awk '/^\[/ { key = $0; next } NF { print key " " $0 }'
}
# What an installation can leave: every file on C: but temporary ones, and
# every registry value but Wine's own settings; sorted, for comm.
snapshot() {
  {
    (cd "$WINEPREFIX/drive_c" && find . ! -type d ! -ipath '*/temp/*')
    registry_values 'HKLM\Software'
    registry_values 'HKCU\Software' | grep -v '^\[HKEY_CURRENT_USER\\Software\\Wine'
  } | LC_ALL=C sort
}
# A path as a .reg file writes it: backslashes and quotes escaped.
reg_text() { sed 's/\\/\\\\/g; s/"/\\"/g' <<<"$1"; }
# The default programs of the types, as the shell sees them.
default_programs() {
  for type in .txt .csv .dat; do
    echo "$type: $(wine reg query "HKCR\\$type" /ve 2>/dev/null | windows_text |
      sed -n 's/^ *(Default) *REG_SZ *//p' | grep -v '(value not set)' || echo none)"
  done
}

# Default programs as Windows has them, for all users and one user's own,
# which the installation must keep (Wine's prefix has none).
wine reg add 'HKLM\Software\Classes\.txt' /ve /d txtfile /f >/dev/null
wine reg add 'HKCU\Software\Classes\.csv' /ve /d Spreadsheet.csv /f >/dev/null
profile=$(wine cmd /c echo %USERPROFILE% | windows_text)
windows_path() { sed "s|^\\./|C:/|; s|/|\\\\|g" <<<"$1"; }
mkdir "$work/zip"
python3 -m zipfile -e "$zip" "$work/zip"
printf '12.5  -3\n100\n0.25\n' >"$work/data.txt"

# Mode, installer switches, registry root, install folder, Start-menu folder.
user_menu="$profile\\AppData\\Roaming\\Microsoft\\Windows\\Start Menu\\Programs"
modes=(
  "CurrentUser||HKEY_CURRENT_USER|$profile\\AppData\\Local\\Programs\\Shulan|$user_menu"
  "CurrentUser|/D=C:\\Tools\\Shulan|HKEY_CURRENT_USER|C:\\Tools\\Shulan|$user_menu"
  "AllUsers|/AllUsers|HKEY_LOCAL_MACHINE|C:\\Program Files\\Shulan|C:\\ProgramData\\Microsoft\\Windows\\Start Menu\\Programs"
)
for row in "${modes[@]}"; do
  IFS='|' read -r mode switch root folder menu <<<"$row"
  # (/D must come last, and takes no quotes.)
  name="$mode${switch:+ $switch}"
  echo "installer: $name"
  before=$(snapshot)
  handlers=$(default_programs)

  wine "$setup" /S $switch </dev/null || fail "$name: the installer failed ($?)"
  wineserver -w
  after=$(snapshot)
  same "$name: what the installation removed or changed" "" "$(LC_ALL=C comm -23 <(echo "$before") <(echo "$after"))"
  added=$(LC_ALL=C comm -13 <(echo "$before") <(echo "$after"))

  # The files, and the registry values with the size as a placeholder.
  unix_folder=$(winepath -u "$folder")
  size=$(sed -n 's/.*"EstimatedSize"=dword:\([0-9a-f]*\)$/\1/p' <<<"$added")
  added=$(sed 's/"EstimatedSize"=dword:[0-9a-f]*$/"EstimatedSize"=dword:SIZE/' <<<"$added")
  uninstaller="\"$folder\\uninstall.exe\" /$mode"
  key="[$root\\Software\\Classes"
  expected=$(
    for file in LICENSE.txt shulan-stats.exe shulan.exe uninstall.exe; do
      echo "$folder\\$file"
    done
    echo "$menu\\数览.lnk"
    for type in .csv .dat .txt; do
      echo "$key\\$type\\OpenWithList\\shulan.exe] @=\"\""
    done
    echo "$key\\Applications\\shulan.exe] \"FriendlyAppName\"=\"数览\""
    echo "$key\\Applications\\shulan.exe\\DefaultIcon] @=\"$(reg_text "$folder\\shulan.exe,0")\""
    echo "$key\\Applications\\shulan.exe\\shell\\open\\command] @=\"$(reg_text "\"$folder\\shulan.exe\" \"%1\"")\""
    for type in .csv .dat .txt; do
      echo "$key\\Applications\\shulan.exe\\SupportedTypes] \"$type\"=\"\""
    done
    uninstall="[$root\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Shulan]"
    echo "$uninstall \"DisplayIcon\"=\"$(reg_text "$folder\\shulan.exe,0")\""
    echo "$uninstall \"DisplayName\"=\"数览\""
    echo "$uninstall \"DisplayVersion\"=\"$version\""
    echo "$uninstall \"EstimatedSize\"=dword:SIZE"
    echo "$uninstall \"InstallLocation\"=\"$(reg_text "$folder")\""
    echo "$uninstall \"NoModify\"=dword:00000001"
    echo "$uninstall \"NoRepair\"=dword:00000001"
    echo "$uninstall \"Publisher\"=\"$(reg_text "$publisher")\""
    echo "$uninstall \"QuietUninstallString\"=\"$(reg_text "$uninstaller /S")\""
    echo "$uninstall \"UninstallString\"=\"$(reg_text "$uninstaller")\""
  )
  # Files as Windows paths.
  found=$(
    grep '^\./' <<<"$added" | while read -r file; do windows_path "$file"; done
    grep -v '^\./' <<<"$added" || true
  )
  same "$name: what the installation added" "$(LC_ALL=C sort <<<"$expected")" "$(LC_ALL=C sort <<<"$found")"

  # The programs are the zip's (not swapped, not an old build), and the size
  # is the files' in KiB.
  for program in shulan.exe shulan-stats.exe; do
    cmp -s "$unix_folder/$program" "$work/zip/shulan-$version/$program" ||
      fail "$name: the installed $program is not the zip's"
  done
  kib=$(($(cat "$unix_folder"/* | wc -c) / 1024))
  [[ -n $size ]] && ((16#$size > 0 && 16#$size >= kib - 4 && 16#$size <= kib + 4)) ||
    fail "$name: EstimatedSize is ${size:-none} (hexadecimal) KiB, the files are $kib KiB"
  same "$name: the types' default programs" "$handlers" "$(default_programs)"

  # The shortcut: the program, its folder to start in, and its own icon.
  link=$(python3 - "$(winepath -u "$menu\\数览.lnk")" <<'EOF'
import struct, sys
# A shell link: header, item list, link info (with the target), then the
# counted UTF-16 strings that the header's flags announce.
data = open(sys.argv[1], "rb").read()
flags, = struct.unpack_from("<I", data, 0x14)
icon_index, = struct.unpack_from("<i", data, 0x38)
at = 0x4C
if flags & 0x1:
    at += 2 + struct.unpack_from("<H", data, at)[0]
target = ""
if flags & 0x2:
    size, _, info_flags, _, base = struct.unpack_from("<5I", data, at)
    if info_flags & 0x1:
        target = data[at + base:data.index(b"\0", at + base)].decode("latin-1")
    at += size
strings = {}
for bit, name in [(0x4, "name"), (0x8, "relative"), (0x10, "folder"), (0x20, "arguments"), (0x40, "icon")]:
    if flags & bit:
        count, = struct.unpack_from("<H", data, at)
        strings[name] = data[at + 2:at + 2 + 2 * count].decode("utf-16-le").rstrip("\0")
        at += 2 + 2 * count
print(f"target {target}\nfolder {strings.get('folder')}\nicon {strings.get('icon')},{icon_index}")
EOF
  )
  same "$name: the shortcut" "target $folder\\shulan.exe
folder $folder
icon $folder\\shulan.exe,0" "$link"

  figures=$(wine "$unix_folder/shulan-stats.exe" "$(winepath -w "$work/data.txt")" </dev/null | windows_text)
  same "$name: the installed shulan-stats.exe's figures" "$(printf '总值\t109.75\n均值\t27.4375\n最大\t100\n最小\t-3\n个数\t4')" "$figures"

  # The uninstaller as the list of installed programs calls it; it runs a
  # copy of itself from the temporary folder and returns at once, so the
  # prefix's programs are waited for.
  quiet=$(sed -n 's/.*"QuietUninstallString"="\(.*\)"$/\1/p' <<<"$added" | sed 's/\\"/"/g; s/\\\\/\\/g')
  program=${quiet#\"}
  program=${program%%\"*}
  wine "$program" ${quiet#"\"$program\""} </dev/null || fail "$name: the uninstaller failed ($?)"
  wineserver -w
  same "$name: what the uninstaller left or changed" "$before" "$(snapshot)"
  [[ ! -e $unix_folder ]] || fail "$name: $folder is left"
done

# The zip: one folder, the programs first; the licence with Windows' line
# ends.
entries=$(python3 -c 'import sys, zipfile; print("\n".join(zipfile.ZipFile(sys.argv[1]).namelist()))' "$zip")
same "the zip's entries" "$(printf "shulan-$version/%s\n" shulan.exe shulan-stats.exe LICENSE.txt README.txt)" "$entries"
same "the zip's licence" "$(sed 's/$/\r/' "$license")" "$(cat "$work/zip/shulan-$version/LICENSE.txt")"
for program in shulan.exe shulan-stats.exe; do
  [[ $(head -c2 "$work/zip/shulan-$version/$program") == MZ ]] || fail "the zip's $program is no Windows program"
done

if ((failures > 0)); then
  echo "installer: $failures checks failed" >&2
  exit 1
fi
echo "installer: per user and for all users installed, checked and removed; the zip checked"
