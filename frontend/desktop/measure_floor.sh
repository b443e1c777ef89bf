#!/usr/bin/env bash
# The desktop app beside its floor (bench/floor: an SDL window that only
# waits for events), measured in one run under Xvfb:
# - instructions a second (valgrind's callgrind, counters zeroed once the
#   screen has settled) on the settings screen, a rest countdown and the
#   main menu, and the floor's;
# - the time from exec to the window mapped, told by the X server's
#   MapNotify to a client listening on the root window (bench/floor/map_timer.c),
#   the floor and the app taking turns, median of RUNS each.
# Usage: measure_floor.sh BUILD_DIR [SECONDS, default 20] [RUNS, default 7]
# (TREVLO_MEASURE_SHOTS=DIR keeps a picture of each scene measured;
# TREVLO_FLOOR_PARTS=instructions,map: only those parts)
set -euo pipefail
build=$(realpath "$1")
seconds=${2:-20}
runs=${3:-7}
bin="$build/trevlo-squats"
floor="$build/bench/trevlo-floor-window"
for tool in Xvfb xdotool valgrind callgrind_control; do
  command -v "$tool" >/dev/null || { echo "measure_floor: $tool is missing" >&2; exit 1; }
done
timer="$build/bench/trevlo-map-timer"
for b in "$floor" "$timer"; do
  [ -x "$b" ] || { echo "measure_floor: build $b first (cmake --build $build --target trevlo-floor-window trevlo-map-timer)" >&2; exit 1; }
done
parts=${TREVLO_FLOOR_PARTS:-instructions,map}
source "$(dirname "$0")/xvfb_session.sh"
export XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work"

# A click at a canvas point of the app's 640 x 960 window.
click() { xdotool mousemove --window "$1" "$2" "$3" click 1; }

# Instructions a second of one scene: `reach WINDOW` brings it to its screen.
instructions() {
  local name=$1 title=$2 reach=$3
  shift 3
  rm -rf "$work/data"
  mkdir -p "$work/data"
  printf '[save1]\nFirsttime=0\nProgress=111\n' >"$work/data/savedata.ini"
  TREVLO_WINDOW_SHOT="$work/shot.png" valgrind --tool=callgrind --callgrind-out-file="$work/cg.%p" "$@" >/dev/null 2>&1 &
  app=$!
  local window
  window=$(timeout 120 xdotool search --sync --onlyvisible --name "$title" | head -n1)
  sleep 8
  "$reach" "$window"
  sleep 5
  callgrind_control -z "$app" >/dev/null 2>&1
  sleep "$seconds"
  callgrind_control -d "$app" >/dev/null 2>&1
  # With TREVLO_MEASURE_SHOTS=DIR, what the window showed, to see the scene was reached.
  if [ -n "${TREVLO_MEASURE_SHOTS:-}" ] && [ "$name" != "floor window" ]; then
    kill -USR1 "$app" 2>/dev/null || true
    sleep 2
    [ -f "$work/shot.png" ] && mv "$work/shot.png" "$TREVLO_MEASURE_SHOTS/${name// /_}.png"
  fi
  sleep 1
  local ir
  ir=$(cat "$work"/cg.$app.* 2>/dev/null | sed -n 's/^summary: \([0-9]*\).*/\1/p' | tail -n1)
  kill "$app" 2>/dev/null && wait "$app" 2>/dev/null
  app=
  rm -f "$work"/cg.*
  awk -v ir="${ir:-0}" -v s="$seconds" -v n="$name" 'BEGIN { printf "%-24s %8.2f M instructions/s\n", n, ir / s / 1e6 }'
}
stay() { :; }
to_settings() { click "$1" 320 850; }
to_rest() {
  click "$1" 320 640; sleep 6
  click "$1" 320 750; sleep 6
  click "$1" 320 850
}

if [[ ",$parts," == *,instructions,* ]]; then
  echo "Instructions a second over ${seconds} s (callgrind, Xvfb):"
  instructions "floor window" '^Floor Window$' stay "$floor"
  instructions "settings" '^Trevlo Squats$' to_settings "$bin" --data-dir "$work/data"
  instructions "rest countdown" '^Trevlo Squats$' to_rest "$bin" --data-dir "$work/data"
  instructions "main menu" '^Trevlo Squats$' stay "$bin" --data-dir "$work/data"
fi

# Exec to window mapped: the floor and the app take turns, each run on a
# fresh data folder; the median of each, in microseconds.
[[ ",$parts," == *,map,* ]] || exit 0
floor_times=()
app_times=()
for _ in $(seq "$runs"); do
  floor_times+=("$("$timer" --title 'Floor Window' "$floor")")
  rm -rf "$work/data"
  app_times+=("$("$timer" --title 'Trevlo Squats' "$bin" --data-dir "$work/data")")
done
median() { printf '%s\n' "$@" | sort -n | sed -n "$((($# + 1) / 2))p"; }
floor_us=$(median "${floor_times[@]}")
app_us=$(median "${app_times[@]}")
echo "Exec to window mapped (MapNotify), ms, floor: $(printf '%s ' "${floor_times[@]}" | awk '{ for (i = 1; i <= NF; i++) printf "%.1f ", $i / 1000 }')"
echo "Exec to window mapped (MapNotify), ms, app:   $(printf '%s ' "${app_times[@]}" | awk '{ for (i = 1; i <= NF; i++) printf "%.1f ", $i / 1000 }')"
awk -v a="$app_us" -v f="$floor_us" -v r="$runs" \
  'BEGIN { printf "Exec to window mapped, median of %d: the app %.1f ms, the floor %.1f ms, %.2f x\n", r, a / 1000, f / 1000, a / f }'
