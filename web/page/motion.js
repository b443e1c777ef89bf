// A person who asked for less motion (prefers-reduced-motion: reduce) sees
// the app's animated pictures stand still at their first frame, the main
// menu's figure too, followed live as the setting changes; the page then
// wakes only for what changes on its own (a rest's seconds).
import { wakeFrames } from "./frames.js";
import { call } from "./wasm.js";

const reduced = globalThis.matchMedia ? globalThis.matchMedia("(prefers-reduced-motion: reduce)") : null;

// Whether the animations stand still (js_still).
export function stillAnimations() {
  return !!(reduced && reduced.matches);
}

if (reduced)
  reduced.addEventListener("change", () => {
    call("_web_set_still", [stillAnimations() ? 1 : 0]);
    wakeFrames();
  });
