// The screen kept on through the Screen Wake Lock while the app asks for it;
// while a workout is under way, a lock refused or released is asked for
// again every few seconds, and a tap asks again at once. A hidden page asks
// again when it is shown.
const WAKE_RETRY_MS = 5000;

let wantAwake = false;
let wakeLock = null;
let asking = false;
let workout = false;
let wakeRetry = 0;

function acquire() {
  if (!wantAwake || wakeLock || asking || document.visibilityState !== "visible") return;
  if (!navigator.wakeLock || !navigator.wakeLock.request) return;
  asking = true;
  Promise.resolve()
    .then(() => navigator.wakeLock.request("screen"))
    .then(
      (lock) => {
        asking = false;
        wakeLock = lock;
        lock.addEventListener("release", () => {
          wakeLock = null;
          retryInWorkout();
        });
      },
      () => {
        asking = false;
        retryInWorkout();
      },
    );
}

function retryInWorkout() {
  clearTimeout(wakeRetry);
  if (!workout || document.visibilityState !== "visible") return;
  wakeRetry = setTimeout(() => {
    acquire();
    if (!wakeLock && !asking) retryInWorkout();
  }, WAKE_RETRY_MS);
}

export function keepAwake() {
  wantAwake = true;
  acquire();
}

export function workoutUnderWay(on) {
  workout = on;
  if (on) acquire();
  else clearTimeout(wakeRetry);
}

// A tap during a workout asks again for a lock that was refused.
export function tapped() {
  if (workout) acquire();
}

export function pageShown() {
  acquire();
}
