#!/usr/bin/env bash
# Without a display the desktop app says in one line that it needs one and
# how to run headless, and exits with status 1: with no display named, and
# with one named that cannot be opened.
# Usage: desktop_no_display.sh <trevlo-squats binary> <source dir>
set -uo pipefail
bin=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail=0
check() {
  local what=$1
  shift
  timeout 20 env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER XDG_RUNTIME_DIR="$work" "$@" \
    "$bin" --data-dir "$work/data" >"$work/out" 2>"$work/err"
  local status=$?
  [ "$status" -eq 1 ] || { echo "$what: exit status $status, expected 1"; fail=1; }
  [ "$(wc -l <"$work/err")" -eq 1 ] || { echo "$what: expected one line:"; cat "$work/err"; fail=1; }
  grep -q 'needs a display' "$work/err" || { echo "$what: does not say it needs a display"; fail=1; }
  grep -q -- '--headless' "$work/err" || { echo "$what: does not say how to run headless"; fail=1; }
  [ ! -s "$work/out" ] || { echo "$what: wrote to standard output"; fail=1; }
}
check "no display named"
check "a display that is not there" DISPLAY=:7391
exit $fail
