#!/usr/bin/env python3
"""Prints, as JSON for the page's script, the languages of the compiled
catalogues (LOCALE_DIR/LL/LC_MESSAGES/trevlo-squats.mo): each one's tag and
its name in itself, and its translations of the few words the page says
before the app runs (the N_("...") texts of web/page/early_words.js).
A catalogue that does not load is left out, as the page would speak English.
With --manifests SITE, also writes SITE/manifest-LL.webmanifest for each
language: the site's manifest with its description in that language. A
language named by --leave-out (the test language, in a site for a host) is
neither offered nor given a manifest.
Usage: page_languages.py ROOT LOCALE_DIR [--manifests SITE] [--leave-out LL ...]"""
import argparse
import gettext
import json
import os
import re
import sys

# The context and text whose translation names a language in itself.
NAME_CONTEXT = "the name of this language, in itself"
NAME_TEXT = "English"


def early_texts(root):
    with open(os.path.join(root, "web", "page", "early_words.js"), encoding="utf-8") as f:
        source = f.read()
    return [json.loads(literal) for literal in re.findall(r'N_\(\s*("(?:[^"\\]|\\.)*")\s*,?\s*\)', source)]


def write_manifest(site, tag, catalogue):
    with open(os.path.join(site, "manifest.webmanifest"), encoding="utf-8") as f:
        manifest = json.load(f)
    manifest["description"] = catalogue.gettext(manifest["description"])
    manifest["lang"] = tag.replace("_", "-")
    with open(os.path.join(site, f"manifest-{tag}.webmanifest"), "w", encoding="utf-8") as f:
        json.dump(manifest, f, ensure_ascii=False, indent=2)
        f.write("\n")


def main():
    parser = argparse.ArgumentParser(description="The page's languages, as JSON.")
    parser.add_argument("root")
    parser.add_argument("locale_dir")
    parser.add_argument("--manifests", metavar="SITE")
    parser.add_argument("--leave-out", metavar="LL", action="append", default=[])
    args = parser.parse_args()
    root, locale_dir, site = args.root, args.locale_dir, args.manifests
    texts = early_texts(root)
    languages = []
    early = {}
    for tag in sorted(os.listdir(locale_dir)):
        if tag in args.leave_out:
            continue
        mo = os.path.join(locale_dir, tag, "LC_MESSAGES", "trevlo-squats.mo")
        if not os.path.isfile(mo):
            continue
        try:
            with open(mo, "rb") as f:
                catalogue = gettext.GNUTranslations(f)
        except (OSError, ValueError) as e:
            print(f"page_languages.py: {mo} left out: {e}", file=sys.stderr)
            continue
        name = catalogue.pgettext(NAME_CONTEXT, NAME_TEXT)
        languages.append({"tag": tag, "name": name if name != NAME_TEXT else tag})
        early[tag] = {t: catalogue.gettext(t) for t in texts if catalogue.gettext(t) != t}
        if site:
            write_manifest(site, tag, catalogue)
    json.dump({"languages": languages, "early": early}, sys.stdout, ensure_ascii=False, separators=(",", ":"))


if __name__ == "__main__":
    main()
