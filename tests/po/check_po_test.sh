#!/usr/bin/env bash
# po/check-po.sh passes a complete translation and names each fault of the
# others: a syntax error, a fuzzy entry, an untranslated one, a placeholder
# that differs from the source's. Usage: check_po_test.sh <source dir>
set -uo pipefail
source=${1:?usage: check_po_test.sh <source dir>}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail=0
header='msgid ""
msgstr ""
"Content-Type: text/plain; charset=UTF-8\n"
"Plural-Forms: nplurals=3; plural=(n==1 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2);\n"
'
write() { printf '%s\n%s\n' "$header" "$2" >"$work/$1.po"; }
write good 'msgid "Training"
msgstr "Trening"

#, c-format
msgid "%d training day"
msgid_plural "%d training days"
msgstr[0] "jeden dzień treningowy"
msgstr[1] "%d dni treningowe"
msgstr[2] "%d dni treningowych"

#, c-format
msgid "Level %d, day %d, %s"
msgstr "%3$s: poziom %1$d, dzień %2$d"

msgid "0 %"
msgstr "0%"'
write syntax 'msgid "Training"
msgstr "Trening'
write fuzzy '#, fuzzy
msgid "Training"
msgstr "Trening"'
write untranslated 'msgid "Training"
msgstr ""'
write lost 'msgid "Trevlo %s"
msgstr "Trevlo"'
write foreign 'msgid "Progress of Level %d"
msgstr "Postęp poziomu %d z %s"'
write plural_lost_text '#, c-format
msgid "Rest is over. %s squat now."
msgid_plural "Rest is over. %s squats now."
msgstr[0] "Koniec przerwy. Jeden przysiad."
msgstr[1] "Koniec przerwy. %s przysiady."
msgstr[2] "Koniec przerwy. %s przysiadów."'
expect() {
  local name=$1 want=$2 said
  said=$(bash "$source/po/check-po.sh" "$work/$name.po" 2>&1)
  local status=$?
  if [ "$want" = pass ]; then
    [ $status -eq 0 ] || { echo "$name: should pass, but: $said"; fail=1; }
  elif [ $status -eq 0 ]; then
    echo "$name: should fail ($want), but passes"
    fail=1
  elif ! grep -q -- "$want" <<<"$said"; then
    echo "$name: fails without saying \"$want\": $said"
    fail=1
  fi
}
expect good pass
expect syntax "msgfmt --check fails"
expect fuzzy "fuzzy"
expect untranslated "untranslated"
expect lost "lacks placeholder 1:s"
expect foreign "placeholder 2:s is not in the source text"
expect plural_lost_text "plural form 0 lacks placeholder 1:s"
exit $fail
