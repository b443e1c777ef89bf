#!/usr/bin/env bash
# check_docs.sh passes pages whose links all hold and fails a page with
# a link to a missing file, to a missing heading, or with an anchor on a file
# that is not a page, and a table that runs into the next line; links in code
# and to other schemes are not followed.
# Usage: check_doc_links_test.sh <source dir>
set -uo pipefail
check="$1/tests/support/check_docs.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail=0

mkdir -p "$work/docs/manual" "$work/docs/shots"
: > "$work/docs/shots/a.png"
cat > "$work/docs/manual/page.md" <<'EOF'
# A page

## The page's `modules`, listed

Back to [the README](../../README.md#the-app), a [picture](../shots/a.png),
[this part](#a-page) and [elsewhere](https://example.invalid/x).

    [in code](missing.md)

```
[fenced](missing.md)
```
EOF
cat > "$work/README.md" <<'EOF'
# The app

See [the manual](docs/manual/page.md#the-pages-modules-listed) and
![a shot](docs/shots/a.png "a title").

| a | table |
|---|---|
| ends | here |

EOF

expect() {  # expect <0|1> <what> <page> <link line>
  local want=$1 what=$2 page=$3
  printf '%s\n' "$4" >> "$work/$page"
  bash "$check" "$work" > "$work/out" 2>&1
  local got=$?
  if [ "$got" != "$want" ]; then
    echo "$what: status $got, not $want"; cat "$work/out"; fail=1
  fi
  # Put the page back as it was.
  sed -i '$d' "$work/$page"
}

bash "$check" "$work" > "$work/out" 2>&1 || { echo "good pages refused:"; cat "$work/out"; fail=1; }
expect 1 "a missing file" README.md "[gone](docs/manual/gone.md)"
expect 1 "a missing heading" README.md "[gone](docs/manual/page.md#no-such-part)"
expect 1 "a missing heading of the page itself" docs/manual/page.md "[gone](#nowhere)"
expect 1 "an anchor on a picture" README.md "[gone](docs/shots/a.png#top)"
expect 1 "a link relative to the wrong folder" docs/manual/page.md "[gone](docs/shots/a.png)"
expect 0 "a link to a folder" README.md "[the manual](docs/manual/)"
# The table's last row, then a line of text.
sed -i '$d' "$work/README.md"
expect 1 "a table run into a paragraph" README.md "When a rest runs out, a tone sounds."
exit $fail
