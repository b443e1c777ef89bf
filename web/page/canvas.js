// The canvas the app draws on: the largest of the app's aspect that fits the
// viewport at the display's pixel density, and the drawing operations of
// each frame handed to the painter. What the last frame drew is kept for the
// controls layer (and read by the tests).
import { createPainter } from "./painter.js";

export const CANVAS_W = 640;
export const CANVAS_H = 960;
export const FONT_FAMILY = '"DejaVu Sans", sans-serif';

export const canvas = document.getElementById("screen");
// A desynchronized canvas reaches the screen without a whole frame of the
// page at each change (the menu's figure changes 7.5 times a second).
const ctx = canvas.getContext("2d", { desynchronized: true });
const painter = createPainter(canvas);

// The canvas's size on the page is the style sheet's (the largest of the
// app's aspect that fits the viewport), set before the first paint so the
// page never shifts; here only its pixels follow it.
function layout() {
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

const metrics = new Map();
let shown = { texts: [], items: [], images: [] };
let building = { texts: [], items: [], images: [] };

function fontMetrics(font, size) {
  let m = metrics.get(font);
  if (!m) {
    ctx.font = font;
    const t = ctx.measureText("Hg");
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
    painter.cleared();
  });
}

export function pixelScale() {
  return canvas.width / CANVAS_W;
}

// Whether the canvas lost what it showed since the last frame.
export function canvasCleared() {
  return painter.takeCleared();
}

export function beginFrame(r, g, b, whole) {
  painter.begin("rgb(" + r + "," + g + "," + b + ")", whole);
  building = { texts: [], items: [], images: [] };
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
  shown = building;
  return shown.items;
}

export function forgetImages() {
  painter.images.clear();
}

export function putImage(key, rgba, width, height) {
  const surface = document.createElement("canvas");
  surface.width = width;
  surface.height = height;
  const data = new ImageData(new Uint8ClampedArray(rgba), width, height);
  surface.getContext("2d").putImageData(data, 0, 0);
  painter.images.set(key, surface);
}

export function drawImage(key, x, y, changed) {
  painter.image(key, x, y, changed);
  building.images.push(key.split("#")[0]);
}

// A line of text at (x, y) in pixels: y is the top of its line box, or with
// inPicture (a label of an image) the middle of it; a line too wide for the
// canvas comes with the factor it is shrunk by.
export function drawText(text, x, y, size, bold, centred, colour, inPicture, changed, shrink) {
  const font = fontOf(size, bold);
  const m = fontMetrics(font, size);
  const baseline = inPicture ? y + (m.ascent - m.descent) / 2 : y + m.ascent * shrink;
  painter.text(text, font, colour, centred ? "center" : "left", x, baseline, m.ascent, m.descent, changed, shrink);
  const k = canvas.width / CANVAS_W;
  building.texts.push(text);
  building.items.push({ text, x: x / k, y: y / k, label: inPicture });
}

// The width of a line in pixels, as drawn at `size` pixels.
export function textWidth(text, size, bold) {
  ctx.font = fontOf(size, bold);
  return ctx.measureText(text).width;
}

// What the last frame showed.
export function screen() {
  return { texts: shown.texts.slice(), items: shown.items.slice(), images: shown.images.slice() };
}

// How many frames were painted, how many of them whole, and the pixels the last one covered.
export function paintStats() {
  return painter.stats();
}
