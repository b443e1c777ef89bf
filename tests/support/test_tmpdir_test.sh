#!/usr/bin/env bash
# test_tmpdir.sh makes its folder fresh (emptying one that was there) and
# says "empty" of it only while nothing is left in it, naming what is.
# Usage: test_tmpdir_test.sh <source dir>
set -uo pipefail
script="$1/tests/support/test_tmpdir.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail=0
dir=$work/tmp

mkdir -p "$dir" && touch "$dir/old"
bash "$script" fresh "$dir" && [ -d "$dir" ] && [ -z "$(ls -A "$dir")" ] || { echo "fresh left $(ls -A "$dir")"; fail=1; }
bash "$script" empty "$dir" > "$work/said" || { echo "an empty folder was refused: $(cat "$work/said")"; fail=1; }
[ ! -e "$dir" ] || { echo "the empty folder was kept"; fail=1; }

bash "$script" fresh "$dir"
mkdir "$dir/pulse-x" && touch "$dir/.hidden"
if bash "$script" empty "$dir" > "$work/said"; then echo "a folder with files left in it passed"; fail=1; fi
grep -q "pulse-x" "$work/said" && grep -q ".hidden" "$work/said" || { echo "not named: $(cat "$work/said")"; fail=1; }

rm -rf "$dir"
if bash "$script" empty "$dir" > "$work/said"; then echo "a folder that is gone passed"; fail=1; fi
exit $fail
