#!/usr/bin/env bash
# Builds the browser app, tests its C++ pieces on this machine, serves it on
# localhost and runs the browser tests in Chromium (Debian's, through
# playwright-core). Exits non-zero when anything fails.
#   web/test.sh [BUILD_DIR]      (default: build-web)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="${1:-$root/build-web}"
# A build with adverts too (made-up ids; the tests stand in for the network),
# from the same compiled app; the plain build is made last, so that the build
# folder is left without ids.
# Both are the tests' sites: their page script also exports the page's
# modules, which the tests read.
bash "$root/web/build.sh" "$out" --site "$out/site-ads" --for-tests \
  -DTREVLO_WEB_AD_CLIENT=ca-pub-0000000000000001 -DTREVLO_WEB_AD_BANNER_SLOT=1234567890
bash "$root/web/build.sh" "$out" --for-tests
# The site for a host, as web/serve.sh builds it: built here so that the
# build's check holds (its page script exports nothing for the tests).
bash "$root/web/build.sh" "$out" --site "$out/site-host"
out="$(cd "$out" && pwd)"
# The tests' screenshots go into the build folder; TREVLO_SHOTS=docs/shots
# refreshes the pictures of docs/shots (the manual's and the metainfo's) instead.
shots="${TREVLO_SHOTS:-$out/shots}"
mkdir -p "$shots"
shots="$(cd "$shots" && pwd)"

# The browser build's own C++ (INI parser, localStorage files, unavailable
# services) against the system's inih and the app's IniStore, and the icon
# tool: the host tree's web_ tests.
cmake --build "$out/host" --target test_web_host trevlo-make-icons -j"${JOBS:-2}"
ctest --test-dir "$out/host" -R '^web_' --output-on-failure

# The page in Chromium.
chromium="$(command -v chromium || command -v chromium-browser || true)"
[ -n "$chromium" ] || { echo "web/test.sh: chromium is missing; run scripts/install-deps.sh --with-web" >&2; exit 1; }
cd "$root/tests/web"
npm ci --prefer-offline --no-audit --no-fund --loglevel=error

source "$root/web/site_server.sh"
start_site_server "$out/site-ads" "$out/server-ads.log"
ads_server=$server
ads_address=$address
start_site_server "$out/site" "$out/server.log"
trap 'kill "$server" "$ads_server" 2>/dev/null || true' EXIT
echo "Testing the web app at $address (with adverts: $ads_address)"

# The tests and Chromium keep their temporary files in a folder of the build,
# made fresh here; what a test leaves there is named after the run.
tests_tmp="$out/test-tmp"
rm -rf "$tests_tmp"
mkdir -p "$tests_tmp"
status=0
TMPDIR="$tests_tmp" TREVLO_WEB_URL="$address" TREVLO_WEB_ADS_URL="$ads_address" TREVLO_CHROMIUM="$chromium" \
  TREVLO_SHOTS="$shots" node --test --test-concurrency=1 "$root"/tests/web/*.test.mjs || status=$?
left="$(find "$tests_tmp" -mindepth 1 -maxdepth 1 -printf '%f ')"
if [ -n "$left" ]; then
  echo "web/test.sh: the browser tests left in their temporary folder: $left"
  status=1
fi
exit $status
