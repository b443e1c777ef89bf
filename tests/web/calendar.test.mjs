// The reminder to train as a calendar file: RFC 5545 by a strict reading
// (Debian's python3-icalendar), field by field, folded and escaped; and the
// corner menu's button that offers it for the reminder set last.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { readFileSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { after, before, test } from "node:test";

import { EVENT_NAME, fold, reminderIcs } from "../../web/page/calendar.js";
import {
  grantedNotifications,
  launch,
  openApp,
  scheduleReminder,
  temporaryFolder,
  throughSettingsToMenu,
} from "./support.mjs";

let browser;
before(async () => {
  browser = await launch();
});
after(async () => {
  await browser?.close();
});

// What a strict reader finds in the file: the event's and the alarm's fields.
function readCalendar(text) {
  const dir = temporaryFolder("trevlo-ics-");
  const file = join(dir, "next.ics");
  writeFileSync(file, text);
  const script = `
import json, sys
from icalendar import Calendar
with open(sys.argv[1], "rb") as f:
    cal = Calendar.from_ical(f.read())
events = [c for c in cal.walk() if c.name == "VEVENT"]
alarms = [c for c in cal.walk() if c.name == "VALARM"]
e = events[0]
a = alarms[0]
print(json.dumps({
    "events": len(events), "alarms": len(alarms), "version": str(cal["VERSION"]),
    "uid": str(e["UID"]), "summary": str(e["SUMMARY"]), "description": str(e["DESCRIPTION"]),
    "start": e.decoded("DTSTART").isoformat(), "end": e.decoded("DTEND").isoformat(),
    "stamp": e.decoded("DTSTAMP").isoformat(), "action": str(a["ACTION"]),
    "trigger": str(a.decoded("TRIGGER")), "errors": [str(x) for x in getattr(cal, "errors", [])],
}))`;
  return JSON.parse(execFileSync("/usr/bin/python3", ["-c", script, file]).toString());
}

const local = (d) =>
  `${d.getFullYear()}-${String(d.getMonth() + 1).padStart(2, "0")}-${String(d.getDate()).padStart(2, "0")}T` +
  `${String(d.getHours()).padStart(2, "0")}:${String(d.getMinutes()).padStart(2, "0")}:00`;

test("a reminder's event reads back field by field: a quote with a comma, a long line, the alarm at its time", () => {
  const at = new Date(2026, 2, 3, 9, 30).getTime();
  const quote =
    "Sweat is just fat crying, and every squat, however small; counts \\ more than the one you skip " +
    "— Trevlo Squats reminds you";
  const text = reminderIcs({ at, title: "Time to Workout!", body: quote }, Date.UTC(2026, 2, 1, 8, 0, 0));
  assert.ok(text.endsWith("\r\n"));
  assert.ok(!/[^\r]\n/.test(text), "every line ends in CRLF");
  for (const line of text.split("\r\n")) assert.ok(Buffer.byteLength(line) <= 75, `folded: ${line}`);
  assert.ok(text.includes("\r\n "), "the long description is folded");
  const read = readCalendar(text);
  assert.deepEqual(read.errors, []);
  assert.equal(read.version, "2.0");
  assert.equal(read.events, 1);
  assert.equal(read.alarms, 1);
  assert.equal(read.summary, "Reminder to train: Trevlo Squats", "named as a reminder, not as the training day");
  assert.equal(read.description, quote);
  assert.equal(read.start, local(new Date(at)));
  assert.equal(read.end, local(new Date(at + 30 * 60000)));
  assert.equal(read.stamp, "2026-03-01T08:00:00+00:00");
  assert.equal(read.action, "DISPLAY");
  assert.equal(read.trigger, "0:00:00");
  assert.match(read.uid, /^trevlo-squats-\d+@/);
  assert.equal(reminderIcs({ at, title: "x", body: "y" }).match(/UID:.*/)[0], `UID:${read.uid}`, "the same UID again");
});

test("one training day is one UID, whatever time it was offered at; another day another", () => {
  const uid = (d) => reminderIcs({ at: d.getTime(), title: "t", body: "b" }).match(/UID:(.*)/)[1];
  const ten = new Date(2026, 2, 7, 10, 0, 0);
  assert.equal(uid(ten), "trevlo-squats-20260307@trevlo-squats.invalid");
  for (const other of [
    new Date(2026, 2, 7, 11, 0, 0),
    new Date(2026, 2, 7, 0, 0, 0),
    new Date(2026, 2, 7, 23, 59, 59, 999),
  ])
    assert.equal(uid(other), uid(ten), other.toString());
  assert.notEqual(uid(new Date(2026, 2, 8, 10, 0, 0)), uid(ten));
});

test("folding never cuts a character in two", () => {
  const line = "DESCRIPTION:" + "é".repeat(80);
  const folded = fold(line);
  for (const part of folded.split("\r\n")) assert.ok(Buffer.byteLength(part) <= 75);
  assert.equal(folded.replace(/\r\n /g, ""), line);
});

test("the corner menu offers the reminder to train as a calendar file, and says when there is none", async () => {
  const { context, page, errors } = await openApp(browser, { init: [grantedNotifications] });
  await page.click("#page-menu-button");
  await page.click("#calendar-add");
  await page.waitForSelector("#overlay", { state: "visible" });
  assert.match(await page.textContent("#overlay-text"), /no reminder to add yet/);
  await page.click("#overlay-ok");

  const at = Date.now() + 2 * 86400000;
  await page.evaluate(
    (when) => TrevloWeb.scheduleReminder(when, "Time to Workout!", "No pain, no gain, none at all!", "daily_reward"),
    at,
  );
  await page.click("#page-menu-button");
  const [file] = await Promise.all([page.waitForEvent("download"), page.click("#calendar-add")]);
  assert.equal(file.suggestedFilename(), "trevlo-squats-reminder-to-train.ics");
  const read = readCalendar(readFileSync(await file.path()).toString());
  assert.equal(read.summary, EVENT_NAME);
  assert.equal(read.description, "No pain, no gain, none at all!");
  assert.equal(read.start, local(new Date(at)).slice(0, 17) + read.start.slice(17));
  assert.deepEqual(errors, []);
  await context.close();
});

test("where the browser cannot wake the app, the menu offers the calendar after each training day, never forced", async () => {
  const { context, page, errors } = await openApp(browser, { init: [grantedNotifications] });
  const offered = () => page.isVisible("#calendar-offer");
  const at = Date.now() + 2 * 86400000;
  await scheduleReminder(page, at);
  assert.ok(!(await offered()), "not over the training day's own screens");
  await throughSettingsToMenu(page);
  await page.waitForSelector("#calendar-offer", { state: "visible" });
  // The card speaks of the reminder, on the reminder's own day (two days on), not of the next training day.
  const day = await page.evaluate(
    (when) => new Date(when).toLocaleDateString(undefined, { weekday: "long", day: "numeric", month: "long" }),
    at,
  );
  const card = await page.textContent("#calendar-offer-text");
  assert.ok(card.startsWith(`We will remind you on ${day} at `), card);
  assert.doesNotMatch(card, /training day/);
  assert.ok(!(await page.isVisible("#reminders-ask")), "granted: no question, only the offer");
  const [file] = await Promise.all([page.waitForEvent("download"), page.click("#calendar-offer-add")]);
  assert.equal(file.suggestedFilename(), "trevlo-squats-reminder-to-train.ics");
  assert.equal(
    readCalendar(readFileSync(await file.path()).toString()).start.slice(0, 16),
    local(new Date(at)).slice(0, 16),
  );
  assert.ok(!(await offered()), "answered, it goes");

  // Offered once per training day: the menu reached again brings it no second time.
  await throughSettingsToMenu(page);
  await page.waitForTimeout(200);
  assert.ok(!(await offered()));
  // The next training day offers it again; No thanks and leaving the menu both put it away.
  await scheduleReminder(page, at + 86400000);
  await throughSettingsToMenu(page);
  await page.waitForSelector("#calendar-offer", { state: "visible" });
  await page.click("#calendar-offer-no");
  assert.ok(!(await offered()));
  await scheduleReminder(page, at + 2 * 86400000);
  await throughSettingsToMenu(page);
  await page.waitForSelector("#calendar-offer", { state: "visible" });
  await throughSettingsToMenu(page);
  assert.ok(!(await offered()), "gone with the menu");
  assert.deepEqual(errors, []);
  await context.close();
});
