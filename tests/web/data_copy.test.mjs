// The user's data kept safe on a phone: a full storage during a training day
// (told at once, nothing half-stored, saved whole once there is room), and a
// copy of the data through the page's corner menu (downloads, a restore
// checked whole and confirmed, a damaged file refused).
import assert from "node:assert/strict";
import { readFile } from "node:fs/promises";
import { after, before, test } from "node:test";

import {
  armedTap,
  dateTexts,
  iniValue,
  launch,
  openApp,
  overlayShown,
  phone,
  shows,
  storedIni,
  tap,
} from "./support.mjs";

let browser;
before(async () => {
  browser = await launch();
});
after(async () => {
  await browser?.close();
});

const SAVE_KEY = "trevlo-squats/savedata.ini";
const NOT_SAVED = "Your progress could not be saved";

// localStorage refuses savedata.ini beyond the size kept under "test/quota",
// as a browser whose storage is full; and navigator.storage.persist is counted.
const fullStorage = () => {
  const set = Storage.prototype.setItem;
  Storage.prototype.setItem = function (key, value) {
    const quota = this.getItem("test/quota");
    if (key === "trevlo-squats/savedata.ini" && quota !== null && String(value).length > Number(quota)) {
      throw new DOMException("The quota has been exceeded.", "QuotaExceededError");
    }
    return set.call(this, key, value);
  };
  window.__persist = 0;
  if (navigator.storage)
    navigator.storage.persist = () => {
      window.__persist++;
      return Promise.resolve(true);
    };
};

function setQuota(page, bytes) {
  return page.evaluate((n) => {
    if (n === null) localStorage.removeItem("test/quota");
    else localStorage.setItem("test/quota", String(n));
  }, bytes);
}

// From the main menu: the first-run answer 20 (sets 7-7-6-8-7), then `count`
// sets confirmed with their rests skipped; returns at the next set's prompt.
async function trainSets(page, count) {
  await armedTap(page, 320, 640);
  await page.waitForSelector("#overlay-input", { state: "visible" });
  await page.fill("#overlay-input", "20");
  await page.tap("#overlay-ok");
  await shows(page, "7-7-6-8-7", [320, 600]);
  await tap(page, 320, 750);
  for (let n = 0; n < count; n++) {
    await shows(page, "Please Complete");
    await armedTap(page, 320, 850);
    if (n < 4) {
      await shows(page, "Now Rest For");
      await armedTap(page, 320, 850);
    }
  }
}

async function overlayText(page) {
  await page.waitForSelector("#overlay", { state: "visible" });
  return page.textContent("#overlay-text");
}

async function hidePage(page) {
  await page.evaluate(() => {
    Object.defineProperty(document, "visibilityState", { value: "hidden", configurable: true });
    document.dispatchEvent(new Event("visibilitychange"));
    delete document.visibilityState;
  });
}

test("a full storage during a training day: told at once, nothing half-stored, all saved once there is room", async () => {
  const { context, page, errors } = await openApp(browser, { init: [fullStorage] });
  const dates = await dateTexts(page);
  await trainSets(page, 2);
  // Room for the total to grow, not for the day's completion.
  await setQuota(page, (await storedIni(page)).length);
  for (let n = 2; n < 5; n++) {
    await shows(page, "Please Complete");
    await armedTap(page, 320, 850);
    if (n < 4) {
      await shows(page, "Now Rest For");
      await armedTap(page, 320, 850);
    }
  }
  await shows(page, "Just like a real personal trainer,");
  assert.match(await overlayText(page), new RegExp("^" + NOT_SAVED));
  // What is stored is the state after four sets, as if the workout had been left there.
  let ini = await storedIni(page);
  assert.equal(iniValue(ini, "save1", "Total"), "28");
  assert.equal(iniValue(ini, "save1", "Day"), undefined);
  assert.equal(iniValue(ini, "Date", "0"), undefined);
  assert.equal(iniValue(ini, "Dailytotal", "0"), undefined);
  assert.equal(await page.evaluate(() => window.__persist), 1, "lasting storage asked for after the first day");
  await page.tap("#overlay-ok");
  await page.waitForSelector("#overlay", { state: "hidden" });

  // A second refused save (the feedback) tells nothing new.
  await armedTap(page, 320, 750);
  await page.waitForTimeout(300);
  assert.equal(await overlayShown(page), null);

  // Room again: the page going to the background saves the whole day.
  await setQuota(page, null);
  await hidePage(page);
  ini = await storedIni(page);
  assert.equal(iniValue(ini, "save1", "Total"), "35");
  assert.equal(iniValue(ini, "save1", "Day"), "1");
  assert.equal(iniValue(ini, "Date", "0"), dates.today);
  assert.equal(iniValue(ini, "Dailytotal", "0"), "35");
  assert.equal(await overlayText(page), "Your progress is saved now.");
  assert.deepEqual(errors, []);
  await context.close();
});

test("closed while the storage is full, the app starts again from a state it could have left", async () => {
  const { context, page, errors } = await openApp(browser, { init: [fullStorage] });
  await trainSets(page, 2);
  await setQuota(page, (await storedIni(page)).length);
  for (let n = 2; n < 5; n++) {
    await armedTap(page, 320, 850);
    if (n < 4) {
      await shows(page, "Now Rest For");
      await armedTap(page, 320, 850);
    }
  }
  await shows(page, "Just like a real personal trainer,");
  assert.match(await overlayText(page), new RegExp("^" + NOT_SAVED));
  await page.reload();
  await shows(page, "Trevlo Squats");
  const ini = await storedIni(page);
  assert.equal(iniValue(ini, "save1", "Total"), "28");
  assert.equal(iniValue(ini, "save1", "Day"), undefined);
  assert.equal(iniValue(ini, "Date", "0"), undefined);
  // Asked once: not again at this start, though a day is in memory no more.
  assert.equal(await page.evaluate(() => window.__persist), 0);
  assert.deepEqual(errors, []);
  await context.close();
});

const twoDays =
  "[save1]\nFirsttime=0\nProgress=113\nTotal=70\nDay=2\nNextworkout=20514.5\n\n" +
  "[Date]\n0=1/3/2026\n1=2/3/2026\n\n[Dailytotal]\n0=35\n1=35\n";

async function openMenu(page) {
  await page.tap("#page-menu-button");
  await page.waitForSelector("#page-menu-list", { state: "visible" });
}

async function downloaded(page, item) {
  await openMenu(page);
  const [file] = await Promise.all([page.waitForEvent("download"), page.tap(item)]);
  return { name: file.suggestedFilename(), text: await readFile(await file.path(), "utf8") };
}

async function chooseFile(page, file) {
  await openMenu(page);
  const [chooser] = await Promise.all([page.waitForEvent("filechooser"), page.tap("#data-restore")]);
  await chooser.setFiles(file);
}

test("the corner menu: savedata.ini and the log downloaded, then restored after a confirmation", async () => {
  const { context, page, errors } = await openApp(browser, { options: { ...phone, acceptDownloads: true } });
  await page.evaluate(([key, text]) => localStorage.setItem(key, text), [SAVE_KEY, twoDays]);
  await page.reload();
  await shows(page, "Trevlo Squats");

  // The menu sits beside the canvas, not over it.
  const [menu, canvas] = await page.evaluate(() =>
    ["page-menu-button", "screen"].map((id) => document.getElementById(id).getBoundingClientRect().toJSON()),
  );
  assert.ok(
    menu.bottom <= canvas.top || menu.top >= canvas.bottom || menu.left >= canvas.right,
    JSON.stringify({ menu, canvas }),
  );

  const copy = await downloaded(page, "#data-download");
  assert.deepEqual(copy, { name: "savedata.ini", text: twoDays });
  const csv = await downloaded(page, "#data-csv");
  assert.deepEqual(csv, { name: "training-log.csv", text: "date,squats\n2026-03-01,35\n2026-03-02,35\n" });

  // Other data in use; the copy brings the two days back once confirmed.
  const other = "[save1]\nFirsttime=0\nProgress=211\nTotal=5\n";
  await page.evaluate(([key, text]) => localStorage.setItem(key, text), [SAVE_KEY, other]);
  const file = { name: "savedata.ini", mimeType: "text/plain", buffer: Buffer.from(copy.text) };
  await chooseFile(page, file);
  await page.waitForSelector("#data-dialog", { state: "visible" });
  assert.match(
    await page.textContent("#data-dialog-text"),
    /^Replace the data in use \(0 training days, 5 squats\) with the data in savedata\.ini \(2 training days, 70 squats\)\?/,
  );
  await page.tap("#data-dialog-cancel");
  assert.equal(await storedIni(page), other, "a cancelled restore changes nothing");

  await chooseFile(page, file);
  await page.waitForSelector("#data-dialog", { state: "visible" });
  await Promise.all([page.waitForEvent("load"), page.tap("#data-dialog-ok")]);
  await shows(page, "Trevlo Squats");
  assert.equal(await page.textContent("#data-dialog-text"), "Your data was restored: 2 training days, 70 squats.");
  assert.equal(await storedIni(page), twoDays);
  assert.deepEqual(errors, []);
  await context.close();
});

test("a restore during a workout ends it: the page loads again without asking whether to leave it", async () => {
  const { context, page, errors } = await openApp(browser);
  const asked = [];
  page.on("dialog", (d) => {
    asked.push(d.type());
    // Staying on the page, as a person who was not asked to leave would.
    d.dismiss().catch(() => {});
  });
  await page.evaluate(([key, text]) => localStorage.setItem(key, text), [SAVE_KEY, twoDays]);
  await page.reload();
  await shows(page, "Trevlo Squats");
  await armedTap(page, 320, 640);
  await shows(page, "Start Today");
  await armedTap(page, 320, 750);
  await shows(page, "Please Complete");
  const other = "[save1]\nFirsttime=0\nProgress=211\nTotal=5\n";
  await chooseFile(page, { name: "other.ini", mimeType: "text/plain", buffer: Buffer.from(other) });
  await page.waitForSelector("#data-dialog", { state: "visible" });
  await Promise.all([page.waitForEvent("load"), page.tap("#data-dialog-ok")]);
  await shows(page, "Trevlo Squats");
  assert.deepEqual(asked, [], "no question of the browser's");
  assert.equal(await storedIni(page), other);
  assert.deepEqual(errors, []);
  await context.close();
});

test("a damaged or foreign file is refused with a reason, and the data in use stays as it was", async () => {
  const { context, page, errors } = await openApp(browser);
  await page.evaluate(([key, text]) => localStorage.setItem(key, text), [SAVE_KEY, twoDays]);
  await page.reload();
  await shows(page, "Trevlo Squats");
  const cases = [
    {
      text: twoDays.slice(0, -5),
      says: "This file is damaged: it counts 2 training days, but its log has 1 daily total.",
    },
    { text: "[core]\nname=me\n", says: "This file is not Trevlo Squats data: it has a section [core]." },
    { text: "", says: "This file is empty." },
    // A whole copy, then bytes that end the text where the app reads up to a NUL.
    { text: twoDays + "\0\u0001", says: "This file is not Trevlo Squats data: it is not plain text." },
  ];
  for (const c of cases) {
    await chooseFile(page, { name: "copy.ini", mimeType: "text/plain", buffer: Buffer.from(c.text) });
    await page.waitForSelector("#data-dialog", { state: "visible" });
    assert.equal(
      await page.textContent("#data-dialog-text"),
      `Nothing was restored. ${c.says} Your data is unchanged.`,
    );
    assert.ok(await page.isHidden("#data-dialog-cancel"), "a message, not a question");
    await page.tap("#data-dialog-ok");
    await page.waitForSelector("#data-dialog", { state: "hidden" });
    assert.equal(await storedIni(page), twoDays);
  }
  await shows(page, "Trevlo Squats");
  assert.deepEqual(errors, []);
  await context.close();
});
