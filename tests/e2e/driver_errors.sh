#!/usr/bin/env bash
# The headless driver end to end: a short session on the main menu printed
# exactly, then bad lines and bad options stopping with status 2.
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

# A session: launch, the unarmed and the armed menu, a link, the training room.
run $'events\nframes 1\nscreen\nframes 12\ntap 320 640\nevents\ntap 320 780\nevents\ntap 320 640\nevents\nfile\n'
[ "$status" -eq 0 ] || fail "session exit $status: $err"
expected='ad-init "ca-app-pub-3940256099942544/6300978111" "ca-app-pub-3940256099942544/1033173712"
ad-banner
ad-load
room rm_start
keep-awake
end
text 320 230 0 center black "Trevlo Squats"
image spr_icon 320 450 -1
image spr_training 320 640 0
image spr_record 320 710 0
image spr_upsell 320 780 0
image spr_moreapps 140 850 0
image spr_setting 320 850 0
image spr_fb_icon 500 850 0
overlay banner
end
click
end
open-url "https://play.google.com/store/apps/details?id=com.morvane.legworkout"
click
end
click
room rm_training
dialog "Please tell us how many Squats you can do nonstop to determine how fit you are :" 10
end
(no file)
end'
[ "$out" = "$expected" ] || fail "session output differs:
$(diff <(echo "$expected") <(echo "$out"))"
[ -z "$err" ] || fail "session wrote to stderr: $err"

# The answer is stored; the file is written with its owner's rights only.
run $'frames 14\ntap 320 640\nanswer 10\nfile\n'
[ "$status" -eq 0 ] || fail "answer exit $status: $err"
case "$out" in "[save1]"*"Firsttime=0"*"end") ;; *) fail "file after answer: $out" ;; esac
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
