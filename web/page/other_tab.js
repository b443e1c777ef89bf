// The app runs in one tab of this browser at a time, the one holding the
// lock. Another tab says the app is open elsewhere and offers to use it
// there, which takes the lock and stops the app in the first tab (after a
// word, when that tab is in a workout). A tab kept
// out waits too, so it starts the app by itself once the other tab is closed
// (or reloaded). Without the Web Locks API every tab runs the app.
import { closeSheet, showSheet } from "./sheets.js";
import { stopApp, workoutElsewhere } from "./workout.js";

const APP_LOCK = "trevlo-squats";
const elsewhere = document.getElementById("elsewhere");
const elsewhereText = document.getElementById("elsewhere-text");
const elsewhereUse = document.getElementById("elsewhere-use");
let appRunning = false;
let appStopped = false;
let waiting = null;
let startApp = () => {};

const USE_HERE = "Use it here";
const END_THERE =
  "The other tab is in the middle of a workout. Using the app here ends it there: the sets confirmed " +
  "so far count in your total, but the day is not counted.";
// Whether the user was told that "Use it here" ends the other tab's workout.
let warned = false;

function sayElsewhere(text) {
  elsewhereText.textContent = text;
  elsewhereUse.textContent = USE_HERE;
  elsewhereUse.disabled = false;
  warned = false;
  showSheet(elsewhere, elsewhereUse);
}

// Runs the app while this tab holds the lock; `takeOver` takes it from another tab.
function runHere(takeOver) {
  const held = (lock) => {
    if (!lock) {
      sayElsewhere("Trevlo Squats is open in another tab.");
      waiting = new AbortController();
      ask({ signal: waiting.signal });
      return undefined;
    }
    waiting = null;
    closeSheet(elsewhere);
    // A tab that was taken over starts afresh, reading what the other tab saved.
    if (appStopped) location.reload();
    else if (!appRunning) {
      appRunning = true;
      startApp();
    }
    return new Promise(() => {});
  };
  const ask = (options) =>
    navigator.locks.request(APP_LOCK, options, held).catch(() => {
      // Another tab took the lock (or this tab stopped waiting for it): the app stops here.
      if (!appRunning || appStopped) return;
      appStopped = true;
      stopApp();
      sayElsewhere("Trevlo Squats was taken over by another tab.");
    });
  ask(takeOver ? { steal: true } : { ifAvailable: true });
}

elsewhereUse.addEventListener("click", () => {
  // A workout in the other tab is not ended without a word: the first tap says so.
  if (!warned && workoutElsewhere()) {
    warned = true;
    elsewhereText.textContent = END_THERE;
    elsewhereUse.textContent = "End it and use it here";
    return;
  }
  elsewhereUse.disabled = true;
  if (waiting) waiting.abort();
  runHere(true);
});

// Starts the app with `start` once this tab may run it.
export function runWhenAlone(start) {
  startApp = start;
  if (navigator.locks && navigator.locks.request) {
    runHere(false);
  } else {
    appRunning = true;
    start();
  }
}
