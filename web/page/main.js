// The page around the app: loads trevlo.js (the app, compiled to
// WebAssembly) once the page's modules are ready for it, forwards
// touch-downs in canvas units, and tells the modules when the page is hidden
// or shown. Each concern is its own module: the canvas and its painter, the
// controls without a pointer, the sheets, reminders, the rest's cue, the
// wake lock, sharing, the corner menu and the copy of the data, another tab.
import "./style_sheet.js";
import "./theme.js";
import "./bridge.js";
import "./corner_menu.js";
import { CANVAS_H, CANVAS_W, FONT_FAMILY, canvas } from "./canvas.js";
import { flush } from "./data_copy.js";
import { startFrames, stopFrames, wakeFrames } from "./frames.js";
import { runWhenAlone } from "./other_tab.js";
import { armReminders, catchUpReminders } from "./reminders.js";
import * as restCue from "./rest_cue.js";
import { applyLanguage } from "./scripts.js";
import { unlockAudio } from "./sound.js";
import * as wakeLock from "./wake_lock.js";
import { call, isRunning } from "./wasm.js";

// ---- Input ------------------------------------------------------------------

canvas.addEventListener("pointerdown", (e) => {
  if (e.pointerType === "mouse" && e.button !== 0) return;
  e.preventDefault();
  unlockAudio();
  const rect = canvas.getBoundingClientRect();
  if (rect.width <= 0 || rect.height <= 0 || !CANVAS_W) return;
  const x = ((e.clientX - rect.left) * CANVAS_W) / rect.width;
  const y = ((e.clientY - rect.top) * CANVAS_H) / rect.height;
  call("_web_touch", [x, y]);
});
// No mouse events or click follow a touch on the canvas: an overlay that the
// touch opens must not take that click on one of its buttons.
canvas.addEventListener("touchstart", (e) => e.preventDefault(), { passive: false });
canvas.addEventListener("touchend", (e) => e.preventDefault(), { passive: false });
canvas.addEventListener("contextmenu", (e) => e.preventDefault());

document.addEventListener("pointerdown", wakeFrames, true);
document.addEventListener("pointerdown", wakeLock.tapped, true);
document.addEventListener("keydown", wakeFrames, true);

// ---- Hidden and shown -------------------------------------------------------

// Hidden, the page runs no frames but wakes at the end of a rest under way,
// and saves what the browser refused before; back in view, a rest's
// notification has said its piece, the frames owed run, the wake lock is
// asked for again and the reminders due are shown.
document.addEventListener("visibilitychange", () => {
  if (document.visibilityState === "visible") {
    restCue.pageShown();
    startFrames();
    wakeLock.pageShown();
    if (isRunning()) catchUpReminders();
  } else {
    stopFrames();
    restCue.pageHidden();
    flush();
  }
});

armReminders();

if ("serviceWorker" in navigator && window.isSecureContext) {
  window.addEventListener("load", () => {
    navigator.serviceWorker.register("sw.js").catch(() => {});
  });
}

// ---- Loading ------------------------------------------------------------------

const LOAD_FAILED_TEXT =
  "Trevlo Squats could not be loaded. Check the connection and reload the page; " +
  "once it has loaded, it also starts without one.";
// A load that has not answered by then is told as one that failed.
const LOAD_WAIT_MS = 20000;
const LOAD_SLOW_TEXT =
  "Trevlo Squats has not loaded in 20 seconds. Check the connection and reload the page; " +
  "once it has loaded, it also starts without one.";

function loadFailed(text = LOAD_FAILED_TEXT) {
  if (isRunning()) return;
  const loading = document.getElementById("loading");
  if (!loading || loading.classList.contains("failed")) return;
  loading.textContent = text + " ";
  const reload = document.createElement("button");
  reload.type = "button";
  reload.id = "loading-reload";
  reload.textContent = "Reload";
  reload.addEventListener("click", () => location.reload());
  loading.appendChild(reload);
  loading.classList.add("failed");
  loading.setAttribute("role", "alert");
}

// The app's script failing to load, or any error before the app has started
// (its WebAssembly not fetched or not compiled): told, and not left to the
// console as an uncaught error.
window.addEventListener(
  "error",
  (e) => {
    const source = e.target && e.target.src;
    if (source && /\/trevlo\.js(\?|$)/.test(source)) loadFailed();
    else if (e.target === window && !isRunning()) {
      e.preventDefault();
      loadFailed();
    }
  },
  true,
);
window.addEventListener("unhandledrejection", (e) => {
  if (isRunning()) return;
  e.preventDefault();
  loadFailed();
});
setTimeout(() => loadFailed(LOAD_SLOW_TEXT), LOAD_WAIT_MS);

// The first frame is drawn with the app's fonts (preloaded beside the app),
// not redrawn when they arrive; a font that is slow to come waits no longer
// than this, and the frames are drawn again once it is there.
const FONT_WAIT_MS = 3000;
// The page runs in the language's direction, and a script of its own has its face asked for at once.
const scriptFace = applyLanguage();
const fontsOrLater = Promise.race([
  document.fonts
    ? Promise.all([fontFace("20px"), fontFace("bold 20px"), scriptFace]).catch(() => {})
    : Promise.resolve(),
  new Promise((resolve) => setTimeout(resolve, FONT_WAIT_MS)),
]);

// The browser's own measure of a load, its largest contentful paint (which
// search engines read), sees words and pictures, not a canvas: the app's
// first frame takes the loading text's place once the browser has seen that
// text painted, or after this long. A hidden page paints nothing, and a
// browser without the measure waits for nothing.
const LOADING_PAINT_WAIT_MS = 500;
// Takes a paint the browser has seen and not yet handed to the observer.
let lookForLoadingPaint = () => {};
const loadingPainted = new Promise((resolve) => {
  const measured =
    typeof PerformanceObserver !== "undefined" &&
    (PerformanceObserver.supportedEntryTypes || []).includes("largest-contentful-paint");
  if (!measured || document.visibilityState !== "visible") {
    resolve();
    return;
  }
  const observer = new PerformanceObserver(() => {
    observer.disconnect();
    resolve();
  });
  observer.observe({ type: "largest-contentful-paint", buffered: true });
  lookForLoadingPaint = () => {
    if (observer.takeRecords().length === 0) return;
    observer.disconnect();
    resolve();
  };
  setTimeout(resolve, LOADING_PAINT_WAIT_MS);
});

function fontFace(style) {
  return document.fonts.load(`${style} ${FONT_FAMILY}`);
}

// emscripten's settings for the app, read by trevlo.js as it starts: it
// runs main once this tab may run the app.
globalThis.Module = {
  onAbort: () => loadFailed(),
  canvas,
  print: (text) => console.log(text),
  printErr: (text) => console.warn(text),
  noInitialRun: true,
  onRuntimeInitialized: () => {
    performance.mark("trevlo-runtime-ready");
    Promise.all([fontsOrLater.then(() => lookForLoadingPaint()), loadingPainted]).then(() =>
      runWhenAlone(() => {
        performance.mark("trevlo-main");
        globalThis.Module.callMain([]);
      }),
    );
  },
};

const script = document.createElement("script");
script.src = "trevlo.js";
script.async = true;
document.body.appendChild(script);
