#!/usr/bin/env bash
# Makes a test language from the template: every line of every text marked
# with "»", its placeholders kept, English plural forms. It shows a text that
# does not come from the catalogue; it is never installed.
# Usage: po/pseudo-po.sh TEMPLATE OUTPUT
set -euo pipefail
msgen "$1" |
  sed -e '1,10{/^#, fuzzy$/d}' -e 's/^"Plural-Forms: nplurals=INTEGER; plural=EXPRESSION;\\n"$/"Plural-Forms: nplurals=2; plural=(n != 1);\\n"/' \
    -e 's/^"Content-Type: text\/plain; charset=CHARSET\\n"$/"Content-Type: text\/plain; charset=UTF-8\\n"/' \
    -e 's/^"Language: \\n"$/"Language: xx\\n"/' \
    -e 's/^"PO-Revision-Date: .*/"PO-Revision-Date: 2027-01-01 00:00+0000\\n"/' \
    -e 's/^"Last-Translator: .*/"Last-Translator: none\\n"/' -e 's/^"Language-Team: .*/"Language-Team: none\\n"/' |
  msgfilter --keep-header --no-wrap --input=- --output-file="$2" sed -e 's/^/»/'
