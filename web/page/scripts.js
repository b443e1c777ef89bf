// The languages written in scripts of their own (Arabic, Devanagari, Chinese
// and Japanese): their direction, the face the build cut down to the
// characters of their catalogue (loaded only when the language is chosen,
// and kept for offline use by the service worker), and where a text may
// break into lines (Intl.Segmenter, by the Unicode rules: between the
// characters of a Chinese or Japanese sentence, never inside a word).
import { language } from "./language.js";

// The tag's language without its region, and the face of its script.
const SCRIPTS = {
  ar: { rtl: true, face: "script-ar" },
  hi: { rtl: false, face: "script-hi" },
  ja: { rtl: false, face: "script-ja" },
  zh: { rtl: false, face: "script-zh" },
};
export const SCRIPT_FAMILY = '"Trevlo Script"';

export function scriptOf(tag) {
  return (
    SCRIPTS[
      String(tag || "")
        .split(/[-_]/)[0]
        .toLowerCase()
    ] || null
  );
}

export function rightToLeft(tag = language) {
  const s = scriptOf(tag);
  return Boolean(s && s.rtl);
}

// The canvas's and the page's direction and language, and the script's
// face, for the language chosen: the face is asked for at once and the
// promise settles when it is there (or could not be had).
let fontLoad = null;
export function applyLanguage(tag = language) {
  const root = document.documentElement;
  root.lang = tag;
  root.dir = rightToLeft(tag) ? "rtl" : "ltr";
  const s = scriptOf(tag);
  if (!s || typeof FontFace === "undefined" || !document.fonts) return Promise.resolve();
  if (!fontLoad) {
    const url = new URL(`fonts/${s.face}.woff2`, document.baseURI).href;
    const face = new FontFace("Trevlo Script", `url("${url}") format("woff2")`, { display: "swap" });
    document.fonts.add(face);
    fontLoad = face.load().catch(() => {});
  }
  return fontLoad;
}

// The font stack of the language: the app's own face first, for the Latin
// letters, digits and signs it draws as in every language (and for the
// measures of a line), then its script's face, where it has one, for the
// script's own characters, which the app's face does not hold (the page's
// DejaVu is cut down to the characters of the other catalogues), then the
// generic family.
export function fontFamily(base, tag = language) {
  if (!scriptOf(tag)) return base;
  const families = base.split(",").map((f) => f.trim());
  const generic = families.filter((f) => !f.startsWith('"'));
  const own = families.filter((f) => f.startsWith('"'));
  return [...own, SCRIPT_FAMILY, ...generic].join(", ");
}

// Closing marks that never start a line, opening ones that never end one.
const NO_START = /^[、。，．！？：；）」』】〉》〕｝…ー々ゝゞぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶ!%),.:;?\]}]/u;
const NO_END = /[「『【〈《〔（｛([{]$/u;
const HAN = /[\p{Script=Han}\p{Script=Hiragana}\p{Script=Katakana}\u3000-\u303f\uff00-\uffef]/u;

// The UTF-8 byte offsets at which a new line may start in `text`: after a
// run of spaces, and between two characters of Chinese or Japanese, unless
// the next one is a mark that closes or the last one opens; a word of
// another script stays whole (its characters are graphemes of Intl.Segmenter). (The offsets are in UTF-8 bytes, as the app counts.)
export function breakPoints(text, tag = language) {
  const segmenter = new Intl.Segmenter(tag, { granularity: "grapheme" });
  const encoder = new TextEncoder();
  const out = [];
  let bytes = 0;
  let before = "";
  for (const { segment, index } of segmenter.segment(text)) {
    if (index > 0) {
      const afterSpace = /\s$/u.test(before) && !/^\s/u.test(segment);
      // Next to a Chinese or Japanese character, each character stands alone.
      const besideHan = (HAN.test(before) || HAN.test(segment)) && !/\s/u.test(segment) && !/\s$/u.test(before);
      if ((afterSpace || besideHan) && !NO_START.test(segment) && !NO_END.test(before)) out.push(bytes);
    }
    bytes += encoder.encode(segment).length;
    before = segment;
  }
  return out;
}
