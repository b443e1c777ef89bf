// In landscape on a phone the portrait canvas is letterboxed, its text
// smaller: a small note in the margin suggests turning the phone upright. It
// is put away with OK for this visit, and never shown during a workout (a
// phone propped sideways on the floor is a normal way to train).
const note = document.getElementById("turn-upright");
const UPRIGHT_BELOW_PX = 600;
let dismissed = false;
let workout = false;

function update() {
  const sideways = window.innerWidth > window.innerHeight && window.innerHeight < UPRIGHT_BELOW_PX;
  note.hidden = !sideways || dismissed || workout;
}

export function workoutUnderWay(on) {
  workout = on;
  update();
}

document.getElementById("turn-upright-ok").addEventListener("click", () => {
  dismissed = true;
  update();
});
window.addEventListener("resize", update);
window.addEventListener("orientationchange", update);
update();
