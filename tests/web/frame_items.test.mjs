// The page keeps the items of the frame it shows and is handed only those
// that changed: the main menu's figure step hands over the figure alone, a
// picture it was handed before is drawn as kept (the app's pixels not put
// again), and the canvas it paints is, pixel for pixel, the frame painted whole.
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

// Records, in the page, the pictures drawn onto the app's canvas (by their
// kept surface) and the pixels put into any surface since the last look.
function watchPictures() {
  const surfaces = new Map();
  let pictures = [];
  let puts = 0;
  const context = globalThis.CanvasRenderingContext2D.prototype;
  const { drawImage, putImageData } = context;
  context.drawImage = function (source, ...rest) {
    if (this.canvas.id === "screen") {
      if (!surfaces.has(source)) surfaces.set(source, surfaces.size);
      pictures.push(surfaces.get(source));
    }
    return drawImage.call(this, source, ...rest);
  };
  context.putImageData = function (...args) {
    puts++;
    return putImageData.apply(this, args);
  };
  globalThis.takePictures = () => {
    const out = { pictures, puts };
    pictures = [];
    puts = 0;
    return out;
  };
}

for (const scale of [1, 2, 3]) {
  test(`the figure's steps hand over the figure alone and paint what a whole frame paints (device scale ${scale})`, async () => {
    const { context, page, errors } = await openApp(browser, {
      options: { ...phone, deviceScaleFactor: scale },
      clock: true,
      init: [watchPictures],
    });
    // The page's clock runs only when the test moves it: the canvas looked at
    // between two moves is the frame the last one left.
    await page.clock.pauseAt(await page.evaluate(() => Date.now() + 200));
    const start = await paintStats(page);
    // Two seconds of the menu left alone: the figure steps 7.5 times a second.
    // Each step's canvas, the picture it drew and whether the app's pixels were put into one.
    const steps = [];
    for (let k = 0; k < 15; k++) {
      await page.clock.runFor(134);
      const drawn = await page.evaluate(() => globalThis.takePictures());
      steps.push({ ...drawn, canvas: await pixels(page) });
    }
    const stepped = await paintStats(page);
    assert.ok(stepped.paints >= start.paints + 10, `the figure steps (${stepped.paints - start.paints} paints)`);
    assert.equal(stepped.whole, start.whole, "no whole paint for the figure");
    assert.equal(stepped.lastItems, 1, "the figure alone is handed over");
    // A picture the page was handed before is drawn as it is kept, without
    // the app's pixels, and the canvas is the one its first drawing gave.
    const firstShown = new Map();
    let repeats = 0;
    for (const [k, step] of steps.entries()) {
      if (step.pictures.length !== 1) continue;
      const [picture] = step.pictures;
      const first = firstShown.get(picture);
      if (!first) {
        firstShown.set(picture, step);
        continue;
      }
      repeats++;
      assert.equal(step.puts, 0, `step ${k} draws a kept picture without putting pixels`);
      assert.equal(step.canvas, first.canvas, `step ${k} paints what the picture's first step painted`);
    }
    assert.ok(repeats >= 3, `the figure's pictures come round again (${repeats} repeats)`);
    assert.ok(
      steps.some((step) => step.puts > 0),
      "a picture shown for the first time is put from the app's pixels",
    );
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
