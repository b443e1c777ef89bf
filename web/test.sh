#!/usr/bin/env bash
# Builds the browser app, tests its C++ pieces on this machine, serves it on
# localhost and runs the browser tests in Chromium (Debian's, through
# playwright-core). Exits non-zero when anything fails.
#   web/test.sh [BUILD_DIR]      (default: build-web)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="${1:-$root/build-web}"
bash "$root/web/build.sh" "$out"
out="$(cd "$out" && pwd)"

# The browser build's own C++ (INI parser, localStorage files, unavailable
# services), against the system's inih and the app's IniStore.
host="$out/host"
mkdir -p "$host/generated/app"
sed -E 's/@(TREVLO_[A-Z_]+)@//' "$root/app/config.h.in" >"$host/generated/app/config.h"
warnings=(-Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wno-sign-conversion -Werror)
c++ -std=c++20 -O1 -g "${warnings[@]}" -Dini_parse_stream=web_ini_parse_stream -I"$root" \
  -c "$root/platform/web/ini_parse.cpp" -o "$host/web_ini_parse.o"
c++ -std=c++20 -O1 -g "${warnings[@]}" -I"$root" -I"$host/generated" \
  "$root"/tests/web/host/*.cpp "$root/platform/ini_store.cpp" "$root/platform/datetime.cpp" \
  "$root/platform/headless/recording.cpp" "$root/platform/dialog_queue.cpp" "$root/platform/random.cpp" \
  "$root/platform/web/local_storage_file_ops.cpp" \
  "$root/platform/unavailable_services.cpp" "$root/platform/typed_number.cpp" "$host/web_ini_parse.o" \
  -linih -lgtest -lgtest_main -pthread -o "$host/web-host-tests"
"$host/web-host-tests"

# The page in Chromium.
chromium="$(command -v chromium || command -v chromium-browser || true)"
[ -n "$chromium" ] || { echo "web/test.sh: chromium is missing; run scripts/install-deps.sh --with-web" >&2; exit 1; }
cd "$root/tests/web"
npm ci --prefer-offline --no-audit --no-fund --loglevel=error

log="$out/server.log"
node "$root/web/server.mjs" "$out/site" 0 >"$log" 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null || true' EXIT
for _ in $(seq 50); do
  grep -q '^Serving' "$log" && break
  sleep 0.1
done
address="$(sed -n 's/^Serving Trevlo Squats at //p' "$log")"
[ -n "$address" ] || { cat "$log" >&2; exit 1; }
echo "Testing the web app at $address"

TREVLO_WEB_URL="$address" TREVLO_CHROMIUM="$chromium" TREVLO_SHOTS="$root/docs/shots" \
  node --test --test-concurrency=1 "$root"/tests/web/*.test.mjs
