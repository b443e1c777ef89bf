# Sourced by the desktop's measuring scripts and its end-to-end tests: a work
# folder ($work) and an Xvfb display of its own (DISPLAY exported;
# XVFB_SCREEN and XVFB_ARGS change its screen and its options); on exit the
# app in $app, a window manager in $wm, the display and the folder go.
# app_window [TRIES] prints the app's visible window once it is up, looking
# every 0.1 s (nothing when it never comes).
work=$(mktemp -d)
exec 3>"$work/displayfd"
# shellcheck disable=SC2086 # XVFB_ARGS is a list of options
Xvfb -displayfd 3 -screen 0 "${XVFB_SCREEN:-1200x1200x24}" -nolisten tcp -noreset ${XVFB_ARGS:-} 2>/dev/null &
xvfb=$!
app=
wm=
cleanup() {
  [ -n "$app" ] && kill -9 "$app" 2>/dev/null && wait "$app" 2>/dev/null
  [ -n "$wm" ] && kill "$wm" 2>/dev/null && wait "$wm" 2>/dev/null
  kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
for _ in $(seq 100); do [ -s "$work/displayfd" ] && break; sleep 0.1; done
[ -s "$work/displayfd" ] || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=:$(head -n1 "$work/displayfd")
# The display named, until it answers a client (a busy machine may be slow to).
# (-noreset: an X server starts afresh when its last client leaves, and one
# that connects meanwhile, the app after this look, is refused.)
for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done

app_window() {
  local window=""
  for _ in $(seq "${1:-100}"); do
    window=$(xdotool search --onlyvisible --class trevlosquats 2>/dev/null | head -n1)
    [ -n "$window" ] && break
    sleep 0.1
  done
  echo "$window"
}
