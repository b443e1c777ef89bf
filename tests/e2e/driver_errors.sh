#!/usr/bin/env bash
# What the headless driver's transcripts (*.script, *.expected) do not show:
# the rights of the data folder and of savedata.ini, and bad lines and bad
# options stopping with status 2, a message on stderr and nothing run after them.
set -u
binary="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

run() {  # run <script text> [options...]: sets out, err, status
    local script="$1"; shift
    printf '%s' "$script" >"$work/script"
    "$binary" --headless --data-dir "$work/data" --now "2026-03-01 10:00:00" "$@" \
        <"$work/script" >"$work/out" 2>"$work/err"
    status=$?
    out="$(cat "$work/out")"
    err="$(cat "$work/err")"
}

# The answer is stored with its owner's rights only (first_run_answer.script
# shows what is stored).
run $'frames 14\ntap 320 640\nanswer 10\n'
[ "$status" -eq 0 ] || fail "answer exit $status: $err"
[ "$(stat -c %a "$work/data/savedata.ini")" = 600 ] || fail "savedata.ini is not 0600"
[ "$(stat -c %a "$work/data")" = 700 ] || fail "data folder is not 0700"

# Bad lines: status 2, the line number and the line on stderr, nothing after them run.
while IFS='|' read -r before line number; do
    printf -v before '%b' "$before"
    run "events"$'\n'"$before$line"$'\n'"events"$'\n'"screen"$'\n'
    [ "$status" -eq 2 ] || fail "'$line': exit $status"
    case "$err" in *"line $number"*"$line"*) ;; *) fail "'$line': message '$err'" ;; esac
    [ "$(printf '%s\n' "$err" | wc -l)" -eq 1 ] || fail "'$line': more than one line on stderr"
    [ "$(printf '%s\n' "$out" | grep -c '^end$')" -eq 1 ] || fail "'$line': something ran after it: $out"
done <<'CASES'
|hop 3|2
|frames 0|2
|tap 1|2
|answer 5|2
|cancel|2
|ok|2
|fb-post-result perhaps|2
frames 14\ntap 320 640\n|answer five|4
CASES

# Usage errors.
for args in "--now yesterday" "--os beos" "--script $work/missing" "--no-such-option"; do
    # shellcheck disable=SC2086
    "$binary" --headless --data-dir "$work/data" $args </dev/null >"$work/out" 2>"$work/err"
    status=$?
    [ "$status" -eq 2 ] || fail "'$args': exit $status"
    [ -s "$work/err" ] || fail "'$args': no message"
    [ ! -s "$work/out" ] || fail "'$args': printed $(cat "$work/out")"
done
echo "ok"
