#!/usr/bin/env bash
# PNG shots of every screen through the headless driver's `shot`, each a
# 640 x 960 PNG, no two alike, and each matching its reference in
# tests/e2e/shots (the main menu, a rest and a record page in Arabic and
# Japanese too, in shots/ar and shots/ja) within the tolerance of trevlo-compare-pictures (built
# beside the app; TREVLO_COMPARE_PICTURES names another). With
# TREVLO_SHOTS_DIR set, the shots are kept there; after a change of the
# pictures that is meant, the references are drawn again with
# TREVLO_SHOTS_DIR=tests/e2e/shots (to be looked at before they are
# committed).
# Usage: shots_every_screen.sh <trevlo-squats binary> <source dir>
set -euo pipefail
bin=$1
compare=${TREVLO_COMPARE_PICTURES:-$(dirname "$bin")/trevlo-compare-pictures}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
out=${TREVLO_SHOTS_DIR:-$work/shots}
mkdir -p "$out"

day() {
  printf 'tap 320 750\nframes 16\n'
  for _ in 1 2 3 4; do printf 'tap 320 850\nframes 16\ntap 320 850\nframes 16\n'; done
  printf 'tap 320 850\nframes 16\n'
}
shot() { printf 'shot %s/%s.png\n' "$out" "$1"; }

{
  printf 'frames 20\n'; shot main_menu
  printf 'tap 320 640\nframes 2\n'; shot first_run_question
  printf 'answer 10\n'; shot training_overview
  printf 'tap 320 750\nframes 16\n'; shot set_prompt
  printf 'tap 320 850\nframes 16\n'; shot rest_countdown
  printf 'tap 320 850\nframes 16\n'
  for _ in 2 3 4; do printf 'tap 320 850\nframes 16\ntap 320 850\nframes 16\n'; done
  printf 'tap 320 850\nframes 16\n'; shot feedback
  printf 'tap 320 750\nframes 16\n'; shot done
  printf 'tap 320 850\nframes 16\n'; shot record_page_1
  printf 'fb authorised\ntap 320 750\nframes 2\n'; shot posted_message
  printf 'ok\ntap 320 650\nframes 16\n'; shot record_page_2
  printf 'tap 320 850\nframes 16\n'
  for d in 2 3 4; do
    printf 'tap 320 640\nframes 2\n'; day; printf 'tap 320 850\nframes 16\n'
    [ "$d" = 4 ] && shot level_completed
    printf 'tap 320 850\nframes 16\ntap 320 850\nframes 16\n'
  done
  printf 'tap 320 850\nframes 2\n'; shot settings
  printf 'tap 320 750\nframes 16\n'; shot reset_confirmation
} > "$work/first.script"

mkdir -p "$work/last"
printf '[save1]\nFirsttime=0\nProgress=833\n' > "$work/last/savedata.ini"
{
  printf 'frames 16\ntap 320 640\nframes 2\n'; day; printf 'tap 320 850\nframes 16\n'; shot programme_completed
} > "$work/last.script"

"$bin" --headless --data-dir "$work/first" --now "2026-03-05 10:00:00" --script "$work/first.script"
"$bin" --headless --data-dir "$work/last" --now "2026-03-05 10:00:00" --script "$work/last.script"

# In the scripts of their own: Arabic from right to left, Japanese.
languages=(ar ja)
language_names=(main_menu rest_countdown record_page_1)
for language in "${languages[@]}"; do
  mkdir -p "$out/$language"
  {
    printf 'frames 20\n'; shot "$language/main_menu"
    printf 'tap 320 640\nframes 2\nanswer 10\ntap 320 750\nframes 16\ntap 320 850\nframes 16\n'
    shot "$language/rest_countdown"
    printf 'tap 320 850\nframes 16\n'
    for _ in 2 3 4; do printf 'tap 320 850\nframes 16\ntap 320 850\nframes 16\n'; done
    printf 'tap 320 850\nframes 16\ntap 320 750\nframes 16\ntap 320 850\nframes 16\n'; shot "$language/record_page_1"
  } > "$work/$language.script"
  "$bin" --lang "$language" --headless --data-dir "$work/$language" --now "2026-03-05 10:00:00" \
    --script "$work/$language.script"
done

names=(main_menu first_run_question training_overview set_prompt rest_countdown feedback done
       record_page_1 posted_message record_page_2 level_completed settings reset_confirmation programme_completed)
fail=0
english=("${names[@]}")
for language in "${languages[@]}"; do
  for n in "${language_names[@]}"; do
    names+=("$language/$n")
    # Another language draws the screen otherwise.
    if cmp -s "$out/$language/$n.png" "$out/$n.png"; then echo "$language/$n is the English one"; fail=1; fi
  done
done
for n in "${names[@]}"; do
  f=$out/$n.png
  if [ ! -s "$f" ]; then echo "missing: $f"; fail=1; continue; fi
  sig=$(od -An -tx1 -N8 "$f" | tr -d ' \n')
  size=$(od -An -tu1 -j16 -N8 "$f" | awk '{print $1*16777216+$2*65536+$3*256+$4 "x" $5*16777216+$6*65536+$7*256+$8}')
  [ "$sig" = 89504e470d0a1a0a ] || { echo "$n: not a PNG"; fail=1; }
  [ "$size" = 640x960 ] || { echo "$n: $size, not 640x960"; fail=1; }
  # A blank canvas compresses to a few kilobytes; a drawn screen does not.
  [ "$(stat -c %s "$f")" -gt 12000 ] || { echo "$n: looks blank"; fail=1; }
done
for ((i = 0; i < ${#english[@]}; i++)); do
  for ((j = i + 1; j < ${#english[@]}; j++)); do
    if cmp -s "$out/${english[i]}.png" "$out/${english[j]}.png"; then echo "${english[i]} and ${english[j]} are the same"; fail=1; fi
  done
done
reference="$2/tests/e2e/shots"
if [ "$(cd "$out" && pwd)" != "$(cd "$reference" && pwd)" ]; then
  [ -x "$compare" ] || { echo "no picture comparison tool at $compare"; exit 1; }
  for n in "${names[@]}"; do
    "$compare" "$out/$n.png" "$reference/$n.png" || fail=1
  done
fi
exit $fail
