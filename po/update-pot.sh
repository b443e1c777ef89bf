#!/usr/bin/env bash
# Makes the catalogue template po/trevlo-squats.pot from the C++ sources and
# the page's script (web/page), as translators start from it.
# Usage: po/update-pot.sh [OUTPUT] (default: the committed template). Run it
# after changing a marked text, then merge it into each language:
# msgmerge --update po/LL.po po/trevlo-squats.pot
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source=$(dirname "$here")
out=${1:-$here/trevlo-squats.pot}
version=$(sed -n 's/^project(trevlo_squats VERSION \([^ ]*\) .*/\1/p' "$source/CMakeLists.txt")
cd "$source"
# Every file that can hold a marked text, in a fixed order; the frame
# pipeline holds none. Then the page's script (web/page, words.js's marks).
mapfile -t files < <(find app programme records settings platform frontend/desktop frontend/headless frontend/art \
  frontend/web -name '*.cpp' -o -name '*.h' | LC_ALL=C sort)
mapfile -t scripts < <(find web/page -name '*.js' | LC_ALL=C sort)
work=$(mktemp)
page=$(mktemp)
trap 'rm -f "$work" "$page"' EXIT
xgettext --language=C++ --from-code=UTF-8 --output="$work" \
  --keyword= --keyword=tr --keyword=trf --keyword=ntr:1,2 --keyword=N_ --keyword=pntr:1c,2,3 \
  --flag=trf:1:c-format --flag=ntr:1:c-format --flag=ntr:2:c-format --flag=pntr:2:c-format --flag=pntr:3:c-format \
  --add-comments=TRANSLATORS: --add-location=file --sort-by-file \
  --package-name=trevlo-squats --package-version="$version" --copyright-holder=Morvane \
  --msgid-bugs-address=packages@morvane.com \
  "${files[@]}"
xgettext --language=JavaScript --from-code=UTF-8 --output="$page" \
  --keyword= --keyword=_ --keyword=N_ --keyword=fill --keyword=ngettext:1,2 --keyword=pgettext:1c,2 \
  --flag=fill:1:c-format --flag=ngettext:1:c-format --flag=ngettext:2:c-format \
  --add-comments=TRANSLATORS: --add-location=file --sort-by-file \
  --package-name=trevlo-squats --package-version="$version" --copyright-holder=Morvane \
  --msgid-bugs-address=packages@morvane.com \
  "${scripts[@]}"
# The page's texts after the C++'s, a text in both once (with both places).
# The creation date would make every run differ.
# The page fills its placeholders as C does (words.js).
sed -i -e "s/^#, javascript-format/#, c-format/" "$page"
msgcat --use-first --add-location=file --output=- "$work" "$page" | sed -e '/^"POT-Creation-Date: /d' >"$out"
