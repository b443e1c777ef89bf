// The page's corner menu, outside the app's canvas: a button that opens a
// short list of sections (each a <section> inside #page-menu-list, wired by
// the module of its subject). Escape, a tap outside or a choice closes it;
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
onCoverChange((covered) => {
  if (covered && !list.hidden) setOpen(false, false);
});
