// The page's language: the one chosen in the corner menu, else the first of
// the browser's languages (navigator.languages, in order) that the build has
// a catalogue for, else English. The painter and the page read it as plain
// values: `language` (a BCP 47 tag, "de", "pt-BR", "en") and `direction`
// ("ltr" or "rtl"); `catalogue` names the build's catalogue ("pt_BR"), or
// "" for English. A choice, or a catalogue, that cannot be used is English,
// with nothing said.
import { read, write } from "./storage.js";

// What the build put in the page's script (web/tools/page_languages.py):
// each language's tag and name in itself, and the early words.
const BUILT = import.meta.pageLanguages || { languages: [], early: {} };

export const LANGUAGE_KEY = "trevlo-squats/language";
// The languages written right to left (by their primary subtag).
const RIGHT_TO_LEFT = new Set(["ar", "fa", "he", "ur", "ps", "sd", "ug", "yi", "dv", "ckb"]);

// The build's languages, [{ tag: "pt_BR", name: "Português (Brasil)" }, …].
export function offered() {
  return BUILT.languages;
}

// A browser's tag as gettext names it: "pt-BR" → "pt_BR", "de" → "de".
export function catalogueName(tag) {
  const parts = String(tag).split(/[-_]/);
  const primary = parts[0].toLowerCase();
  const region = parts.slice(1).find((p) => /^([a-zA-Z]{2}|[0-9]{3})$/.test(p));
  return region ? `${primary}_${region.toUpperCase()}` : primary;
}

// gettext's name as a BCP 47 tag: "pt_BR" → "pt-BR".
export function bcp47(name) {
  return name ? name.replace("_", "-") : "en";
}

// The catalogue to use for `wanted` (a chosen name, then the browser's tags,
// most wanted first) among `available` names: a tag's own, else its
// language's ("de-AT" → "de"); "" for English, which is where a list
// reaching an English tag stops.
export function pickCatalogue(wanted, available) {
  const have = new Set(available);
  for (const tag of wanted) {
    if (typeof tag !== "string" || tag === "") continue;
    const name = catalogueName(tag);
    const primary = name.split("_")[0];
    if (primary === "en") return "";
    if (have.has(name)) return name;
    if (have.has(primary)) return primary;
    // A region's own catalogue where the browser names the language alone ("pt" → "pt_BR").
    const regional = available.find((a) => a.split("_")[0] === primary);
    if (regional) return regional;
  }
  return "";
}

// The choice kept with the page's other settings: a catalogue's name, "en",
// or null (follow the browser).
export function storedChoice() {
  const choice = read(LANGUAGE_KEY);
  return choice === "en" || offered().some((l) => l.tag === choice) ? choice : null;
}

export function storeChoice(choice) {
  write(LANGUAGE_KEY, choice);
}

function browserLanguages() {
  // A module read outside a browser (by node, in the tests) has none.
  if (typeof navigator === "undefined") return [];
  const list = navigator.languages && navigator.languages.length ? navigator.languages : [navigator.language];
  return [...list].filter(Boolean);
}

// The catalogue the page would use now.
export function wantedCatalogue() {
  // The tests' build also takes a language from the address (?lang=ar), to force one.
  if (import.meta.forTests && typeof location !== "undefined") {
    const forced = new URLSearchParams(location.search).get("lang");
    if (forced)
      return pickCatalogue(
        [forced],
        offered().map((l) => l.tag),
      );
  }
  const choice = storedChoice();
  if (choice === "en") return "";
  const tags = offered().map((l) => l.tag);
  return pickCatalogue(choice ? [choice] : browserLanguages(), tags);
}

export let catalogue = wantedCatalogue();
export let language = bcp47(catalogue);
export let direction = RIGHT_TO_LEFT.has(language.split("-")[0]) ? "rtl" : "ltr";

// The language in use from now on ("" English, when its catalogue was refused).
export function useCatalogue(name) {
  catalogue = name;
  language = bcp47(name);
  direction = RIGHT_TO_LEFT.has(language.split("-")[0]) ? "rtl" : "ltr";
  if (typeof document === "undefined") return;
  document.documentElement.lang = language;
  document.documentElement.dir = direction;
  // The manifest in the language (its description; the build writes one for each).
  const manifest = document.querySelector('link[rel="manifest"]');
  if (manifest) manifest.setAttribute("href", name ? `manifest-${name}.webmanifest` : "manifest.webmanifest");
}

// The locale dates and times are written in: the browser's own for English,
// else the browser's tag of the language in use ("de-AT" for de), or its own.
export function formatLocale() {
  if (!catalogue) return undefined;
  const primary = language.split("-")[0];
  return browserLanguages().find((t) => t.split(/[-_]/)[0].toLowerCase() === primary) || language;
}

// The early words in the language in use (web/page/early_words.js).
export function earlyWord(text) {
  const words = catalogue && BUILT.early[catalogue];
  return (words && words[text]) || text;
}

// Where the build put a language's catalogue, beside the page.
export function catalogueUrl(name) {
  return `locale/${name}/LC_MESSAGES/trevlo-squats.mo`;
}

useCatalogue(catalogue);
