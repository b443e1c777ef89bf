# Sourced by the scripts that drive the built page in Chromium: starts
# web/server.mjs on a free port of this machine in the background.
#   start_site_server SITE_DIR LOG [BENCH_DIR]     sets $server (its pid) and $address
# (with BENCH_DIR, web/bench's floor pages are served beside the site under bench/)
start_site_server() {
  node "$root/web/server.mjs" "$1" 0 ${3:+"$3"} >"$2" 2>&1 &
  server=$!
  for _ in $(seq 50); do
    grep -q '^Serving' "$2" && break
    sleep 0.1
  done
  address="$(sed -n 's/^Serving Trevlo Squats at //p' "$2")"
  [ -n "$address" ] || { cat "$2" >&2; kill "$server" 2>/dev/null; return 1; }
}
