// The app without a pointer: the current screen's controls mirrored as real
// buttons over the canvas (transparent, each the size of its band), so that
// Tab, Enter and Space and a screen reader reach them; the screen's texts as
// text, each before the controls under it, so the page reads as the screen
// does; and a live region that tells of a new screen once, and again when a
// sheet closes over a screen that changed beneath it. Pressing a button is a touch-down at its band's centre,
// the same path as a tap. Fingers and the mouse pass through the buttons to
// the canvas. The keyboard's focus starts where the app names (never on a
// control that leaves the app or erases data).
import { CANVAS_H, CANVAS_W, canvas } from "./canvas.js";
import { onCoverChange } from "./sheets.js";
import { call } from "./wasm.js";

const layer = document.getElementById("controls");
const live = document.getElementById("announce");

// While the app runs, the canvas's fallback text is no part of the page.
if (canvas.getContext) canvas.setAttribute("aria-hidden", "true");

let incoming = null;
let controls = [];
let screen = 0;
// The control the app names for the keyboard's focus on this screen; -1 for none.
let focusAt = -1;
let buttons = [];
let shownTexts = [];
let shownItems = [];
let announcedScreen = 0;
let announcedWords = "";
// Until then, a change of the screen's words is told (a sheet has just closed over it).
let recheckUntil = 0;
const RECHECK_MS = 1000;
let announceTimer = 0;

// The layer stands exactly over the canvas, wherever the page put it.
function place() {
  const stage = layer.offsetParent || document.body;
  const c = canvas.getBoundingClientRect();
  const s = stage.getBoundingClientRect();
  layer.style.left = c.left - s.left + "px";
  layer.style.top = c.top - s.top + "px";
  layer.style.width = c.width + "px";
  layer.style.height = c.height + "px";
}
window.addEventListener("resize", () => requestAnimationFrame(place));
window.addEventListener("orientationchange", () => requestAnimationFrame(place));
if (window.visualViewport) window.visualViewport.addEventListener("resize", () => requestAnimationFrame(place));

function touchAt(control) {
  call("_web_touch", [(control.x0 + control.x1) / 2, (control.y0 + control.y1) / 2]);
}

function shape(button, c) {
  button.textContent = c.name;
  button.style.left = (c.x0 / CANVAS_W) * 100 + "%";
  button.style.top = (c.y0 / CANVAS_H) * 100 + "%";
  button.style.width = ((c.x1 - c.x0) / CANVAS_W) * 100 + "%";
  button.style.height = ((c.y1 - c.y0) / CANVAS_H) * 100 + "%";
  if (c.current) button.setAttribute("aria-current", "true");
  else button.removeAttribute("aria-current");
}

// The button the keyboard's focus starts on, if any.
function focusTarget() {
  return focusAt >= 0 && focusAt < buttons.length ? buttons[focusAt] : null;
}

// The buttons of a new screen replace the old ones; on the same screen
// they change in place, so the focus stays where it was.
function showControls(next, nextScreen, nextFocus) {
  const sameScreen = nextScreen === screen && next.length === controls.length;
  controls = next;
  screen = nextScreen;
  focusAt = nextFocus;
  if (sameScreen) {
    controls.forEach((c, i) => shape(buttons[i], c));
    return;
  }
  const hadFocus = layer.contains(document.activeElement);
  layer.replaceChildren();
  buttons = controls.map((c, i) => {
    const b = document.createElement("button");
    b.type = "button";
    b.className = "control";
    shape(b, c);
    // Enter, Space, and a screen reader's activation all end here.
    b.addEventListener("click", (e) => {
      e.preventDefault();
      touchAt(controls[i]);
    });
    layer.appendChild(b);
    return b;
  });
  arrangeTexts();
  if (hadFocus) focusTarget()?.focus();
  place();
}

// The screen's texts among its buttons: each before the first control below
// it. The buttons are not moved, so the focus stays where it is.
function arrangeTexts() {
  for (const p of [...layer.querySelectorAll("p")]) p.remove();
  for (const item of shownItems) {
    const p = document.createElement("p");
    p.className = "screen-text";
    p.textContent = item.text;
    const below = controls.findIndex((c) => c.y0 > item.y);
    layer.insertBefore(p, below >= 0 ? buttons[below] : null);
  }
}

// Whether a text is the words of a control, drawn inside its band.
function insideControl(item) {
  return controls.some((c) => item.x > c.x0 && item.x < c.x1 && item.y > c.y0 && item.y < c.y1);
}

function announce(words) {
  announcedWords = words;
  clearTimeout(announceTimer);
  live.textContent = "";
  // A fresh text node, a moment later, is read even when it repeats the last.
  announceTimer = setTimeout(() => {
    live.textContent = words;
  }, 50);
}

// Behind a sheet the buttons are out of reach; when the last one closes, the
// focus it held comes back to where the screen's focus starts (it may still
// rest on the hidden sheet, or already on the page).
let covered = false;
onCoverChange((now) => {
  layer.inert = now;
  if (covered && !now && !layer.contains(document.activeElement)) focusTarget()?.focus();
  if (covered && !now) recheckUntil = performance.now() + RECHECK_MS;
  covered = now;
});

// The app's controls of the frame it ran last, from the bridge.
export function beginControls(nextScreen) {
  incoming = { screen: nextScreen, list: [] };
}

// `away`: it leaves the app or erases data.
export function addControl(name, x0, y0, x1, y1, current, away) {
  if (incoming) incoming.list.push({ name, x0, y0, x1, y1, current, away });
}

// `focus`: the control the keyboard's focus starts on, -1 for none.
export function endControls(focus) {
  if (!incoming) return;
  showControls(incoming.list, incoming.screen, focus);
  incoming = null;
}

// The first Tab from nothing in particular (the page just loaded, a tap on
// the canvas) goes where the screen's focus starts, as on the desktop.
document.addEventListener("keydown", (e) => {
  if (e.key !== "Tab" || e.shiftKey || e.altKey || e.ctrlKey || e.metaKey || layer.inert) return;
  const at = document.activeElement;
  if (at && at !== document.body && at !== canvas) return;
  const target = focusTarget();
  if (!target) return;
  e.preventDefault();
  target.focus();
});

// What the frame just shown drew: its texts, in reading order, become the
// page's text; a new screen is told once.
// The texts and controls the page's text was last worked out from: a frame
// that changed only its pictures hands the same list again, and its words stand.
let readItems = null;
let readControls = null;

export function frameShown(items) {
  if (items !== readItems || controls !== readControls) {
    readItems = items;
    readControls = controls;
    const shown = items
      .filter((i) => !i.label && !insideControl(i))
      .slice()
      .sort((a, b) => a.y - b.y || a.x - b.x)
      .map((i) => ({ y: i.y, text: i.text.replace(/\r\n/g, " ").replace(/\s+/g, " ").trim() }))
      .filter((i) => i.text.length > 0);
    const words = shown.map((i) => i.text);
    if (words.join("\n") !== shownTexts.join("\n")) {
      shownTexts = words;
      shownItems = shown;
      arrangeTexts();
    }
  }
  if (screen !== 0 && screen !== announcedScreen) {
    announcedScreen = screen;
    announce(shownTexts.join(" "));
  } else if (screen !== 0 && performance.now() < recheckUntil && shownTexts.join(" ") !== announcedWords) {
    recheckUntil = 0;
    announce(shownTexts.join(" "));
  }
}

// The controls shown, the one the focus starts on, and the texts.
export function state() {
  return {
    screen,
    controls: controls.map((c) => ({ ...c })),
    focus: focusAt,
    texts: shownTexts.slice(),
  };
}

place();
