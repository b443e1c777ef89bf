#!/usr/bin/env bash
# Builds the browser app and serves it on this machine.
#   web/serve.sh [PORT]      (default 8080)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/web/build.sh"
exec node "$root/web/server.mjs" "$root/build-web/site" "${1:-${PORT:-8080}}"
