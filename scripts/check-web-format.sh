#!/usr/bin/env bash
# Checks that the JavaScript (the page's modules, the site's server, the
# browser tests) is laid out as .prettierrc.json says and passes the lint of
# eslint.config.mjs, with the Prettier and ESLint pinned in
# tests/web/package.json; names what is not and exits 1.
#   scripts/check-web-format.sh            check
#   scripts/check-web-format.sh --fix      format and fix the files in place instead
set -euo pipefail
cd "$(dirname "$0")/.."
bin=tests/web/node_modules/.bin
if [ ! -x "$bin/prettier" ] || [ ! -x "$bin/eslint" ]; then
  command -v npm >/dev/null || { echo "check-web-format: npm is missing; run scripts/install-deps.sh --with-web" >&2; exit 1; }
  (cd tests/web && npm ci --prefer-offline --no-audit --no-fund --loglevel=error)
fi
files=(web/page web/server.mjs tests/web eslint.config.mjs)
if [ "${1:-}" = "--fix" ]; then
  "$bin/prettier" --log-level warn --write "${files[@]}"
  "$bin/eslint" --fix "${files[@]}"
  exit 0
fi
"$bin/prettier" --log-level warn --check "${files[@]}" || { echo "check-web-format: run scripts/check-web-format.sh --fix" >&2; exit 1; }
"$bin/eslint" "${files[@]}"
