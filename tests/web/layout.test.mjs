// Where the page puts the canvas and what stands beside it. Upright, as phone
// apps lay out: the canvas at the top, and below it the calendar's card and
// the corner button's row, each in its own room; the canvas made smaller
// only where the screen has no room for that row. Sideways, the canvas is
// letterboxed between the margins, the corner button in the right one.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";

import { grantedNotifications, launch, openApp, phone, scheduleReminder, throughSettingsToMenu } from "./support.mjs";

let browser;
before(async () => {
  browser = await launch();
});
after(async () => {
  await browser?.close();
});

const boxes = (page) =>
  page.evaluate(() => {
    const box = (id) => document.getElementById(id).getBoundingClientRect().toJSON();
    const canvas = document.getElementById("screen");
    return {
      canvas: box("screen"),
      button: box("page-menu-button"),
      card: box("calendar-offer"),
      list: box("page-menu-list"),
      pixels: [canvas.width, canvas.height],
    };
  });

const apart = (a, b) =>
  a.bottom <= b.top + 0.5 || b.bottom <= a.top + 0.5 || a.right <= b.left + 0.5 || b.right <= a.left + 0.5;
const near = (a, b) => Math.abs(a - b) < 0.5;

for (const [width, height, canvasWidth] of [
  [390, 844, 390],
  [360, 640, 360],
  // Too short for the whole width and the button's row: the canvas gives way.
  [390, 600, (600 - 56) * (2 / 3)],
]) {
  test(`upright at ${width} x ${height}, the canvas is at the top and the card and the corner button below it`, async () => {
    const { context, page, errors } = await openApp(browser, {
      options: { ...phone, viewport: { width, height } },
      init: [grantedNotifications],
    });
    await scheduleReminder(page, Date.now() + 2 * 86400000);
    await throughSettingsToMenu(page);
    await page.waitForSelector("#calendar-offer", { state: "visible" });
    const b = await boxes(page);
    assert.ok(near(b.canvas.top, 0), `at the top: ${JSON.stringify(b.canvas)}`);
    assert.ok(near(b.canvas.width, canvasWidth), `${b.canvas.width} wide`);
    assert.ok(near(b.canvas.left + b.canvas.right, width), "centred across");
    assert.deepEqual(
      b.pixels,
      [Math.round(canvasWidth * 2), Math.round(canvasWidth * 3)],
      "its pixels follow its size",
    );
    assert.ok(b.button.top >= b.canvas.bottom - 0.5, "the corner button is below the canvas");
    assert.ok(b.button.bottom <= height, "and on the screen");
    if (height - b.canvas.bottom >= 56 + (await page.locator("#calendar-offer").boundingBox()).height + 8)
      assert.ok(b.card.top >= b.canvas.bottom - 0.5, "the card is below the canvas where there is room");
    assert.ok(apart(b.card, b.button), "the card leaves the button free");
    // The menu opens upwards from the button, inside the screen.
    await page.tap("#page-menu-button");
    await page.waitForSelector("#page-menu-list", { state: "visible" });
    const open = await boxes(page);
    assert.ok(open.list.bottom <= open.button.top + 0.5 && open.list.top >= 0, JSON.stringify(open.list));
    assert.deepEqual(errors, []);
    await context.close();
  });
}

test("sideways, the canvas fills the height between the margins, the corner button in the right one", async () => {
  const { context, page, errors } = await openApp(browser, {
    options: { ...phone, viewport: { width: 844, height: 390 } },
  });
  const b = await boxes(page);
  assert.ok(near(b.canvas.top, 0) && near(b.canvas.height, 390), JSON.stringify(b.canvas));
  assert.ok(near(b.canvas.left + b.canvas.right, 844), "centred across");
  assert.ok(b.button.left >= b.canvas.right - 0.5 && near(b.button.top, 6), JSON.stringify(b.button));
  assert.deepEqual(errors, []);
  await context.close();
});
