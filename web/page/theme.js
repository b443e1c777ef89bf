// The page's look, and the app's: the one chosen in the corner menu (kept
// with the page's other settings), else the system's, followed live as it
// changes: more contrast asked for (or colours forced) is the high-contrast
// look, a dark scheme the dark one, else light. The page's own sheets and
// menu take their colours from the look (data-theme on <html>, style.css);
// the app is handed it through the bridge (js_theme, _web_set_theme) and
// paints the canvas once in it.
import { read, write } from "./storage.js";
import { call } from "./wasm.js";

const KEY = "trevlo-theme";
export const CHOICES = ["system", "light", "dark", "high-contrast"];
// The app's numbers for the looks (art::Theme).
const CODES = { light: 0, dark: 1, "high-contrast": 2 };
// The browser's bar, in each look's ground.
const BAR_COLOURS = { light: "#267a78", dark: "#0c0e10", "high-contrast": "#000000" };

const media = (query) => (globalThis.matchMedia ? globalThis.matchMedia(query) : null);
const darkScheme = media("(prefers-color-scheme: dark)");
const moreContrast = media("(prefers-contrast: more)");
const forcedColours = media("(forced-colors: active)");

// The choice made on this visit: it holds for the visit when the browser refuses to keep it.
let madeHere = null;

export function choice() {
  if (madeHere) return madeHere;
  const kept = read(KEY);
  return CHOICES.includes(kept) ? kept : "system";
}

// The look in use now.
export function theme() {
  const chosen = choice();
  if (chosen !== "system") return chosen;
  if ((moreContrast && moreContrast.matches) || (forcedColours && forcedColours.matches)) return "high-contrast";
  return darkScheme && darkScheme.matches ? "dark" : "light";
}

// The look as the app numbers it (js_theme).
export function themeCode() {
  return CODES[theme()];
}

let shown = null;

// Puts the look in use on the page and hands it to the app, once for each change.
export function applyTheme() {
  const now = theme();
  if (now === shown) return;
  shown = now;
  document.documentElement.dataset.theme = now;
  const bar = document.querySelector('meta[name="theme-color"]');
  if (bar) bar.setAttribute("content", BAR_COLOURS[now]);
  call("_web_set_theme", [CODES[now]]);
  // What the page drew itself in the look before (the progress picture's sheet) follows.
  document.dispatchEvent(new Event("trevlo-look-changed"));
}

export function chooseTheme(chosen) {
  madeHere = CHOICES.includes(chosen) ? chosen : "system";
  write(KEY, madeHere === "system" ? null : madeHere);
  applyTheme();
}

for (const m of [darkScheme, moreContrast, forcedColours]) if (m) m.addEventListener("change", applyTheme);

// The corner menu's choice.
const radios = document.querySelectorAll('#menu-theme input[name="theme"]');
for (const r of radios) {
  r.checked = r.value === choice();
  r.addEventListener("change", () => {
    if (r.checked) chooseTheme(r.value);
  });
}
applyTheme();
