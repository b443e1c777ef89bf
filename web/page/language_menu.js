// The corner menu's Language section: each of the build's languages named in
// itself, English, and following the browser's languages; the choice is kept
// with the page's other settings. A choice that changes the language in use
// saves the app's data and loads the page again in it; during a training day
// (the training room, a workout and its feedback) that waits until the main
// menu is reached, so that nothing is lost.
import { flush } from "./data_copy.js";
import { showMessage } from "./dialogs.js";
import { catalogue, offered, storeChoice, storedChoice, wantedCatalogue } from "./language.js";
import { _, pgettext } from "./words.js";

const section = document.getElementById("menu-language");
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
  mark();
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

function mark() {
  const current = storedChoice();
  for (const button of section.querySelectorAll("button[data-language]")) {
    const choice = button.dataset.language === "" ? null : button.dataset.language;
    button.setAttribute("aria-pressed", choice === current ? "true" : "false");
  }
}

// The section's buttons, named in the language in use (the browser's) and each language in itself.
export function fillLanguageMenu() {
  for (const old of section.querySelectorAll("button[data-language]")) old.remove();
  for (const [choice, name] of choices()) {
    const button = document.createElement("button");
    button.type = "button";
    button.dataset.language = choice ?? "";
    button.textContent = name;
    if (choice && choice !== "en") button.lang = choice.replace("_", "-");
    else if (choice === "en") button.lang = "en";
    button.addEventListener("click", () => choose(choice));
    section.insertBefore(button, note);
  }
  mark();
}

// The app entered a room: a change chosen during a training day applies at the main menu.
export function languageRoomEntered(name) {
  room = name;
  if (pending && name === "rm_start") applyNow();
}

// The name of the language in use, in itself (its catalogue's own word for it).
export function languageName() {
  return pgettext("the name of this language, in itself", "English");
}

fillLanguageMenu();
