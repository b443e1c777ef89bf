// The page's own words in the language in use, from the same catalogues as
// the app's: looked up through the app's gettext once its catalogue is put
// (web_gettext, web_ngettext), and until then the early words the build put
// in the page's script, else the English itself. Texts are marked for
// xgettext (po/update-pot.sh): _("…"), ngettext("…", "…", n), N_("…") for a
// table looked up later, pgettext("context", "…"). Placeholders are C's, as
// in the app's texts (%s, %d, %1$s …), filled by fill(); a translation whose
// placeholders do not fit is not used, the English is.
import { catalogue, earlyWord } from "./language.js";
import { ccall, has } from "./wasm.js";

export const N_ = (text) => text;

let looking = false;
let ready;
const readyNow = new Promise((resolve) => (ready = resolve));

// The app's catalogue is in place (or English chosen): the page's words come from it.
export function wordsReady() {
  looking = catalogue !== "" && has("_web_gettext");
  ready();
}

// Resolves once the page's words are in the language in use.
export function whenWordsReady() {
  return readyNow;
}

export function _(text) {
  if (!looking) return earlyWord(text);
  return ccall("web_gettext", "string", ["string"], [text]);
}

// The form of `singular`/`plural` for the number n, its placeholders filled with `args` (by default n).
export function ngettext(singular, plural, n, ...args) {
  const english = n === 1 ? singular : plural;
  const form = looking
    ? ccall("web_ngettext", "string", ["string", "string", "number"], [singular, plural, n])
    : english;
  return fillOr(form, english, args.length ? args : [n]);
}

// The translation of `text` within `context` (gettext's msgctxt).
export function pgettext(context, text) {
  if (!looking) return text;
  const key = `${context}\u0004${text}`;
  const found = ccall("web_gettext", "string", ["string"], [key]);
  return found === key ? text : found;
}

// `pattern` with its placeholders filled (%d, %s, %N$d, %N$s, %%), or null
// when it asks for an argument that is missing or of the other kind.
export function fillChecked(pattern, args) {
  let next = 0;
  let bad = false;
  const out = pattern.replace(/%(?:(\d{1,2})\$)?([a-z%]?)/g, (whole, position, kind) => {
    if (kind === "%" && !position) return "%";
    const index = position ? Number(position) - 1 : next++;
    const arg = args[index];
    if (index < 0 || index >= args.length) bad = true;
    else if ((kind === "d" || kind === "i") && typeof arg === "number") return String(Math.trunc(arg));
    else if (kind === "s" && typeof arg === "string") return arg;
    else bad = true;
    return whole;
  });
  return bad ? null : out;
}

function fillOr(translated, english, args) {
  return fillChecked(translated, args) ?? fillChecked(english, args) ?? english;
}

// _() and fill() in one: the translation of `text` with its placeholders filled.
export function fill(text, ...args) {
  return fillOr(_(text), text, args);
}
