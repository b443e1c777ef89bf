#!/usr/bin/env bash
# Measures the page's load on a phone network and the web's own yardsticks
# (Lighthouse, axe-core), each beside its floor (web/bench/load_floor.html,
# served beside the site) and a blank page in the same run.
#   web/measure_load.sh [RUNS] [--lang LL]   (default 3 runs; builds the site first)
# --lang LL: the page in language LL (as chosen in its corner menu), which
# fetches that catalogue before its first frame; default English.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
runs=3
lang=""
while [ $# -gt 0 ]; do
  case "$1" in
    --lang) lang="$2"; shift ;;
    *) runs="$1" ;;
  esac
  shift
done
bash "$root/web/build.sh" >/dev/null
(cd "$root/tests/web" && npm ci --prefer-offline --no-audit --no-fund --loglevel=error)
(cd "$root/web/bench" && npm ci --prefer-offline --no-audit --no-fund --loglevel=error)
site="$(mktemp -d)"
log="$site.log"
server=""
trap '[ -n "$server" ] && kill "$server" 2>/dev/null; rm -rf "$site" "$log"' EXIT
# The built site and, beside it, the blank page each figure is set against.
cp -r "$root/build-web/site/." "$site/"
printf '<!doctype html>\n<html lang="en"><head><meta charset="utf-8"><meta name="viewport" content="width=device-width, initial-scale=1"><meta name="description" content="A blank page"><title>Blank</title><link rel="icon" href="data:,"></head><body><img src="icons/icon-180.png" width="180" height="180" alt="A blank page"></body></html>\n' >"$site/blank.html"
source "$root/web/site_server.sh"
start_site_server "$site" "$log" "$root/web/bench"
TREVLO_CHROMIUM="$(command -v chromium || command -v chromium-browser)" TREVLO_LOAD_LANG="$lang" \
  node "$root/web/bench/load.mjs" "$address" "${address}blank.html" "$runs"
