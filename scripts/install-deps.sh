#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing need.
# Runs apt as root directly, else through sudo; installs only what is missing.
set -euo pipefail

packages=(
  build-essential cmake pkg-config git clang-format
  libinih-dev libcli11-dev libgtest-dev libgmock-dev libbenchmark-dev
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev fonts-dejavu-core fontconfig libfontconfig-dev libx11-dev
  xvfb xauth xdotool openbox libnotify-bin systemd lintian file strace
  libpng-dev desktop-file-utils appstream dpkg-dev man-db x11-utils gettext
  clang libclang-rt-14-dev
  libfribidi-dev libunibreak-dev libharfbuzz-bin fonts-noto-core fonts-noto-cjk
  libsystemd-dev dbus-daemon dbus-bin
)
if [ "${1:-}" = "--with-web" ]; then
  packages+=(emscripten node-acorn chromium python3-icalendar fonttools python3-brotli brotli)
  # A node that ships its own npm (not Debian's) conflicts with Debian's npm.
  command -v node >/dev/null || packages+=(nodejs)
  command -v npm >/dev/null || packages+=(npm)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then as_root=(); else as_root=(sudo); fi
echo "Installing: ${missing[*]}"
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
