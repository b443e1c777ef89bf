#!/usr/bin/env bash
# A language whose script's face is not installed speaks English rather than
# drawing empty boxes, and says once on stderr which Debian package holds the
# face; with the face there, the language is spoken. fontconfig is given a
# configuration that knows the DejaVu fonts alone.
# Usage: lang_font_missing.sh <trevlo-squats binary> <source dir>
set -uo pipefail
bin=$(realpath "${1:?usage: lang_font_missing.sh <binary> <source dir>}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail=0
cat > "$work/fonts.conf" <<CONF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig><dir>/usr/share/fonts/truetype/dejavu</dir><cachedir>$work/cache</cachedir></fontconfig>
CONF
script=$'frames 15\ncontrols\nshot '"$work/shot.png"
first_control() { sed -n 1p "$1"; }
english=$'control "Training" 0 600 640 675'
for case in "ar fonts-noto-core" "hi fonts-noto-core" "ja fonts-noto-cjk" "zh_CN fonts-noto-cjk"; do
  read -r language package <<<"$case"
  FONTCONFIG_FILE="$work/fonts.conf" "$bin" --lang "$language" --headless --data-dir "$work/data" \
    <<<"$script" >"$work/out" 2>"$work/err"
  got=$(first_control "$work/out")
  [ "$got" = "$english" ] || { echo "$language without its face: got \"$got\", want English"; fail=1; }
  [ "$(grep -c "install the Debian package $package " "$work/err")" = 1 ] ||
    { echo "$language without its face: stderr does not name $package once:"; cat "$work/err"; fail=1; }
  [ -s "$work/shot.png" ] || { echo "$language without its face: no shot"; fail=1; }
  # With the system's fonts the language is spoken and nothing is said.
  "$bin" --lang "$language" --headless --data-dir "$work/data" <<<"$script" >"$work/out" 2>"$work/err"
  got=$(first_control "$work/out")
  [ "$got" != "$english" ] || { echo "$language with its face: still English"; fail=1; }
  [ ! -s "$work/err" ] || { echo "$language with its face: stderr says:"; cat "$work/err"; fail=1; }
done
exit $fail
