#!/usr/bin/env bash
# The time from Ctrl+Q to the window gone and to the process ended, under
# Xvfb with a D-Bus session bus and a PulseAudio server (a null sink) of its
# own, as in a desktop session: RUNS launches, each quitting QUIT_AFTER
# seconds after a button's click (whose sound opens the audio device).
# Usage: measure_quit.sh BUILD_DIR [RUNS, default 5] [QUIT_AFTER, default 0.2]
set -u
bin=$(realpath "$1")/trevlo-squats
runs=${2:-5}
quit_after=${3:-0.2}
for tool in Xvfb xdotool dbus-launch pulseaudio pactl bc; do
  command -v "$tool" >/dev/null || { echo "measure_quit: $tool is missing" >&2; exit 1; }
done
source "$(dirname "$0")/xvfb_session.sh"
export XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/run" HOME="$work/home"
mkdir -p "$XDG_RUNTIME_DIR" "$HOME" && chmod 700 "$XDG_RUNTIME_DIR"
eval "$(dbus-launch --sh-syntax </dev/null 2>/dev/null)"
pulseaudio -D --exit-idle-time=-1 --system=false -n --load=module-null-sink --load=module-native-protocol-unix \
  </dev/null >/dev/null 2>&1
sleep 1
pulse=$(cat "$XDG_RUNTIME_DIR/pulse/pid" 2>/dev/null)
trap 'kill $pulse $DBUS_SESSION_BUS_PID 2>/dev/null; cleanup' EXIT
pactl info >/dev/null 2>&1 || echo "measure_quit: PulseAudio did not start; measuring without it" >&2
for i in $(seq "$runs"); do
  rm -rf "$work/data" && mkdir -p "$work/data"
  printf '[save1]\nFirsttime=0\nProgress=111\n' >"$work/data/savedata.ini"
  "$bin" --data-dir "$work/data" 2>>"$work/err" </dev/null &
  app=$!
  window=$(app_window)
  [ -n "$window" ] || { echo "measure_quit: no window: $(cat "$work/err")" >&2; exit 1; }
  sleep 2
  eval "$(xdotool getwindowgeometry --shell "$window")"
  # Settings, then its Main Menu: two clicks, the second QUIT_AFTER seconds before the quit.
  xdotool mousemove --window "$window" $((WIDTH / 2)) $((HEIGHT * 857 / 960)) click 1
  sleep 1
  xdotool mousemove --window "$window" $((WIDTH / 2)) $((HEIGHT * 850 / 960)) click 1
  sleep "$quit_after"
  xdotool windowfocus --sync "$window" 2>/dev/null
  t0=$(date +%s.%N)
  xdotool key ctrl+q
  gone=""
  while kill -0 "$app" 2>/dev/null; do
    [ -z "$gone" ] && ! xdotool search --onlyvisible --class trevlosquats >/dev/null 2>&1 && gone=$(date +%s.%N)
    sleep 0.01
  done
  ended=$(date +%s.%N)
  wait "$app" 2>/dev/null
  app=""
  [ -z "$gone" ] && gone=$ended
  printf 'run %d: window gone %.3f s, process ended %.3f s\n' "$i" "$(echo "$gone - $t0" | bc)" \
    "$(echo "$ended - $t0" | bc)"
done
