#!/usr/bin/env bash
# The app and its data commands on odd files, as the command line runs them:
# the app starts on a savedata.ini that is a FIFO (and neither reads nor
# replaces it), restore names a data folder that is a file as such, backup
# to "-" writes the data to standard output, and backups killed at random
# moments leave nothing behind once the next copy to the same folder is made.
set -u
binary="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# The app on a FIFO: it starts at once, says so, and the FIFO stays a FIFO.
mkdir -p "$work/fifo"
mkfifo "$work/fifo/savedata.ini"
printf 'frames 20\ntap 320 640\nframes 2\nanswer 10\nframes 2\n' >"$work/script"
timeout 20 "$binary" --headless --data-dir "$work/fifo" --now "2026-03-01 10:00:00" --script "$work/script" \
  >"$work/out" 2>"$work/err"
status=$?
[ "$status" -ne 124 ] || fail "the app waited on a FIFO"
[ "$status" -eq 0 ] || fail "the app on a FIFO: exit $status: $(cat "$work/err")"
grep -q "could not be read, and is not replaced: it is not a regular file (it is a FIFO)" "$work/err" ||
  fail "the app did not say why: $(cat "$work/err")"
[ -p "$work/fifo/savedata.ini" ] || fail "the FIFO was replaced"

# restore onto a data folder that is a file: the real cause, and nothing about a lock.
printf '[save1]\nDay=0\n' >"$work/copy.ini"
: >"$work/not-a-folder"
"$binary" restore --yes "$work/copy.ini" --data-dir "$work/not-a-folder" >"$work/out" 2>"$work/err"
[ $? -eq 1 ] || fail "restore onto a file as data folder did not fail"
grep -q "the data folder $work/not-a-folder is not a folder" "$work/err" || fail "restore: $(cat "$work/err")"
! grep -q "locked" "$work/err" || fail "restore spoke of a lock: $(cat "$work/err")"

# A large data file, so that a backup takes long enough to be killed halfway,
# in the app's own form (what a backup writes).
mkdir -p "$work/data"
days=200000
awk -v n=$days 'BEGIN {
  printf "[save1]\nFirsttime=0\nProgress=111\nTotal=%d\nDay=%d\n\n[Date]\n", n * 5, n
  for (i = 0; i < n; i++) printf "%d=1/3/2026\n", i
  printf "\n[Dailytotal]\n"
  for (i = 0; i < n; i++) printf "%d=5\n", i
}' >"$work/data/savedata.ini"

# To standard output: the data, with the words on standard error.
"$binary" backup - --data-dir "$work/data" >"$work/stdout-copy.ini" 2>"$work/err" || fail "backup -: $(cat "$work/err")"
cmp -s "$work/stdout-copy.ini" "$work/data/savedata.ini" || fail "backup - wrote other than the data"
grep -q "in standard output" "$work/err" || fail "backup -: $(cat "$work/err")"

mkdir -p "$work/copies"
# Each backup is killed as soon as its temporary file shows beside the copy
# (or, when it never shows in time, at whatever point the backup reached).
stale=0
for i in $(seq 1 6); do
  "$binary" backup "$work/copies/copy.ini" --data-dir "$work/data" >/dev/null 2>&1 &
  pid=$!
  deadline=$((SECONDS + 120))
  while [ $SECONDS -lt $deadline ]; do
    [ -n "$(find "$work/copies" -name '.copy.ini.??????' -newer "$work/data/savedata.ini" -size +0 2>/dev/null)" ] && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.002
  done
  kill -9 "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  # A copy there is whole: the old one or the new one, never half of one.
  if [ -e "$work/copies/copy.ini" ]; then
    cmp -s "$work/copies/copy.ini" "$work/data/savedata.ini" || fail "a killed backup left half a copy"
  fi
  stale=$(( stale + $(find "$work/copies" -name '.copy.ini.??????' | wc -l) ))
done
[ "$stale" -gt 0 ] || fail "no backup was killed while writing its temporary file"
"$binary" backup "$work/copies/copy.ini" --data-dir "$work/data" >/dev/null 2>"$work/err" || fail "backup: $(cat "$work/err")"
cmp -s "$work/copies/copy.ini" "$work/data/savedata.ini" || fail "the last backup is not the data"
left="$(cd "$work/copies" && ls -A)"
[ "$left" = "copy.ini" ] || fail "left in the folder after the next copy: $left"
exit 0
