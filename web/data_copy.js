// The user's data kept safe: downloads of savedata.ini and of the training
// log as CSV, a restore from a file that the app checks whole and the user
// confirms, a save that the browser refused tried again when the page is
// hidden or closed, and persistent storage asked for once the first
// training day is done. The checks and the CSV are the app's own
// (records/data_copy), called through the functions trevlo.js exports.
"use strict";

(function () {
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
    return !!(window.Module && Module._web_savedata_text && Module.ccall);
  }

  // A call into the app with a text of any length and its size in bytes, NUL
  // bytes included (ccall's strings live on the small stack and end at a NUL).
  function callWithText(name, returns, text) {
    const size = Module.lengthBytesUTF8(text);
    const at = Module._malloc(size + 1);
    try {
      Module.stringToUTF8(text, at, size + 1);
      return Module.ccall(name, returns, ["number", "number"], [at, size]);
    } finally {
      Module._free(at);
    }
  }

  // ---- The data dialog ------------------------------------------------------

  let onConfirm = null;

  // A message with OK, or with confirmLabel a question the user confirms or cancels.
  function ask(text, confirmLabel, confirmed) {
    dialogText.textContent = text;
    onConfirm = confirmed || null;
    dialogCancel.hidden = !confirmLabel;
    dialogOk.textContent = confirmLabel || "OK";
    dialog.hidden = false;
    (confirmLabel ? dialogCancel : dialogOk).focus();
  }

  function closeDialog(confirmed) {
    dialog.hidden = true;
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

  function download(name, text, type) {
    const link = document.createElement("a");
    link.href = URL.createObjectURL(new Blob([text], { type }));
    link.download = name;
    link.hidden = true;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 60000);
  }

  function currentData() {
    return Module.ccall("web_savedata_text", "string", [], []);
  }

  // Offers the data in use as savedata.ini, also what the browser could not store.
  document.getElementById("data-download").addEventListener("click", () => {
    if (!ready()) return ask("The app is still loading; try again in a moment.");
    const text = currentData();
    if (!text) return ask("There is no data to copy yet: it starts with your first answer to the app.");
    download("savedata.ini", text, "text/plain");
  });

  // Offers the training log, one line a day, as CSV.
  document.getElementById("data-csv").addEventListener("click", () => {
    if (!ready()) return ask("The app is still loading; try again in a moment.");
    download("training-log.csv", Module.ccall("web_log_csv", "string", [], []), "text/csv");
  });

  // ---- Restore ------------------------------------------------------------------

  function refuse(problem) {
    ask("Nothing was restored. " + problem + " Your data is unchanged.");
  }

  function restore(name, text) {
    const problem = callWithText("web_savedata_problem", "string", text);
    if (problem) return refuse(problem);
    const incoming = callWithText("web_describe_savedata", "string", text);
    const current = currentData();
    const now = current ? callWithText("web_describe_savedata", "string", current) : "none yet";
    ask(`Replace the data in use (${now}) with the data in ${name} (${incoming})? ` +
        "The data in use cannot be brought back, unless you download a copy of it first.",
    "Replace", () => {
      if (!callWithText("web_restore_savedata", "number", text)) {
        return refuse("The browser has no room to store it, or does not let the app keep data.");
      }
      try {
        sessionStorage.setItem(RESTORED_KEY, incoming);
      } catch (e) {
        // The app starts again all the same, without the note.
      }
      location.reload();
    });
  }

  document.getElementById("data-restore").addEventListener("click", () => {
    if (!ready()) return ask("The app is still loading; try again in a moment.");
    restoreFile.value = "";
    restoreFile.click();
  });

  // Reads the chosen file whole before anything is checked or replaced.
  restoreFile.addEventListener("change", () => {
    const file = restoreFile.files && restoreFile.files[0];
    if (!file) return;
    if (file.size > SIZE_LIMIT) return refuse("This file is too large to be Trevlo Squats data.");
    file.text().then((text) => restore(file.name, text),
      () => refuse("This file could not be read."));
  });

  // ---- Saving what the browser refused --------------------------------------------

  function flush() {
    if (window.Module && Module._web_flush_store) Module._web_flush_store();
  }
  document.addEventListener("visibilitychange", () => {
    if (document.visibilityState === "hidden") flush();
  });
  window.addEventListener("pagehide", flush);

  // ---- What the app calls -------------------------------------------------------------

  // Asks once for storage the browser does not clear by itself.
  function askPersistence() {
    if (!navigator.storage || !navigator.storage.persist) return;
    try {
      if (localStorage.getItem(PERSIST_ASKED_KEY)) return;
      localStorage.setItem(PERSIST_ASKED_KEY, "1");
    } catch (e) {
      return;
    }
    navigator.storage.persist().catch(() => {});
  }

  window.TrevloData = {
    dayCompleted: askPersistence,
  };

  // After a restore the app starts again; this says what it now holds.
  window.addEventListener("load", () => {
    let restored = null;
    try {
      restored = sessionStorage.getItem(RESTORED_KEY);
      sessionStorage.removeItem(RESTORED_KEY);
    } catch (e) {
      return;
    }
    if (restored) ask(`Your data was restored: ${restored}.`);
  });
})();
