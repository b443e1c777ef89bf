// The app's number question and message box as the page's own sheet: one at
// a time, in the order the app asked; the typed text is checked to be a
// whole number before it is handed back.
import { wakeFrames } from "./frames.js";
import { closeSheet, showSheet } from "./sheets.js";
import { ccall } from "./wasm.js";
import { _ } from "./words.js";

const overlay = document.getElementById("overlay");
const overlayText = document.getElementById("overlay-text");
const overlayForm = document.getElementById("overlay-form");
const overlayInput = document.getElementById("overlay-input");
const overlayError = document.getElementById("overlay-error");
const overlayOk = document.getElementById("overlay-ok");
const overlayCancel = document.getElementById("overlay-cancel");

// Typed text crosses into the app on its stack; no whole number is longer.
const MAX_TYPED = 256;

const pending = [];
let current = null;

function showNext() {
  if (current || pending.length === 0) return;
  current = pending.shift();
  overlayText.textContent = current.text;
  overlayError.textContent = "";
  overlayInput.removeAttribute("aria-invalid");
  const asks = current.kind === "input";
  overlayInput.hidden = !asks;
  overlayCancel.hidden = !asks;
  overlayError.hidden = !asks;
  if (asks) overlayInput.value = current.defaultText;
  showSheet(overlay, asks ? overlayInput : overlayOk);
  if (asks) overlayInput.select();
}

function close() {
  closeSheet(overlay);
  current = null;
  showNext();
}

// The digits a phone's keyboard may give in the page's languages (Arabic-Indic,
// Eastern Arabic-Indic, Devanagari, full width), each block's zero; and the
// minus signs beside the ASCII one. The app reads ASCII digits.
const DIGIT_ZEROS = [0x0660, 0x06f0, 0x0966, 0xff10];
const MINUS_SIGNS = /[\u2212\uff0d]/g;

export function asciiDigits(text) {
  let out = "";
  for (const ch of text.replace(MINUS_SIGNS, "-")) {
    const code = ch.codePointAt(0);
    const zero = DIGIT_ZEROS.find((z) => code >= z && code <= z + 9);
    out += zero === undefined ? ch : String(code - zero);
  }
  return out;
}

function answer(confirmed) {
  if (!current) return;
  if (current.kind === "input") {
    const typed = confirmed ? asciiDigits(overlayInput.value) : "";
    if (confirmed && (typed.length > MAX_TYPED || !ccall("web_is_integer", "number", ["string"], [typed]))) {
      overlayInput.setAttribute("aria-invalid", "true");
      overlayError.textContent = _("Please enter a whole number.");
      overlayInput.focus();
      return;
    }
    ccall("web_dialog_answer", null, ["number", "number", "string"], [current.id, confirmed ? 1 : 0, typed]);
    wakeFrames();
  }
  close();
}

overlayForm.addEventListener("submit", (e) => {
  e.preventDefault();
  answer(true);
});
overlayOk.addEventListener("click", (e) => {
  e.preventDefault();
  answer(true);
});
overlayCancel.addEventListener("click", () => answer(false));
overlay.addEventListener("keydown", (e) => {
  if (e.key === "Escape") answer(false);
});

export function openIntegerInput(id, prompt, defaultText) {
  pending.push({ kind: "input", id, text: prompt, defaultText });
  showNext();
}

export function showMessage(text) {
  pending.push({ kind: "message", text });
  showNext();
}

// The app stopped here: its sheet goes with it.
export function dropAll() {
  pending.length = 0;
  current = null;
  closeSheet(overlay);
}

// The sheet up, if any.
export function overlayShown() {
  return current ? { kind: current.kind, text: current.text } : null;
}
