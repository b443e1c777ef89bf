// The page as a phone app people keep: a still screen stops painting, the
// record goes to the phone's share sheet, reminders are asked for after an
// explanation, and the rough edges: a failed load, landscape, the wake lock
// during a workout.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";

import {
  armedTap,
  launch,
  openApp,
  overlayShown,
  paintStats,
  scheduleReminder,
  shows,
  tap,
  throughSettingsToMenu,
  until,
} from "./support.mjs";

let browser;
before(async () => {
  browser = await launch();
});
after(async () => {
  await browser?.close();
});

test("a still screen stops painting; the menu's figure repaints only its own corner", async () => {
  const { context, page, errors } = await openApp(browser);
  await armedTap(page, 320, 850);
  await shows(page, "Adjust Level");
  await page.waitForTimeout(1500);
  const settled = await paintStats(page);
  await page.waitForTimeout(1000);
  const later = await paintStats(page);
  assert.equal(later.paints, settled.paints, "the settings screen is not painted again while it stays the same");

  // A tap that changes the screen paints it again.
  await tap(page, 320, 850);
  await shows(page, "Training");
  const menu = await paintStats(page);
  await page.waitForTimeout(1000);
  const animated = await paintStats(page);
  assert.ok(animated.paints > menu.paints, "the figure moves");
  assert.equal(animated.whole, menu.whole, "no whole repaint for the figure");
  assert.ok(animated.lastArea < animated.canvasArea / 4, `the figure's area only (${animated.lastArea} px)`);

  // A resize clears the canvas: the frame is painted whole again.
  await page.setViewportSize({ width: 360, height: 780 });
  await until(async () => (await paintStats(page)).whole > animated.whole, "a whole paint");
  assert.deepEqual(errors, []);
  await context.close();
});

// A stand-in share sheet that answers as the test says: "shared", "cancelled",
// "failed" (its data refused), or "refused" (no tap just before) the first
// time and then shared.
function shareSheet(answer) {
  return `(() => {
    window.__shares = [];
    window.__opened = [];
    window.open = (address) => { window.__opened.push(address); return null; };
    let refusals = ${answer === "refused" ? 1 : 0};
    Object.defineProperty(navigator, "share", {
      configurable: true,
      value: (data) => {
        window.__shares.push(data);
        if (refusals > 0) { refusals--; return Promise.reject(new DOMException("needs a tap", "NotAllowedError")); }
        if (${JSON.stringify(answer)} === "cancelled") return Promise.reject(new DOMException("cancelled", "AbortError"));
        if (${JSON.stringify(answer)} === "failed") return Promise.reject(new DOMException("no such data", "DataError"));
        return Promise.resolve();
      },
    });
  })()`;
}

// The app's words for a post to the social network's own client are never
// said of the share sheet, which hands the record to any app the user picks.
const NOT_SHARED = "Your record could not be shared.";

async function shareFromRecord(page) {
  await armedTap(page, 320, 710);
  await shows(page, "Total Number of Squats Done");
  await armedTap(page, 320, 750);
}

for (const [answer, message] of [
  ["shared", null],
  ["cancelled", null],
  ["failed", NOT_SHARED],
  ["refused", null],
]) {
  test(`a share through the phone's share sheet, ${answer}`, async () => {
    const { context, page, errors } = await openApp(browser, { init: [shareSheet(answer)] });
    await page.evaluate(() => localStorage.setItem("trevlo-squats/savedata.ini", "[save1]\nTotal=600\nDay=6\n"));
    await shareFromRecord(page);
    if (answer === "refused") {
      // The browser wanted a tap just before: the page's own button takes it.
      await page.waitForSelector("#share", { state: "visible" });
      assert.equal(await overlayShown(page), null, "nothing reported yet");
      await page.tap("#share-now");
      await page.waitForSelector("#share", { state: "hidden" });
    }
    await until(
      async () => (await page.evaluate(() => window.__shares.length)) === (answer === "refused" ? 2 : 1),
      "the share",
    );
    if (message) {
      await page.waitForSelector("#overlay", { state: "visible" });
      assert.equal(await page.textContent("#overlay-text"), message);
    } else {
      // As share sheets do, a share or a cancel goes without a word.
      await page.waitForTimeout(1000);
      assert.equal(await overlayShown(page), null, "nothing said");
    }
    const shares = await page.evaluate(() => window.__shares);
    assert.equal(shares.length, answer === "refused" ? 2 : 1);
    assert.equal(shares.at(-1).title, "Trevlo Squats");
    assert.equal(
      shares.at(-1).text,
      "I have done a total of 600 squats in 6 training days.\nSpend Only Trevlo On Squats and Get INSTANT Result!",
    );
    assert.match(shares.at(-1).url, /^https:\/\//);
    assert.deepEqual(await page.evaluate(() => window.__opened), [], "no tab opened");
    assert.deepEqual(errors, []);
    await context.close();
  });
}

test("the share button the page shows can be put aside: nothing is reported, and the record shares again", async () => {
  const { context, page } = await openApp(browser, { init: [shareSheet("refused")] });
  await shareFromRecord(page);
  await page.waitForSelector("#share", { state: "visible" });
  await page.tap("#share-later");
  await page.waitForSelector("#share", { state: "hidden" });
  await page.waitForTimeout(1000);
  assert.equal(await overlayShown(page), null, "nothing said");
  // The share put aside is over: the record's Share shares at once.
  await armedTap(page, 320, 750);
  await until(async () => (await page.evaluate(() => window.__shares.length)) === 2, "a second share");
  await page.waitForTimeout(500);
  assert.ok(await page.isHidden("#share"), "shared at once, without the page's button");
  await context.close();
});

test("without a share sheet, the social network's share address opens in a new tab and nothing is reported", async () => {
  const missing = `(() => {
    window.__opened = [];
    window.open = (address, target, features) => { window.__opened.push({ address, target, features }); return null; };
    delete Navigator.prototype.share;
  })()`;
  const { context, page, errors } = await openApp(browser, { init: [missing] });
  const logs = [];
  page.on("console", (m) => logs.push(m.text()));
  await shareFromRecord(page);
  await page.waitForFunction(() => window.__opened.length === 1);
  const [opened] = await page.evaluate(() => window.__opened);
  assert.match(opened.address, /^https:\/\/www\.facebook\.com\/sharer\/sharer\.php\?u=https%3A%2F%2F/);
  assert.equal(opened.target, "_blank");
  assert.match(opened.features, /noopener/);
  await page.waitForTimeout(1500);
  assert.equal(await overlayShown(page), null, "neither posted nor failed");
  assert.ok(logs.includes("facebook status: authorised"), JSON.stringify(logs));
  assert.deepEqual(errors, []);
  await context.close();
});

// A Notification stand-in whose permission starts undecided and that answers
// the request with `answer`.
function notificationPermission(answer) {
  return `(() => {
    window.__asked = 0;
    let permission = "default";
    class FakeNotification {
      constructor() {}
      static get permission() { return permission; }
      static requestPermission() { window.__asked++; permission = ${JSON.stringify(answer)}; return Promise.resolve(permission); }
    }
    window.Notification = FakeNotification;
  })()`;
}

const sheetShown = (page) => page.isVisible("#reminders-ask");

test("reminders are asked for with an explanation at the user's tap to the menu; a refusal is explained once", async () => {
  const { context, page, errors } = await openApp(browser, { init: [notificationPermission("denied")] });
  await scheduleReminder(page);
  await page.waitForTimeout(200);
  assert.equal(await page.evaluate(() => window.__asked), 0, "not asked when the reminder is scheduled");
  assert.ok(!(await sheetShown(page)));
  // Not at the start of the page either: at the user's way back to the menu.
  await page.reload();
  await shows(page, "Trevlo Squats");
  await page.waitForTimeout(300);
  assert.ok(!(await sheetShown(page)), "not over the page as it starts");
  await throughSettingsToMenu(page);
  await page.waitForSelector("#reminders-ask", { state: "visible" });
  // It speaks of the reminder and its own day, not of the next training day.
  const explained = await page.textContent("#reminders-ask-text");
  const day = await page.evaluate(async () => {
    const { reminders } = await import("./page/app.js");
    return reminders.reminderDay(reminders.nextReminder().at);
  });
  assert.ok(explained.startsWith(`Trevlo Squats can remind you to train on ${day}, two days after`), explained);
  assert.doesNotMatch(explained, /next training day/);
  assert.equal(await page.evaluate(() => window.__asked), 0, "the explanation comes first");
  await page.tap("#reminders-allow");
  await page.waitForSelector("#overlay", { state: "visible" });
  assert.equal(await page.evaluate(() => window.__asked), 1);
  assert.match(await page.textContent("#overlay-text"), /Reminders are turned off.*site settings/);
  await page.tap("#overlay-ok");
  // Said once: the next reminder brings neither the question nor the words again.
  await scheduleReminder(page);
  await throughSettingsToMenu(page);
  await page.waitForTimeout(300);
  assert.ok(!(await sheetShown(page)));
  assert.equal(await overlayShown(page), null);
  assert.equal(await page.evaluate(() => window.__asked), 1);
  assert.deepEqual(errors, []);
  await context.close();
});

test("reminders put off with Not now are asked for after the next scheduled one", async () => {
  const { context, page } = await openApp(browser, { init: [notificationPermission("granted")] });
  await scheduleReminder(page);
  await throughSettingsToMenu(page);
  await page.waitForSelector("#reminders-ask", { state: "visible" });
  await page.tap("#reminders-later");
  await throughSettingsToMenu(page);
  assert.ok(!(await sheetShown(page)), "not asked again at once");
  await scheduleReminder(page);
  await throughSettingsToMenu(page);
  await page.waitForSelector("#reminders-ask", { state: "visible" });
  await page.tap("#reminders-allow");
  await page.waitForFunction(() => window.__asked === 1);
  await page.waitForTimeout(200);
  assert.equal(await overlayShown(page), null, "a granted permission needs no words");
  await context.close();
});

test("a page whose app cannot load says so in words", async () => {
  for (const file of ["trevlo.js", "trevlo.wasm"]) {
    const { context, page } = await openApp(browser, {
      prepare: (c) => c.route(`**/${file}`, (route) => route.abort()),
      waitFor: null,
    });
    await page.waitForFunction(() => document.getElementById("loading").classList.contains("failed"), null, {
      timeout: 10000,
    });
    assert.match(await page.textContent("#loading"), /could not be loaded.*reload/, file);
    assert.equal(await page.getAttribute("#loading", "role"), "alert");
    await context.close();
  }
});

test("while the app runs, the canvas's fallback text is hidden; in landscape the page asks to turn upright", async () => {
  const { context, page } = await openApp(browser);
  assert.equal(await page.evaluate(() => document.getElementById("canvas-fallback").hidden), true);
  assert.ok(!(await page.isVisible("#turn-upright")));
  await page.setViewportSize({ width: 844, height: 390 });
  await page.waitForSelector("#turn-upright", { state: "visible" });
  assert.match(await page.textContent("#turn-upright"), /turn your phone upright/);
  await page.setViewportSize({ width: 390, height: 844 });
  await page.waitForSelector("#turn-upright", { state: "hidden" });
  // A wide window on a computer is no phone held sideways.
  await page.setViewportSize({ width: 1280, height: 900 });
  await page.waitForTimeout(100);
  assert.ok(!(await page.isVisible("#turn-upright")));
  await context.close();
});

test("during a workout, a wake lock refused or released is asked for again", async () => {
  const locks = `(() => {
    window.__requests = 0;
    window.__held = [];
    Object.defineProperty(navigator, "wakeLock", {
      value: {
        request() {
          window.__requests++;
          // The menu's first ask is refused (battery saver, say).
          if (window.__requests === 1) return Promise.reject(new DOMException("refused", "NotAllowedError"));
          const lock = new EventTarget();
          lock.release = () => { lock.dispatchEvent(new Event("release")); return Promise.resolve(); };
          window.__held.push(lock);
          return Promise.resolve(lock);
        },
      },
    });
  })()`;
  const { context, page } = await openApp(browser, { init: [locks] });
  await page.waitForFunction(() => window.__requests === 1);
  await page.waitForTimeout(300);
  assert.equal(await page.evaluate(() => window.__requests), 1, "outside a workout, no asking again");
  await armedTap(page, 320, 640);
  await page.waitForSelector("#overlay-input", { state: "visible" });
  await page.fill("#overlay-input", "5");
  await page.tap("#overlay-ok");
  await shows(page, "5-3-3-3-5");
  await tap(page, 320, 750);
  await shows(page, "Please Complete");
  // The workout asks again for the lock that was refused.
  await page.waitForFunction(() => window.__held.length === 1);
  await page.evaluate(() => window.__held[0].release());
  await page.waitForFunction(() => window.__held.length === 2, null, { timeout: 8000 });
  await context.close();
});
