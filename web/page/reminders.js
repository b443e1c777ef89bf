// The app's reminders, kept in localStorage until they are due and shown
// through the Notification API while the page is open or at its next open:
// which of those due are shown now is the app's rule. The permission is
// asked for at the user's own tap, after a short explanation, the next time
// the main menu is reached after a reminder was scheduled; a refusal is
// explained once. Where the browser cannot wake the closed app, the calendar
// is offered again on the menu after each training day, and put away with
// one tap.
import { reminderIcs } from "./calendar.js";
import { showMessage } from "./dialogs.js";
import { download } from "./download.js";
import { showNotification } from "./notify.js";
import { closeSheet, showSheet } from "./sheets.js";
import { read, write } from "./storage.js";
import { ccall, isRunning } from "./wasm.js";
import { formatLocale } from "./language.js";
import { N_, _, fill } from "./words.js";
import { canWake, clearBadge, copyBook, notShownByWorker, registerWaking } from "./woken.js";

const REMINDERS_KEY = "trevlo-squats/reminders";
const ASK_KEY = "trevlo-squats/reminders-ask";
const TOLD_KEY = "trevlo-squats/reminders-refusal-told";
const OFFER_KEY = "trevlo-squats/calendar-offer";
const REFUSED_TEXT = N_(
  "Reminders are turned off. To have them, allow notifications for this page in your browser's site settings (the lock or info icon beside the address), or in the phone's settings for an installed app.",
);

// The reminder is set two days after a training day: it is not the next
// training day itself (which record page 1 names), and the page's words
// speak of the reminder.
// What this browser can do for a closed app: wake it now and then, or nothing but the calendar.
const CLOSED_APP_TEXT = N_(
  "This browser shows reminders only while the app is open: to be reminded when it is closed, add the reminder to your calendar.",
);
const WOKEN_TEXT = N_(
  "Installed, the app is woken by the browser now and then to show them, perhaps hours after their time; your calendar reminds you on the minute: add the reminder to it.",
);
let wakeable = false;
const NONE_YET_TEXT = N_("There is no reminder to add yet: one is set when you complete a training day.");

const askSheet = document.getElementById("reminders-ask");
const askText = document.getElementById("reminders-ask-text");
const askCalendar = document.getElementById("reminders-calendar");
const askAllow = document.getElementById("reminders-allow");
const askLater = document.getElementById("reminders-later");
const offer = document.getElementById("calendar-offer");
const offerText = document.getElementById("calendar-offer-text");
let reminderTimer = 0;

function load() {
  try {
    const list = JSON.parse(read(REMINDERS_KEY) || "[]");
    return Array.isArray(list) ? list.filter((r) => r && typeof r.at === "number") : [];
  } catch (e) {
    return [];
  }
}

// Storage refused: the reminders of this visit are still shown while it lasts.
function save(list) {
  write(REMINDERS_KEY, list.length === 0 ? null : JSON.stringify(list));
  copyBook(list);
}

function show(r) {
  showNotification(r.title, { body: r.body, tag: r.payload, data: r.payload, icon: "icons/icon-192.png" });
}

// Shows the reminders that the app's rule takes out now, when allowed; the
// others due wait for the next look. A refusal drops them. Nothing is shown
// before the app runs.
export function checkReminders() {
  if (!("Notification" in window) || !isRunning()) return;
  const permission = Notification.permission;
  if (permission === "default") return;
  const list = load();
  const granted = permission === "granted";
  const picked = ccall(
    "web_due_reminders",
    "string",
    ["string", "number", "number"],
    [list.map((r) => String(r.at)).join(","), Date.now(), granted ? 1 : 0],
  );
  if (picked === "") return;
  const due = picked.split(",").map((i) => list[Number(i)]);
  save(list.filter((r) => !due.includes(r)));
  if (granted) due.forEach(show);
}

// At the app's start and when the page is shown again: what the service
// worker showed meanwhile is not shown again, the badge goes, and the due
// ones are shown.
export async function catchUpReminders() {
  clearBadge();
  const list = load();
  const left = await notShownByWorker(list);
  if (left.length !== list.length) save(left);
  else copyBook(list);
  checkReminders();
  armReminders();
  wakeable = await canWake();
  if (wakeable) registerWaking();
}

// Looks again when the next one falls due.
export function armReminders() {
  clearTimeout(reminderTimer);
  const list = load();
  if (list.length === 0) return;
  const next = Math.min(...list.map((r) => r.at));
  const delay = Math.min(Math.max(next - Date.now(), 1000), 0x7fffffff);
  reminderTimer = setTimeout(() => {
    checkReminders();
    armReminders();
  }, delay);
}

// A new training day's reminder takes the place of the one of its kind still
// waiting (three training days on one date give one reminder, not three at
// the same second); one already due is left to be shown.
export function scheduleReminder(at, title, body, payload) {
  const now = Date.now();
  const list = load().filter((r) => r.payload !== payload || r.at <= now);
  list.push({ at, title, body, payload });
  save(list);
  if ("Notification" in window && Notification.permission !== "granted") write(ASK_KEY, "1");
  write(OFFER_KEY, "1");
  checkReminders();
  armReminders();
}

function tellRefusedOnce() {
  if (read(TOLD_KEY) === "1") return false;
  write(TOLD_KEY, "1");
  showMessage(_(REFUSED_TEXT));
  return true;
}

// On the main menu reached by a tap: the explanation, once a reminder waits
// for the permission; else, after a training day, the calendar where the
// browser cannot wake the app on the day.
export function askForRemindersIfDue() {
  if (askPermissionIfDue()) write(OFFER_KEY, null);
  else offerCalendarIfDue();
}

// Whether the explanation (which offers the calendar itself) or the words of a refusal were shown.
function askPermissionIfDue() {
  if (read(ASK_KEY) !== "1" || !("Notification" in window)) return false;
  if (Notification.permission === "granted") {
    write(ASK_KEY, null);
    return false;
  }
  if (Notification.permission === "denied") {
    write(ASK_KEY, null);
    return tellRefusedOnce();
  }
  const next = nextReminder();
  askText.textContent =
    (next
      ? fill(
          "Trevlo Squats can remind you to train on %s, two days after this training day, and tell you when a rest is over while the phone is locked or another app is open.",
          reminderDay(next.at),
        )
      : _(
          "Trevlo Squats can remind you to train two days after each training day, and tell you when a rest is over while the phone is locked or another app is open.",
        )) +
    " " +
    _("For that, your browser asks whether this page may show notifications.") +
    " " +
    _(wakeable ? WOKEN_TEXT : CLOSED_APP_TEXT);
  showSheet(askSheet, askAllow);
  return true;
}

function offerCalendarIfDue() {
  if (read(OFFER_KEY) !== "1") return;
  write(OFFER_KEY, null);
  const woken = wakeable && notificationsGranted();
  const next = nextReminder();
  if (woken || !next) return;
  const day = reminderDay(next.at);
  offerText.textContent = notificationsGranted()
    ? fill("We will remind you on %s. Your calendar can remind you too, even with the app closed.", day)
    : fill("Your reminder to train is set for %s. Your calendar can remind you, even with the app closed.", day);
  offer.hidden = false;
  placeOffer();
}

// Upright, the card stands in the room below the canvas; where that is too
// short for it (a short phone), it stands over the canvas's top instead, the
// menu's title and figure, and never over the buttons below them.
function placeOffer() {
  if (offer.hidden) return;
  offer.classList.remove("over-top");
  const card = offer.getBoundingClientRect();
  const canvas = document.getElementById("screen").getBoundingClientRect();
  if (card.top < canvas.bottom && card.bottom > canvas.top) offer.classList.add("over-top");
}
window.addEventListener("resize", () => requestAnimationFrame(placeOffer));

function notificationsGranted() {
  return "Notification" in window && Notification.permission === "granted";
}

// A reminder's day and time in the user's words: "Sunday, 3 January at 10:00".
export function reminderDay(at) {
  const when = new Date(at);
  const locale = formatLocale();
  const date = when.toLocaleDateString(locale, { weekday: "long", day: "numeric", month: "long" });
  const time = when.toLocaleTimeString(locale, { hour: "numeric", minute: "2-digit" });
  // TRANSLATORS: a reminder's day and its time: "Sunday, 3 January at 10:00".
  return fill("%s at %s", date, time);
}

// The offer goes when the user leaves the menu or answers it.
export function putAwayCalendarOffer() {
  offer.hidden = true;
}

// The reminder to train that comes next: the one set last, when it is still to come.
export function nextReminder(now = Date.now()) {
  const coming = load().filter((r) => r.at > now);
  return coming.length === 0 ? null : coming.reduce((a, b) => (b.at > a.at ? b : a));
}

// Offers that reminder as a calendar file; says so when there is none yet.
export function addNextToCalendar() {
  const next = nextReminder();
  if (!next) {
    showMessage(_(NONE_YET_TEXT));
    return;
  }
  download("trevlo-squats-reminder-to-train.ics", reminderIcs(next), "text/calendar");
}

document.getElementById("calendar-add").addEventListener("click", addNextToCalendar);
askCalendar.addEventListener("click", addNextToCalendar);
document.getElementById("calendar-offer-add").addEventListener("click", () => {
  putAwayCalendarOffer();
  addNextToCalendar();
});
document.getElementById("calendar-offer-no").addEventListener("click", putAwayCalendarOffer);

askAllow.addEventListener("click", () => {
  closeSheet(askSheet);
  write(ASK_KEY, null);
  const answered = (permission) => {
    if (permission === "granted") {
      checkReminders();
      registerWaking();
    } else if (permission === "denied" || Notification.permission === "denied") tellRefusedOnce();
  };
  try {
    const asked = Notification.requestPermission(answered);
    if (asked && asked.then) asked.then(answered, () => {});
  } catch (e) {
    // This browser cannot ask: the reminders wait in the schedule.
  }
});
askLater.addEventListener("click", () => {
  closeSheet(askSheet);
  write(ASK_KEY, null);
});
// Escape is Not now, as on the page's other sheets.
askSheet.addEventListener("keydown", (e) => {
  if (e.key === "Escape") askLater.click();
});
