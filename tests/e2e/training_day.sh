#!/usr/bin/env bash
# A whole training day through the headless driver: from the main menu, the
# first-run answer, five sets (one rest waited out, three skipped), feedback
# and the done screen to the record room; checks what was drawn, the platform
# events and the saved file.
# Usage: bash training_day.sh <trevlo-squats binary> <source dir>
set -uo pipefail

bin=${1:?usage: training_day.sh <trevlo-squats binary> <source dir>}
[ -x "$bin" ] || { echo "training_day: not an executable: $bin" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
data="$work/data"
failures=0

fail() {
    echo "training_day: $*" >&2
    failures=$((failures + 1))
}

cat > "$work/script" <<'EOF'
frames 15
tap 320 640
answer 20
screen
tap 320 800
tap 320 750
frames 15
tap 320 850
screen
frames 1800
screen
frames 15
tap 320 850
frames 15
tap 320 850
frames 15
tap 320 850
frames 15
tap 320 850
frames 15
tap 320 850
frames 15
tap 320 850
frames 15
tap 320 850
screen
frames 15
tap 320 850
screen
frames 15
tap 320 850
events
file
EOF

"$bin" --headless --script "$work/script" --data-dir "$data" --now "2026-03-01 10:00:00" > "$work/out" 2> "$work/err"
status=$?
if [ "$status" -ne 0 ]; then
    echo "training_day: the driver exited with status $status:" >&2
    cat "$work/err" >&2
    exit 1
fi

# One file per printed block, each up to its "end" line: 1-5 screens, 6 events, 7 file.
awk -v dir="$work" 'BEGIN { n = 1 } { if ($0 == "end") n++; else print > (dir "/block" n) }' "$work/out"
for n in 1 2 3 4 5 6 7; do touch "$work/block$n"; done

# expect_block N NAME: block N without the overlay lines must equal standard input.
expect_block() {
    grep -v '^overlay ' "$work/block$1" > "$work/got$1"
    if ! diff -u - "$work/got$1" > "$work/diff$1"; then
        fail "the $2 differs from what was expected (- expected, + printed):"
        tail -n +3 "$work/diff$1" >&2
    fi
}

expect_block 1 "training overview after the answer 20" <<'EOF'
text 320 230 0 center black "Trevlo Squats"
text 320 350 2 center black "Progress of Level 1"
image spr_progress_bar_1 320 450 0
text 320 430 2 center white "0 %"
text 320 550 2 center black "Set Of Squats For Today"
text 320 600 2 center black "7-7-6-8-7"
image spr_start_today 320 750 0
image spr_main_menu 320 850 0
EOF

expect_block 2 "rest countdown after set 1" <<'EOF'
text 320 385 2 center black "Now Rest For"
text 320 450 1 center black "60"
text 320 630 2 center black "Seconds"
image spr_continue 320 850 0
EOF

expect_block 3 "set prompt after the rest ran out" <<'EOF'
text 320 385 2 center black "Please Complete"
text 320 450 1 center black "7"
text 320 630 2 center black "Squats Now"
image spr_done 320 850 0
EOF

expect_block 4 "feedback screen" <<'EOF'
text 320 230 0 center black "Trevlo Squats"
text 320 350 3 center black "Just like a real personal trainer,\r\nthe app adjusts the exercise regimen based on \r\nhow taxing you think the workout was, \r\nwhich you just completed"
image spr_too_hard 320 650 0
image spr_just_right 320 750 0
image spr_too_easy 320 850 0
EOF

expect_block 5 "done screen" <<'EOF'
text 320 230 0 center black "Trevlo Squats"
text 320 350 3 center black "You're done for today!\r\nYour feedback has been stored to adapt the program\r\nto your preferences.\r\nTo SPEED UP your progress, download our COMPLETE\r\nLeg Workout Mobile App."
image spr_upsell 320 750 0
image spr_continue 320 850 0
EOF

# The reminder: fired two days after the fifth set's frame (1946 frames of 1/30 s
# after launch), with one of the sixteen quotes.
notify=$(grep '^notify ' "$work/block6")
quote_ok=0
while IFS= read -r q; do
    [ "$notify" = "notify 2026-03-03 10:01:05 \"Time to Workout!\" \"$q\" \"daily_reward\"" ] && quote_ok=1
done <<'EOF'
Fail to prepare is prepare to fail.
When it starts to hurt, thats when the set starts.
Ain’t nothing to it but to do it.
Strength Within, Pride Throughout.
Winners Train, Losers Complain.
A winner never whines.
You don’t demand respect, you earn it.
Good is not enough if better is possible.
Character is who you are when no one’s watching.
I had the goal to be the best from day one.
No pain, no gain!
Be proud, but never satisfied.
Build your body, build your character.
When the going gets tough the tough gets going.
You want results, then train like it.
The best way to predict your future is to create it.
EOF
[ "$quote_ok" -eq 1 ] || fail "expected one reminder for 2026-03-03 10:01:05 with a quote, got: ${notify:-(none)}"

# The events of the day, the advertising ones and the reminder left out.
grep -v -e '^ad-' -e '^keep-awake$' -e '^notify ' "$work/block6" > "$work/events"
if ! diff -u - "$work/events" > "$work/events.diff" <<'EOF'; then
room rm_start
click
room rm_training
dialog "Please tell us how many Squats you can do nonstop to determine how fit you are :" 10
click
click
click
click
click
click
click
click
click
click
click
click
room rm_record
EOF
    fail "the events differ from what was expected (- expected, + printed):"
    tail -n +3 "$work/events.diff" >&2
fi

# value SECTION KEY: the stored value, from the printed file.
value() {
    awk -v s="[$1]" -v k="$2" '/^\[/ { in_s = ($0 == s); next } in_s && index($0, k "=") == 1 { print substr($0, length(k) + 2) }' "$work/block7"
}
expect_value() {
    local got
    got=$(value "$1" "$2")
    [ "$got" = "$3" ] || fail "savedata.ini [$1] $2: expected '$3', found '${got:-(missing)}'"
}

expect_value save1 Firsttime 0
expect_value save1 Progress 122
expect_value save1 Total 35
expect_value save1 Day 1
expect_value Date 0 1/3/2026
expect_value Dailytotal 0 35
expect_value Date 1 ""
# 2026-03-02 10:01 lies 20514.4174 days after 1970-01-01 00:00.
next=$(value save1 Nextworkout)
awk -v v="$next" 'BEGIN { exit !(v > 20514.4173 && v < 20514.4175) }' ||
    fail "savedata.ini [save1] Nextworkout: expected 2026-03-02 10:01 (about 20514.4174), found '${next:-(missing)}'"

if [ "$failures" -ne 0 ]; then
    echo "training_day: $failures check(s) failed; the driver printed:" >&2
    cat "$work/out" >&2
    exit 1
fi
echo "training_day: a full day from the main menu to rm_record checks out"
