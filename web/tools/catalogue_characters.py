#!/usr/bin/env python3
"""The characters a catalogue's translations use (each once), and the digits
and the space that the app's numbers add: what the page's face of the
language's script must hold.
Usage: catalogue_characters.py po/LL.po"""
import ast
import re
import sys


def translations(text):
    """The msgstr texts of a .po file, their C escapes read."""
    out = []
    current = None
    for line in text.splitlines():
        line = line.strip()
        m = re.match(r'^msgstr(\[\d+\])?\s+(".*")$', line)
        if m:
            current = [ast.literal_eval(m.group(2))]
            out.append(current)
        elif line.startswith('"') and current is not None:
            current.append(ast.literal_eval(line))
        else:
            current = None
    return ["".join(parts) for parts in out]


def main():
    with open(sys.argv[1], encoding="utf-8") as f:
        texts = translations(f.read())
    # The header entry names the translators, not what is drawn.
    texts = [t for t in texts if not t.startswith("Project-Id-Version") and "Content-Type:" not in t]
    chars = set("".join(texts)) | set("0123456789 %")
    chars -= {"\n", "\r", "\t"}
    sys.stdout.write("".join(sorted(chars)) + "\n")


if __name__ == "__main__":
    main()
