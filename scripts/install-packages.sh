#!/usr/bin/env bash
# Installs the Debian packages that the named parts of the work need, only when
# some are missing. Groups: build, ui, test, bench, fuzz, screen, package, cpu,
# windows.
# Runs apt-get as root, or through sudo for a normal user.
set -euo pipefail

declare -A group=(
  [build]="cmake ninja-build g++ pkgconf go-md2man libfast-float-dev dpkg-dev"
  [ui]="qt6-base-dev qt6-wayland libgl-dev libxcb1-dev qt6-translations-l10n fonts-wqy-microhei fonts-arphic-uming fonts-liberation xdg-utils"
  [test]="libgtest-dev locales-all python3 fonts-noto-cjk bash-completion"
  [bench]="libbenchmark-dev hyperfine mawk gawk datamash miller python3-numpy time"
  [fuzz]="clang libclang-rt-14-dev"
  [screen]="xvfb xauth x11-apps imagemagick xdotool xclip x11-utils openbox fonts-noto-cjk wmctrl python3-xlib"
  [package]="dpkg-dev debhelper man-db file lintian appstream appstream-compose desktop-file-utils devscripts bash-completion"
  [cpu]="qemu-user"
  [windows]="g++-mingw-w64-x86-64-posix wine wine64 googletest nsis locales-all"
)

wanted=()
for name in "$@"; do
  [[ -n "${group[$name]:-}" ]] || { echo "install-packages: unknown group '$name'" >&2; exit 2; }
  wanted+=(${group[$name]})
done

missing=()
for pkg in "${wanted[@]}"; do
  dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || missing+=("$pkg")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

sudo=()
[[ $(id -u) -eq 0 ]] || sudo=(sudo)
echo "Installing: ${missing[*]}"
"${sudo[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
