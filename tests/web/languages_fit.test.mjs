// Every text fits its place in every language, with the page's fonts: on
// each screen of a first training day and of the app around it (the main
// menu, the record pages, the settings and the reset's question), each text
// the app draws lies inside the canvas, a button's words inside the button,
// and no text over another; and in every sheet, card, note and the corner
// menu, each control's words lie whole inside it, at 320 px wide.
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { after, before, test } from "node:test";

import { cutInBoxes, pageBoxes } from "./page_boxes.mjs";
import { ARMED_MS, controlsState, grantedNotifications, launch, openApp, phone, screen, until } from "./support.mjs";

let browser;
before(async () => {
  browser = await launch({ withoutFonts: true });
});
after(async () => {
  await browser?.close();
});

// English and each language of po/LINGUAS.
const LANGUAGES = [
  "en",
  ...readFileSync(new URL("../../po/LINGUAS", import.meta.url), "utf8")
    .split("\n")
    .filter((l) => l && !l.startsWith("#"))
    .flatMap((l) => l.trim().split(/\s+/)),
];

// An init script: the language chosen in the corner menu, as kept.
const chosen = (language) => ({
  content: `localStorage.setItem("trevlo-squats/language", ${JSON.stringify(language)});`,
});

// What does not fit on the screen shown: a text outside the canvas, a
// label outside every picture drawn, two texts over each other.
async function misfits(page, where) {
  const { items, pictures } = await screen(page);
  const size = await page.evaluate(() => {
    const c = document.getElementById("screen");
    return { w: c.width, h: c.height };
  });
  const slack = 1;
  const inside = (b, r) =>
    b.x >= r.x - slack && b.y >= r.y - slack && b.x + b.w <= r.x + r.w + slack && b.y + b.h <= r.y + r.h + slack;
  // Lines set one under another touch by a few pixels of their boxes (the
  // font's ascent and descent around the ink): over each other means more
  // than a quarter of the lower one's height in common.
  const overlap = (a, b) =>
    Math.min(a.x + a.w, b.x + b.w) - Math.max(a.x, b.x) > slack &&
    Math.min(a.y + a.h, b.y + b.h) - Math.max(a.y, b.y) > Math.min(a.h, b.h) / 4;
  const out = [];
  const texts = items.filter((i) => i.text.trim() !== "" && i.box && i.box.w > 0);
  for (const t of texts) {
    if (!inside(t.box, { x: 0, y: 0, w: size.w, h: size.h })) out.push(`${where}: "${t.text}" runs off the canvas`);
    if (t.label && !pictures.some((p) => inside(t.box, p))) out.push(`${where}: "${t.text}" runs out of its button`);
  }
  for (let i = 0; i < texts.length; i++)
    for (let j = i + 1; j < texts.length; j++)
      if (texts[i].label === texts[j].label && overlap(texts[i].box, texts[j].box))
        out.push(`${where}: "${texts[i].text}" and "${texts[j].text}" overlap`);
  return out;
}

// Presses the screen's control `index` by a tap at its band's centre, once the screen is armed.
async function press(page, index) {
  const was = await controlsState(page);
  const c = was.controls[index];
  assert.ok(c, `no control ${index} on ${was.controls.map((k) => k.name)}`);
  await page.waitForTimeout(ARMED_MS);
  const r = await page.evaluate(() => {
    const b = document.getElementById("screen").getBoundingClientRect();
    return { left: b.left, top: b.top, width: b.width, height: b.height };
  });
  await page.touchscreen.tap(
    r.left + (((c.x0 + c.x1) / 2) * r.width) / 640,
    r.top + (((c.y0 + c.y1) / 2) * r.height) / 960,
  );
  // The next screen, or the app's sheet (the number asked for, the reminders' question).
  await until(
    async () =>
      (await controlsState(page)).screen !== was.screen ||
      (await page.isVisible("#overlay")) ||
      (await page.isVisible("#reminders-ask")),
    `the screen after ${c.name}`,
    3000,
  );
  if (await page.isVisible("#overlay")) await page.click("#overlay-ok");
  if (await page.isVisible("#reminders-ask")) await page.click("#reminders-later");
  // The frame settled.
  await page.waitForTimeout(150);
}

const count = async (page) => (await controlsState(page)).controls.length;

for (const language of LANGUAGES) {
  test(`in ${language}, every screen's texts fit their places`, async () => {
    const { context, page, errors } = await openApp(browser, {
      init: [chosen(language), grantedNotifications],
      waitFor: null,
    });
    await until(async () => (await count(page)) === 6, "the main menu");
    const out = [];
    const look = async (where) => out.push(...(await misfits(page, where)));
    await look("main menu");
    // The settings, the reset's question, back.
    await press(page, 4);
    await look("settings");
    const settings = await controlsState(page);
    await press(page, settings.controls.length - 2);
    await look("reset question");
    await press(page, 1);
    await look("main menu again");
    // A first training day: the overview, each set and rest, the feedback, the closing screen.
    await press(page, 0);
    await look("training overview");
    await press(page, 0);
    for (let step = 0; step < 16 && (await count(page)) === 1; step++) {
      await look(`set or rest ${step + 1}`);
      await press(page, 0);
    }
    assert.equal(await count(page), 3, "the feedback's three answers");
    await look("feedback");
    await press(page, 1);
    await look("closing");
    await press(page, (await count(page)) - 1);
    // The record pages the day leads to, each of them.
    // Page 1 has Next, Share and Continue; a middle one Previous before them; the last no Next.
    for (let pageNo = 1; pageNo <= 12; pageNo++) {
      await look(`record page ${pageNo}`);
      const n = await count(page);
      if (pageNo === 1 && n === 3) await press(page, 0);
      else if (n === 4) await press(page, 1);
      else break;
    }
    // Back to the menu, and its record pages from there.
    await press(page, (await count(page)) - 1);
    assert.equal(await count(page), 6, "the main menu after the record");
    await press(page, 1);
    await look("record from the menu");
    assert.deepEqual(out, []);
    assert.deepEqual(errors, []);
    await context.close();
  });
}

// Each box the page can show, with its words as the page puts them in the language in use.
const BOXES = pageBoxes({
  message: "app.words._('Your progress is saved now.')",
  prompt: "app.words._('How many squats did you do?')",
  replace: "app.words._('Replace')",
  calendar:
    "app.words.fill('We will remind you on %s. Your calendar can remind you too, even with the app closed.', app.reminders.reminderDay(Date.UTC(2027, 8, 30, 22)))",
  sheets: ["share", "reminders-ask", "progress", "leave-workout", "elsewhere"],
});

for (const language of LANGUAGES) {
  test(`in ${language}, at 320 px wide, no control's words in the page's sheets and menu are cut`, async () => {
    const { context, page, errors } = await openApp(browser, {
      options: { ...phone, viewport: { width: 320, height: 568 } },
      init: [chosen(language), grantedNotifications],
      waitFor: null,
    });
    await until(async () => (await count(page)) === 6, "the main menu");
    assert.deepEqual(await cutInBoxes(page, BOXES, { across: true }), []);
    assert.deepEqual(errors, []);
    await context.close();
  });
}
