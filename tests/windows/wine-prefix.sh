#!/usr/bin/env bash
# Makes PREFIX a Wine prefix that looks as a Chinese Windows does to the
# window program: the user's locale Chinese (PRC), code page 936, and the
# faces that Chinese dialogs ask for drawn with Noto Sans CJK SC, so that
# their texts show as characters and not as empty boxes.
#   tests/windows/wine-prefix.sh PREFIX
# Run it again on the same PREFIX and it only sets the faces again. Programs
# started in the prefix need the same locale in the environment:
#   LANG=zh_CN.UTF-8 WINEPREFIX=PREFIX wine program.exe
# Wine takes its locale from the C library's, by LANG, and only from a locale
# that is generated (the locales-all package, or locale-gen zh_CN.UTF-8):
# with one that is not, Wine is English (0409, code page 1252), and the
# registry's own locale setting is written over from LANG at every start.
set -euo pipefail
prefix=$1
mkdir -p "$prefix"
export WINEPREFIX
WINEPREFIX=$(realpath "$prefix")
export WINEDEBUG=-all LANG=zh_CN.UTF-8 LC_ALL=zh_CN.UTF-8
# No Mono and no Gecko: nothing here needs them, and their installers would
# ask on the screen for a download.
export WINEDLLOVERRIDES="mscoree,mshtml="
if ! grep -qix 'zh_CN.utf-\?8' <<<"$(locale -a 2>/dev/null)"; then
  echo "wine-prefix: zh_CN.UTF-8 is not generated here (install locales-all); programs will run English" >&2
  # Still UTF-8, so that the faces' Chinese names reach the registry whole.
  LANG=C.UTF-8 LC_ALL=C.UTF-8
fi

# Without an X display wineboot sets the prefix up all the same.
[[ -f "$WINEPREFIX/system.reg" ]] || DISPLAY="" wineboot -i </dev/null >/dev/null 2>&1

# One import for all the faces; a registry file is UTF-16 with a byte-order
# mark, so the Chinese names do not depend on any code page.
faces=$(mktemp --suffix=.reg)
trap 'rm -f "$faces"' EXIT
{
  printf '\xef\xbb\xbfWindows Registry Editor Version 5.00\r\n\r\n'
  printf '[HKEY_CURRENT_USER\\Software\\Wine\\Fonts\\Replacements]\r\n'
  for face in SimSun 宋体 NSimSun "Microsoft YaHei" 微软雅黑 "MS Shell Dlg" "MS Shell Dlg 2" Tahoma "Segoe UI"; do
    printf '"%s"="Noto Sans CJK SC"\r\n' "$face"
  done
} | iconv -f UTF-8 -t UTF-16LE >"$faces"
wine regedit /S "$(winepath -w "$faces")" </dev/null >/dev/null 2>&1
# The registry is written to its files only when the server ends.
wineserver -w
echo "wine-prefix: $WINEPREFIX"
