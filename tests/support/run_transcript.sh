#!/usr/bin/env bash
# Runs a script of headless-driver commands on a fresh data folder and
# compares what the driver did, whole, with what is written beside it:
#   NAME.script     the commands; its header lines say how the driver is run:
#                     # args: --now "2026-03-01 10:00:00"   the driver's options
#                     # status: 2                            the exit status (default 0)
#   NAME.expected   the driver's whole standard output
#   NAME.stderr     its whole standard error (when absent: nothing)
# With TREVLO_UPDATE_TRANSCRIPTS=1 the expected files are written from BINARY.
# Usage: run_transcript.sh <trevlo-squats binary> <NAME.script>
set -uo pipefail
bin=${1:?usage: run_transcript.sh <trevlo-squats binary> <NAME.script>}
script=${2:?usage: run_transcript.sh <trevlo-squats binary> <NAME.script>}
base=${script%.script}
name=$(basename "$base")
[ -x "$bin" ] || { echo "$name: not an executable: $bin" >&2; exit 1; }

args=()
want_status=0
while IFS= read -r line; do
    case $line in
        "# args: "*) eval "args+=(${line#\# args: })" ;;
        "# status: "*) want_status=${line#\# status: } ;;
        "#"*) ;;
        *) break ;;
    esac
done <"$script"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$bin" --headless --data-dir "$work/data" "${args[@]}" --script "$script" </dev/null >"$work/out" 2>"$work/err"
status=$?

if [ "${TREVLO_UPDATE_TRANSCRIPTS:-0}" = 1 ]; then
    cp "$work/out" "$base.expected"
    if [ -s "$work/err" ]; then cp "$work/err" "$base.stderr"; else rm -f "$base.stderr"; fi
    [ "$status" -eq "$want_status" ] || { echo "$name: exit status $status; the header says $want_status" >&2; exit 1; }
    echo "$name: wrote $base.expected"
    exit 0
fi

failed=0
if [ "$status" -ne "$want_status" ]; then
    echo "$name: the driver exited with status $status, expected $want_status" >&2
    failed=1
fi
if ! diff -u --label "$name.expected" --label "printed" "$base.expected" "$work/out" >&2; then
    echo "$name: standard output differs from $name.expected (- expected, + printed)" >&2
    failed=1
fi
if [ -f "$base.stderr" ]; then want_err="$base.stderr"; else want_err=/dev/null; fi
if ! diff -u --label "$name.stderr" --label "printed" "$want_err" "$work/err" >&2; then
    echo "$name: standard error differs from what was expected (- expected, + printed)" >&2
    failed=1
fi
[ "$failed" -eq 0 ] && echo "$name: the driver printed what $name.expected holds"
exit "$failed"
