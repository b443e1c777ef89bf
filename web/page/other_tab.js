// The app runs in one tab of this browser at a time, the one holding the
// lock. Another tab says the app is open elsewhere and offers to use it
// there, which takes the lock and stops the app in the first tab (after a
// word, when that tab is in a workout). A tab kept
// out waits too, so it starts the app by itself once the other tab is closed
// (or reloaded). Without the Web Locks API every tab runs the app.
import { closeSheet, showSheet } from "./sheets.js";
import { stopApp, workoutElsewhere } from "./workout.js";
import { N_, _ } from "./words.js";

const APP_LOCK = "trevlo-squats";
const elsewhere = document.getElementById("elsewhere");
const elsewhereText = document.getElementById("elsewhere-text");
const elsewhereUse = document.getElementById("elsewhere-use");
let appRunning = false;
let appStopped = false;
let waiting = null;
let startApp = null;
// Whether this tab holds the lock (or runs without locks).
let holding = false;

const USE_HERE = N_("Use it here");
const END_THERE = N_(
  "The other tab is in the middle of a workout. Using the app here ends it there: the sets confirmed so far count in your total, but the day is not counted.",
);
// Whether the user was told that "Use it here" ends the other tab's workout.
let warned = false;

function sayElsewhere(text) {
  elsewhereText.textContent = _(text);
  elsewhereUse.textContent = _(USE_HERE);
  elsewhereUse.disabled = false;
  warned = false;
  showSheet(elsewhere, elsewhereUse);
}

// Runs the app while this tab holds the lock; `takeOver` takes it from another tab.
function runHere(takeOver) {
  const held = (lock) => {
    if (!lock) {
      sayElsewhere(N_("Trevlo Squats is open in another tab."));
      waiting = new AbortController();
      ask({ signal: waiting.signal });
      return undefined;
    }
    waiting = null;
    closeSheet(elsewhere);
    holding = true;
    // A tab that was taken over starts afresh, reading what the other tab saved.
    if (appStopped) location.reload();
    else startIfReady();
    return new Promise(() => {});
  };
  const ask = (options) =>
    navigator.locks.request(APP_LOCK, options, held).catch(() => {
      // Another tab took the lock (or this tab stopped waiting for it): the
      // app stops here, or does not start once loaded.
      const wasHolding = holding;
      holding = false;
      if (!wasHolding || appStopped) return;
      appStopped = true;
      if (appRunning) stopApp();
      sayElsewhere(N_("Trevlo Squats was taken over by another tab."));
    });
  ask(takeOver ? { steal: true } : { ifAvailable: true });
}

elsewhereUse.addEventListener("click", () => {
  // A workout in the other tab is not ended without a word: the first tap says so.
  if (!warned && workoutElsewhere()) {
    warned = true;
    elsewhereText.textContent = _(END_THERE);
    elsewhereUse.textContent = _("End it and use it here");
    return;
  }
  elsewhereUse.disabled = true;
  if (waiting) waiting.abort();
  runHere(true);
});

function startIfReady() {
  if (appRunning || !holding || !startApp) return;
  appRunning = true;
  startApp();
}

// Starts the app with `start` once this tab may run it.
export function runWhenAlone(start) {
  startApp = start;
  startIfReady();
}

// The lock is asked for as the page loads, so that the app, once loaded, starts without waiting for it.
if (navigator.locks && navigator.locks.request) runHere(false);
else holding = true;
