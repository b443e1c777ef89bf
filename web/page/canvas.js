// The canvas the app draws on: the largest of the app's aspect that fits the
// viewport at the display's pixel density, the page's fonts' measure of a
// line for the app, and the drawing operations of each frame, placed by the
// app, handed to the painter. What the last frame drew is kept for the
// controls layer (and read by the tests).
import { createPainter } from "./painter.js";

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

function fontOf(size, bold) {
  return (bold ? "bold " : "") + size.toFixed(2) + "px " + FONT_FAMILY;
}

if (document.fonts) {
  document.fonts.addEventListener("loadingdone", () => {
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
}

// The drawing that follows is the item at `index`, in place of the one kept there.
export function frameItem(index) {
  painter.item(index);
  if (itemTexts[index].length > 0) textsChanged = true;
  building = itemTexts[index] = [];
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
}

// A line of text as the app placed it: anchored at x (its left edge, or its
// centre) with its baseline at y, in pixels, shrunk by `shrink` from there
// when too wide for the canvas, touching the pixels of `box`; it stands at
// (atX, atY) in canvas units, and `inPicture` for a label of an image.
export function drawText(text, x, y, size, bold, centred, colour, shrink, box, atX, atY, inPicture) {
  painter.text(text, fontOf(size, bold), colour, centred ? "center" : "left", x, y, shrink, box);
  building.push({ text, x: atX, y: atY, label: inPicture });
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
  return { texts: shown.map((i) => i.text), items: shown.slice() };
}

// How many frames were painted, how many of them whole, and the pixels the last one covered.
export function paintStats() {
  return painter.stats();
}
