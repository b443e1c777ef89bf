#!/usr/bin/env bash
# The app and its data commands on odd files, as the command line runs them:
# the app starts on a savedata.ini that is a FIFO (and neither reads nor
# replaces it), the driver's shot refuses a FIFO, a link, a folder or a
# device in its path, restore names a data folder that is a file as such, backup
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

# The driver's `shot` onto what is not a regular file: refused in one line
# with status 1, and the thing there left as it was (a device node, as
# /dev/null is, only where this machine lets us make one).
mkdir -p "$work/shots"
mkfifo "$work/shots/fifo.png"
ln -s "$work/shots/elsewhere.png" "$work/shots/link.png"
mkdir "$work/shots/folder.png"
odd="fifo link folder"
if mknod "$work/shots/device.png" c 1 3 2>/dev/null; then odd="$odd device"; fi
for kind in $odd; do
  target="$work/shots/$kind.png"
  before=$(stat -c '%F %i' "$target")
  printf 'frames 1\nshot %s\n' "$target" >"$work/script"
  timeout 20 "$binary" --headless --data-dir "$work/shotdata" --now "2026-03-01 10:00:00" --script "$work/script" \
    >"$work/out" 2>"$work/err"
  status=$?
  [ "$status" -eq 1 ] || fail "shot onto a $kind: exit $status: $(cat "$work/err")"
  case $kind in fifo) words="a FIFO" ;; *) words="a $kind" ;; esac
  grep -qx "trevlo-squats: script line 2: could not write $target: $target is $words; only a regular file is replaced" \
    "$work/err" || fail "shot onto a $kind said: $(cat "$work/err")"
  [ "$(stat -c '%F %i' "$target")" = "$before" ] || fail "shot replaced the $kind"
done
[ ! -e "$work/shots/elsewhere.png" ] || fail "shot wrote through a link"
[ -z "$(find "$work/shots" -name '.*')" ] || fail "shot left a temporary file: $(ls -A "$work/shots")"
# A regular file there is replaced whole, beside it.
printf 'old' >"$work/shots/regular.png"
printf 'frames 1\nshot %s\n' "$work/shots/regular.png" >"$work/script"
"$binary" --headless --data-dir "$work/shotdata" --script "$work/script" >/dev/null 2>"$work/err" ||
  fail "shot onto a regular file: $(cat "$work/err")"
file "$work/shots/regular.png" | grep -q 'PNG image data' || fail "shot did not write the PNG"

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
    [ -n "$(find "$work/copies" -name '.copy.ini.trevlo-??????' -newer "$work/data/savedata.ini" -size +0 2>/dev/null)" ] && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.002
  done
  kill -9 "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  # A copy there is whole: the old one or the new one, never half of one.
  if [ -e "$work/copies/copy.ini" ]; then
    cmp -s "$work/copies/copy.ini" "$work/data/savedata.ini" || fail "a killed backup left half a copy"
  fi
  stale=$(( stale + $(find "$work/copies" -name '.copy.ini.trevlo-??????' | wc -l) ))
done
[ "$stale" -gt 0 ] || fail "no backup was killed while writing its temporary file"
"$binary" backup "$work/copies/copy.ini" --data-dir "$work/data" >/dev/null 2>"$work/err" || fail "backup: $(cat "$work/err")"
cmp -s "$work/copies/copy.ini" "$work/data/savedata.ini" || fail "the last backup is not the data"
left="$(cd "$work/copies" && ls -A)"
[ "$left" = "copy.ini" ] || fail "left in the folder after the next copy: $left"
exit 0
