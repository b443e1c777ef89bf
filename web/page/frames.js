// The app's frames run when they fall due, not at every animation frame of
// the browser; none while the page is hidden (those due run on return).
// Once the screen has been still for a while (or has only moved its
// animations), the page looks in less often, or when the next animation
// frame is due, and runs the frames due together, until a touch or a key
// wakes it.
import { handed } from "./canvas.js";
import { call, has } from "./wasm.js";

const STILL_AFTER_MS = 2000;
const STILL_LOOK_MS = 250;
let frameTimer = 0;
let lastChange = 0;
// Set once another tab has taken the app over: no more frames here.
let halted = false;

function runFrames() {
  frameTimer = 0;
  if (document.visibilityState === "hidden" || !has("_web_tick")) return;
  const before = handed().frames;
  const wait = call("_web_tick");
  const now = performance.now();
  const after = handed();
  if (after.frames !== before && !after.animationOnly) lastChange = now;
  let delay = wait;
  if (now - lastChange >= STILL_AFTER_MS)
    delay = Math.max(wait, Math.min(STILL_LOOK_MS, call("_web_next_animation_ms")));
  frameTimer = setTimeout(runFrames, Math.max(1, Math.ceil(delay)));
}

export function startFrames() {
  if (!frameTimer && !halted) frameTimer = setTimeout(runFrames, 0);
}

export function stopFrames() {
  clearTimeout(frameTimer);
  frameTimer = 0;
}

// A touch, a key or an answer: the next frame runs when due.
export function wakeFrames() {
  lastChange = performance.now();
  stopFrames();
  startFrames();
}

// No frame runs here any more.
export function haltFrames() {
  halted = true;
  stopFrames();
}
