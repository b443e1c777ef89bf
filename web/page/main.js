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
import { LOADING_TEXT, LOAD_FAILED_TEXT, LOAD_SLOW_TEXT, RELOAD_TEXT } from "./early_words.js";
import { catalogue, catalogueUrl, earlyWord, useCatalogue } from "./language.js";
import { fillLanguageMenu } from "./language_menu.js";
import { translatePage } from "./page_words.js";
import { wordsReady } from "./words.js";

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

// The service worker keeps the language's catalogue too, for a start offline.
if ("serviceWorker" in navigator && window.isSecureContext) {
  window.addEventListener("load", () => {
    navigator.serviceWorker
      .register("sw.js")
      .then(() => navigator.serviceWorker.ready)
      .then((registration) => {
        if (catalogue && registration.active) registration.active.postMessage({ keep: catalogueUrl(catalogue) });
      })
      .catch(() => {});
  });
}

// ---- Loading ------------------------------------------------------------------

// A load that has not answered by then is told as one that failed.
const LOAD_WAIT_MS = 20000;

{
  const loading = document.getElementById("loading");
  if (loading && catalogue) loading.textContent = earlyWord(LOADING_TEXT);
}

function loadFailed(text = LOAD_FAILED_TEXT) {
  if (isRunning()) return;
  const loading = document.getElementById("loading");
  if (!loading || loading.classList.contains("failed")) return;
  loading.textContent = earlyWord(text) + " ";
  const reload = document.createElement("button");
  reload.type = "button";
  reload.id = "loading-reload";
  reload.textContent = earlyWord(RELOAD_TEXT);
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
// than this, and the frames are drawn again once it is there. Each face is
// waited for whatever became of the others: one that failed (not fetched,
// or refused by the browser) holds back neither the others nor the frame.
const FONT_WAIT_MS = 3000;
// The page runs in the language's direction, and a script of its own has its face asked for at once.
const scriptFace = applyLanguage();
const fontsOrLater = Promise.race([
  document.fonts ? Promise.allSettled([fontFace("20px"), fontFace("bold 20px"), scriptFace]) : Promise.resolve(),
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

// The language's catalogue, fetched beside the app's files as they load: the
// first frame waits for it, so that it is in that language. One that does
// not come (in this long, once the app could start), or that the app refuses
// as damaged, speaks English.
const CATALOGUE_WAIT_MS = 8000;
const catalogueFetched = catalogue
  ? fetch(catalogueUrl(catalogue))
      .then((response) => (response.ok ? response.arrayBuffer() : null))
      .catch(() => null)
  : Promise.resolve(null);
const catalogueBytes = () =>
  Promise.race([catalogueFetched, new Promise((resolve) => setTimeout(() => resolve(null), CATALOGUE_WAIT_MS))]);

function putCatalogue(bytes) {
  const m = globalThis.Module;
  let put = 0;
  if (bytes && bytes.byteLength > 0) {
    const at = m._malloc(bytes.byteLength);
    m.HEAPU8.set(new Uint8Array(bytes), at);
    put = m.ccall("web_put_catalogue", "number", ["string", "number", "number"], [catalogue, at, bytes.byteLength]);
    m._free(at);
  }
  useCatalogue(m.ccall("web_choose_languages", "string", ["string"], [put ? catalogue : ""]) || "");
  wordsReady();
  translatePage();
  fillLanguageMenu();
}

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
    Promise.all([
      fontsOrLater.then(() => lookForLoadingPaint()),
      loadingPainted,
      catalogueBytes().then(putCatalogue),
    ]).then(() =>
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
