// The corner menu's Language section, a list: each of the build's languages
// named in itself, English, and following the browser's languages; the choice is kept
// with the page's other settings. A choice that changes the language in use
// saves the app's data and loads the page again in it; during a training day
// (the training room, a workout and its feedback) that waits until the main
// menu is reached, so that nothing is lost.
import { flush } from "./data_copy.js";
import { showMessage } from "./dialogs.js";
import { catalogue, offered, storeChoice, storedChoice, wantedCatalogue } from "./language.js";
import { _, pgettext } from "./words.js";

const select = document.getElementById("language-choice");
const note = document.getElementById("language-note");
// The app's room, as it last said.
let room = "";
let pending = false;

// [choice, name]: null follows the browser, "en" is English.
function choices() {
  return [[null, _("The browser's language")], ["en", "English"], ...offered().map((l) => [l.tag, l.name])];
}

function choose(choice) {
  storeChoice(choice);
  if (wantedCatalogue() === catalogue) {
    pending = false;
    note.hidden = true;
    return;
  }
  if (room === "rm_training") {
    pending = true;
    note.textContent = _("The new language comes at the main menu.");
    note.hidden = false;
    showMessage(note.textContent);
    return;
  }
  applyNow();
}

function applyNow() {
  flush();
  location.reload();
}

// The section's list: following the browser's languages (named in the
// language in use), English, and each language named in itself.
export function fillLanguageMenu() {
  select.replaceChildren();
  for (const [choice, name] of choices()) {
    const option = document.createElement("option");
    option.value = choice ?? "";
    option.textContent = name;
    if (choice) option.lang = choice.replace("_", "-");
    select.appendChild(option);
  }
  select.value = storedChoice() ?? "";
}

function chooseSelected() {
  choose(select.value === "" ? null : select.value);
}

// A closed list changes at each arrow key (Chromium, Windows): a choice made
// from the keyboard applies when Enter confirms it or the focus leaves the
// list, not at each language passed on the way; Escape takes it back. A
// choice by touch or pointer applies at once.
const KEYS_THAT_MOVE = ["ArrowUp", "ArrowDown", "ArrowLeft", "ArrowRight", "Home", "End", "PageUp", "PageDown"];
let keyed = false;
select.addEventListener("keydown", (e) => {
  if (e.key === "Enter" && keyed) {
    keyed = false;
    chooseSelected();
  } else if (e.key === "Escape" && keyed) {
    keyed = false;
    select.value = storedChoice() ?? "";
  } else if (KEYS_THAT_MOVE.includes(e.key) || (e.key.length === 1 && e.key !== " ")) {
    keyed = true;
  }
});
select.addEventListener("pointerdown", () => {
  keyed = false;
});
select.addEventListener("change", () => {
  if (!keyed) chooseSelected();
});
select.addEventListener("blur", () => {
  if (!keyed) return;
  keyed = false;
  if ((select.value || null) !== storedChoice()) chooseSelected();
});

// The app entered a room: a change chosen during a training day applies at the main menu.
export function languageRoomEntered(name) {
  room = name;
  if (pending && name === "rm_start") applyNow();
}

// The name of the language in use, in itself: the entry by which each
// catalogue names its language (web/tools/page_languages.py reads it from
// each .mo at build time for the list).
export function languageName() {
  return pgettext("the name of this language, in itself", "English");
}

fillLanguageMenu();
