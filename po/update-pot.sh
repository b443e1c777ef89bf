#!/usr/bin/env bash
# Makes the catalogue template po/trevlo-squats.pot from the C++ sources, as
# translators start from it. Usage: po/update-pot.sh [OUTPUT] (default: the
# committed template). Run it after changing a marked text, then merge it
# into each language: msgmerge --update po/LL.po po/trevlo-squats.pot
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source=$(dirname "$here")
out=${1:-$here/trevlo-squats.pot}
version=$(sed -n 's/^project(trevlo_squats VERSION \([^ ]*\) .*/\1/p' "$source/CMakeLists.txt")
cd "$source"
# Every file that can hold a marked text, in a fixed order; the frame
# pipeline and the browser's page hold none.
mapfile -t files < <(find app programme records settings platform frontend/desktop frontend/headless frontend/art \
  -name '*.cpp' -o -name '*.h' | LC_ALL=C sort)
xgettext --language=C++ --from-code=UTF-8 --output=- \
  --keyword= --keyword=tr --keyword=trf --keyword=ntr:1,2 --keyword=N_ --keyword=pntr:1c,2,3 \
  --flag=trf:1:c-format --flag=ntr:1:c-format --flag=ntr:2:c-format --flag=pntr:2:c-format --flag=pntr:3:c-format \
  --add-comments=TRANSLATORS: --add-location=file --sort-by-file \
  --package-name=trevlo-squats --package-version="$version" --copyright-holder=Morvane \
  --msgid-bugs-address=packages@morvane.com \
  "${files[@]}" |
  # The creation date would make every run differ.
  sed -e '/^"POT-Creation-Date: /d' >"$out"
