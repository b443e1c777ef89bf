#!/usr/bin/env bash
# Measures the CPU headless Chromium spends, all its processes together, on a
# blank page, the app's settings screen and its main menu, each left alone.
#   web/measure_idle_cpu.sh [SECONDS]      (default 30; builds the site first)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-30}"
bash "$root/web/build.sh" >/dev/null
(cd "$root/tests/web" && npm ci --prefer-offline --no-audit --no-fund --loglevel=error)
log="$(mktemp)"
node "$root/web/server.mjs" "$root/build-web/site" 0 >"$log" 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null || true; rm -f "$log"' EXIT
for _ in $(seq 50); do
  grep -q '^Serving' "$log" && break
  sleep 0.1
done
address="$(sed -n 's/^Serving Trevlo Squats at //p' "$log")"
[ -n "$address" ] || { cat "$log" >&2; exit 1; }
TREVLO_CHROMIUM="$(command -v chromium || command -v chromium-browser)" node "$root/tests/web/idle_cpu.mjs" "$address" "$seconds"
