#!/usr/bin/env bash
# Six training days on four dates through the headless driver, with feedback
# that moves the programme (too easy, too easy, just right, too hard, too easy,
# too easy into level 2); then the record pages 1 to 4 and back, a level
# change on the settings screen, a double tap on reset that must erase
# nothing, and a confirmed reset after which the app is as at its first run.
# Usage: bash several_days_record_settings_reset.sh <trevlo-squats binary> <source dir>
set -uo pipefail

me=several_days_record_settings_reset
bin=${1:?usage: $me.sh <trevlo-squats binary> <source dir>}
[ -x "$bin" ] || { echo "$me: not an executable: $bin" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
data="$work/data"
script="$work/script"
: > "$script"
failures=0

fail() {
    echo "$me: $*" >&2
    failures=$((failures + 1))
}

# --- The programme table and the feedback rule ----------------------------

# The rows of the programme table that this session can reach.
declare -A plan=(
    [111]="5 3 3 3 5"     [112]="7 7 6 8 7"     [121]="6 5 4 5 3"
    [122]="8 13 8 6 9"    [131]="3 8 4 5 6"     [132]="12 12 9 9 11"
    [212]="14 13 12 11 15" [512]="36 45 38 32 47"
)
declare -A percent=([1]="0 %" [2]="33 %" [3]="66 %")

# next_code CODE ANSWER: the code that feedback stores (answer hard|right|easy).
next_code() {
    local l=$(($1 / 100)) d=$(($1 / 10 % 10)) t=$(($1 % 10))
    case $2 in
        hard) [ "$d" -gt 1 ] && d=$((d - 1)) ;;
        right) ;;
        easy) if [ "$d" -lt 3 ]; then d=$((d + 1)); elif [ "$l" -lt 8 ]; then l=$((l + 1)); d=1; fi ;;
    esac
    echo $((l * 100 + d * 10 + t))
}

# closing_kind CODE ANSWER: done, level or programme.
closing_kind() {
    if [ "$2" = easy ] && [ $(($1 / 10 % 10)) -eq 3 ]; then
        [ $(($1 / 100)) -lt 8 ] && echo level || echo programme
    else
        echo "done"
    fi
}

day_total() { local s n=0; for s in ${plan[$1]}; do n=$((n + s)); done; echo "$n"; }
joined_sets() { echo "${plan[$1]}" | tr ' ' '-'; }

# The overview of CODE, as drawn.
overview_of() {
    local code=$1 d=$(($1 / 10 % 10))
    cat <<EOF
text 320 230 0 center black "Trevlo Squats"
text 320 350 2 center black "Progress of Level $((code / 100))"
image spr_progress_bar_$d 320 450 0
text 320 430 2 center white "${percent[$d]}"
text 320 550 2 center black "Set Of Squats For Today"
text 320 600 2 center black "$(joined_sets "$code")"
image spr_start_today 320 750 0
image spr_main_menu 320 850 0
EOF
}

# The settings screen for CODE, as drawn.
settings_of() {
    local t=$(($1 % 10)) l=$(($1 / 100)) i sub
    local -a names=(spr_easy spr_normal spr_hard) xs=(140 320 500) lx=(90 157 224 291 358 424 490 556)
    echo 'text 320 230 0 center black "Trevlo Squats"'
    echo 'text 230 330 2 left black "Adjust Difficulty"'
    for i in 0 1 2; do
        sub=1; [ $((i + 1)) -eq "$t" ] && sub=0
        echo "image ${names[$i]} ${xs[$i]} 430 $sub"
    done
    echo 'text 230 500 2 left black "Adjust Level"'
    for i in 0 1 2 3 4 5 6 7; do
        sub=1; [ $((i + 1)) -eq "$l" ] && sub=0
        echo "image spr_$((i + 1)) ${lx[$i]} 600 $sub"
    done
    echo 'image spr_reset_everthing 320 750 0'
    echo 'image spr_main_menu 320 850 0'
}

# --- The session -----------------------------------------------------------

# Each printing command gets a label; block N of the output is labels[N-1].
labels=()
cmd() { printf '%s\n' "$*" >> "$script"; }
show() { cmd "$1"; labels+=("$2"); }

# Feedback answers, the seconds the clock is moved on before each day, and the
# calendar date of each day (the session starts on 2026-02-07 at 09:00).
answers=(easy easy right hard easy easy)
advances=(0 0 172800 1555200 0 172800)
dates=(7/2/2026 7/2/2026 9/2/2026 27/2/2026 27/2/2026 1/3/2026)
reminder_dates=(2026-02-09 2026-02-09 2026-02-11 2026-03-01 2026-03-01 2026-03-03)
declare -A y_of=([hard]=650 [right]=750 [easy]=850)

codes=()      # the code trained on each day
totals=()     # the stored Total after each day
code=112      # the starting code for the first-run answer 20
total=0
for k in 0 1 2 3 4 5; do
    [ "${advances[$k]}" -gt 0 ] && cmd "advance ${advances[$k]}"
    codes+=("$code")
    cmd "frames 15"
    cmd "tap 320 640"
    [ "$k" -eq 0 ] && cmd "answer 20"
    show screen "overview$k"
    cmd "tap 320 750"
    for s in 1 2 3 4; do
        cmd "frames 15"; cmd "tap 320 850"   # confirm set s
        cmd "frames 15"; cmd "tap 320 850"   # skip the rest
    done
    cmd "frames 15"; cmd "tap 320 850"       # confirm set 5
    cmd "frames 15"; cmd "tap 320 ${y_of[${answers[$k]}]}"
    show screen "closing$k"
    cmd "frames 15"; cmd "tap 320 850"       # continue to the record room
    cmd "frames 15"
    show screen "record$k"
    show file "file$k"
    total=$((total + $(day_total "$code")))
    totals+=("$total")
    code=$(next_code "$code" "${answers[$k]}")
    [ "$k" -lt 5 ] && cmd "tap 320 850"      # back to the main menu
done
final_code=$code

# Page 1 -> 2 -> 3 -> 4 and back to 1, each page armed before its tap.
cmd "tap 320 650";  cmd "frames 15"; show screen page2
cmd "tap 500 660";  cmd "frames 15"; show screen page3
cmd "tap 500 660";  cmd "frames 15"; show screen page4
cmd "tap 150 660";  cmd "frames 15"; show screen page3_back
cmd "tap 150 660";  cmd "frames 15"; show screen page2_back
cmd "tap 150 660";  cmd "frames 15"; show screen page1_back
show events days

# Settings: level 5, then see the overview train it, then back to settings.
level_code=$((5 * 100 + final_code % 100))
cmd "tap 320 850"; cmd "frames 15"
cmd "tap 320 850"; show screen settings_before
cmd "tap 358 600"; show screen settings_after
show file file_level
cmd "tap 320 850"; cmd "frames 15"
cmd "tap 320 640"; show screen overview_level
cmd "tap 320 850"; cmd "frames 15"
cmd "tap 320 850"; show screen settings_again
show events before_reset

# Reset: a double tap (second tap one frame later, a third 14 frames after the
# first) erases nothing; a tap after arming confirms.
cmd "tap 320 750"; show screen reset_question
cmd "tap 320 750"
cmd "frames 12"
cmd "tap 320 750"
show events double_tap
show file file_double_tap
show screen reset_question_still
cmd "frames 5"
cmd "tap 320 750"
show events reset
show file file_reset
show screen after_reset

# After the reset: the first-run question again, then an empty record.
cmd "frames 15"
cmd "tap 320 640"; show screen overview_reset
show events ev_overview_reset
cmd "cancel"
cmd "tap 320 850"; cmd "frames 15"
cmd "tap 320 710"; cmd "frames 15"; show screen record_reset
cmd "tap 320 650"; cmd "frames 15"; show screen record_reset_page2
show file file_end

"$bin" --headless --script "$script" --data-dir "$data" --now "2026-02-07 09:00:00" > "$work/out" 2> "$work/err"
status=$?
if [ "$status" -ne 0 ]; then
    echo "$me: the driver exited with status $status:" >&2
    cat "$work/err" >&2
    exit 1
fi

# One file per printed block, named by its label.
mkdir "$work/b"
awk -v dir="$work/b" 'BEGIN { n = 1 } { if ($0 == "end") n++; else print > (dir "/" n) }' "$work/out"
declare -A block
for i in "${!labels[@]}"; do
    block[${labels[$i]}]="$work/b/$((i + 1))"
    touch "$work/b/$((i + 1))"
done
blocks=$(grep -c '^end$' "$work/out")
[ "$blocks" -eq "${#labels[@]}" ] || fail "expected ${#labels[@]} printed blocks, the driver printed $blocks"

# expect_block LABEL WHAT: the block without its overlay lines must equal standard input.
expect_block() {
    grep -v '^overlay ' "${block[$1]}" > "$work/got.$1"
    if ! diff -u - "$work/got.$1" > "$work/diff.$1"; then
        fail "$2 differs from what was expected (- expected, + printed):"
        tail -n +3 "$work/diff.$1" >&2
    fi
}

# value LABEL SECTION KEY: a stored value from a printed file.
value() {
    awk -v s="[$2]" -v k="$3" '
        /^[ \t]*\[/ { line = $0; gsub(/[ \t]/, "", line); in_s = (line == s); next }
        in_s {
            eq = index($0, "="); if (eq == 0) next
            key = substr($0, 1, eq - 1); gsub(/^[ \t]+|[ \t]+$/, "", key)
            if (key != k) next
            val = substr($0, eq + 1); gsub(/^[ \t]+|[ \t]+$/, "", val)
            if (val ~ /^".*"$/) val = substr(val, 2, length(val) - 2)
            print val
        }' "${block[$1]}"
}
expect_value() {
    local got
    got=$(value "$1" "$2" "$3")
    [ "$got" = "$4" ] || fail "$1: savedata.ini [$2] $3: expected '$4', found '${got:-(missing)}'"
}
expect_number() {
    local got
    got=$(value "$1" "$2" "$3")
    awk -v g="$got" -v w="$4" 'BEGIN { exit !(g != "" && g + 0 == w + 0) }' ||
        fail "$1: savedata.ini [$2] $3: expected $4, found '${got:-(missing)}'"
}

# record_page1 TOTAL DAYS NEXT DAYS_LOGGED: page 1 as drawn.
record_page1() {
    local r idx
    echo 'text 320 230 0 center black "Record"'
    echo 'text 230 330 3 center black "Total Number of Squats Done"'
    echo "text 510 330 3 center black \"$1\""
    echo 'text 230 360 3 center black "Total Number of Training Days"'
    echo "text 510 360 3 center black \"$2\""
    echo 'text 230 390 3 center black "Next Training Day"'
    echo "text 510 390 3 center black \"$3\""
    echo 'text 230 450 3 center black "Last 35 Training Days"'
    echo 'text 510 450 3 center black "Squats Done"'
    for r in 1 2 3 4 5; do
        idx=$(($4 - r))
        [ "$idx" -ge 0 ] || continue
        echo "text 230 $((480 + 30 * (r - 1))) 3 center black \"${dates[$idx]}\""
        echo "text 510 $((480 + 30 * (r - 1))) 3 center black \"$(day_total "${codes[$idx]}")\""
    done
    echo 'text 510 630 3 center black "Next >>>"'
    echo 'image spr_fb 320 750 0'
    echo 'image spr_continue 320 850 0'
}

# record_page N DAYS_LOGGED: page 2, 3 or 4 as drawn.
record_page() {
    local skip r idx
    case $1 in 2) skip=5 ;; 3) skip=15 ;; 4) skip=25 ;; esac
    echo 'text 320 230 0 center black "Record"'
    echo 'text 230 330 3 center black "Last 35 Training Days"'
    echo 'text 510 330 3 center black "Squats Done"'
    for r in 1 2 3 4 5 6 7 8 9 10; do
        idx=$(($2 - skip - r))
        [ "$idx" -ge 0 ] || continue
        echo "text 230 $((360 + 30 * (r - 1))) 3 center black \"${dates[$idx]}\""
        echo "text 510 $((360 + 30 * (r - 1))) 3 center black \"$(day_total "${codes[$idx]}")\""
    done
    echo 'text 230 660 3 center black "<<< Previous"'
    [ "$1" -lt 4 ] && echo 'text 510 660 3 center black "Next >>>"'
    echo 'image spr_fb 320 750 0'
    echo 'image spr_continue 320 850 0'
}

# --- The six days ----------------------------------------------------------

for k in 0 1 2 3 4 5; do
    c=${codes[$k]}
    expect_block "overview$k" "day $((k + 1)): the training overview of code $c" < <(overview_of "$c")

    case $(closing_kind "$c" "${answers[$k]}") in
        done) expect_block "closing$k" "day $((k + 1)): the done screen after '${answers[$k]}'" <<'EOF'
text 320 230 0 center black "Trevlo Squats"
text 320 350 3 center black "You're done for today!\r\nYour feedback has been stored to adapt the program\r\nto your preferences.\r\nTo SPEED UP your progress, download our COMPLETE\r\nLeg Workout Mobile App."
image spr_upsell 320 750 0
image spr_continue 320 850 0
EOF
        ;;
        level) expect_block "closing$k" "day $((k + 1)): the level-completed screen after '${answers[$k]}' on $c" <<EOF
text 320 230 0 center black "Trevlo Squats"
text 320 350 3 center black "Congratulations! \\r\\nYou've already completed Level $((c / 100)) !\\r\\nTo SPEED  UP your progress, download our COMPLETE\\r\\nLeg Workout Mobile App."
image spr_upsell 320 650 0
image spr_fb 320 750 0
image spr_continue 320 850 0
EOF
        ;;
        *) fail "day $((k + 1)): this session was not meant to finish the programme" ;;
    esac

    # Record page 1 after the day: totals and the newest entry first. The next
    # training day is one day after the day's date.
    case $k in
        0 | 1) next=8/2/2026 ;; 2) next=10/2/2026 ;; 3 | 4) next=28/2/2026 ;; 5) next=2/3/2026 ;;
    esac
    expect_block "record$k" "day $((k + 1)): record page 1" < <(record_page1 "${totals[$k]}" $((k + 1)) "$next" $((k + 1)))

    f="file$k"
    expect_number "$f" save1 Firsttime 0
    expect_number "$f" save1 Progress "$(next_code "$c" "${answers[$k]}")"
    expect_number "$f" save1 Total "${totals[$k]}"
    expect_number "$f" save1 Day $((k + 1))
    expect_value "$f" Date "$k" "${dates[$k]}"
    expect_number "$f" Dailytotal "$k" "$(day_total "$c")"
    expect_value "$f" Date $((k + 1)) ""
    expect_value "$f" Dailytotal $((k + 1)) ""
done

# The codes that feedback moved through, written out as a check of the rule.
[ "${codes[*]} $final_code" = "112 122 132 132 122 132 212" ] ||
    fail "the programme moved through '${codes[*]} $final_code', expected '112 122 132 132 122 132 212'"

# 2026-03-02 is day 20514 after 1970-01-01; the sixth day ended after 09:00.
nw=$(value file5 save1 Nextworkout)
awk -v v="$nw" 'BEGIN { exit !(v > 20514 + 9 / 24 && v < 20514 + 10 / 24) }' ||
    fail "file5: savedata.ini [save1] Nextworkout: expected 2026-03-02 between 09:00 and 10:00, found '${nw:-(missing)}'"

# --- The record pages --------------------------------------------------------

expect_block page2 "record page 2" < <(record_page 2 6)
expect_block page3 "record page 3" < <(record_page 3 6)
expect_block page4 "record page 4" < <(record_page 4 6)
expect_block page3_back "record page 3, turned back from page 4" < <(record_page 3 6)
expect_block page2_back "record page 2, turned back from page 3" < <(record_page 2 6)
expect_block page1_back "record page 1, turned back from page 2" < <(record_page1 "${totals[5]}" 6 2/3/2026 6)

# Events up to here: one reminder per day, two days after it, and the rooms.
mapfile -t got_reminders < <(awk '$1 == "notify" { print $2 }' "${block[days]}")
[ "${got_reminders[*]}" = "${reminder_dates[*]}" ] ||
    fail "reminders fire on '${got_reminders[*]}', expected '${reminder_dates[*]}'"
bad_reminders=$(grep '^notify ' "${block[days]}" | grep -v ' "Time to Workout!" "[^"]*" "daily_reward"$')
[ -z "$bad_reminders" ] || fail "reminders without the title or payload: $bad_reminders"
rooms=$(awk '$1 == "room" { printf "%s ", $2 }' "${block[days]}")
want_rooms="rm_start $(for i in 1 2 3 4 5; do printf 'rm_training rm_record rm_start '; done)rm_training rm_record "
[ "$rooms" = "$want_rooms" ] || fail "rooms entered: '$rooms', expected '$want_rooms'"
dialogs=$(grep -c '^dialog ' "${block[days]}")
[ "$dialogs" -eq 1 ] || fail "the first-run question was asked $dialogs times over the six days, expected once"

# --- Settings --------------------------------------------------------------

expect_block settings_before "the settings screen at code $final_code" < <(settings_of "$final_code")
expect_block settings_after "the settings screen after level 5" < <(settings_of "$level_code")
expect_number file_level save1 Progress "$level_code"
expect_number file_level save1 Total "${totals[5]}"
expect_number file_level save1 Day 6
expect_block overview_level "the training overview after level 5" < <(overview_of "$level_code")
expect_block settings_again "the settings screen entered again after level 5" < <(settings_of "$level_code")

# --- Reset -----------------------------------------------------------------

reset_screen() {
    cat <<'EOF'
text 320 230 0 center black "Trevlo Squats"
text 320 380 2 center black "Are You Sure \r\nYou Want To Reset Everything?"
image spr_reset_everthing 320 750 0
image spr_main_menu 320 850 0
EOF
}
expect_block reset_question "the reset confirmation" < <(reset_screen)
expect_block reset_question_still "the reset confirmation after the double tap" < <(reset_screen)

# events_of LABEL: the block without the advertising and keep-awake lines.
events_of() { grep -v -e '^ad-' -e '^keep-awake$' "${block[$1]}"; }

printf 'click\nclick\nclick\n' | diff -u - <(events_of double_tap) > "$work/diff.double" ||
    { fail "the double tap on reset did more than click (- expected, + printed):"; tail -n +3 "$work/diff.double" >&2; }
expect_number file_double_tap save1 Progress "$level_code"
expect_number file_double_tap save1 Total "${totals[5]}"
expect_number file_double_tap save1 Day 6
expect_value file_double_tap Date 5 "${dates[5]}"

reset_clicks=$(events_of reset | grep -c '^click$')
reset_rest=$(events_of reset | grep -v '^click$' | tr '\n' ' ')
[ "$reset_clicks" -eq 1 ] || fail "the confirming tap played $reset_clicks clicks, expected 1"
[ "$reset_rest" = "restart room rm_start " ] ||
    fail "after the confirming tap the events were '$reset_rest', expected 'restart room rm_start '"
[ "$(cat "${block[file_reset]}")" = "(no file)" ] ||
    fail "after the reset, file printed '$(tr '\n' ' ' < "${block[file_reset]}")', expected '(no file)'"
if ! grep -qx 'text 320 230 0 center black "Trevlo Squats"' "${block[after_reset]}" ||
    ! grep -qx 'image spr_training 320 640 0' "${block[after_reset]}" ||
    grep -q 'Are You Sure' "${block[after_reset]}"; then
    fail "after the reset the main menu is not what was drawn: $(tr '\n' '|' < "${block[after_reset]}")"
fi

prompt='"Please tell us how many Squats you can do nonstop to determine how fit you are :"'
grep -qx "overlay dialog $prompt 10" "${block[overview_reset]}" ||
    fail "after the reset the training overview does not show the first-run question"
expect_block overview_reset "the training overview after the reset" < <(overview_of 111)
printf 'click\nroom rm_training\ndialog %s 10\n' "$prompt" | diff -u - <(events_of ev_overview_reset) > "$work/diff.ovr" ||
    { fail "entering the training overview after the reset (- expected, + printed):"; tail -n +3 "$work/diff.ovr" >&2; }
dialogs=$(grep -c '^dialog ' "${block[before_reset]}")
[ "$dialogs" -eq 0 ] || fail "the first-run question was asked before the reset, on the visit after level 5"

expect_block record_reset "record page 1 after the reset" < <(record_page1 0 0 1/3/2026 0)
expect_block record_reset_page2 "record page 2 after the reset" < <(record_page 2 0)
[ "$(cat "${block[file_end]}")" = "(no file)" ] ||
    fail "after the cancelled question and the record pages, file printed '$(tr '\n' ' ' < "${block[file_end]}")', expected '(no file)'"

if [ "$failures" -ne 0 ]; then
    echo "$me: $failures check(s) failed; the script and what the driver printed are in:" >&2
    nl -ba "$script" | sed 's/^/  script /' >&2
    cat "$work/out" >&2
    exit 1
fi
echo "$me: six days on four dates, the record pages, a level change and a reset check out"
