// A whole training day by taps on a phone, what it leaves in localStorage,
// the totals after a reload, and the record pages.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";

import {
  armedTap,
  dateTexts,
  iniValue,
  launch,
  openApp,
  screen,
  shot,
  shows,
  storedIni,
  tap,
  until,
} from "./support.mjs";

let browser;
before(async () => {
  browser = await launch();
});
after(async () => {
  await browser?.close();
});

const FIRST_RUN_PROMPT = "Please tell us how many Squats you can do nonstop to determine how fit you are :";

// Records the permission requests and notifications, as a phone would show them.
const notificationSpy = () => {
  window.__asked = 0;
  window.__shown = [];
  let permission = "default";
  class FakeNotification {
    constructor(title, options) {
      window.__shown.push({ title, body: options && options.body });
    }
    static get permission() {
      return permission;
    }
    static requestPermission() {
      window.__asked++;
      permission = "granted";
      return Promise.resolve(permission);
    }
  }
  window.Notification = FakeNotification;
  if (window.ServiceWorkerRegistration) {
    ServiceWorkerRegistration.prototype.showNotification = function (title, options) {
      window.__shown.push({ title, body: options && options.body });
      return Promise.resolve();
    };
  }
};

test("a whole day trained by taps is stored, survives a reload and pages through the record", async () => {
  const { context, page, errors } = await openApp(browser, { init: [notificationSpy] });
  const dates = await dateTexts(page);
  await shot(page, "web-menu.png");

  // Main menu: training.
  await armedTap(page, 320, 640);
  await page.waitForSelector("#overlay-input", { state: "visible" });
  assert.equal(await page.textContent("#overlay-text"), FIRST_RUN_PROMPT);
  assert.equal(await page.getAttribute("#overlay-input", "inputmode"), "numeric");
  assert.equal(await page.inputValue("#overlay-input"), "10");
  await page.fill("#overlay-input", "20");
  await shot(page, "web-first-run.png");
  await page.tap("#overlay-ok");
  await page.waitForSelector("#overlay", { state: "hidden" });

  // 20 squats nonstop starts the normal programme: 7-7-6-8-7.
  await shows(page, "7-7-6-8-7", [320, 600]);
  await shows(page, "Progress of Level 1");
  let ini = await storedIni(page);
  assert.equal(iniValue(ini, "save1", "Firsttime"), "0");
  assert.equal(iniValue(ini, "save1", "Progress"), "112");

  // Start today: five sets, each confirmed, with the four rests skipped.
  await tap(page, 320, 750);
  const sets = [7, 7, 6, 8, 7];
  let total = 0;
  for (let n = 0; n < 5; n++) {
    await shows(page, "Please Complete");
    await shows(page, String(sets[n]), [320, 450]);
    if (n === 2) await shot(page, "web-set.png");
    await armedTap(page, 320, 850);
    total += sets[n];
    if (n < 4) {
      await shows(page, "Now Rest For");
      assert.equal(iniValue(await storedIni(page), "save1", "Total"), String(total), "each set is stored at once");
      await armedTap(page, 320, 850);
    }
  }

  // Day completion: the feedback screen, with the day logged and a reminder scheduled.
  await shows(page, "Just like a real personal trainer,");
  ini = await storedIni(page);
  assert.equal(iniValue(ini, "save1", "Total"), "35");
  assert.equal(iniValue(ini, "save1", "Day"), "1");
  assert.equal(iniValue(ini, "Date", "0"), dates.today);
  assert.equal(iniValue(ini, "Dailytotal", "0"), "35");
  const next = Number(iniValue(ini, "save1", "Nextworkout"));
  const nowDays = await page.evaluate(() => (Date.now() - new Date().getTimezoneOffset() * 60000) / 86400000);
  assert.ok(Math.abs(next - (nowDays + 1)) < 0.01, `next workout ${next} is a day after ${nowDays}`);

  const reminders = JSON.parse(await page.evaluate(() => localStorage.getItem("trevlo-squats/reminders")));
  assert.equal(reminders.length, 1);
  assert.equal(reminders[0].title, "Time to Workout!");
  assert.equal(reminders[0].payload, "daily_reward");
  assert.ok(reminders[0].body.length > 0);
  const inTwoDays = Date.now() + 2 * 86400000;
  assert.ok(Math.abs(reminders[0].at - inTwoDays) < 60000, "the reminder is due two days from now");
  assert.equal(await page.evaluate(() => window.__asked), 0, "permission is not asked over the feedback screen");
  assert.deepEqual(await page.evaluate(() => window.__shown), [], "nothing is shown before it is due");

  // Too easy: day 2 of the same level and difficulty, then the done screen.
  await armedTap(page, 320, 850);
  await shows(page, "You're done for today!");
  assert.equal(iniValue(await storedIni(page), "save1", "Progress"), "122");
  await armedTap(page, 320, 850);

  // Record page 1.
  await shows(page, "Record", [320, 230]);
  await shows(page, "35", [510, 330]);
  await shows(page, "1", [510, 360]);
  await shows(page, dates.tomorrow, [510, 390]);
  await shows(page, dates.today, [230, 480]);
  await shows(page, "35", [510, 480]);
  await shot(page, "web-record.png");

  // A reload starts on the main menu and keeps everything.
  await page.reload();
  await shows(page, "Trevlo Squats");
  await armedTap(page, 320, 710);
  await shows(page, "Total Number of Squats Done");
  await shows(page, "35", [510, 330]);
  await shows(page, "1", [510, 360]);
  await shows(page, dates.today, [230, 480]);

  // Paging: 1 -> 2 -> 3 -> 4 -> 3 -> 2 -> 1.
  await armedTap(page, 320, 650);
  await shows(page, "<<< Previous");
  await shows(page, "Next >>>", [510, 660]);
  await armedTap(page, 500, 670);
  await shows(page, "<<< Previous");
  await armedTap(page, 500, 670);
  await until(async () => !(await screen(page)).texts.includes("Next >>>"), "the next page");
  await shows(page, "<<< Previous");
  await armedTap(page, 200, 660);
  await shows(page, "Next >>>", [510, 660]);
  await armedTap(page, 200, 670);
  await shows(page, "Next >>>", [510, 660]);
  await armedTap(page, 200, 670);
  await shows(page, "Total Number of Squats Done");

  // Continue: back to the main menu.
  await armedTap(page, 320, 850);
  await shows(page, "Trevlo Squats", [320, 230]);
  // Back on the menu by the user's tap: reminders are explained, then asked for.
  await page.waitForSelector("#reminders-ask", { state: "visible" });
  await page.tap("#reminders-allow");
  await page.waitForFunction(() => window.__asked === 1);
  assert.deepEqual(errors, []);
  await context.close();
});

test("the first-run question takes whole numbers only, and a cancel stores nothing", async () => {
  const { context, page, errors } = await openApp(browser);
  await armedTap(page, 320, 640);
  await page.waitForSelector("#overlay-input", { state: "visible" });
  for (const typed of ["abc", "1.5", ""]) {
    await page.fill("#overlay-input", typed);
    await page.tap("#overlay-ok");
    assert.equal(await page.getAttribute("#overlay-input", "aria-invalid"), "true", `"${typed}" is refused`);
    assert.ok(await page.isVisible("#overlay-input"));
  }
  // A pasted text of megabytes is refused, and cancelled, without harm to the app.
  const pasted = () => {
    document.getElementById("overlay-input").value = "7".repeat(3000000);
  };
  await page.evaluate(pasted);
  await page.evaluate(() => document.getElementById("overlay-input").removeAttribute("aria-invalid"));
  await page.tap("#overlay-ok");
  assert.equal(await page.getAttribute("#overlay-input", "aria-invalid"), "true", "a pasted text is refused");
  await page.evaluate(pasted);
  await page.tap("#overlay-cancel");
  await page.waitForSelector("#overlay", { state: "hidden" });
  await shows(page, "5-3-3-3-5");
  assert.equal(await storedIni(page), null, "nothing was stored");

  // Back to the menu and in again: asked again; 31 gives the hard programme.
  await tap(page, 320, 850);
  await shows(page, "Trevlo Squats", [320, 230]);
  await armedTap(page, 320, 640);
  await page.waitForSelector("#overlay-input", { state: "visible" });
  await page.fill("#overlay-input", " 31 ");
  await page.press("#overlay-input", "Enter");
  await shows(page, "14-15-10-9-13");
  assert.equal(iniValue(await storedIni(page), "save1", "Progress"), "113");
  assert.deepEqual(errors, []);
  await context.close();
});
