#!/usr/bin/env bash
# `trevlo-squats progress`: the picture of three fixed logs, each matching
# its reference in tests/e2e/progress within the tolerance of
# trevlo-compare-pictures (built beside the app; TREVLO_COMPARE_PICTURES
# names another), with TREVLO_SHOTS_DIR set the pictures are kept there, to
# draw the references again after a change of the picture that is meant; and
# the command's answers to a bad or empty date, a target in the data folder
# or below it, and standard output, also when it is the data file itself.
# Usage: progress_pictures.sh <trevlo-squats binary> <source dir>
set -euo pipefail
bin=$1
compare=${TREVLO_COMPARE_PICTURES:-$(dirname "$bin")/trevlo-compare-pictures}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
out=${TREVLO_SHOTS_DIR:-$work/pictures}
mkdir -p "$out"
fail=0

# No data yet: an empty calendar and a word of encouragement.
mkdir -p "$work/empty"
# Some weeks of training, kept and broken, on level 2.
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
# An odd log: 400 days, some on one date, out of order, in the future or no date at all, on a code past the programme.
mkdir -p "$work/odd"
{
  printf '[save1]\nProgress=934\nTotal=99999\nDay=400\n[Date]\n'
  for i in $(seq 0 399); do
    case $((i % 9)) in
      0) printf '%d=None\n' "$i" ;;
      1) printf '%d=7/3/2026\n' "$i" ;;
      *) printf '%d=%d/%d/2025\n' "$i" $((1 + i % 28)) $((1 + (i * 7) % 12)) ;;
    esac
  done
  printf '[Dailytotal]\n'
  for i in $(seq 0 399); do printf '%d=%d\n' "$i" $(((i * 37) % 150)); done
} > "$work/odd/savedata.ini"

for name in empty weeks odd; do
  "$bin" progress "$out/$name.png" --data-dir "$work/$name" --today 2026-03-05 > "$work/said"
  grep -q "^Wrote the picture of your progress (.*) to $out/$name.png\$" "$work/said" || { echo "said: $(cat "$work/said")"; fail=1; }
  [ -z "$(find "$work/$name" -newer "$work/said" -o -name '*.part*')" ] || { echo "$name: the data folder was written"; fail=1; }
  if [ "${TREVLO_SHOTS_DIR:-}" = "" ]; then
    [ -x "$compare" ] || { echo "no picture comparison tool at $compare"; exit 1; }
    "$compare" "$out/$name.png" "$2/tests/e2e/progress/$name.png" || fail=1
  fi
done
[ ! -e "$work/empty/savedata.ini" ] || { echo "the empty folder got a savedata.ini"; fail=1; }
file "$out/weeks.png" | grep -q 'PNG image data, 1280 x 2240' || { echo "size: $(file "$out/weeks.png")"; fail=1; }

# Standard output: the PNG itself, the words on standard error.
"$bin" progress - --data-dir "$work/weeks" --today 2026-03-05 > "$work/out.png" 2> "$work/err"
cmp -s "$work/out.png" "$out/weeks.png" || { echo "standard output differs"; fail=1; }
grep -q "to standard output" "$work/err" || { echo "err: $(cat "$work/err")"; fail=1; }

set +e
"$bin" progress "$work/x.png" --data-dir "$work/weeks" --today 2026-02-30 2> "$work/err"
[ $? = 2 ] && grep -q -- '--today must be a date YYYY-MM-DD, not "2026-02-30"' "$work/err" || { echo "bad date: $(cat "$work/err")"; fail=1; }
"$bin" progress "$work/weeks/p.png" --data-dir "$work/weeks" 2> "$work/err"
[ $? = 1 ] && grep -q "is in the data folder" "$work/err" && [ ! -e "$work/weeks/p.png" ] || { echo "in the data folder: $(cat "$work/err")"; fail=1; }
# An empty --today names no day, as every other empty option.
"$bin" progress "$work/x.png" --data-dir "$work/weeks" --today "" 2> "$work/err"
[ $? = 2 ] && grep -q -- '--today must be a date YYYY-MM-DD, not ""' "$work/err" && [ ! -e "$work/x.png" ] || { echo "empty date: $(cat "$work/err")"; fail=1; }
mkdir -p "$work/weeks/sub"
"$bin" progress "$work/weeks/sub/p.png" --data-dir "$work/weeks" 2> "$work/err"
[ $? = 1 ] && grep -q "is in the data folder" "$work/err" || { echo "in a subfolder of the data folder: $(cat "$work/err")"; fail=1; }
# Standard output that is the data file itself.
cp "$work/weeks/savedata.ini" "$work/weeks.before"
"$bin" progress - --data-dir "$work/weeks" 1<>"$work/weeks/savedata.ini" 2> "$work/err"
[ $? = 1 ] && grep -q "standard output is the data file" "$work/err" && cmp -s "$work/weeks/savedata.ini" "$work/weeks.before" || { echo "onto the data file: $(cat "$work/err")"; fail=1; }
"$bin" backup - --data-dir "$work/weeks" >>"$work/weeks/savedata.ini" 2> "$work/err"
[ $? = 1 ] && cmp -s "$work/weeks/savedata.ini" "$work/weeks.before" || { echo "backup onto the data file: $(cat "$work/err")"; fail=1; }
mkdir "$work/folder.png"
"$bin" progress "$work/folder.png" --data-dir "$work/weeks" 2> "$work/err"
[ $? = 1 ] && grep -q "is a folder; only a regular file is replaced" "$work/err" || { echo "a folder: $(cat "$work/err")"; fail=1; }
set -e
exit $fail
