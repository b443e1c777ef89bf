// The progress picture in the browser: "Your progress" in the corner menu
// opens it in the page's own sheet, drawn by the app from the data in use,
// with its figures listed in words; Share hands the picture over as a PNG
// file where the browser shares files, else downloads it.
import assert from "node:assert/strict";
import { readFile } from "node:fs/promises";
import { after, before, test } from "node:test";

import { dateTexts, launch, openApp, phone, shows } from "./support.mjs";

let browser;
before(async () => {
  browser = await launch();
});
after(async () => {
  await browser?.close();
});

const SAVE_KEY = "trevlo-squats/savedata.ini";

// Two training days, yesterday and today.
const twoDays = ({ yesterday, today }) =>
  "[save1]\nFirsttime=0\nProgress=212\nTotal=100\nDay=2\n\n" +
  `[Date]\n0=${yesterday}\n1=${today}\n\n[Dailytotal]\n0=35\n1=65\n`;

// A stand-in share sheet that can share files and keeps what it was given.
const fileShareSheet = `(() => {
  window.__shared = [];
  Object.defineProperty(navigator, "canShare", {
    configurable: true,
    value: (data) => !!data && Array.isArray(data.files) && data.files.every((f) => f.type === "image/png"),
  });
  Object.defineProperty(navigator, "share", {
    configurable: true,
    value: async (data) => {
      const file = data.files[0];
      const bytes = new Uint8Array(await file.arrayBuffer());
      window.__shared.push({ title: data.title, name: file.name, type: file.type, size: bytes.length,
                             head: Array.from(bytes.slice(0, 8)) });
    },
  });
})()`;

// A browser that shares no files.
const noFileSharing = `Object.defineProperty(navigator, "canShare", { configurable: true, value: () => false });`;

async function openProgress(page) {
  await page.tap("#page-menu-button");
  await page.waitForSelector("#progress-open", { state: "visible" });
  await page.tap("#progress-open");
  await page.waitForSelector("#progress", { state: "visible" });
}

const PNG_HEAD = [0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a];

test("the corner menu opens the progress picture with its figures in words, and Share sends it as a PNG file", async () => {
  const { context, page, errors } = await openApp(browser, { init: [fileShareSheet] });
  const dates = await dateTexts(page);
  const today = dates.today;
  await page.evaluate(([key, text]) => localStorage.setItem(key, text), [SAVE_KEY, twoDays(dates)]);
  await page.reload();
  await shows(page, "Trevlo Squats");
  await openProgress(page);

  // The figures in words, for screen readers; the picture itself is hidden from them.
  const figures = await page.$$eval("#progress-figures li", (items) => items.map((i) => i.textContent));
  assert.deepEqual(figures, [
    "Lifetime total: 100 squats in 2 training days",
    "Last 53 weeks: 2 training days",
    `Best day: 65 squats on ${today}`,
    "Current run: 2 training days, longest run: 2 training days",
    "Programme: Level 2, day 1, Normal",
  ]);
  const sheet = await page.evaluate(() => ({
    focused: document.activeElement.id,
    hidden: document.getElementById("progress-picture").getAttribute("aria-hidden"),
    modal: document.querySelector("#progress .sheet").getAttribute("aria-modal"),
    described: document.querySelector("#progress .sheet").getAttribute("aria-describedby"),
    label: document.getElementById("progress-title").textContent,
  }));
  assert.deepEqual(sheet, {
    focused: "progress-close",
    hidden: "true",
    modal: "true",
    described: "progress-figures",
    label: "Your progress",
  });

  // The picture is drawn, at twice its size: the background at a corner, the teal of a day trained somewhere.
  const drawn = await page.evaluate(() => {
    const c = document.getElementById("progress-picture");
    const d = c.getContext("2d").getImageData(0, 0, c.width, c.height).data;
    let teal = 0;
    for (let i = 0; i < d.length; i += 4) if (d[i] === 38 && d[i + 1] === 122 && d[i + 2] === 120) teal++;
    const box = c.getBoundingClientRect();
    return {
      w: c.width,
      h: c.height,
      corner: Array.from(d.slice(0, 3)),
      teal,
      shownWidth: box.width,
      right: box.right,
    };
  });
  assert.equal(drawn.w, 1280);
  assert.equal(drawn.h, 2240);
  assert.deepEqual(drawn.corner, [246, 243, 236]);
  assert.ok(drawn.teal > 100, `teal pixels: ${drawn.teal}`);
  assert.ok(drawn.shownWidth > 300 && drawn.right <= phone.viewport.width, JSON.stringify(drawn));

  await page.tap("#progress-share");
  await page.waitForFunction(() => window.__shared.length === 1);
  const [shared] = await page.evaluate(() => window.__shared);
  assert.equal(shared.name, "trevlo-squats-progress.png");
  assert.equal(shared.type, "image/png");
  assert.equal(shared.title, "My progress in Trevlo Squats");
  assert.deepEqual(shared.head, PNG_HEAD);
  assert.ok(shared.size > 10000, `${shared.size} bytes`);
  assert.equal(await page.textContent("#progress-status"), "Shared.");

  // Escape closes it; the app's screen is there as before.
  await page.keyboard.press("Escape");
  await page.waitForSelector("#progress", { state: "hidden" });
  await shows(page, "Trevlo Squats");
  assert.deepEqual(errors, []);
  await context.close();
});

test("without file sharing the picture is downloaded; with no training yet it encourages", async () => {
  const { context, page, errors } = await openApp(browser, {
    options: { ...phone, acceptDownloads: true },
    init: [noFileSharing],
  });
  await openProgress(page);
  const figures = await page.$$eval("#progress-figures li", (items) => items.map((i) => i.textContent));
  assert.deepEqual(figures, [
    "Lifetime total: 0 squats in 0 training days",
    "No training day yet: your first one starts the calendar.",
    "Programme: Level 1, day 1, Easy",
  ]);
  const [file] = await Promise.all([page.waitForEvent("download"), page.tap("#progress-share")]);
  assert.equal(file.suggestedFilename(), "trevlo-squats-progress.png");
  const bytes = await readFile(await file.path());
  assert.deepEqual(Array.from(bytes.subarray(0, 8)), PNG_HEAD);
  assert.match(await page.textContent("#progress-status"), /in your downloads/);
  await page.tap("#progress-close");
  await page.waitForSelector("#progress", { state: "hidden" });
  assert.deepEqual(errors, []);
  await context.close();
});
