// The canvas the app draws on: the largest of the app's aspect that fits the
// viewport at the display's pixel density, the page's fonts' measure of a
// line for the app, and the drawing operations of each frame, placed by the
// app, handed to the painter. What the last frame drew is kept for the
// controls layer (and read by the tests).
import { language } from "./language.js";
import { createPainter } from "./painter.js";
import { fontFamily, rightToLeft } from "./scripts.js";

// The canvas's size in the app's units, as the app tells it (canvasSize) before its first frame.
export let CANVAS_W = 0;
export let CANVAS_H = 0;
export const FONT_FAMILY = '"DejaVu Sans", sans-serif';

export const canvas = document.getElementById("screen");
// A desynchronized canvas reaches the screen without a whole frame of the
// page at each change (the menu's figure changes 7.5 times a second).
// (The first context asked for is the canvas's one; the painter draws on it.)
canvas.getContext("2d", { desynchronized: true });
const painter = createPainter(canvas);

// The canvas's size on the page is the style sheet's (the largest of the
// app's aspect that fits the viewport), set before the first paint so the
// page never shifts; here only its pixels follow it, once the app has told
// its units.
function layout() {
  if (!CANVAS_W || !CANVAS_H) return;
  const box = canvas.getBoundingClientRect();
  const dpr = window.devicePixelRatio || 1;
  const w = Math.max(1, Math.round(box.width * dpr));
  const h = Math.max(1, Math.round((w * CANVAS_H) / CANVAS_W));
  if (canvas.width !== w || canvas.height !== h) {
    canvas.width = w;
    canvas.height = h;
    painter.cleared();
  }
}

window.addEventListener("resize", layout);
window.addEventListener("orientationchange", layout);
if (window.visualViewport) window.visualViewport.addEventListener("resize", layout);
layout();

// Texts are measured on a context of their own, whose font is set only when it changes.
const measurer = document.createElement("canvas").getContext("2d");
measurer.textAlign = "left";
measurer.textBaseline = "alphabetic";
// The language's direction and its own forms of the characters (the canvas shapes the text itself).
const textDirection = rightToLeft(language) ? "rtl" : "ltr";
measurer.direction = textDirection;
if ("lang" in measurer) measurer.lang = language;
let measuringFont = "";

function measuringWith(font) {
  if (font !== measuringFont) {
    measurer.font = font;
    measuringFont = font;
  }
}

const metrics = new Map();
// The texts of the frame shown, for the controls layer, and of each of its
// items as handed over (kept, as the painter keeps the items).
let shown = [];
let itemTexts = [];
let building = null;
// The pictures the last frame drew, and each item's, for the tests' measure
// of where its texts stand.
let shownPictures = [];
let itemPictures = [];
let buildingPictures = null;
// Whether the frame being handed over changes the texts shown (a step of
// the figure alone does not: the texts of the frame before stand as they were).
let textsChanged = true;

function fontMetrics(font, size) {
  let m = metrics.get(font);
  if (!m) {
    measuringWith(font);
    const t = measurer.measureText("Hg");
    const ascent = t.fontBoundingBoxAscent !== undefined ? t.fontBoundingBoxAscent : size * 0.928;
    const descent = t.fontBoundingBoxDescent !== undefined ? t.fontBoundingBoxDescent : size * 0.236;
    m = { ascent, descent };
    metrics.set(font, m);
  }
  return m;
}

// The font stack of the language in use, its script's face first where it has one.
const TEXT_FAMILY = fontFamily(FONT_FAMILY, language);

function fontOf(size, bold) {
  return (bold ? "bold " : "") + size.toFixed(2) + "px " + TEXT_FAMILY;
}

if (document.fonts) {
  // A face that arrives changes the texts' measures; the same faces told
  // again (as Chromium does, with faces made anew, when the system's colours
  // change) do not.
  const arrived = new Set();
  document.fonts.addEventListener("loadingdone", (e) => {
    const faces = (e.fontfaces || []).map((f) => `${f.family}/${f.weight}/${f.style}/${f.stretch}`);
    const fresh = faces.filter((f) => !arrived.has(f));
    for (const f of fresh) arrived.add(f);
    if (faces.length > 0 && fresh.length === 0) return;
    metrics.clear();
    measuringFont = "";
    painter.cleared();
  });
}

// The app's canvas units: the size its draw list is laid out in.
export function canvasSize(width, height) {
  CANVAS_W = width;
  CANVAS_H = height;
  layout();
}

export function pixelScale() {
  return canvas.width / CANVAS_W;
}

// Whether the canvas lost what it showed since the last frame.
export function canvasCleared() {
  return painter.takeCleared();
}

// A frame begins: `area` is the rectangle to paint again ({ x0, y0, x1, y1 }
// in pixels), null for the whole canvas; the frame has `count` items, and
// `allItems` says each of them is handed over (else only those that changed).
let background = { r: -1, g: -1, b: -1, style: "" };

export function beginFrame(r, g, b, area, count, allItems) {
  if (r !== background.r || g !== background.g || b !== background.b)
    background = { r, g, b, style: "rgb(" + r + "," + g + "," + b + ")" };
  painter.begin(background.style, area, count, allItems);
  textsChanged = allItems || count !== itemTexts.length;
  if (allItems) itemTexts = [];
  itemTexts.length = count;
  for (let i = 0; i < count; i++) if (!itemTexts[i]) itemTexts[i] = [];
  building = null;
  if (import.meta.forTests) {
    if (allItems) itemPictures = [];
    itemPictures.length = count;
    for (let i = 0; i < count; i++) if (!itemPictures[i]) itemPictures[i] = [];
    buildingPictures = null;
  }
}

// The drawing that follows is the item at `index`, in place of the one kept there.
export function frameItem(index) {
  painter.item(index);
  if (itemTexts[index].length > 0) textsChanged = true;
  building = itemTexts[index] = [];
  if (import.meta.forTests) buildingPictures = itemPictures[index] = [];
}

// The frame handed over is complete: what it drew, for the controls layer.
let firstFrameMarked = false;

export function endFrame() {
  painter.end();
  // When the app's first frame reached the canvas, for the load's measurements.
  if (!firstFrameMarked) {
    firstFrameMarked = true;
    performance.mark("trevlo-first-frame");
  }
  // The same list as before when no text changed, for the controls layer to see so.
  if (textsChanged) shown = itemTexts.flat();
  textsChanged = false;
  if (import.meta.forTests) shownPictures = itemPictures.flat();
  return shown;
}

export function forgetImages() {
  painter.images.clear();
}

// A picture of the app's, by the number the app knows it by at this scale,
// kept until the app forgets them (another scale).
export function putImage(picture, rgba, width, height) {
  const surface = document.createElement("canvas");
  surface.width = width;
  surface.height = height;
  // The app's own pixels, read where they are (putImageData copies them).
  const data = new ImageData(new Uint8ClampedArray(rgba.buffer, rgba.byteOffset, width * height * 4), width, height);
  surface.getContext("2d").putImageData(data, 0, 0);
  painter.images.set(picture, surface);
}

export function drawImage(picture, x, y) {
  painter.image(picture, x, y);
  if (import.meta.forTests) {
    const surface = painter.images.get(picture);
    if (buildingPictures)
      buildingPictures.push({ key: picture, x, y, w: surface ? surface.width : 0, h: surface ? surface.height : 0 });
  }
}

// A line of text as the app placed it: anchored at x (its left edge, or its
// centre) with its baseline at y, in pixels, shrunk by `shrink` from there
// when too wide for the canvas, touching the pixels of `box`; it stands at
// (atX, atY) in canvas units, and `inPicture` for a label of an image.
export function drawText(text, x, y, size, bold, align, colour, shrink, box, atX, atY, inPicture) {
  const anchor = align === 2 ? "right" : align === 1 || align === true ? "center" : "left";
  painter.text(text, fontOf(size, bold), colour, anchor, x, y, shrink, box, textDirection, language);
  building.push({ text, x: atX, y: atY, label: inPicture, align: anchor, direction: textDirection, box });
  textsChanged = true;
}

// A line as the page's fonts set it at `size` pixels, for the app to place:
// its advance, the font's ascent and descent, and how far its ink reaches
// beyond that box (left, then right from the left edge, above, below).
export function measureText(text, size, bold) {
  const font = fontOf(size, bold);
  const m = fontMetrics(font, size);
  measuringWith(font);
  const t = measurer.measureText(text);
  return [
    t.width,
    m.ascent,
    m.descent,
    Math.max(0, t.actualBoundingBoxLeft),
    t.actualBoundingBoxRight,
    Math.max(0, t.actualBoundingBoxAscent - m.ascent),
    Math.max(0, t.actualBoundingBoxDescent - m.descent),
  ];
}

// What the last frame showed.
export function screen() {
  return { texts: shown.map((i) => i.text), items: shown.slice(), pictures: shownPictures.slice() };
}

// How many frames were painted, how many of them whole, and the pixels the last one covered.
export function paintStats() {
  return painter.stats();
}
