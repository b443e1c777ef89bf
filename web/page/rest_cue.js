// A rest that runs out by itself is told by a tone, a vibration, a
// notification when the page is hidden, and a voice when asked for; the
// choices are a section of the corner menu and are remembered. While the
// page is hidden during a rest (the phone locked, another app in front), one
// quiet notification says when the rest ends and what comes next ("Rest
// until 10:42", "Next set: 12 squats."), its time the rest's end; the
// rest-over notification replaces it (the same tag: one entry), and it goes
// when the page is back or the rest is skipped. A hidden
// page draws no frames, so at the instant the app says the rest ends it
// runs the app's frames due, in which the rest runs out. The permission to
// notify is not asked here, over a workout: it is asked with the reminders',
// after a short explanation.
import { closeNotifications, notificationsAllowed, showNotification } from "./notify.js";
import { playRestOverTone } from "./sound.js";
import { read, write } from "./storage.js";
import { call } from "./wasm.js";
import { formatLocale } from "./language.js";
import { fill } from "./words.js";

const CUES_KEY = "trevlo-squats/cues";
const REST_OVER_VIBRATION = [400, 150, 400, 150, 700];
// The one notification of a rest, first its end and then that it is over.
const REST_TAG = "rest";

const cueChoices = loadCueChoices();
let rest = null;
let restTimer = 0;

function loadCueChoices() {
  const choices = { tone: true, vibration: true, voice: false, lockScreen: true };
  try {
    const stored = JSON.parse(read(CUES_KEY) || "{}");
    for (const key of Object.keys(choices)) if (typeof stored[key] === "boolean") choices[key] = stored[key];
  } catch (e) {
    // Unreadable choices count as not made.
  }
  return choices;
}

function vibrateRestOver() {
  if (!navigator.vibrate) return;
  try {
    navigator.vibrate(REST_OVER_VIBRATION);
  } catch (e) {
    // No vibration here.
  }
}

function canSpeak() {
  return !!(window.speechSynthesis && window.SpeechSynthesisUtterance);
}

function sayRestOver(speech) {
  if (!canSpeak()) return;
  try {
    const utterance = new SpeechSynthesisUtterance(speech);
    utterance.lang = "en";
    speechSynthesis.cancel();
    speechSynthesis.speak(utterance);
  } catch (e) {
    // No voice here.
  }
}

function notifyRestOver(title, body) {
  if (!notificationsAllowed()) return;
  const options = { body, tag: REST_TAG, renotify: true, data: REST_TAG, icon: "icons/icon-192.png" };
  if (cueChoices.vibration) options.vibrate = REST_OVER_VIBRATION;
  showNotification(title, options);
}

// The rest's end on the wall clock, from its instant on performance.now()'s.
function restEndTime() {
  return Date.now() + Math.max(rest.end - performance.now(), 0);
}

// "10:42", in the user's way of writing the time.
export function clockTime(ms) {
  return new Date(ms).toLocaleTimeString(formatLocale(), { hour: "numeric", minute: "2-digit" });
}

// The rest under way on the lock screen, when the page is hidden and the user has not turned it off.
function notifyRest() {
  if (!rest || rest.end === null || rest.shown || !cueChoices.lockScreen || !notificationsAllowed()) return;
  if (document.visibilityState === "visible") return;
  const end = restEndTime();
  rest.shown = true;
  // TRANSLATORS: the title of the notification while a rest runs, with its end's time ("10:42").
  showNotification(fill("Rest until %s", clockTime(end)), {
    body: rest.next,
    tag: REST_TAG,
    data: REST_TAG,
    silent: true,
    timestamp: end,
    icon: "icons/icon-192.png",
  });
}

function takeAwayRest() {
  if (rest && rest.shown) closeNotifications(REST_TAG);
}

// While hidden during a rest, the page wakes at the instant the rest ends
// and runs the frames due; a timer that fires a little early looks again.
function armRestTimer() {
  clearTimeout(restTimer);
  restTimer = 0;
  if (!rest || rest.end === null || document.visibilityState === "visible") return;
  const delay = Math.max(Math.ceil(rest.end - performance.now()), 0);
  restTimer = setTimeout(() => {
    restTimer = 0;
    call("_web_run_due_frames");
    armRestTimer();
  }, delay);
}

// The rest is over or gone; its notification goes with it unless `replaced` follows under its tag.
function endRest(replaced = false) {
  if (!replaced) takeAwayRest();
  rest = null;
  clearTimeout(restTimer);
  restTimer = 0;
}

// A rest begun, with the app's words for the next set: the app tells when
// it runs out once the frame that began it has run.
export function restStarted(next = "") {
  rest = { end: null, next, shown: false };
}

// The instant the rest under way runs out, on performance.now()'s clock; -1 for none.
export function restEndsAt(ms) {
  if (ms < 0) {
    if (rest && rest.end !== null) endRest();
    return;
  }
  if (!rest) rest = { end: null, next: "", shown: false };
  rest.end = ms;
  armRestTimer();
  notifyRest();
}

export function restSkipped() {
  endRest();
}

// The app stopped in this tab (another took over, a restore): a rest under
// way is over without a cue, and its notification goes.
export function appStopped() {
  endRest();
}

export function restOver(title, body, speech) {
  // Hidden, the rest-over notification takes the rest's place under the same tag.
  endRest(document.visibilityState !== "visible");
  if (cueChoices.tone) playRestOverTone();
  if (cueChoices.vibration) vibrateRestOver();
  if (document.visibilityState !== "visible") notifyRestOver(title, body);
  if (cueChoices.voice) sayRestOver(speech);
}

// Back on the page, a rest's notifications have said their piece.
export function pageShown() {
  clearTimeout(restTimer);
  restTimer = 0;
  if (rest) rest.shown = false;
  closeNotifications(REST_TAG);
}

export function pageHidden() {
  armRestTimer();
  notifyRest();
}

// The corner menu's section: the choices, kept as they are made.
for (const [id, key] of [
  ["cue-tone", "tone"],
  ["cue-vibration", "vibration"],
  ["cue-voice", "voice"],
  ["cue-lock-screen", "lockScreen"],
]) {
  const box = document.getElementById(id);
  box.checked = cueChoices[key];
  box.addEventListener("change", () => {
    cueChoices[key] = box.checked;
    // Storage refused: the choices hold for this visit.
    write(CUES_KEY, JSON.stringify(cueChoices));
    // Some browsers speak only after speaking once from a user's gesture.
    if (key === "voice" && box.checked && canSpeak()) {
      try {
        speechSynthesis.speak(new SpeechSynthesisUtterance(""));
      } catch (e) {
        // No voice here.
      }
    }
  });
}
