#!/usr/bin/env bash
# The looks of the driver's `shot` and of `progress`: with --theme dark and
# --theme high-contrast the main menu, a rest, a record page, the settings
# and the progress picture each match their reference beside the light ones
# (tests/e2e/shots/NAME.THEME.png, tests/e2e/progress/weeks.THEME.png,
# within the tolerance of trevlo-compare-pictures); each look's pictures
# differ from every other's, and everything the driver prints is the same
# in every look. --theme light is the default, pixel for pixel. A name that
# is no look is a usage error, for the driver, for `progress` and for the
# window, and the window's "system" is none for the first two. With TREVLO_SHOTS_DIR set, the
# pictures are kept there, to draw the references again after a change
# that is meant.
# Usage: shots_themes.sh <trevlo-squats binary> <source dir>
set -euo pipefail
bin=$1
compare=${TREVLO_COMPARE_PICTURES:-$(dirname "$bin")/trevlo-compare-pictures}
[ -x "$compare" ] || { echo "no picture comparison tool at $compare"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
out=${TREVLO_SHOTS_DIR:-$work/shots}
mkdir -p "$out"
fail=0

# The screens' shots, in the order they come, written as NAME.SUFFIX.png.
script() {
  local suffix=$1
  shot() { printf 'shot %s/%s%s.png\nscreen\ncontrols\n' "$out" "$1" "$suffix"; }
  printf 'frames 20\n'; shot main_menu
  printf 'tap 320 640\nframes 2\nanswer 10\ntap 320 750\nframes 16\ntap 320 850\nframes 16\n'; shot rest_countdown
  printf 'tap 320 850\nframes 16\n'
  for _ in 2 3 4; do printf 'tap 320 850\nframes 16\ntap 320 850\nframes 16\n'; done
  printf 'tap 320 850\nframes 16\ntap 320 750\nframes 16\ntap 320 850\nframes 16\n'; shot record_page_1
  printf 'tap 320 650\nframes 16\ntap 320 850\nframes 16\ntap 320 850\nframes 2\n'; shot settings
}
screens=(main_menu rest_countdown record_page_1 settings)

# The driver's words in each look, and the shots; light as given and as the default.
run() {
  local theme=$1 suffix=$2
  rm -rf "$work/data"
  mkdir -p "$work/data"
  script "$suffix" > "$work/$theme.script"
  shift 2
  "$bin" --headless --data-dir "$work/data" --now "2026-03-05 10:00:00" --script "$work/$theme.script" "$@" \
    | sed "s#$out/##; s#$suffix\.png#.png#" > "$work/$theme.said"
}
run default .default
run light .light --theme light
run dark .dark --theme dark
run high-contrast .high-contrast --theme high-contrast
for theme in light dark high-contrast; do
  cmp -s "$work/default.said" "$work/$theme.said" || { echo "$theme: the driver said other words"; diff "$work/default.said" "$work/$theme.said" | head; fail=1; }
done
grep -q "Record" "$work/default.said" || { echo "the driver said: $(head -c 300 "$work/default.said")"; fail=1; }

# The progress picture in each look.
mkdir -p "$work/weeks"
{
  printf '[save1]\nFirsttime=0\nProgress=222\nTotal=612\nDay=12\n[Date]\n'
  i=0
  for d in 2/1/2026 4/1/2026 6/1/2026 12/1/2026 13/1/2026 15/1/2026 2/2/2026 4/2/2026 6/2/2026 1/3/2026 3/3/2026 5/3/2026; do
    printf '%d=%s\n' "$i" "$d"; i=$((i + 1))
  done
  printf '[Dailytotal]\n'
  i=0
  for n in 19 23 26 33 36 44 44 53 65 70 76 64; do printf '%d=%d\n' "$i" "$n"; i=$((i + 1)); done
} > "$work/weeks/savedata.ini"
"$bin" progress "$out/weeks.default.png" --data-dir "$work/weeks" --today 2026-03-05 > /dev/null
for theme in light dark high-contrast; do
  "$bin" progress "$out/weeks.$theme.png" --data-dir "$work/weeks" --today 2026-03-05 --theme "$theme" > "$work/said"
  grep -q "^Wrote the picture of your progress" "$work/said" || { echo "$theme progress said: $(cat "$work/said")"; fail=1; }
done

# Light is the default and the light references themselves (the settings
# here are those of a shorter training than theirs); the others have their own.
for n in "${screens[@]}"; do
  cmp -s "$out/$n.default.png" "$out/$n.light.png" || { echo "$n: --theme light is not the default"; fail=1; }
  [ "$n" = settings ] || "$compare" "$out/$n.light.png" "$2/tests/e2e/shots/$n.png" || fail=1
done
cmp -s "$out/weeks.default.png" "$out/weeks.light.png" || { echo "progress: --theme light is not the default"; fail=1; }
"$compare" "$out/weeks.light.png" "$2/tests/e2e/progress/weeks.png" || fail=1
for theme in dark high-contrast; do
  for n in "${screens[@]}"; do
    [ -n "${TREVLO_SHOTS_DIR:-}" ] || "$compare" "$out/$n.$theme.png" "$2/tests/e2e/shots/$n.$theme.png" || fail=1
  done
  [ -n "${TREVLO_SHOTS_DIR:-}" ] || "$compare" "$out/weeks.$theme.png" "$2/tests/e2e/progress/weeks.$theme.png" || fail=1
done
for n in "${screens[@]}" weeks; do
  for pair in "light dark" "light high-contrast" "dark high-contrast"; do
    set -- $pair
    if cmp -s "$out/$n.$1.png" "$out/$n.$2.png"; then echo "$n: $1 and $2 are the same"; fail=1; fi
  done
done
if [ -n "${TREVLO_SHOTS_DIR:-}" ]; then
  rm -f "$out"/*.default.png "$out"/*.light.png
  for f in "$out"/weeks.*.png; do mv "$f" "$out/progress-$(basename "$f")"; done
fi

# A name that is no look: said, status 2, nothing drawn.
set +e
for theme in system sepia "" Dark; do
  printf 'shot %s/bad.png\n' "$work" | "$bin" --headless --data-dir "$work/data" --theme "$theme" > "$work/out" 2> "$work/err"
  status=$?
  [ $status = 2 ] && grep -q -- "--theme $theme is not a theme: light, dark or high-contrast" "$work/err" && [ ! -e "$work/bad.png" ] && [ ! -s "$work/out" ] \
    || { echo "driver --theme '$theme': status $status, said: $(cat "$work/err")"; fail=1; }
  "$bin" progress "$work/bad.png" --data-dir "$work/weeks" --theme "$theme" > "$work/out" 2> "$work/err"
  status=$?
  [ $status = 2 ] && grep -q -- "--theme $theme is not a theme" "$work/err" && [ ! -e "$work/bad.png" ] \
    || { echo "progress --theme '$theme': status $status, said: $(cat "$work/err")"; fail=1; }
done
# The window's names are the three and "system": another is said before any window opens.
env -u DISPLAY -u WAYLAND_DISPLAY "$bin" --data-dir "$work/data" --theme sepia > /dev/null 2> "$work/err"
[ $? = 2 ] && grep -q -- "--theme sepia is not a theme: system, light, dark or high-contrast" "$work/err" \
  || { echo "window --theme sepia: $(cat "$work/err")"; fail=1; }
"$bin" backup "$work/b.ini" --data-dir "$work/weeks" --theme dark > /dev/null 2> "$work/err"
[ $? = 2 ] || { echo "backup took --theme: $(cat "$work/err")"; fail=1; }
set -e
exit $fail
