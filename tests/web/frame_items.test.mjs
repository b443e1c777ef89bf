// The page keeps the items of the frame it shows and is handed only those
// that changed: the main menu's figure step hands over the figure alone, and
// the canvas it paints is, pixel for pixel, the frame painted whole.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";

import { launch, openApp, paintStats, phone } from "./support.mjs";

let browser;
before(async () => {
  browser = await launch();
});
after(async () => {
  await browser?.close();
});

// The canvas's pixels, as a string to compare.
const pixels = (page) =>
  page.evaluate(() => {
    const c = document.getElementById("screen");
    const data = c.getContext("2d").getImageData(0, 0, c.width, c.height).data;
    let hash = 0;
    for (let i = 0; i < data.length; i += 4)
      hash = (Math.imul(hash, 31) + data[i] + 7 * data[i + 1] + 13 * data[i + 2]) | 0;
    return `${c.width}x${c.height}:${hash}`;
  });

for (const scale of [1, 2, 3]) {
  test(`the figure's steps hand over the figure alone and paint what a whole frame paints (device scale ${scale})`, async () => {
    const { context, page, errors } = await openApp(browser, {
      options: { ...phone, deviceScaleFactor: scale },
      clock: true,
    });
    const start = await paintStats(page);
    // Two seconds of the menu left alone: the figure steps 7.5 times a second.
    for (let k = 0; k < 15; k++) await page.clock.runFor(134);
    const stepped = await paintStats(page);
    assert.ok(stepped.paints >= start.paints + 10, `the figure steps (${stepped.paints - start.paints} paints)`);
    assert.equal(stepped.whole, start.whole, "no whole paint for the figure");
    assert.equal(stepped.lastItems, 1, "the figure alone is handed over");
    const partial = await pixels(page);

    // The same frame painted whole: the canvas cleared as when the fonts
    // arrive, and the app's step run at once, the clock not moved (no frame runs).
    await page.evaluate(() => {
      document.fonts.dispatchEvent(new Event("loadingdone"));
      globalThis.Module._web_tick();
    });
    const whole = await paintStats(page);
    assert.equal(whole.whole, stepped.whole + 1, "painted whole");
    assert.ok(whole.items > 1);
    assert.equal(whole.lastItems, whole.items, "every item handed over");
    assert.equal(await pixels(page), partial);
    assert.deepEqual(errors, []);
    await context.close();
  });
}
