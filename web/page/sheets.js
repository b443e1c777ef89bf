// Every modal sheet of the page (the app's number question and message box,
// sharing, reminders, the data dialog, another tab): shown with the focus on
// one of its buttons, kept inside it while it is up (Tab and Shift+Tab go
// round its buttons), on to the sheet below when it closes, and when the
// last one closes, handed back to the screen's first control. The sheet on
// top is drawn on top.

const open = [];
const listeners = [];
let told = null;

const FOCUSABLE = "button:not([hidden]):not([disabled]), input:not([hidden]):not([disabled])";

// Calls `listener(covered)` once the sheets shown have changed, with
// whether any is up: after the change that is under way is complete.
export function onCoverChange(listener) {
  listeners.push(listener);
}

// The sheet on top, which has the focus, is drawn over the others up,
// whatever their order in the style sheet (a question of the page's that
// comes up over the app's message box).
function restack() {
  for (const sheet of open) sheet.style.zIndex = "";
  if (open.length < 2) return;
  const top = open[open.length - 1];
  const layer = (sheet) => Number(getComputedStyle(sheet).zIndex) || 0;
  const highest = Math.max(...open.slice(0, -1).map(layer));
  if (layer(top) <= highest) top.style.zIndex = String(highest + 1);
}

function changed() {
  restack();
  if (told) return;
  told = Promise.resolve().then(() => {
    told = null;
    for (const listener of listeners) listener(open.length > 0);
  });
}

export function showSheet(sheet, focus = null) {
  const i = open.indexOf(sheet);
  if (i >= 0) open.splice(i, 1);
  open.push(sheet);
  sheet.hidden = false;
  const target = focus || sheet.querySelector(FOCUSABLE);
  if (target) target.focus();
  changed();
}

export function closeSheet(sheet) {
  const i = open.indexOf(sheet);
  if (i >= 0) open.splice(i, 1);
  const hadFocus = sheet.contains(document.activeElement);
  sheet.hidden = true;
  sheet.style.zIndex = "";
  // The focus goes on to the sheet now on top, if one is still up.
  if (hadFocus && open.length > 0) open[open.length - 1].querySelector(FOCUSABLE)?.focus();
  changed();
}

export function anySheetUp() {
  return open.length > 0;
}

// Tab stays inside the sheet on top.
document.addEventListener(
  "keydown",
  (e) => {
    if (e.key !== "Tab" || open.length === 0) return;
    const sheet = open[open.length - 1];
    const stops = [...sheet.querySelectorAll(FOCUSABLE)];
    if (stops.length === 0) return;
    const at = stops.indexOf(document.activeElement);
    const next = e.shiftKey ? (at <= 0 ? stops.length - 1 : at - 1) : at < 0 || at === stops.length - 1 ? 0 : at + 1;
    e.preventDefault();
    stops[next].focus();
  },
  true,
);
