// A workout under way (from the first set prompt to the day's completion)
// is not left by a stray Back or a closed tab: the page holds a history entry
// of its own meanwhile, and Back asks first whether to leave, saying what is
// kept. Leaving goes back as closing the app would: the sets confirmed so far
// are in the total, the day is not counted, and the app starts again at the
// main menu. Closing the tab asks through the browser's own question, during
// a workout only. Other tabs can tell that this one is in a workout.
import { flush } from "./data_copy.js";
import { dropAll } from "./dialogs.js";
import { haltFrames } from "./frames.js";
import { appStopped } from "./rest_cue.js";
import { closeSheet, showSheet } from "./sheets.js";
import { read, write } from "./storage.js";
import { call } from "./wasm.js";

const WORKOUT_KEY = "trevlo-squats/workout-under-way";
// How long Back may take to leave the page before the app starts again here instead.
const LEAVE_FALLBACK_MS = 600;

const sheet = document.getElementById("leave-workout");
const stay = document.getElementById("leave-workout-stay");
const leave = document.getElementById("leave-workout-leave");
let workout = false;
// Whether the history entry of the workout is the current one.
let holding = false;
let leaving = false;

function askBeforeClosing(e) {
  e.preventDefault();
  e.returnValue = "";
}

function hold() {
  if (holding) return;
  history.pushState({ trevloWorkout: true }, "");
  holding = true;
}

export function workoutChanged(on) {
  if (on === workout || leaving) return;
  workout = on;
  write(WORKOUT_KEY, on ? "1" : null);
  if (on) {
    hold();
    window.addEventListener("beforeunload", askBeforeClosing);
  } else {
    window.removeEventListener("beforeunload", askBeforeClosing);
    closeSheet(sheet);
    // The workout's entry goes with it: Back then leaves as from any screen.
    if (holding) {
      holding = false;
      history.back();
    }
  }
}

// Whether another tab of the app is in a workout (as this one says while it runs one).
export function workoutElsewhere() {
  return !workout && read(WORKOUT_KEY) === "1";
}

// This tab stops running the app: saved as at its close, no more frames,
// sheets or cues (a rest under way ends without a word).
export function stopApp() {
  call("_web_stop");
  flush();
  haltFrames();
  appStopped();
  dropAll();
  window.removeEventListener("beforeunload", askBeforeClosing);
  if (workout) write(WORKOUT_KEY, null);
  workout = false;
}

window.addEventListener("popstate", () => {
  if (leaving) return;
  if (!holding || !workout) {
    holding = false;
    return;
  }
  // Back took the workout's entry: the page stays until the user has answered.
  holding = false;
  showSheet(sheet, stay);
});

stay.addEventListener("click", () => {
  closeSheet(sheet);
  if (workout) hold();
});
// Escape stays, as the safe answer.
sheet.addEventListener("keydown", (e) => {
  if (e.key === "Escape") stay.click();
});

leave.addEventListener("click", () => {
  closeSheet(sheet);
  leaving = true;
  stopApp();
  history.back();
  // Nothing to go back to (the app opened first in its window): it starts again here.
  setTimeout(() => {
    if (document.visibilityState === "visible") location.reload();
  }, LEAVE_FALLBACK_MS);
});

// A tab closed or reloaded in a workout says so no longer; one brought back from the browser's cache again.
window.addEventListener("pagehide", () => {
  if (workout) write(WORKOUT_KEY, null);
});
window.addEventListener("pageshow", (e) => {
  if (e.persisted && workout) write(WORKOUT_KEY, "1");
});
