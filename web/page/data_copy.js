// The user's data kept safe: downloads of savedata.ini and of the training
// log as CSV, a restore from a file that the app checks whole and the user
// confirms, a save that the browser refused tried again when the page is
// hidden or closed, and persistent storage asked for once the first
// training day is done. The checks and the CSV are the app's own
// (records/data_copy), called through the functions trevlo.js exports.
import { download } from "./download.js";
import { closeSheet, showSheet } from "./sheets.js";
import { read, write } from "./storage.js";
import { call, callWithText, ccall, has } from "./wasm.js";
import { stopApp } from "./workout.js";
import { _, fill, whenWordsReady } from "./words.js";

const PERSIST_ASKED_KEY = "trevlo-squats/persist-asked";
const RESTORED_KEY = "trevlo-squats/restored";
// As savedata_size_limit in the app: larger than any data it writes.
const SIZE_LIMIT = 16 * 1024 * 1024;

const dialog = document.getElementById("data-dialog");
const dialogText = document.getElementById("data-dialog-text");
const dialogOk = document.getElementById("data-dialog-ok");
const dialogCancel = document.getElementById("data-dialog-cancel");
const restoreFile = document.getElementById("data-restore-file");

function ready() {
  return has("_web_savedata_text") && has("ccall");
}

// ---- The data dialog ------------------------------------------------------

let onConfirm = null;

// A message with OK, or with confirmLabel a question the user confirms or cancels.
function ask(text, confirmLabel, confirmed) {
  dialogText.textContent = text;
  onConfirm = confirmed || null;
  dialogCancel.hidden = !confirmLabel;
  dialogOk.textContent = confirmLabel || _("OK");
  showSheet(dialog, confirmLabel ? dialogCancel : dialogOk);
}

function closeDialog(confirmed) {
  closeSheet(dialog);
  const then = onConfirm;
  onConfirm = null;
  if (confirmed && then) then();
}

dialogOk.addEventListener("click", () => closeDialog(true));
dialogCancel.addEventListener("click", () => closeDialog(false));
dialog.addEventListener("keydown", (e) => {
  if (e.key === "Escape") closeDialog(false);
});

// ---- Downloads --------------------------------------------------------------

function currentData() {
  return ccall("web_savedata_text", "string", [], []);
}

// Offers the data in use as savedata.ini, also what the browser could not store.
document.getElementById("data-download").addEventListener("click", () => {
  if (!ready()) return ask(_("The app is still loading; try again in a moment."));
  const text = currentData();
  if (!text) return ask(_("There is no data to copy yet: it starts with your first answer to the app."));
  download("savedata.ini", text, "text/plain");
  return undefined;
});

// Offers the training log, one line a day, as CSV.
document.getElementById("data-csv").addEventListener("click", () => {
  if (!ready()) return ask(_("The app is still loading; try again in a moment."));
  download("training-log.csv", ccall("web_log_csv", "string", [], []), "text/csv");
  return undefined;
});

// ---- Restore ------------------------------------------------------------------

function refuse(problem) {
  ask(fill("Nothing was restored. %s Your data is unchanged.", problem));
}

function restore(name, text) {
  const problem = callWithText("web_savedata_problem", "string", text);
  if (problem) return refuse(problem);
  const incoming = callWithText("web_describe_savedata", "string", text);
  const current = currentData();
  const now = current ? callWithText("web_describe_savedata", "string", current) : _("none yet");
  ask(
    fill(
      "Replace the data in use (%s) with the data in %s (%s)? The data in use cannot be brought back, unless you download a copy of it first.",
      now,
      name,
      incoming,
    ),
    _("Replace"),
    () => {
      if (!callWithText("web_restore_savedata", "number", text)) {
        return refuse(_("The browser has no room to store it, or does not let the app keep data."));
      }
      try {
        sessionStorage.setItem(RESTORED_KEY, incoming);
      } catch (e) {
        // The app starts again all the same, without the note.
      }
      // A workout under way ends here: the page loads again without asking whether to leave it.
      stopApp();
      location.reload();
      return undefined;
    },
  );
  return undefined;
}

document.getElementById("data-restore").addEventListener("click", () => {
  if (!ready()) return ask(_("The app is still loading; try again in a moment."));
  restoreFile.value = "";
  restoreFile.click();
  return undefined;
});

// Reads the chosen file whole before anything is checked or replaced.
restoreFile.addEventListener("change", () => {
  const file = restoreFile.files && restoreFile.files[0];
  if (!file) return undefined;
  if (file.size > SIZE_LIMIT) return refuse(_("This file is too large to be Trevlo Squats data."));
  file.text().then(
    (text) => restore(file.name, text),
    () => refuse(_("This file could not be read.")),
  );
  return undefined;
});

// ---- Saving what the browser refused --------------------------------------------

// When the page is hidden or closed.
export function flush() {
  call("_web_flush_store");
}
window.addEventListener("pagehide", flush);

// ---- Persistence and the note after a restore -------------------------------------

// Asks once for storage the browser does not clear by itself.
export function dayCompleted() {
  if (!navigator.storage || !navigator.storage.persist) return;
  if (read(PERSIST_ASKED_KEY)) return;
  if (!write(PERSIST_ASKED_KEY, "1")) return;
  navigator.storage.persist().catch(() => {});
}

// After a restore the app starts again; this says what it now holds.
window.addEventListener("load", () => {
  let restored = null;
  try {
    restored = sessionStorage.getItem(RESTORED_KEY);
    sessionStorage.removeItem(RESTORED_KEY);
  } catch (e) {
    return;
  }
  // Said once the page speaks its language.
  if (restored) whenWordsReady().then(() => ask(fill("Your data was restored: %s.", restored)));
});
