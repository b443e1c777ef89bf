#!/usr/bin/env bash
# The first window is drawn at the desktop's scale as the X resources give it
# (Xft.dpi, which SDL does not read): at 192 dpi twice the pixels, at 144
# one and a half times, and as the canvas at 96 dpi or without the resource;
# its icon in every size. The server keeps what
# is set on it without a client (-noreset), as a desktop session does.
set -u
binary="$1"
fail() { echo "FAIL: $*" >&2; exit 1; }
XVFB_SCREEN=2400x2400x24 source "$2/frontend/desktop/xvfb_session.sh"
export XDG_CONFIG_HOME="$work/config" SDL_AUDIODRIVER=dummy XDG_CURRENT_DESKTOP=
unset GDK_SCALE

for want in "none 640x960" "96 640x960" "192 1280x1920" "144 960x1440"; do
    read -r dpi size <<<"$want"
    if [ "$dpi" = none ]; then
        xprop -root -remove RESOURCE_MANAGER
    else
        xprop -root -f RESOURCE_MANAGER 8s -set RESOURCE_MANAGER "Xft.dpi:	$dpi
Xft.antialias:	1
"
    fi
    rm -rf "$work/config"
    "$binary" --data-dir "$work/data" 2>"$work/err" &
    app=$!
    window=$(app_window)
    [ -n "$window" ] || fail "$dpi dpi: no window: $(cat "$work/err")"
    got=$(xdotool getwindowgeometry "$window" | sed -n 's/^ *Geometry: //p')
    # The window's icon comes in the sizes title bars and switchers ask for.
    icons=$(xprop -id "$window" _NET_WM_ICON | grep -o 'Icon ([0-9]* x [0-9]*)' | tr '\n' ' ')
    [ "$icons" = "Icon (16 x 16) Icon (24 x 24) Icon (32 x 32) Icon (48 x 48) Icon (64 x 64) Icon (128 x 128) " ] ||
        fail "the window's icons: $icons"
    kill -9 "$app"
    wait "$app" 2>/dev/null
    app=""
    [ "$got" = "$size" ] || fail "at $dpi dpi the first window is $got, not $size"
done
echo "ok"
