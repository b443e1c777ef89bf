#!/usr/bin/env bash
# Quitting ends the process at once after the save: once Ctrl+Q has kept the
# window's place (the last thing the app writes), the main thread only takes
# its call socket away and exits. It joins no thread (SDL's audio thread
# among them, opened here by a button's click), waits for no server and
# tears nothing down, which a desktop session's PulseAudio made take
# seconds. Followed by strace.
set -u
binary="$1"
fail() { echo "FAIL: $*" >&2; exit 1; }
if ! strace -f -qq -o /dev/null true 2>/dev/null; then
    echo "strace cannot follow a program here: the quit is not checked"
    exit 0
fi

source "$2/frontend/desktop/xvfb_session.sh"
# No session bus to autolaunch: strace would follow the bus daemon it starts.
export XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/run" SDL_AUDIODRIVER=dummy \
    DBUS_SESSION_BUS_ADDRESS="unix:path=$work/no-bus"
mkdir -m 700 "$work/run" "$work/data"
printf '[save1]\nFirsttime=0\nProgress=111\n' >"$work/data/savedata.ini"

strace -f -qq -o "$work/trace" "$binary" --data-dir "$work/data" 2>"$work/err" &
app=$!
window=$(app_window 200)
[ -n "$window" ] || fail "no window: $(cat "$work/err")"
for _ in $(seq 100); do ls "$work/run/trevlo-squats/"*.sock >/dev/null 2>&1 && break; sleep 0.1; done
ls "$work/run/trevlo-squats/"*.sock >/dev/null 2>&1 || fail "the window listens on no call socket"
eval "$(xdotool getwindowgeometry --shell "$window")"
# A touch-down above every control (its click opens the audio device, and
# starts its thread), again until the app has taken one, however slowly it
# starts (a sanitizer's build, a busy machine); then Ctrl+Q while the sound
# may still play.
for _ in $(seq 60); do
    xdotool mousemove --window "$window" $((WIDTH / 2)) $((HEIGHT * 100 / 960)) click 1
    sleep 0.3
    grep -q "^[0-9]* clone" "$work/trace" && break
done
xdotool windowfocus --sync "$window" 2>/dev/null
xdotool key ctrl+q
for _ in $(seq 100); do kill -0 "$app" 2>/dev/null || break; sleep 0.1; done
kill -0 "$app" 2>/dev/null && fail "Ctrl+Q did not end the app"
wait "$app" || fail "exit $?: $(cat "$work/err")"
app=""
[ ! -s "$work/err" ] || fail "said: $(cat "$work/err")"
[ -s "$work/config/trevlo-squats/window.ini" ] || fail "the window's place was not kept"
! ls "$work/run/trevlo-squats/"*.sock >/dev/null 2>&1 || fail "the call socket was left behind"

main=$(head -n1 "$work/trace" | cut -d' ' -f1)
# Without a thread of the app's own (its click opened no audio device here)
# there is nothing to be waited on, and the check would prove nothing.
if ! grep -q "^[0-9]* clone" "$work/trace"; then
    echo "no thread was started (the click opened no audio device here): the quit is not checked"
    exit 0
fi
# The main thread after its last write of window.ini: the socket taken away and the exit.
kept=$(grep -n "^$main rename(.*window\.ini\"" "$work/trace" | tail -n1 | cut -d: -f1)
[ -n "$kept" ] || fail "the trace shows no write of window.ini"
tail -n +"$((kept + 1))" "$work/trace" | grep "^$main " | sed 's/^[0-9]* //' >"$work/after"
grep -q '^unlink(".*\.sock"' "$work/after" || fail "the socket was not taken away: $(cat "$work/after")"
grep -q '^exit_group(0' "$work/after" || fail "no exit: $(cat "$work/after")"
# Nothing that waits for a thread, a server or a timer, or talks to one (a
# call split by another thread's shows as "<... NAME resumed>"); what a
# sanitizer's runtime does on its own at the exit is neither.
waits=$(grep -E '^(<\.\.\. )?(futex\(.*FUTEX_WAIT|poll|ppoll|select|pselect6|epoll_wait|recvmsg|recvfrom|sendmsg|sendto|writev|connect|nanosleep|clock_nanosleep|wait4|shutdown)[( ]' \
    "$work/after")
[ -z "$waits" ] || fail "after the save the main thread still did: $waits"
[ "$(wc -l <"$work/after")" -le 40 ] || fail "after the save the main thread still did much: $(cat "$work/after")"
exit 0
