#!/usr/bin/env bash
# The icon tool writes every icon that the page and the manifest name, each a
# square PNG of the size its name gives, no two sizes alike; and refuses a
# folder it cannot write to.
# Usage: make_icons.sh <make-icons binary> <source dir>
set -uo pipefail
tool=$1
root=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail=0
"$tool" "$work/icons" 2>"$work/err" && { echo "wrote into a folder that is not there"; fail=1; }
[ -s "$work/err" ] || { echo "no message for a folder that is not there"; fail=1; }
mkdir "$work/icons"
"$tool" "$work/icons" || { echo "make-icons failed"; exit 1; }

# The icons the page and the manifest name: icons/NAME-SIZE.png.
mapfile -t named < <(grep -oh 'icons/[a-z-]*[0-9]*\.png' "$root/web/index.html" "$root/web/manifest.webmanifest" | sort -u)
[ "${#named[@]}" -ge 3 ] || { echo "found only ${#named[@]} icons named in the page and the manifest"; fail=1; }
for icon in "${named[@]}"; do
  f=$work/$icon
  want=${icon##*-}; want=${want%.png}
  if [ ! -s "$f" ]; then echo "missing: $icon"; fail=1; continue; fi
  sig=$(od -An -tx1 -N8 "$f" | tr -d ' \n')
  size=$(od -An -tu1 -j16 -N8 "$f" | awk '{print $1*16777216+$2*65536+$3*256+$4 "x" $5*16777216+$6*65536+$7*256+$8}')
  [ "$sig" = 89504e470d0a1a0a ] || { echo "$icon: not a PNG"; fail=1; }
  [ "$size" = "${want}x${want}" ] || { echo "$icon: $size, not ${want}x${want}"; fail=1; }
done
cmp -s "$work/icons/icon-512.png" "$work/icons/icon-maskable-512.png" &&
  { echo "the maskable icon is the plain one"; fail=1; }
exit $fail
