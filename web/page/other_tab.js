// The app runs in one tab of this browser at a time, the one holding the
// lock. Another tab says the app is open elsewhere and offers to use it
// there, which takes the lock and stops the app in the first tab. A tab kept
// out waits too, so it starts the app by itself once the other tab is closed
// (or reloaded). Without the Web Locks API every tab runs the app.
import { dropAll } from "./dialogs.js";
import { haltFrames } from "./frames.js";
import { closeSheet, showSheet } from "./sheets.js";
import { call } from "./wasm.js";

const APP_LOCK = "trevlo-squats";
const elsewhere = document.getElementById("elsewhere");
const elsewhereText = document.getElementById("elsewhere-text");
const elsewhereUse = document.getElementById("elsewhere-use");
let appRunning = false;
let appStopped = false;
let waiting = null;
let startApp = () => {};

function sayElsewhere(text) {
  elsewhereText.textContent = text;
  elsewhereUse.disabled = false;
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
      call("_web_stop");
      haltFrames();
      dropAll();
      sayElsewhere("Trevlo Squats was taken over by another tab.");
    });
  ask(takeOver ? { steal: true } : { ifAvailable: true });
}

elsewhereUse.addEventListener("click", () => {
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
