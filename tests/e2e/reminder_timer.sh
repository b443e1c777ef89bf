#!/usr/bin/env bash
# Reminders that reach a closed app: `trevlo-squats remind`, as the systemd
# user timer runs it, with stand-ins for systemctl and notify-send on PATH.
# It shows what is due (with the app's icon), keeps what is not, sets the
# timer to the next reminder through units that systemd-analyze accepts, or
# stops it when none is left, and whose service starts nothing once the
# program is removed; it leaves the reminders to a window that holds
# the folder; without a systemd user session, or without notify-send, it says
# so in one line of its own. Under
# faults: a relative folder, systemctl refusing a step, temporary files of
# killed writes, a book it cannot read or that is a link, a kill while a
# reminder is shown, notify-send failing with 10,000 due, and a full disk
# (by strace's fault injection, and on a small tmpfs where one can be mounted).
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
# It says what it says in the user's language: English here, but where told.
export LANGUAGE= LC_ALL=C.UTF-8 LANG=C.UTF-8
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
# Set to the instant the reminder's local time names, in UTC (a time that
# daylight saving skips still elapses).
grep -qx "OnCalendar=$(date -u -d "$later" '+%Y-%m-%d %H:%M:%S UTC')" "$timer" ||
  fail "the timer is not set to the next reminder: $(cat "$timer")"
grep -qx "Persistent=true" "$timer" || fail "the timer is not persistent"
[ "$(cat "$work/systemctl.calls")" = "--user|--quiet|show-environment|
--user|--quiet|daemon-reload|
--user|--quiet|enable|$name.timer|
--user|--quiet|restart|$name.timer|" ] || fail "systemctl: $(cat "$work/systemctl.calls")"
if command -v systemd-analyze >/dev/null; then
  # The service names this binary and the odd folder; systemd takes both units.
  systemd-analyze verify "$timer" 2>"$work/verify" || fail "systemd-analyze: $(cat "$work/verify")"
fi
grep -qxF "ConditionFileIsExecutable=$binary" "$units/$name.service" ||
  fail "the service does not ask for its program: $(cat "$units/$name.service")"

# Once the program is removed (as with its package), the timer's service starts nothing.
if command -v systemd-analyze >/dev/null && systemd-analyze condition 'ConditionPathExists=/' >/dev/null 2>&1; then
  mkdir -p "$work/gone 100%" "$work/removed"
  cp "$binary" "$work/gone 100%/trevlo-squats"
  printf 'trevlo-squats reminders 1\n%s\tTime to Workout!\tLater\tdaily_reward\n' "$later" >"$work/removed/reminders.txt"
  "$work/gone 100%/trevlo-squats" remind --data-dir "$work/removed" 2>"$work/err" || fail "remind from a copy: $(cat "$work/err")"
  service=$(grep -lF -- "remind --data-dir \"$work/removed\"" "$units"/*.service)
  condition=$(grep '^Condition' "$service")
  systemd-analyze condition "$condition" >/dev/null 2>&1 || fail "the condition fails with the program there: $condition"
  rm "$work/gone 100%/trevlo-squats"
  ! systemd-analyze condition "$condition" >/dev/null 2>&1 || fail "the condition holds with the program gone: $condition"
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

# Without a systemd user session: today's behaviour, said in one line of
# ours; what systemctl itself says on the way is not passed on.
cat >"$work/bin/systemctl" <<EOF2
#!/bin/sh
echo "Failed to connect to bus: No medium found" >&2
exit 1
EOF2
chmod +x "$work/bin/systemctl"
: >"$work/notify-send.calls"
"$binary" remind --data-dir "$data" 2>"$work/err" || fail "remind without a session: exit $?"
grep -q "Hold on" "$work/notify-send.calls" || fail "the due reminder was not shown"
[ "$(cat "$work/err")" = "trevlo-squats: there is no systemd user session, so no timer can bring reminders while the app is closed; they wait for its next start." ] ||
  fail "without a session, said: $(cat "$work/err")"

# Without notify-send: nothing shown, said in one line, the reminder kept.
printf 'trevlo-squats reminders 1\n2020-01-01 09:00:00\tTime to Workout!\tNot shown\tdaily_reward\n' >"$data/reminders.txt"
stand_in systemctl 0
mv "$work/bin/notify-send" "$work/notify-send.aside"
PATH="$work/bin" "$binary" remind --data-dir "$data" 2>"$work/err" || fail "remind without notify-send: exit $?"
[ "$(wc -l <"$work/err")" -eq 1 ] && grep -q "no reminder could be shown, as notify-send is not installed" "$work/err" ||
  fail "without notify-send, said: $(cat "$work/err")"
grep -q "Not shown" "$data/reminders.txt" || fail "the reminder not shown was not kept"
LANGUAGE=xx PATH="$work/bin" "$binary" remind --data-dir "$data" 2>"$work/err" || fail "remind in xx: exit $?"
[ "$(wc -l <"$work/err")" -eq 1 ] && grep -q "^trevlo-squats: »no reminder could be shown, as notify-send is not installed" "$work/err" ||
  fail "in the test language, without notify-send, said: $(cat "$work/err")"
mv "$work/notify-send.aside" "$work/bin/notify-send"
# notify-send failing: its own words, on standard error, are given as the reason in our line.
cat >"$work/bin/notify-send" <<EOF2
#!/bin/sh
echo "Cannot autolaunch D-Bus without X11 \\\$DISPLAY" >&2
exit 1
EOF2
"$binary" remind --data-dir "$data" 2>"$work/err" || fail "remind with notify-send failing: exit $?"
[ "$(cat "$work/err")" = "trevlo-squats: no reminder could be shown, as notify-send failed (exit status 1: Cannot autolaunch D-Bus without X11 \$DISPLAY); the reminders due are kept for the app's next start." ] ||
  fail "with notify-send failing, said: $(cat "$work/err")"
grep -q "Not shown" "$data/reminders.txt" || fail "the reminder not shown was not kept"
stand_in notify-send 0
"$binary" --help | grep -q "without a systemd user session" || fail "--help does not say it"

stand_in systemctl 0
book() {  # book FOLDER LINE...: a reminders.txt of these lines
  mkdir -p "$1"
  local folder=$1; shift
  { echo 'trevlo-squats reminders 1'; printf '%s\n' "$@"; } >"$folder/reminders.txt"
}
due="2020-01-01 09:00:00	Time to Workout!	Due	daily_reward"
next="$later	Time to Workout!	Next	daily_reward"
units_of() { grep -lF -- "remind --data-dir \"$1\"" "$units"/*.service 2>/dev/null | wc -l; }

# A relative data folder: the service names it absolute and normalised, so
# that it finds the book from the home folder; d, d/ and d/./ are one pair of units.
mkdir -p "$work/cwd"
book "$work/cwd/rel" "$next"
for typed in rel rel/ rel/./ ./rel; do
  (cd "$work/cwd" && "$binary" remind --data-dir "$typed" 2>"$work/err") || fail "remind --data-dir $typed: $(cat "$work/err")"
done
[ "$(units_of "$work/cwd/rel")" -eq 1 ] || fail "not one pair of units for rel: $(grep -h ExecStart "$units"/*.service)"
! grep -qF -- '--data-dir "rel' "$units"/*.service || fail "a service names the folder as typed"

# systemctl refusing a step: said in one line, status 1, and the next run asks again until systemd takes it.
cat >"$work/bin/systemctl" <<EOF2
#!/bin/sh
printf "%s|" "\$@" >> "$work/systemctl.calls"; echo >> "$work/systemctl.calls"
for a in "\$@"; do [ -e "$work/refuse-\$a" ] && exit 1; done
exit 0
EOF2
chmod +x "$work/bin/systemctl"
for step in daemon-reload enable restart; do
  folder="$work/refused-$step"
  book "$folder" "$next"
  : >"$work/refuse-$step"
  "$binary" remind --data-dir "$folder" 2>"$work/err"
  [ $? -eq 1 ] || fail "remind with $step refused: exit 0"
  [ "$(wc -l <"$work/err")" -eq 1 ] && grep -q "the reminders' timer is not set.*$step.* failed" "$work/err" ||
    fail "with $step refused, said: $(cat "$work/err")"
  rm "$work/refuse-$step"
  : >"$work/systemctl.calls"
  "$binary" remind --data-dir "$folder" 2>"$work/err" || fail "remind after $step was refused: $(cat "$work/err")"
  grep -q "|restart|" "$work/systemctl.calls" || fail "after $step was refused, the next run did not ask again: $(cat "$work/systemctl.calls")"
  : >"$work/systemctl.calls"
  "$binary" remind --data-dir "$folder" 2>"$work/err" || fail "remind once set: $(cat "$work/err")"
  [ ! -s "$work/systemctl.calls" ] || fail "once taken, asked again: $(cat "$work/systemctl.calls")"
done
: >"$work/refuse-disable"
book "$work/stop" "$next"
"$binary" remind --data-dir "$work/stop" 2>/dev/null || fail "remind before the stop"
book "$work/stop"
"$binary" remind --data-dir "$work/stop" 2>"$work/err"
[ $? -eq 1 ] && grep -q "disable --now .* failed" "$work/err" || fail "a refused stop: $(cat "$work/err")"
rm "$work/refuse-disable"

# What killed writes left beside the book and the units goes at the next run.
book "$work/temps" "$due" "$next"
"$binary" remind --data-dir "$work/temps" 2>/dev/null || fail "remind before the temps"
unit=$(basename "$(grep -lF -- "remind --data-dir \"$work/temps\"" "$units"/*.service)" .service)
for left in "$work/temps/remindersAb12Cd" "$work/temps/.reminders.txt.Ab12Cd" "$work/temps/.reminders.txt.trevlo-Ab12Cd" \
  "$units/.$unit.service.Ab12Cd" "$units/.$unit.timer.Xy34Zw" "$units/.$unit.timer.trevlo-Xy34Zw"; do printf 'half' >"$left"; done
printf 'keep' >"$units/.other.service.Ab12Cd"
book "$work/temps" "$due" "$next"
"$binary" remind --data-dir "$work/temps" 2>"$work/err" || fail "remind with temps left: $(cat "$work/err")"
[ "$(ls -A "$work/temps")" = "reminders.txt" ] || fail "left in the data folder: $(ls -A "$work/temps")"
[ -z "$(ls -A "$units" | grep "^\.$unit")" ] || fail "left in the units' folder: $(ls -A "$units")"
[ -e "$units/.other.service.Ab12Cd" ] || fail "another's file was taken"

# A book that cannot be read: said in one line, kept as it is, the timer left as it was.
odd="$work/odd"
mkdir -p "$odd"
for kind in fifo large header folder device; do
  rm -rf "$odd/reminders.txt"
  case $kind in
    fifo) mkfifo "$odd/reminders.txt" ;;
    large) book "$odd" "$due"; truncate -s 17M "$odd/reminders.txt" ;;
    header) printf 'some other file\n%s\n' "$due" >"$odd/reminders.txt" ;;
    folder) mkdir "$odd/reminders.txt" ;;
    device) mknod "$odd/reminders.txt" c 1 3 2>/dev/null || continue ;;
  esac
  before=$(stat -c '%F %i %s %Y' "$odd/reminders.txt")
  : >"$work/systemctl.calls"
  : >"$work/notify-send.calls"
  timeout 20 "$binary" remind --data-dir "$odd" 2>"$work/err"
  status=$?
  [ $status -eq 1 ] || fail "an unreadable book ($kind): exit $status"
  [ "$(wc -l <"$work/err")" -eq 1 ] && grep -q "reminders.txt cannot be read, so it is kept as it is" "$work/err" ||
    fail "an unreadable book ($kind) said: $(cat "$work/err")"
  [ "$(stat -c '%F %i %s %Y' "$odd/reminders.txt")" = "$before" ] || fail "the unreadable book ($kind) was changed"
  [ ! -s "$work/systemctl.calls" ] || fail "the timer was changed for an unreadable book ($kind): $(cat "$work/systemctl.calls")"
  [ ! -s "$work/notify-send.calls" ] || fail "something shown from an unreadable book ($kind)"
done
# Lines ended by CR LF are read.
rm -rf "$odd/reminders.txt"
printf 'trevlo-squats reminders 1\r\n%s\r\n%s\r\n' "$due" "$next" >"$odd/reminders.txt"
: >"$work/notify-send.calls"
"$binary" remind --data-dir "$odd" 2>"$work/err" || fail "a CR LF book: $(cat "$work/err")"
grep -q "|Due|" "$work/notify-send.calls" || fail "the CR LF book's due reminder was not shown"
grep -q "Next" "$odd/reminders.txt" && ! grep -q "Due" "$odd/reminders.txt" || fail "the CR LF book: $(cat "$odd/reminders.txt")"

# A book that is a link is written through it: the link stays.
mkdir -p "$work/linked" "$work/elsewhere"
book "$work/elsewhere" "$due" "$next"
mv "$work/elsewhere/reminders.txt" "$work/elsewhere/book.txt"
ln -s ../elsewhere/book.txt "$work/linked/reminders.txt"
"$binary" remind --data-dir "$work/linked" 2>"$work/err" || fail "a linked book: $(cat "$work/err")"
[ -L "$work/linked/reminders.txt" ] || fail "the book's link was replaced"
grep -q "Next" "$work/elsewhere/book.txt" && ! grep -q "Due" "$work/elsewhere/book.txt" ||
  fail "the linked book: $(cat "$work/elsewhere/book.txt")"
book "$work/elsewhere" "$due"
mv "$work/elsewhere/reminders.txt" "$work/elsewhere/book.txt"
"$binary" remind --data-dir "$work/linked" 2>"$work/err" || fail "a linked book emptied: $(cat "$work/err")"
[ -L "$work/linked/reminders.txt" ] && [ "$(cat "$work/elsewhere/book.txt")" = "trevlo-squats reminders 1" ] ||
  fail "the emptied linked book"

# Shown first, then taken out: while notify-send shows it, the book still holds it.
cat >"$work/bin/notify-send" <<EOF2
#!/bin/sh
cp "$work/showing/reminders.txt" "$work/book-while-shown"
exit 0
EOF2
chmod +x "$work/bin/notify-send"
book "$work/showing" "$due" "$next"
"$binary" remind --data-dir "$work/showing" 2>"$work/err" || fail "remind, shown first: $(cat "$work/err")"
grep -q "Due" "$work/book-while-shown" || fail "the reminder was taken out before it was shown"
! grep -q "Due" "$work/showing/reminders.txt" || fail "the shown reminder stayed"

# notify-send failing with 10,000 due: tried once, the book left as it was, the folder soon free.
stand_in notify-send 1
awk -v n=10000 'BEGIN { print "trevlo-squats reminders 1"; for (i = 0; i < n; i++) printf "2020-01-01 09:00:00\tTime to Workout!\t%d\tdaily_reward\n", i }' \
  >"$work/many.txt"
mkdir -p "$work/many"
cp "$work/many.txt" "$work/many/reminders.txt"
: >"$work/notify-send.calls"
timeout 60 "$binary" remind --data-dir "$work/many" 2>"$work/err"
[ "$(wc -l <"$work/notify-send.calls")" -eq 1 ] || fail "notify-send tried $(wc -l <"$work/notify-send.calls") times"
cmp -s "$work/many.txt" "$work/many/reminders.txt" || fail "the book of 10,000 was changed though none was shown"
[ "$(wc -l <"$work/err")" -eq 1 ] && grep -q "no reminder could be shown, as notify-send failed (exit status 1)" "$work/err" ||
  fail "the failing notify-send was not said in one line: $(cat "$work/err")"
stand_in notify-send 0

# A full disk: what was shown is not shown again, and it is said once.
full_disk() {  # full_disk FOLDER: remind with every rename failing as on a full disk
  strace -f -qq -o /dev/null -e trace=rename,renameat,renameat2 -e inject=rename,renameat,renameat2:error=ENOSPC \
    "$binary" remind --data-dir "$1"
}
if strace -f -qq -o /dev/null -e trace=rename,renameat,renameat2 -e inject=rename,renameat,renameat2:error=ENOSPC true 2>/dev/null; then
  book "$work/full" "$due" "$next"
  : >"$work/notify-send.calls"
  full_disk "$work/full" 2>"$work/err"
  [ "$(grep -c "|Due|" "$work/notify-send.calls")" -eq 1 ] || fail "on a full disk the due one was not shown"
  [ "$(grep -c "could not be taken out" "$work/err")" -eq 1 ] || fail "the full disk was not said once: $(cat "$work/err")"
  grep -q "Next" "$work/full/reminders.txt" && ! grep -q "Due" "$work/full/reminders.txt" ||
    fail "on a full disk the book: $(cat "$work/full/reminders.txt")"
  "$binary" remind --data-dir "$work/full" 2>"$work/err"
  [ "$(grep -c "|Due|" "$work/notify-send.calls")" -eq 1 ] || fail "shown again after a full disk"
else
  echo "strace cannot inject faults here: the full disk by strace is not tried"
fi
# The same on a small tmpfs really full, where this machine lets us mount one.
mnt="$work/mnt"
mkdir -p "$mnt"
if [ "$(id -u)" -eq 0 ] && mount -t tmpfs -o size=64k tmpfs "$mnt" 2>/dev/null; then
  trap '[ -n "$holder" ] && kill -9 "$holder" 2>/dev/null; umount "$mnt" 2>/dev/null; rm -rf "$work"' EXIT
  book "$mnt/data" "$due" "$next"
  dd if=/dev/zero of="$mnt/filler" bs=4k 2>/dev/null
  : >"$work/notify-send.calls"
  "$binary" remind --data-dir "$mnt/data" 2>"$work/err"
  [ "$(grep -c "|Due|" "$work/notify-send.calls")" -eq 1 ] || fail "on a full tmpfs the due one was not shown"
  [ "$(grep -c "could not be taken out" "$work/err")" -eq 1 ] || fail "the full tmpfs was not said once: $(cat "$work/err")"
  "$binary" remind --data-dir "$mnt/data" 2>"$work/err"
  [ "$(grep -c "|Due|" "$work/notify-send.calls")" -eq 1 ] || fail "shown again after a full tmpfs"
  [ -z "$(ls -A "$mnt/data" | grep -v '^reminders.txt$\|^\.lock$')" ] || fail "left on the full tmpfs: $(ls -A "$mnt/data")"
  umount "$mnt"
else
  echo "no tmpfs can be mounted here: the full tmpfs is not tried"
fi
exit 0
