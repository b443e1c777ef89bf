#!/usr/bin/env bash
# The committed template equals what po/update-pot.sh makes from the sources,
# so that no marked text is missing from it. Usage: template_current.sh <source dir>
set -uo pipefail
source=${1:?usage: template_current.sh <source dir>}
made=$(mktemp)
trap 'rm -f "$made"' EXIT
bash "$source/po/update-pot.sh" "$made" 2>/dev/null || { echo "po/update-pot.sh failed"; exit 1; }
if ! diff -u "$source/po/trevlo-squats.pot" "$made"; then
  echo "po/trevlo-squats.pot is not what the sources make: run po/update-pot.sh and commit it"
  exit 1
fi
