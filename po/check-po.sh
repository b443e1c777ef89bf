#!/usr/bin/env bash
# Checks translations before they ship: each .po compiles with
# `msgfmt --check`, has no fuzzy and no untranslated entry, and each of its
# translations has the placeholders of its source text (%d, %s, %1$d …; a
# plural form may leave out the number that a language does not say, as for
# one). Usage: po/check-po.sh FILE.po… ; names each fault, exit 1 on any.
set -uo pipefail
fail=0
for po in "$@"; do
  if ! stats=$(LC_ALL=C msgfmt --check --statistics -o /dev/null "$po" 2>&1); then
    echo "$po: msgfmt --check fails:"
    echo "$stats"
    fail=1
    continue
  fi
  case "$stats" in
    *fuzzy*) echo "$po: has fuzzy entries: $stats"; fail=1 ;;
  esac
  case "$stats" in
    *untranslated*) echo "$po: has untranslated entries: $stats"; fail=1 ;;
  esac
  # One entry a record: the texts joined, then compared directive by directive.
  if ! LC_ALL=C awk -v po="$po" '
    function unquote(s) { sub(/^"/, "", s); sub(/"[ \t]*$/, "", s); return s }
    # The placeholders of s as "N:kind" in a set (n ranks the ones without a position).
    function directives(s, set,    n, d, pos) {
      n = 0
      while (match(s, /%([0-9]+\$)?[dis%]/)) {
        d = substr(s, RSTART, RLENGTH)
        s = substr(s, RSTART + RLENGTH)
        if (d == "%%") continue
        kind = substr(d, length(d), 1); if (kind == "i") kind = "d"
        if (d ~ /\$/) { pos = substr(d, 2, index(d, "$") - 2) + 0 } else { pos = ++n }
        set[pos ":" kind] = 1
      }
    }
    function check(    k, src, tr, key, i, missing) {
      if (!have_id || id == "" || obsolete) return
      split("", src); directives(id, src); if (plural) directives(id_plural, src)
      for (i = 0; i <= maxstr; i++) {
        if (!(i in str)) continue
        split("", tr); directives(str[i], tr)
        for (key in tr) if (!(key in src)) { printf "%s:%d: placeholder %s is not in the source text \"%s\"\n", po, line, key, id; bad = 1 }
        if (!plural) for (key in src) if (!(key in tr)) { printf "%s:%d: the translation lacks placeholder %s of \"%s\"\n", po, line, key, id; bad = 1 }
        if (plural) for (key in src) if (key !~ /:d$/ && !(key in tr)) { printf "%s:%d: plural form %d lacks placeholder %s of \"%s\"\n", po, line, i, key, id; bad = 1 }
      }
    }
    function reset() { check(); have_id = 0; id = ""; id_plural = ""; plural = 0; obsolete = 0; split("", str); maxstr = -1; field = "" }
    BEGIN { reset() }
    /^#~/ { obsolete = 1; next }
    /^#/ { next }
    /^[ \t]*$/ { reset(); next }
    /^msgctxt / { if (have_id) reset(); field = "ctxt"; next }
    /^msgid / { if (have_id && field != "ctxt") reset(); have_id = 1; line = NR; field = "id"; id = unquote(substr($0, 7)); next }
    /^msgid_plural / { plural = 1; field = "plural"; id_plural = unquote(substr($0, 14)); next }
    /^msgstr\[/ { i = substr($0, 8) + 0; field = "str" i; if (i > maxstr) maxstr = i; s = $0; sub(/^msgstr\[[0-9]+\] /, "", s); str[i] = unquote(s); next }
    /^msgstr / { field = "str0"; maxstr = 0; str[0] = unquote(substr($0, 8)); next }
    /^"/ {
      s = unquote($0)
      if (field == "id") id = id s
      else if (field == "plural") id_plural = id_plural s
      else if (field ~ /^str/) { i = substr(field, 4) + 0; str[i] = str[i] s }
      next
    }
    END { reset(); exit bad }
  ' "$po"; then
    fail=1
  fi
done
exit $fail
