#!/usr/bin/env bash
# The driver speaks the design's English whatever LANGUAGE, LC_ALL and LANG
# say, and with --lang en; --lang xx finds the test language beside the
# program (the build folder) and in its install prefix (bin/../share/locale).
# Usage: lang_environment.sh <trevlo-squats binary> <source dir>
set -uo pipefail
bin=$(realpath "${1:?usage: lang_environment.sh <binary> <source dir>}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail=0
script=$'frames 15\ncontrols'
english=$'control "Training" 0 600 640 675'
test_language=$'control "\u00bbTraining" 0 600 640 675'
first_control() {  # the first control the main menu shows, run as "$@"
  "$@" --headless --data-dir "$work/data" <<<"$script" | sed -n 1p
}
check() {
  local what=$1 want=$2 got
  shift 2
  got=$(first_control "$@")
  [ "$got" = "$want" ] || { echo "$what: got \"$got\", want \"$want\""; fail=1; }
}
check "no --lang, an environment in xx" "$english" env LANGUAGE=xx LC_ALL=xx LC_MESSAGES=xx LANG=xx "$bin"
check "--lang en" "$english" env LANGUAGE=xx "$bin" --lang en
check "--lang xx in the build folder" "$test_language" env -u LANGUAGE "$bin" --lang xx
mkdir -p "$work/prefix/bin" "$work/prefix/share"
cp "$bin" "$work/prefix/bin/"
cp -r "$(dirname "$bin")/locale" "$work/prefix/share/locale"
check "--lang xx in an install prefix" "$test_language" "$work/prefix/bin/trevlo-squats" --lang xx
exit $fail
