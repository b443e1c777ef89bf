#!/usr/bin/env python3
"""Prints every character the app can draw: printable ASCII (digits and the
user's numbers among them) and whatever else the app's texts, its quotes and
the page's own words hold, in every language of po/. The web build subsets
its fonts to these."""
import pathlib
import sys

root = pathlib.Path(sys.argv[1])
sources = ["app", "programme", "records", "settings", "platform", "frontend"]
found = {chr(c) for c in range(0x20, 0x7F)}
for folder in sources:
    for path in sorted((root / folder).rglob("*")):
        if path.suffix in (".cpp", ".h"):
            found.update(c for c in path.read_text(encoding="utf-8") if ord(c) > 0x7E)
for path in [
    root / "web" / "index.html",
    root / "web" / "not-found.html",
    *sorted((root / "web" / "page").glob("*.js")),
    *sorted((root / "po").glob("*.po")),
]:
    found.update(c for c in path.read_text(encoding="utf-8") if ord(c) > 0x7E)
sys.stdout.write("".join(sorted(found)))
