// A rest that runs out by itself is told by a tone, a vibration, a
// notification when the page is hidden, and a voice when asked for; the
// choices are a section of the corner menu and are remembered. A hidden
// page draws no frames, so at the instant the app says the rest ends it
// runs the app's frames due, in which the rest runs out. The permission to
// notify is not asked here, over a workout: it is asked with the reminders',
// after a short explanation.
import { closeNotifications, notificationsAllowed, showNotification } from "./notify.js";
import { playRestOverTone } from "./sound.js";
import { read, write } from "./storage.js";
import { call } from "./wasm.js";

const CUES_KEY = "trevlo-squats/cues";
const REST_OVER_VIBRATION = [400, 150, 400, 150, 700];
const REST_OVER_TAG = "rest-over";

const cueChoices = loadCueChoices();
let rest = null;
let restTimer = 0;

function loadCueChoices() {
  const choices = { tone: true, vibration: true, voice: false };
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
  const options = { body, tag: REST_OVER_TAG, renotify: true, data: REST_OVER_TAG, icon: "icons/icon-192.png" };
  if (cueChoices.vibration) options.vibrate = REST_OVER_VIBRATION;
  showNotification(title, options);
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

function endRest() {
  rest = null;
  clearTimeout(restTimer);
  restTimer = 0;
}

// A rest begun: the app tells when it runs out once the frame that began it has run.
export function restStarted() {
  rest = { end: null };
}

// The instant the rest under way runs out, on performance.now()'s clock; -1 for none.
export function restEndsAt(ms) {
  if (ms < 0) {
    if (rest && rest.end !== null) endRest();
    return;
  }
  rest = { end: ms };
  armRestTimer();
}

export function restSkipped() {
  endRest();
}

export function restOver(title, body, speech) {
  endRest();
  if (cueChoices.tone) playRestOverTone();
  if (cueChoices.vibration) vibrateRestOver();
  if (document.visibilityState !== "visible") notifyRestOver(title, body);
  if (cueChoices.voice) sayRestOver(speech);
}

// Back on the page, a rest's notification has said its piece.
export function pageShown() {
  clearTimeout(restTimer);
  restTimer = 0;
  closeNotifications(REST_OVER_TAG);
}

export function pageHidden() {
  armRestTimer();
}

// The corner menu's section: the choices, kept as they are made.
for (const [id, key] of [
  ["cue-tone", "tone"],
  ["cue-vibration", "vibration"],
  ["cue-voice", "voice"],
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
