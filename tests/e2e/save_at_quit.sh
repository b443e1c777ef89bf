#!/usr/bin/env bash
# A change whose save failed is saved when the headless script ends, and when
# that fails too the run says so in one line. savedata.ini is a link to a file
# that does not exist yet, so every save fails until the file is made; the
# file is made only after the change, while the script is still open, so the
# try at the script's end is the one that saves it.
set -u
binary="$1"
work="$(mktemp -d)"
driver=""
trap '[ -n "$driver" ] && kill -9 "$driver" 2>/dev/null; rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

for make_target in yes no; do
    rm -rf "$work/data" && mkdir -m 700 "$work/data"
    ln -s target.ini "$work/data/savedata.ini"
    coproc DRIVER { exec "$binary" --headless --data-dir "$work/data" --now "2026-03-01 10:00:00" 2>"$work/err"; }
    driver=$DRIVER_PID
    # The first-run answer is written at once (first_run_answer.script); its save fails.
    printf 'frames 14\ntap 320 640\nanswer 10\nevents\n' >&"${DRIVER[1]}"
    line=""
    while [ "$line" != end ]; do IFS= read -r -t 20 line <&"${DRIVER[0]}" || fail "the driver stopped"; done
    [ "$(wc -l <"$work/err")" -eq 1 ] || fail "the failed save is not one line: $(cat "$work/err")"
    [ ! -e "$work/data/target.ini" ] || fail "saved through a dangling link"

    [ "$make_target" = yes ] && : >"$work/data/target.ini"
    exec {DRIVER[1]}>&-
    wait "$driver"
    status=$?
    driver=""
    [ "$status" -eq 0 ] || fail "$make_target: exit $status: $(cat "$work/err")"
    [ -L "$work/data/savedata.ini" ] || fail "$make_target: the link was replaced"
    if [ "$make_target" = yes ]; then
        [ "$(wc -l <"$work/err")" -eq 1 ] || fail "saved at the end, yet: $(cat "$work/err")"
        [ "$(cat "$work/data/target.ini")" = $'[save1]\nFirsttime=0\nProgress=111' ] ||
            fail "not saved at the end: $(cat "$work/data/target.ini")"
    else
        [ "$(wc -l <"$work/err")" -eq 2 ] || fail "not two lines: $(cat "$work/err")"
        tail -n 1 "$work/err" | grep -q "savedata.ini: not saved at quit, the changes since the last save are lost: " ||
            fail "the last line does not say the change is lost: $(cat "$work/err")"
        [ ! -e "$work/data/target.ini" ] || fail "a file was made through the dangling link"
    fi
done
echo "ok"
