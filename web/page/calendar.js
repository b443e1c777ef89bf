// The reminder to train as a calendar event (RFC 5545), for a phone whose
// browser cannot wake the app: its calendar imports the file and reminds at
// the reminder's time by itself. The event is named for what it is, a
// reminder to train (not the next training day, which comes before it); its
// alarm has the reminder's title and the event its quote.
import { N_, _ } from "./words.js";
const CRLF = "\r\n";
const EVENT_MINUTES = 30;
export const EVENT_NAME = N_("Reminder to train: Trevlo Squats");

// A TEXT value: backslash, semicolon, comma and line breaks escaped.
export function escapeText(text) {
  return text
    .replace(/\\/g, "\\\\")
    .replace(/;/g, "\\;")
    .replace(/,/g, "\\,")
    .replace(/\r\n|\r|\n/g, "\\n");
}

// A content line folded at 75 octets: the next part on a line of its own
// that starts with a space, never inside a character.
export function fold(line) {
  const encoder = new TextEncoder();
  const parts = [];
  let part = "";
  let octets = 0;
  for (const ch of line) {
    const size = encoder.encode(ch).length;
    const room = parts.length === 0 ? 75 : 74;
    if (octets + size > room) {
      parts.push(part);
      part = "";
      octets = 0;
    }
    part += ch;
    octets += size;
  }
  parts.push(part);
  return parts.join(CRLF + " ");
}

const two = (n) => String(n).padStart(2, "0");

// A local date-time, as the phone's calendar keeps it wherever it is: "floating".
function localTime(d) {
  return `${d.getFullYear()}${two(d.getMonth() + 1)}${two(d.getDate())}T${two(d.getHours())}${two(d.getMinutes())}${two(d.getSeconds())}`;
}

function utcTime(d) {
  return `${d.getUTCFullYear()}${two(d.getUTCMonth() + 1)}${two(d.getUTCDate())}T${two(d.getUTCHours())}${two(d.getUTCMinutes())}${two(d.getUTCSeconds())}Z`;
}

// The event of a reminder `{ at, title, body }` (`at` in ms since 1970),
// stamped `now`; the UID is the training day's (its local date), so adding
// the same day again, at whatever time it was offered, updates the event
// instead of doubling it.
export function reminderIcs({ at, title, body }, now = Date.now()) {
  const start = new Date(at);
  const end = new Date(at + EVENT_MINUTES * 60000);
  const lines = [
    "BEGIN:VCALENDAR",
    "VERSION:2.0",
    "PRODID:-//Trevlo Squats//Reminder to train//EN",
    "CALSCALE:GREGORIAN",
    "METHOD:PUBLISH",
    "BEGIN:VEVENT",
    `UID:trevlo-squats-${localTime(start).slice(0, 8)}@trevlo-squats.invalid`,
    `DTSTAMP:${utcTime(new Date(now))}`,
    `DTSTART:${localTime(start)}`,
    `DTEND:${localTime(end)}`,
    `SUMMARY:${escapeText(_(EVENT_NAME))}`,
    `DESCRIPTION:${escapeText(body)}`,
    "BEGIN:VALARM",
    "ACTION:DISPLAY",
    `DESCRIPTION:${escapeText(title)}`,
    "TRIGGER:PT0S",
    "END:VALARM",
    "END:VEVENT",
    "END:VCALENDAR",
  ];
  return lines.map(fold).join(CRLF) + CRLF;
}
