#!/usr/bin/env python3
"""Prints every character the app can draw: printable ASCII (digits and the
user's numbers among them) and whatever else the app's texts, its quotes and
the page's own words hold, in every language of po/ that the app's own face
draws (not Arabic, Hindi, Japanese or Chinese, which have faces of their
own). The web build subsets its fonts to these."""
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
    # The languages written in scripts of their own have faces of their own
    # (fonts/script-LL.woff2): their characters stay out of DejaVu's cut.
    *sorted(p for p in (root / "po").glob("*.po") if p.stem.split("_")[0] not in ("ar", "hi", "ja", "zh")),
]:
    found.update(c for c in path.read_text(encoding="utf-8") if ord(c) > 0x7E)
sys.stdout.write("".join(sorted(found)))
