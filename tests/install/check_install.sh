#!/usr/bin/env bash
# Installs the app into a temporary prefix and builds its Debian package,
# then checks what both hold: the files, that each is valid (desktop entry,
# metainfo, man page, icons), that the window's class is the desktop entry's
# StartupWMClass, and the package's dependencies.
# Usage: check_install.sh <build dir> <source dir>
set -uo pipefail
for tool in desktop-file-validate appstreamcli man cpack dpkg-deb Xvfb xdotool xprop lintian; do
  command -v "$tool" >/dev/null || { echo "check_install: $tool is missing; run scripts/install-deps.sh"; exit 1; }
done
build=$(realpath "$1")
source=$(realpath "$2")
work=$(mktemp -d)
xvfb=
app=
cleanup() {
  # The build's own manifests (of the user's install) are kept as they were.
  if [ -f "$work/manifest.kept" ]; then mv -f "$work/manifest.kept" "$build/install_manifest.txt"; else rm -f "$build/install_manifest.txt"; fi
  if [ -f "$work/installed.kept" ]; then mv -f "$work/installed.kept" "$build/installed-files.txt"; else rm -f "$build/installed-files.txt"; fi
  [ -n "$app" ] && kill "$app" 2>/dev/null && wait "$app" 2>/dev/null
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null
  rm -rf "$work"
}
[ -f "$build/install_manifest.txt" ] && cp -p "$build/install_manifest.txt" "$work/manifest.kept"
[ -f "$build/installed-files.txt" ] && cp -p "$build/installed-files.txt" "$work/installed.kept"
trap cleanup EXIT
fail=0
problem() {
  echo "check_install: $*"
  fail=1
}

version=$(sed -n 's/^set(CPACK_PACKAGE_VERSION "\(.*\)")$/\1/p' "$build/CPackConfig.cmake")
[ -n "$version" ] || problem "no CPACK_PACKAGE_VERSION in $build/CPackConfig.cmake"
id=$(sed -n 's/.*linux_app_id = "\([^"]*\)".*/\1/p' "$source/platform/linux/app_id.h")
[ -n "$id" ] || problem "no linux_app_id in platform/linux/app_id.h"

# What the app installs, relative to the prefix.
expected="bin/trevlo-squats
share/applications/$id.desktop
share/doc/trevlo-squats/changelog.gz
share/doc/trevlo-squats/copyright
share/icons/hicolor/128x128/apps/$id.png
share/icons/hicolor/16x16/apps/$id.png
share/icons/hicolor/24x24/apps/$id.png
share/icons/hicolor/256x256/apps/$id.png
share/icons/hicolor/32x32/apps/$id.png
share/icons/hicolor/48x48/apps/$id.png
share/icons/hicolor/512x512/apps/$id.png
share/icons/hicolor/64x64/apps/$id.png
share/man/man1/trevlo-squats.1.gz
share/metainfo/$id.metainfo.xml"
# One catalogue for each language of po/LINGUAS (never the test language xx).
for language in $(grep -v '^#' "$source/po/LINGUAS"); do
  expected+=$'\n'"share/locale/$language/LC_MESSAGES/trevlo-squats.mo"
done
expected=$(LC_ALL=C sort <<<"$expected")

# Checks the files under `root` (a prefix): `exec` is the binary the
# desktop entry must start.
check_tree() {
  local what=$1 root=$2 exec=$3
  local found
  found=$(cd "$root" && find . -type f | sed 's|^\./||' | LC_ALL=C sort)
  [ "$found" = "$expected" ] || problem "$what holds other files than expected:" $'\n'"$(diff <(echo "$expected") <(echo "$found"))"

  local desktop="$root/share/applications/$id.desktop"
  if ! desktop-file-validate "$desktop" >"$work/validate" 2>&1 || grep -qE 'error:|warning:|hint:' "$work/validate"; then
    problem "$what: desktop-file-validate: $(cat "$work/validate")"
  fi
  local key
  for key in "Exec=$exec" "Icon=$id" "StartupWMClass=$id" "Name=Trevlo Squats" "Type=Application"; do
    grep -qxF "$key" "$desktop" || problem "$what: the desktop entry has no line $key"
  done
  grep -qE '^Categories=.*Sports;' "$desktop" || problem "$what: the desktop entry is not in Sports"
  grep -qE '^Comment=.+' "$desktop" || problem "$what: the desktop entry has no comment"

  local metainfo="$root/share/metainfo/$id.metainfo.xml"
  appstreamcli validate --no-net "$metainfo" >"$work/validate" 2>&1 || problem "$what: appstreamcli: $(cat "$work/validate")"
  grep -qF "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
    problem "$what: the metainfo does not launch $id.desktop"
  grep -qF '<project_license>MIT</project_license>' "$metainfo" || problem "$what: the metainfo names another licence"
  grep -qF '<content_rating type="oars-1.1"' "$metainfo" || problem "$what: the metainfo has no content rating"
  # Every screenshot named is one of the project's own.
  local shots
  shots=$(sed -n 's|.*<image[^>]*>.*/\([^/<]*\)</image>.*|\1|p' "$metainfo")
  [ -n "$shots" ] || problem "$what: the metainfo names no screenshot"
  local shot
  for shot in $shots; do
    [ -f "$source/docs/shots/$shot" ] || problem "$what: the screenshot $shot is not in docs/shots"
  done

  # Each icon is a PNG of its folder's size, with alpha (colour type 6).
  local size icon header
  for size in 16 24 32 48 64 128 256 512; do
    icon="$root/share/icons/hicolor/${size}x${size}/apps/$id.png"
    header=$(od -An -tx1 -j0 -N26 "$icon" 2>/dev/null | tr -d ' \n')
    [ "${header:0:16}" = 89504e470d0a1a0a ] || { problem "$what: $icon is not a PNG"; continue; }
    [ $((16#${header:32:8})) -eq "$size" ] && [ $((16#${header:40:8})) -eq "$size" ] ||
      problem "$what: $icon is not $size by $size"
    [ "${header:50:2}" = 06 ] || problem "$what: $icon has no alpha"
  done

  local man="$root/share/man/man1/trevlo-squats.1.gz"
  MANWIDTH=80 LC_ALL=C.UTF-8 man --warnings -E UTF-8 -l "$man" >"$work/man" 2>"$work/man.err" ||
    problem "$what: man -l fails: $(cat "$work/man.err")"
  [ ! -s "$work/man.err" ] || problem "$what: the man page has faults: $(cat "$work/man.err")"
  local section
  for section in NAME SYNOPSIS DESCRIPTION OPTIONS FILES "EXIT STATUS"; do
    grep -q "^$section" "$work/man" || problem "$what: the man page has no $section"
  done
  local option
  for option in --data-dir --os --lang --theme --voice --no-tone --headless --script --now --version --help; do
    grep -qF -- "$option" "$work/man" || problem "$what: the man page does not tell $option"
  done
  grep -qF "Trevlo Squats $version" "$work/man" || problem "$what: the man page is not of version $version"
}

# Installed as a user would, into a prefix of its own; a space in its path
# is quoted in the desktop entry's Exec.
prefix="$work/my apps"
if ! cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1; then
  problem "cmake --install fails: $(cat "$work/install.log")"
  exit 1
fi
check_tree "the install" "$prefix" "\"$prefix/bin/trevlo-squats\""
manifest=$(sed "s|^$prefix/||" "$build/install_manifest.txt" | LC_ALL=C sort)
[ "$manifest" = "$expected" ] || problem "install_manifest.txt lists other files than were installed"
installed=$(sed "s|^$prefix/||" "$build/installed-files.txt" | LC_ALL=C sort)
[ "$installed" = "$expected" ] || problem "installed-files.txt lists other files than were installed:" $'\n'"$installed"
# The binary is stripped by `cmake --install --strip`.
cmake --install "$build" --prefix "$work/stripped" --strip >/dev/null 2>&1 || problem "cmake --install --strip fails"
file_info=$(file -b "$work/stripped/bin/trevlo-squats" 2>/dev/null || true)
[[ "$file_info" != *"not stripped"* ]] || problem "--strip leaves the binary unstripped: $file_info"
cp -p "$build/installed-files.txt" "$work/installed.stripped"
cmake --install "$build" --prefix "$prefix" >/dev/null 2>&1

out=$("$prefix/bin/trevlo-squats" --version 2>&1)
[ "$out" = "trevlo-squats $version" ] || problem "--version prints \"$out\", expected \"trevlo-squats $version\""

# The window's class is the desktop entry's StartupWMClass, so the launcher
# groups the window with it.
exec 3>"$work/displayfd"
Xvfb -displayfd 3 -screen 0 800x1000x24 -nolisten tcp -noreset 2>/dev/null &
xvfb=$!
for _ in $(seq 100); do [ -s "$work/displayfd" ] && break; sleep 0.1; done
env -u SDL_VIDEO_X11_WMCLASS -u SDL_VIDEO_WAYLAND_WMCLASS -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER \
  DISPLAY=":$(head -n1 "$work/displayfd")" XDG_RUNTIME_DIR="$work" XDG_CONFIG_HOME="$work/config" \
  "$prefix/bin/trevlo-squats" --data-dir "$work/data" >/dev/null 2>"$work/app.err" &
app=$!
window=$(DISPLAY=":$(head -n1 "$work/displayfd")" timeout 60 xdotool search --sync --name '^Trevlo Squats$' | head -n1)
if [ -z "$window" ]; then
  problem "the installed app opened no window: $(cat "$work/app.err")"
else
  class=$(DISPLAY=":$(head -n1 "$work/displayfd")" xprop -id "$window" WM_CLASS)
  [ "$class" = "WM_CLASS(STRING) = \"$id\", \"$id\"" ] || problem "the window's class is $class, not $id"
fi
kill "$app" 2>/dev/null && wait "$app" 2>/dev/null
app=
kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null
xvfb=

# The Debian package, built from the same build folder.
if ! (cd "$work" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/package" >"$work/cpack.log" 2>&1); then
  problem "cpack fails: $(cat "$work/cpack.log")"
  exit 1
fi
deb=$(find "$work/package" -maxdepth 1 -name '*.deb')
if [ "$(echo "$deb" | wc -w)" -ne 1 ]; then
  problem "cpack made no single .deb: $deb"
  exit 1
fi
arch=$(dpkg --print-architecture)
[ "$(basename "$deb")" = "trevlo-squats_${version}_$arch.deb" ] || problem "the package is named $(basename "$deb")"
[ "$(dpkg-deb -f "$deb" Package)" = trevlo-squats ] || problem "the package is not trevlo-squats"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || problem "the package's version is not $version"

# Building the package leaves the list of the prefix's install as it was,
# and the uninstall target then removes exactly that: the package's files
# (here unpacked beside it) stay, nothing of the prefix's is left.
[ "$(sed "s|^$prefix/||" "$build/installed-files.txt" | LC_ALL=C sort)" = "$expected" ] ||
  problem "cpack changed installed-files.txt"
# Lintian finds no error and no warning in the package. It leaves the
# database of its ELF checks (mldbm-elf-*) in its temporary folder, so it is
# given one of its own, removed with the rest.
mkdir "$work/lintian-tmp"
TMPDIR="$work/lintian-tmp" lintian --info --pedantic "$deb" >"$work/lintian" 2>&1
grep -E '^[EW]: ' "$work/lintian" && problem "lintian: $(grep -E '^[EW]: ' "$work/lintian")"

listed=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $6}' | sed 's|^\./usr/||' | LC_ALL=C sort)
[ "$listed" = "$expected" ] || problem "the package holds other files than expected:" $'\n'"$(diff <(echo "$expected") <(echo "$listed"))"
dpkg-deb -c "$deb" | awk '$2 != "root/root"' | grep -q . && problem "the package holds files not owned by root"
dpkg-deb -x "$deb" "$work/unpacked"
check_tree "the package" "$work/unpacked/usr" "/usr/bin/trevlo-squats"

# The libraries come from dpkg-shlibdeps, each as a versioned dependency; the
# fonts are needed to start, notify-send only for reminders outside the window,
# spd-say only for --voice.
depends=$(dpkg-deb -f "$deb" Depends)
recommends=$(dpkg-deb -f "$deb" Recommends)
for lib in libc6 libstdc++6 libsdl2-2.0-0 libsdl2-ttf-2.0-0 libsdl2-image-2.0-0 libinih1 libfribidi0 libunibreak1; do
  [[ ", $depends," == *", $lib ("* ]] || problem "Depends has no versioned $lib: $depends"
done
for font in fonts-dejavu-core fonts-noto-core; do
  [[ ", $depends," == *", $font,"* ]] || problem "Depends has no $font: $depends"
done
[[ ", $depends," != *"libnotify-bin"* ]] || problem "Depends holds libnotify-bin: $depends"
# The CJK faces are large: without them Chinese and Japanese speak English.
[ "$recommends" = "libnotify-bin, fonts-noto-cjk" ] || problem "Recommends is \"$recommends\", not libnotify-bin, fonts-noto-cjk"
suggests=$(dpkg-deb -f "$deb" Suggests)
[ "$suggests" = speech-dispatcher ] || problem "Suggests is \"$suggests\", not speech-dispatcher"
grep -q '^License: MIT' "$work/unpacked/usr/share/doc/trevlo-squats/copyright" ||
  problem "the package's copyright names no MIT licence"

cmake --build "$build" --target uninstall >"$work/uninstall.log" 2>&1 || problem "uninstall fails: $(cat "$work/uninstall.log")"
left=$(cd "$prefix" && find . -type f | sed 's|^\./||')
[ -z "$left" ] || problem "uninstall left files of the prefix: $left"
[ ! -e "$prefix/share/doc/trevlo-squats" ] || problem "uninstall left the doc folder"
[ "$(cd "$work/unpacked/usr" && find . -type f | sed 's|^\./||' | LC_ALL=C sort)" = "$expected" ] ||
  problem "uninstall removed files of the package"
[ ! -e "$build/installed-files.txt" ] || problem "uninstall kept its list"
exit $fail
