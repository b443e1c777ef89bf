// The words the page's HTML holds, in the language in use: put in place once
// the app's catalogue is, before the app's first frame.
import { N_, _ } from "./words.js";

// Each element's text (or, with an attribute named, that attribute).
const TEXTS = [
  ["#canvas-fallback", N_("Trevlo Squats needs a browser that can draw on a canvas.")],
  ["#page-menu-button", N_("Menu"), "aria-label"],
  ["#menu-progress-title", N_("Your training")],
  ["#progress-open", N_("Your progress")],
  ["#menu-data-title", N_("Your data")],
  ["#data-download", N_("Download savedata.ini")],
  ["#data-csv", N_("Download the training log (CSV)")],
  ["#data-restore", N_("Restore from a file…")],
  ["#menu-reminders-title", N_("Reminders")],
  ["#calendar-add", N_("Add the reminder to train to my calendar")],
  ["#menu-rest-cue-title", N_("When a rest is over")],
  ["#menu-language-title", N_("Language")],
  ["#menu-theme-title", N_("Theme")],
  ["#overlay-cancel", N_("Cancel")],
  ["#overlay-ok", N_("OK")],
  ["#data-dialog-cancel", N_("Cancel")],
  ["#data-dialog-ok", N_("OK")],
  ["#turn-upright", N_("Phone held sideways"), "aria-label"],
  ["#turn-upright p", N_("Please turn your phone upright for larger text: Trevlo Squats is made to be held that way.")],
  ["#turn-upright-ok", N_("OK")],
  ["#share-text", N_("Your record is ready to share.")],
  ["#share-later", N_("Not now")],
  ["#share-now", N_("Share")],
  ["#reminders-calendar", N_("Add to my calendar")],
  ["#reminders-later", N_("Not now")],
  ["#reminders-allow", N_("Allow reminders")],
  ["#calendar-offer-no", N_("No thanks")],
  ["#calendar-offer-add", N_("Add to my calendar")],
  ["#progress-title", N_("Your progress")],
  ["#progress-close", N_("Close")],
  ["#progress-share", N_("Share")],
  [
    "#leave-workout-text",
    N_(
      "Leave the workout? The sets you have confirmed so far count in your total, but this training day is not counted: you will do it again next time.",
    ),
  ],
  ["#leave-workout-leave", N_("Leave")],
  ["#leave-workout-stay", N_("Stay")],
  ["#elsewhere-use", N_("Use it here")],
  [
    'meta[name="description"]',
    N_(
      "Squat training in eight levels of three days, five sets a day with counted rests: the programme follows how each day felt. Works offline.",
    ),
    "content",
  ],
];

// The manifest's description (web/manifest.webmanifest), which the build
// writes in each language (manifest-LL.webmanifest).
export const MANIFEST_DESCRIPTION = N_("A squat-training programme of eight levels.");

// The labels of the checkboxes: the text after the box.
const LABELS = [
  ["#cue-tone", N_("Tone")],
  ["#cue-vibration", N_("Vibration")],
  ["#cue-voice", N_("Voice")],
  ["#cue-lock-screen", N_("Rest time on the lock screen")],
  ['input[name="theme"][value="system"]', N_("System")],
  ['input[name="theme"][value="light"]', N_("Light")],
  ['input[name="theme"][value="dark"]', N_("Dark")],
  ['input[name="theme"][value="high-contrast"]', N_("High contrast")],
];

export function translatePage() {
  for (const [selector, text, attribute] of TEXTS) {
    const el = document.querySelector(selector);
    if (!el) continue;
    if (attribute) el.setAttribute(attribute, _(text));
    else el.textContent = _(text);
  }
  for (const [selector, text] of LABELS) {
    const box = document.querySelector(selector);
    const after = box && box.nextSibling;
    // A text node (its nodeType is 3).
    if (after && after.nodeType === 3) after.textContent = " " + _(text);
  }
}
