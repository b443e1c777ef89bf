#!/usr/bin/env bash
# Every relative link of the README and of the Markdown pages under docs/
# names a file or folder that is there, and a link's `#anchor` names a heading
# of the page it points at (as GitHub makes anchors from headings: lower
# case, punctuation dropped, spaces turned into hyphens). Links to a scheme
# (https:, mailto:) are not followed. Lines of code (indented by four spaces
# or inside a ``` fence) are skipped. And every table ends before a blank
# line: a line of text right under a table's last row is read as one more row.
# Usage: check_docs.sh <root> [page.md ...]   (default: README.md docs/**/*.md)
set -euo pipefail
root=$(cd "${1:?usage: check_docs.sh <root> [page.md ...]}" && pwd)
shift
cd "$root"
if [ $# -gt 0 ]; then
  pages=("$@")
else
  pages=(README.md)
  [ -d docs ] && mapfile -t -O 1 pages < <(find docs -name '*.md' | sort)
fi

# The text of a page without its code: indented blocks and fenced blocks.
prose() {
  awk '/^```/ { fenced = !fenced; next } !fenced && !/^    / { print }' "$1"
}

# The anchors of a page's headings, one a line.
anchors() {
  prose "$1" | sed -n 's/^#\{1,6\}[[:space:]]\{1,\}//p' |
    tr '[:upper:]' '[:lower:]' | sed -e 's/`//g' -e 's/[^a-z0-9 _-]//g' -e 's/ /-/g'
}

fail=0
checked=0
for page in "${pages[@]}"; do
  [ -f "$page" ] || { echo "$page: no such page"; fail=1; continue; }
  dir=$(dirname "$page")
  # Each ](target) of the page, the target cut at its first blank (a title).
  while IFS= read -r target; do
    target=${target%% *}
    case "$target" in
      [a-z]*:*) continue ;;
    esac
    checked=$((checked + 1))
    path=${target%%#*}
    anchor=
    [ "$path" != "$target" ] && anchor=${target#*#}
    if [ -z "$path" ]; then
      file=$page
    else
      file=$dir/$path
      if [ ! -e "$file" ]; then
        echo "$page: the link to $target names no file ($file)"
        fail=1
        continue
      fi
    fi
    if [ -n "$anchor" ]; then
      if [ ! -f "$file" ] || [ "${file%.md}" = "$file" ]; then
        echo "$page: the link to $target has an anchor but $file is not a Markdown page"
        fail=1
      elif ! anchors "$file" | grep -qxF -- "$anchor"; then
        echo "$page: the link to $target names no heading of $file"
        fail=1
      fi
    fi
  done < <(prose "$page" | grep -o '](<\?[^)>]*' | sed 's/^](<\?//')
  # A table row followed by a line that is neither a row nor blank.
  awk -v page="$page" '/^```/ { fenced = !fenced }
    !fenced && row && !/^\|/ && !/^[[:space:]]*$/ { printf "%s:%d: a table runs into this line; leave a blank line after the table\n", page, FNR; bad = 1 }
    { row = !fenced && /^\|/ }
    END { exit bad }' "$page" || fail=1
done
[ "$checked" -gt 0 ] || { echo "no relative link found in ${pages[*]}"; fail=1; }
exit $fail
