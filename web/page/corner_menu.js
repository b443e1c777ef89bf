// The page's corner menu, outside the app's canvas: a button that opens a
// short list of sections (each a <section> inside #page-menu-list, wired by
// the module of its subject). Escape, a tap outside, the focus leaving it or a choice closes it;
// so does a sheet coming up, which covers the menu as it covers the page.
// The menu lies above every card and note of the page (the calendar's card,
// the note in the margin, the advert's banner), below the sheets.
import { onCoverChange } from "./sheets.js";

const button = document.getElementById("page-menu-button");
const list = document.getElementById("page-menu-list");

function setOpen(open, focus = true) {
  list.hidden = !open;
  button.setAttribute("aria-expanded", open ? "true" : "false");
  if (open && focus) {
    const first = list.querySelector("button:not([hidden])");
    if (first) first.focus();
  }
}

button.addEventListener("click", () => setOpen(list.hidden));
list.addEventListener("click", (e) => {
  if (e.target.closest("button")) setOpen(false);
});
document.addEventListener("keydown", (e) => {
  if (e.key === "Escape" && !list.hidden) {
    setOpen(false);
    button.focus();
  }
});
document.addEventListener("pointerdown", (e) => {
  if (!list.hidden && !e.target.closest("#page-menu")) setOpen(false);
});
// Tab taking the focus out of the menu (past its last entry, or back past
// its button) closes it, so that it never lies over the control that has
// the focus. Where the focus went is known once it has moved; a tap inside
// the menu that takes the focus from an entry leaves it open.
const menu = document.getElementById("page-menu");
let tabbing = false;
menu.addEventListener("keydown", (e) => {
  tabbing = e.key === "Tab";
});
menu.addEventListener("pointerdown", () => {
  tabbing = false;
});
menu.addEventListener("focusout", () => {
  if (!tabbing) return;
  setTimeout(() => {
    if (!list.hidden && !menu.contains(document.activeElement)) setOpen(false, false);
  }, 0);
});
onCoverChange((covered) => {
  if (covered && !list.hidden) setOpen(false, false);
});
