#!/usr/bin/env bash
# Every language of po/LINGUAS has its .po, and each passes po/check-po.sh.
# Usage: check_translations.sh <source dir>
set -uo pipefail
source=${1:?usage: check_translations.sh <source dir>}
fail=0
files=()
for language in $(grep -v '^#' "$source/po/LINGUAS"); do
  if [ -f "$source/po/$language.po" ]; then files+=("$source/po/$language.po"); else
    echo "po/LINGUAS names $language, but po/$language.po is missing"
    fail=1
  fi
done
for po in "$source"/po/*.po; do
  [ -e "$po" ] || continue
  language=$(basename "$po" .po)
  if ! grep -v '^#' "$source/po/LINGUAS" | tr ' \t' '\n\n' | grep -qx "$language"; then
    echo "po/$language.po is not named in po/LINGUAS"
    fail=1
  fi
done
if [ ${#files[@]} -gt 0 ]; then bash "$source/po/check-po.sh" "${files[@]}" || fail=1; fi
exit $fail
