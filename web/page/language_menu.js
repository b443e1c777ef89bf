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

select.addEventListener("change", () => choose(select.value === "" ? null : select.value));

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
