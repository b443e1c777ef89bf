#!/usr/bin/env bash
# Under a window manager that frames the window, the place kept at quit is
# the one the next launch opens at: five launches leave the window where the
# first one left it, however high the frame's title bar.
set -u
binary="$1"
fail() { echo "FAIL: $*" >&2; exit 1; }
command -v openbox >/dev/null || fail "openbox is missing (scripts/install-deps.sh installs it)"
XVFB_SCREEN=1600x1200x24 source "$2/frontend/desktop/xvfb_session.sh"
openbox >/dev/null 2>&1 &
wm=$!
export XDG_CONFIG_HOME="$work/config" SDL_AUDIODRIVER=dummy
# The window manager owns the screen once it has put up its check window.
for _ in $(seq 100); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q window && break; sleep 0.1; done
# ... and takes windows once it has read its settings and settled.
sleep 1

kept=()
for launch in 1 2 3 4 5; do
    "$binary" --data-dir "$work/data" 2>>"$work/err" &
    app=$!
    window=$(app_window)
    [ -n "$window" ] || fail "launch $launch: no window: $(cat "$work/err")"
    # Framed and placed: the frame's extents are set once the manager took it.
    for _ in $(seq 100); do xprop -id "$window" _NET_FRAME_EXTENTS 2>/dev/null | grep -q = && break; sleep 0.1; done
    # Keys through the server, to the window the manager has focused.
    xdotool windowactivate --sync "$window" >/dev/null 2>&1
    xdotool key ctrl+q
    for _ in $(seq 100); do kill -0 "$app" 2>/dev/null || break; sleep 0.1; done
    kill -0 "$app" 2>/dev/null && fail "launch $launch: Ctrl+Q did not close the window"
    wait "$app" || fail "launch $launch: exit $?: $(cat "$work/err")"
    app=""
    kept+=("$(cat "$work/config/trevlo-squats/window.ini")")
done
for launch in 2 3 4 5; do
    [ "${kept[$((launch - 1))]}" = "${kept[0]}" ] ||
        fail "launch $launch moved the window: ${kept[0]//$'\n'/ } then ${kept[$((launch - 1))]//$'\n'/ }"
done
echo "ok"
