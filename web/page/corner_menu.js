// The page's corner menu, outside the app's canvas: a button that opens a
// short list of sections (each a <section> inside #page-menu-list, wired by
// the module of its subject). Escape, a tap outside or a choice closes it.
const button = document.getElementById("page-menu-button");
const list = document.getElementById("page-menu-list");

function setOpen(open) {
  list.hidden = !open;
  button.setAttribute("aria-expanded", open ? "true" : "false");
  if (open) {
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
