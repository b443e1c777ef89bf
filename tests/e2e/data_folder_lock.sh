#!/usr/bin/env bash
# One data folder has one writer: a second headless or desktop run on a folder
# in use says so in one line and exits with status 1, a run on another folder
# is not held up, and a killed run leaves its folder usable at once. The lock
# adds nothing to the folder.
set -u
binary="$1"
work="$(mktemp -d)"
first=""
desktop=""
trap '[ -n "$first" ] && kill -9 "$first" 2>/dev/null; [ -n "$desktop" ] && kill -9 "$desktop" 2>/dev/null; rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
now=(--now "2026-03-01 10:00:00")

# The first run, kept going on a script that has not ended; back once it has launched.
coproc FIRST { exec "$binary" --headless --data-dir "$work/data" "${now[@]}" 2>"$work/first.err"; }
first=$FIRST_PID
echo events >&"${FIRST[1]}"
IFS= read -r -t 20 line <&"${FIRST[0]}" || fail "the first run did not answer"
while [ "$line" != end ]; do IFS= read -r -t 20 line <&"${FIRST[0]}" || fail "the first run stopped"; done

second() {  # second DIR: sets status, out, err
    "$binary" --headless --data-dir "$1" "${now[@]}" <<<"events" >"$work/out" 2>"$work/err"
    status=$?
    out="$(cat "$work/out")"
    err="$(cat "$work/err")"
}

second "$work/data"
[ "$status" -eq 1 ] || fail "a second run on the folder in use: exit $status"
[ "$(printf '%s\n' "$err" | wc -l)" -eq 1 ] || fail "not one line: $err"
case "$err" in *"$work/data is in use"*) ;; *) fail "the line does not say the folder is in use: $err" ;; esac
[ -z "$out" ] || fail "the second run ran its script: $out"

second "$work/other"
[ "$status" -eq 0 ] || fail "a run on another folder: exit $status: $err"

[ -z "$(ls -A "$work/data")" ] || fail "the lock left something in the folder: $(ls -A "$work/data")"

# A restore waits for the folder to be free: it would be written over by the running app.
printf '[save1]\nFirsttime=0\nProgress=111\nTotal=0\nDay=0\n' >"$work/copy.ini"
"$binary" restore --yes --data-dir "$work/data" "$work/copy.ini" >"$work/out" 2>"$work/err"
status=$?
[ "$status" -eq 1 ] || fail "a restore into the folder in use: exit $status: $(cat "$work/err")"
grep -q "$work/data is in use" "$work/err" || fail "a restore into the folder in use: $(cat "$work/err")"
[ -z "$(ls -A "$work/data")" ] || fail "a refused restore wrote into the folder: $(ls -A "$work/data")"

kill -9 "$first"
wait "$first" 2>/dev/null
first=""
second "$work/data"
[ "$status" -eq 0 ] || fail "after the first run was killed: exit $status: $err"
[ -z "$err" ] || fail "after the first run was killed: $err"
# The desktop window (SDL's dummy driver) holds its folder as well, against both kinds of run.
mkdir -m 700 "$work/desk"
SDL_VIDEODRIVER=dummy "$binary" --data-dir "$work/desk" >/dev/null 2>"$work/desk.err" &
desktop=$!
for _ in $(seq 200); do
    flock -n "$work/desk" true 2>/dev/null || break
    kill -0 "$desktop" 2>/dev/null || fail "the desktop app ended: $(cat "$work/desk.err")"
    sleep 0.1
done
flock -n "$work/desk" true 2>/dev/null && fail "the desktop app does not hold its folder"
SDL_VIDEODRIVER=dummy timeout 20 "$binary" --data-dir "$work/desk" >"$work/out" 2>"$work/err"
status=$?
[ "$status" -eq 1 ] || fail "a second desktop app: exit $status"
[ "$(wc -l <"$work/err")" -eq 1 ] || fail "a second desktop app, not one line: $(cat "$work/err")"
grep -q "$work/desk is in use" "$work/err" || fail "a second desktop app: $(cat "$work/err")"
second "$work/desk"
[ "$status" -eq 1 ] || fail "a headless run beside the desktop app: exit $status"
kill -9 "$desktop"
wait "$desktop" 2>/dev/null
desktop=""
second "$work/desk"
[ "$status" -eq 0 ] || fail "after the desktop app was killed: exit $status: $err"
echo "ok"
