#!/usr/bin/env bash
# Builds the browser app with Debian's emscripten into build-web/site:
# the page, its script, the app as trevlo.js + trevlo.wasm, the manifest and
# its icons (drawn by the app's own art), the fonts and the service worker.
#   web/build.sh [BUILD_DIR] [--site DIR] [--for-tests] [-DNAME=VALUE ...]
# (default: build-web at the top of the tree, its site in BUILD_DIR/site).
# The -D settings go to the browser build as the other TREVLO_* strings do;
# TREVLO_WEB_AD_CLIENT and TREVLO_WEB_AD_BANNER_SLOT (empty unless given)
# make a build with adverts. --for-tests makes the site the browser tests
# read: its page script also exports each module of web/page under the
# module's name, so that a test reaches the page's state with
# `(await import("./page/app.js")).canvas.screen()`; the site to put on a
# host is built without it, and its page script exports nothing.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out=""
site=""
for_tests=0
defines=(-DTREVLO_WEB_AD_CLIENT= -DTREVLO_WEB_AD_BANNER_SLOT=)
while [ $# -gt 0 ]; do
  case "$1" in
    -D*) defines+=("$1") ;;
    --site) site="$2"; shift ;;
    --for-tests) for_tests=1 ;;
    *) out="$1" ;;
  esac
  shift
done
out="${out:-$root/build-web}"
mkdir -p "$out"
out="$(cd "$out" && pwd)"
if [ -n "$site" ]; then mkdir -p "$site" && site="$(cd "$site" && pwd)"; else site="$out/site"; fi
jobs="${JOBS:-2}"

for tool in cmake emcmake em++ c++ node npm; do
  command -v "$tool" >/dev/null || { echo "web/build.sh: $tool is missing; run scripts/install-deps.sh --with-web" >&2; exit 1; }
done
# Debian's emscripten finds acorn through NODE_PATH.
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"

# The app, compiled to WebAssembly: the top CMake tree under emcmake.
emcmake cmake -S "$root" -B "$out/wasm" -DCMAKE_BUILD_TYPE=Release "${defines[@]}" >"$out/configure.log" ||
  { cat "$out/configure.log" >&2; exit 1; }
cmake --build "$out/wasm" -j"$jobs"

# The icon tool runs on this machine and draws with the same art code: a
# target of the same tree, configured for this machine.
cmake -S "$root" -B "$out/host" -DCMAKE_BUILD_TYPE=Release -DTREVLO_BUILD_BENCHMARKS=OFF -DTREVLO_WERROR=ON >"$out/host-configure.log" ||
  { cat "$out/host-configure.log" >&2; exit 1; }
cmake --build "$out/host" --target trevlo-make-icons trevlo_catalogues -j"$jobs"
icon_tool="$out/host/web/trevlo-make-icons"

rm -rf "$site.new"
mkdir -p "$site.new/icons"
cp "$root/web/index.html" "$root/web/not-found.html" "$root/web/style.css" "$root/web/manifest.webmanifest" "$site.new/"
# The page's modules as one module, page/app.js (one request rather than one
# for each module, on a connection that carries six at a time): main.js,
# evaluated first as the page has it; for the tests, also each module by its
# name. What only the tests call is left out of the site for a host, as
# nothing in it calls it; and `import.meta.forTests` is true in the tests'
# site only, so that a module keeps what only the tests read (a count, a
# list of what was said) behind `if (import.meta.forTests)` and the site for a
# host carries none of it. (A module imported as it is, by node, reads it as
# undefined: as on a host.)
# The bundler is installed in the build folder, from the checkout's
# package.json and lock, so that a build writes nothing into the checkout and
# builds into different folders do not meet; installed again when the lock
# has changed.
tools="$out/page-tools"
if ! cmp -s "$root/web/package-lock.json" "$tools/package-lock.json" || [ ! -x "$tools/node_modules/.bin/esbuild" ]; then
  rm -rf "$tools"
  mkdir -p "$tools"
  cp "$root/web/package.json" "$root/web/package-lock.json" "$tools/"
  (cd "$tools" && npm ci --prefer-offline --no-audit --no-fund --loglevel=error)
fi
# The languages the page offers, each named in itself, and the few words it
# says before the app runs, from the catalogues compiled above (the page
# fetches the chosen language's .mo beside its files, locale/LL/...).
page_languages="$out/page-languages.json"
# Each language's manifest too (its description in that language), which the page names.
# The test language is never shipped, so never offered, in a site for a host.
leave_out=()
[ "$for_tests" = 0 ] && leave_out=(--leave-out xx)
python3 "$root/web/tools/page_languages.py" "$root" "$out/host/locale" --manifests "$site.new" "${leave_out[@]}" \
  >"$page_languages"
entry="$out/page-entry.js"
{
  printf 'import "%s";\n' "$root/web/page/main.js"
  if [ "$for_tests" = 1 ]; then
    for m in "$root"/web/page/*.js; do
      printf 'export * as %s from "%s";\n' "$(basename "$m" .js)" "$m"
    done
  fi
} >"$entry"
mkdir -p "$site.new/page"
"$tools/node_modules/.bin/esbuild" "$entry" --bundle --format=esm --minify --log-level=warning \
  --define:import.meta.forTests="$([ "$for_tests" = 1 ] && echo true || echo false)" \
  --define:import.meta.pageLanguages="$(cat "$page_languages")" \
  --metafile="$out/page-meta.json" --outfile="$site.new/page/app.js"
# The site for a host: its page script exports nothing.
if [ "$for_tests" = 0 ]; then
  exports="$(node -e 'const m = require(process.argv[1]); for (const o of Object.values(m.outputs)) if (o.exports.length) console.log(o.exports.join(" "));' "$out/page-meta.json")"
  [ -z "$exports" ] || { echo "web/build.sh: the page script exports $exports" >&2; exit 1; }
fi
sed -i -e 's|<script type="module" src="page/main.js"></script>|<script type="module" src="page/app.js"></script>|' \
  "$site.new/index.html"
cp "$out/wasm/trevlo.js" "$out/wasm/trevlo.wasm" "$site.new/"
for mo in "$out"/host/locale/*/LC_MESSAGES/trevlo-squats.mo; do
  language="$(basename "$(dirname "$(dirname "$mo")")")"
  # The test language is never shipped.
  [ "$language" = xx ] && [ "$for_tests" = 0 ] && continue
  mkdir -p "$site.new/locale/$language/LC_MESSAGES"
  cp "$mo" "$site.new/locale/$language/LC_MESSAGES/"
done
# Every language the page offers has its catalogue in the site.
offered_languages="$(node -e 'const fs = require("fs"); for (const l of JSON.parse(fs.readFileSync(process.argv[1])).languages) console.log(l.tag);' "$page_languages")"
for language in $offered_languages; do
  [ -f "$site.new/locale/$language/LC_MESSAGES/trevlo-squats.mo" ] ||
    { echo "web/build.sh: the page offers $language, whose catalogue the site lacks" >&2; exit 1; }
done
"$icon_tool" "$site.new/icons"
# The same face as the desktop, where this machine has it; else the browser's
# sans-serif. With fonttools, as WOFF2 cut down to the characters the app
# draws (about 20 KB a face instead of 700), preloaded by the page; else the
# whole TTF.
font_preloads=""
chars="$out/drawn-characters.txt"
python3 "$root/web/tools/drawn_characters.py" "$root" >"$chars"
for f in DejaVuSans DejaVuSans-Bold; do
  src="/usr/share/fonts/truetype/dejavu/$f.ttf"
  [ -f "$src" ] || continue
  mkdir -p "$site.new/fonts"
  if command -v pyftsubset >/dev/null &&
    pyftsubset "$src" --text-file="$chars" --flavor=woff2 --no-hinting --desubroutinize \
      --output-file="$site.new/fonts/$f.woff2" 2>>"$out/fonts.log"; then
    font_preloads="$font_preloads<link rel=\"preload\" href=\"fonts/$f.woff2\" as=\"font\" type=\"font/woff2\" crossorigin>\n"
  else
    rm -f "$site.new/fonts/$f.woff2"
    cp "$src" "$site.new/fonts/"
  fi
done
# The faces of the languages written in scripts of their own, each cut down
# to the characters its catalogue uses (and the digits): the Noto face
# fontconfig finds for the language, as the desktop uses, regular only (the
# browser makes the bold). Not preloaded and not among the files the service
# worker keeps at once: the page asks for a language's face when that
# language is chosen, and the worker keeps it then, for offline use.
for entry in "ar:Noto Sans Arabic:ar" "hi:Noto Sans Devanagari:hi" "ja:Noto Sans CJK JP:ja" "zh_CN:Noto Sans CJK SC:zh-cn"; do
  IFS=: read -r po family fc_lang <<<"$entry"
  [ -f "$root/po/$po.po" ] || continue
  face="$(fc-match -f '%{family}\t%{file}\t%{index}' "$family:lang=$fc_lang" 2>/dev/null || true)"
  case "$face" in "$family"*) ;; *) echo "web/build.sh: no $family on this machine; the page draws $po with the browser's own faces" >&2; continue ;; esac
  IFS=$'\t' read -r _ file index <<<"$face"
  python3 "$root/web/tools/catalogue_characters.py" "$root/po/$po.po" >"$out/characters-$po.txt"
  mkdir -p "$site.new/fonts"
  pyftsubset "$file" --font-number="$index" --text-file="$out/characters-$po.txt" --flavor=woff2 --no-hinting \
    --desubroutinize --layout-features='*' --output-file="$site.new/fonts/script-${po%%_*}.woff2" 2>>"$out/fonts.log"
done
# What the first frame needs is asked for at once, side by side, rather than
# as each file finds the next: the fonts (asked for after the app's files,
# Chromium at times fails the face the loading text is waiting for), the
# page's script, the app's script and its wasm (which take longest over a
# slow network). None of them holds back the first paint, which needs only
# the page's own first rules. Each as a plain preload, which nothing is
# counted to wait on: the page's script with crossorigin, as its module is
# fetched, so that the module takes the preloaded file.
preloads="$font_preloads<link rel=\"preload\" href=\"page/app.js\" as=\"script\" crossorigin>\n"
preloads="$preloads<link rel=\"preload\" href=\"trevlo.wasm\" as=\"fetch\" type=\"application/wasm\" crossorigin>\n"
preloads="$preloads<link rel=\"preload\" href=\"trevlo.js\" as=\"script\">\n"
# A build with adverts: the page names the network's ids and its policy
# lets the network's hosts in; without ids the page loads nothing of it.
ad_client="$(sed -n 's/^client=//p' "$out/wasm/ad-settings.txt")"
ad_slot="$(sed -n 's/^slot=//p' "$out/wasm/ad-settings.txt")"
if [ -n "$ad_client" ]; then
  preloads="$preloads<meta name=\"trevlo-ad-client\" content=\"$ad_client\">\n<meta name=\"trevlo-ad-slot\" content=\"$ad_slot\">\n"
  ad_hosts="https://pagead2.googlesyndication.com https://*.googlesyndication.com https://*.doubleclick.net https://*.google.com https://*.gstatic.com https://*.adtrafficquality.google"
  sed -i -e "s|script-src 'self' 'wasm-unsafe-eval'|script-src 'self' 'wasm-unsafe-eval' $ad_hosts|" \
    -e "s|img-src 'self' blob: data:|img-src 'self' blob: data: https:|" \
    -e "s|connect-src 'self'|connect-src 'self' $ad_hosts|" \
    -e "s|object-src 'none'|frame-src $ad_hosts; object-src 'none'|" "$site.new/index.html"
fi
# The page names the fonts it has (preloaded WOFF2, or the TTF) and what it preloads.
sed -i -e "s|<!-- @PRELOADS@ -->|${preloads%\\n}|" "$site.new/index.html"
# The preloaded WOFF2 comes whatever the machine has: no local() face first,
# whose failed lookup on a phone without DejaVu can make the page's face fail too.
# (The faces are among the page's first rules, in index.html and not-found.html.)
if [ -n "$font_preloads" ]; then
  sed -i -e 's|url("fonts/\([A-Za-z-]*\)\.ttf") format("truetype")|url("fonts/\1.woff2") format("woff2")|' \
    -e 's|local("[A-Za-z -]*"), ||g' "$site.new/index.html" "$site.new/not-found.html"
fi
# The page's first rules are its one inline style: its policy lets that in
# by its hash, and no other.
style_hashes="$(python3 - "$site.new/index.html" <<'PY'
import base64, hashlib, re, sys
text = open(sys.argv[1], encoding="utf-8").read()
for style in re.findall(r"<style>(.*?)</style>", text, re.S):
    print("'sha256-%s'" % base64.b64encode(hashlib.sha256(style.encode()).digest()).decode())
PY
)"
[ -n "$style_hashes" ] || { echo "web/build.sh: index.html has no inline style" >&2; exit 1; }
sed -i -e "s|style-src 'self'|style-src 'self' ${style_hashes//$'\n'/ }|" "$site.new/index.html"

# The service worker caches every file of this build under its version,
# and of the catalogues only the one the page fetched (it keeps that one
# across versions).
(
  cd "$site.new"
  all="$(find . -type f ! -name sw.js ! -name '*.br' ! -name '*.gz' | sed 's|^\./||' | LC_ALL=C sort)"
  version="$(printf '%s\n' $all | xargs sha256sum | sha256sum | cut -c1-16)"
  # A script's face, and a language's catalogue, are kept when the language
  # asks for them, not at once.
  files="$(printf '%s\n' $all | grep -v -e '^fonts/script-' -e '^locale/' || true)"
  list="$(printf '"./"'; for f in $files; do printf ', "%s"' "$f"; done)"
  sed -e "s|@VERSION@|$version|" -e "s|@FILES@|[$list]|" "$root/web/sw.js" >sw.js
)
# Each text file, the wasm among them, also compressed beside itself
# (NAME.br, NAME.gz), for a server that sends the smaller one the browser
# takes (web/server.mjs does).
find "$site.new" -type f \( -name '*.html' -o -name '*.js' -o -name '*.css' -o -name '*.wasm' \
  -o -name '*.webmanifest' -o -name '*.ttf' -o -name '*.mo' \) -print0 |
  while IFS= read -r -d '' f; do
    gzip -9 -n -k -f "$f"
    if command -v brotli >/dev/null; then brotli -q 11 -k -f "$f"; fi
  done
rm -rf "$site"
mv "$site.new" "$site"
echo "Built the web app in $site"
