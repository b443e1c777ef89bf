// The app's frames run when they fall due, not at every animation frame of
// the browser; none while the page is hidden (those due run on return).
// Two seconds after the last touch, key or answer, the page sleeps until the
// screen may next look different (an animation frame, a timer of the app
// running out: the rest's next second), looking in at least once a second,
// and runs the frames due together, until a touch or a key wakes it.
import { call, has } from "./wasm.js";

const STILL_AFTER_MS = 2000;
const STILL_LOOK_MS = 1000;
let frameTimer = 0;
let lastInput = 0;
// Set once another tab has taken the app over: no more frames here.
let halted = false;
// Set while an advert covers the app: its frames wait, those due run after it.
let paused = false;
let ticks = 0;

function runFrames() {
  frameTimer = 0;
  if (document.visibilityState === "hidden" || !has("_web_tick")) return;
  const wait = call("_web_tick");
  if (import.meta.forTests) ticks++;
  // An advert that came up in these frames holds the next ones.
  if (paused) return;
  let delay = wait;
  // A step the app asks for at once (the first frame's controls, frames to catch up) is not put off.
  if (wait > 0 && performance.now() - lastInput >= STILL_AFTER_MS)
    delay = Math.max(wait, Math.min(STILL_LOOK_MS, call("_web_next_change_ms")));
  frameTimer = setTimeout(runFrames, Math.max(1, Math.ceil(delay)));
}

// How many times the page has run the app's frames (the tests count its
// wake-ups; counted in the tests' site only).
export function wakeUps() {
  return ticks;
}

// The app's first frames run as soon as the app has started (in the task
// that started it), not behind whatever else the page has queued.
let started = false;

export function startFrames() {
  if (frameTimer || halted || paused) return;
  if (!started) {
    started = true;
    // Stopped before it ran (another tab took over), it does not run.
    frameTimer = -1;
    queueMicrotask(() => {
      if (frameTimer === -1) runFrames();
    });
    return;
  }
  frameTimer = setTimeout(runFrames, 0);
}

export function pauseFrames(on) {
  paused = on;
  if (on) stopFrames();
  else startFrames();
}

export function stopFrames() {
  if (frameTimer > 0) clearTimeout(frameTimer);
  frameTimer = 0;
}

// A touch, a key or an answer: the next frame runs when due.
export function wakeFrames() {
  lastInput = performance.now();
  stopFrames();
  startFrames();
}

// No frame runs here any more.
export function haltFrames() {
  halted = true;
  stopFrames();
}
