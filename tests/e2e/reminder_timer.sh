#!/usr/bin/env bash
# Reminders that reach a closed app: `trevlo-squats remind`, as the systemd
# user timer runs it, with stand-ins for systemctl and notify-send on PATH.
# It shows what is due (with the app's icon), keeps what is not, sets the
# timer to the next reminder through units that systemd-analyze accepts, or
# stops it when none is left; it leaves the reminders to a window that holds
# the folder; without a systemd user session it says so in one line.
set -u
binary="$(realpath "$1")"
work="$(mktemp -d)"
holder=""
trap '[ -n "$holder" ] && kill -9 "$holder" 2>/dev/null; rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

mkdir -p "$work/bin" "$work/config"
stand_in() {  # stand_in NAME STATUS: records its arguments, exits with STATUS
  printf '#!/bin/sh\nprintf "%%s|" "$@" >> "%s/%s.calls"\necho >> "%s/%s.calls"\nexit %s\n' \
    "$work" "$1" "$work" "$1" "$2" >"$work/bin/$1"
  chmod +x "$work/bin/$1"
}
stand_in systemctl 0
stand_in notify-send 0
export PATH="$work/bin:$PATH" XDG_CONFIG_HOME="$work/config"
units="$work/config/systemd/user"

# A data folder whose name a shell or systemd would read otherwise.
data="$work/data \"dir\" 100% \$HOME"
mkdir -p "$data"
later="$(date -d '+2 days' '+%Y-%m-%d %H:%M:%S')"
printf 'trevlo-squats reminders 1\n2020-01-01 09:00:00\tTime to Workout!\tNo pain, no gain!\tdaily_reward\n%s\tTime to Workout!\tKeep going, a comma, too\tdaily_reward\n' \
  "$later" >"$data/reminders.txt"

"$binary" remind --data-dir "$data" 2>"$work/err" || fail "remind: exit $?"
[ "$(cat "$work/notify-send.calls")" = "--app-name=Trevlo Squats|--icon=com.morvane.trevlosquats|--|Time to Workout!|No pain, no gain!|" ] ||
  fail "notify-send: $(cat "$work/notify-send.calls")"
grep -q "Keep going" "$data/reminders.txt" || fail "the reminder not yet due was dropped"
! grep -q "No pain" "$data/reminders.txt" || fail "the shown reminder is still in the book"
timer=$(ls "$units"/*.timer 2>/dev/null | head -1)
[ -n "$timer" ] || fail "no timer written in $units"
name=$(basename "$timer" .timer)
grep -qx "OnCalendar=$later" "$timer" || fail "the timer is not set to the next reminder: $(cat "$timer")"
grep -qx "Persistent=true" "$timer" || fail "the timer is not persistent"
[ "$(cat "$work/systemctl.calls")" = "--user|--quiet|show-environment|
--user|--quiet|daemon-reload|
--user|--quiet|enable|$name.timer|
--user|--quiet|restart|$name.timer|" ] || fail "systemctl: $(cat "$work/systemctl.calls")"
if command -v systemd-analyze >/dev/null; then
  # The service names this binary and the odd folder; systemd takes both units.
  systemd-analyze verify "$timer" 2>"$work/verify" || fail "systemd-analyze: $(cat "$work/verify")"
fi

# Nothing due: nothing shown, the timer kept as it is set; once the last is shown, the timer stops.
: >"$work/notify-send.calls"
: >"$work/systemctl.calls"
"$binary" remind --data-dir "$data" 2>"$work/err" || fail "remind with nothing due: exit $?"
[ ! -s "$work/notify-send.calls" ] || fail "shown too soon: $(cat "$work/notify-send.calls")"
[ ! -s "$work/systemctl.calls" ] || fail "the timer, already set, was set again: $(cat "$work/systemctl.calls")"
printf 'trevlo-squats reminders 1\n' >"$data/reminders.txt"
: >"$work/systemctl.calls"
"$binary" remind --data-dir "$data" 2>"$work/err" || fail "remind on an empty book: exit $?"
grep -q "disable|--now|$name.timer" "$work/systemctl.calls" || fail "the timer was not stopped: $(cat "$work/systemctl.calls")"

# While a window (here, a headless run) holds the folder, remind leaves the reminders alone.
printf 'trevlo-squats reminders 1\n2020-01-01 09:00:00\tTime to Workout!\tHold on!\tdaily_reward\n' >"$data/reminders.txt"
coproc HOLDER { exec "$binary" --headless --data-dir "$data" 2>/dev/null; }
holder=$HOLDER_PID
echo events >&"${HOLDER[1]}"
IFS= read -r -t 20 line <&"${HOLDER[0]}" || fail "the holding run did not answer"
: >"$work/notify-send.calls"
"$binary" remind --data-dir "$data" 2>"$work/err" || fail "remind beside a window: exit $?"
[ ! -s "$work/notify-send.calls" ] || fail "shown beside the window: $(cat "$work/notify-send.calls")"
grep -q "Hold on" "$data/reminders.txt" || fail "the window's reminder was taken"
kill -9 "$holder"; wait "$holder" 2>/dev/null; holder=""

# Without a systemd user session: today's behaviour, said in one line.
stand_in systemctl 1
: >"$work/notify-send.calls"
"$binary" remind --data-dir "$data" 2>"$work/err" || fail "remind without a session: exit $?"
grep -q "Hold on" "$work/notify-send.calls" || fail "the due reminder was not shown"
[ "$(wc -l <"$work/err")" -eq 1 ] && grep -q "no systemd user session" "$work/err" || fail "said: $(cat "$work/err")"
"$binary" --help | grep -q "without a systemd user session" || fail "--help does not say it"
exit 0
