// The floor of the app's main menu left alone: a canvas of the app's size
// where only the figure's box changes, at the figure's rate (7.5 times a
// second), each change painted as the app paints one: the box cleared to the
// background and one of eight pictures drawn into it, clipped to it.
//   bench/idle_floor.html?box=PIXELS (default 321, the figure's box on a phone)
import { BACKGROUND, floorCanvas } from "./floor_canvas.js";

const { canvas, ctx } = floorCanvas();
const side = Number(new URLSearchParams(location.search).get("box") || 321);
const x0 = Math.round((canvas.width - side) / 2);
const y0 = Math.round(canvas.height * 0.08);

// Eight pictures of the box, drawn once: a disc and a bar at eight places.
const pictures = [];
for (let k = 0; k < 8; k++) {
  const p = document.createElement("canvas");
  p.width = side;
  p.height = side;
  const c = p.getContext("2d");
  c.fillStyle = "rgb(224,242,240)";
  c.beginPath();
  c.arc(side / 2, side / 2, side * 0.47, 0, 2 * Math.PI);
  c.fill();
  c.fillStyle = "rgb(36,58,68)";
  const depth = (1 - Math.cos((2 * Math.PI * k) / 8)) / 2;
  c.fillRect(side * 0.42, side * (0.2 + 0.3 * depth), side * 0.16, side * (0.6 - 0.3 * depth));
  pictures.push(p);
}

ctx.fillStyle = BACKGROUND;
ctx.fillRect(0, 0, canvas.width, canvas.height);
let frame = 0;
let paints = 0;

function paint() {
  ctx.save();
  ctx.beginPath();
  ctx.rect(x0, y0, side, side);
  ctx.clip();
  ctx.fillStyle = BACKGROUND;
  ctx.fillRect(x0, y0, side, side);
  ctx.drawImage(pictures[frame++ % pictures.length], x0, y0);
  ctx.restore();
  paints++;
}

// As the app's frames: woken by a timer when the next change falls due.
const PERIOD_MS = 1000 / 7.5;
const start = performance.now();
function tick() {
  paint();
  const next = start + (paints + 1) * PERIOD_MS;
  setTimeout(tick, Math.max(1, next - performance.now()));
}
tick();

// For the measuring script: the paints so far.
globalThis.floorPaints = () => paints;
