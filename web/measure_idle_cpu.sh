#!/usr/bin/env bash
# Measures the CPU headless Chromium spends, all its processes together, on a
# blank page, the app's settings screen, its main menu (light and dark) and
# the main menu's floor (web/bench/idle_floor.html, served beside the site),
# each left alone, and the main menu's figure over its floor's.
#   web/measure_idle_cpu.sh [SECONDS] [ROUNDS]   (default 30 and 1; builds the site first)
# (with ROUNDS, the floor and the main menu again, taking turns, until each
# has ROUNDS figures; each round's ratio and their median)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-30}"
rounds="${2:-1}"
# The tests' site: the measure reads the page's wake-ups and paints from its modules.
bash "$root/web/build.sh" --for-tests >/dev/null
(cd "$root/tests/web" && npm ci --prefer-offline --no-audit --no-fund --loglevel=error)
log="$(mktemp)"
server=""
trap '[ -n "$server" ] && kill "$server" 2>/dev/null; rm -f "$log"' EXIT
source "$root/web/site_server.sh"
start_site_server "$root/build-web/site" "$log" "$root/web/bench"
TREVLO_CHROMIUM="$(command -v chromium || command -v chromium-browser)" node "$root/tests/web/idle_cpu.mjs" "$address" "$seconds" "$rounds"
