// The app's first frame, as the canvas holds it the moment it is handed
// over, is the one kept in tests/web/first_frame/ (drawn by the build before
// any change to how the first frame is made), at device scales 1, 2 and 3:
// a change that makes the first frame sooner must not change what it shows.
// TREVLO_UPDATE_FIRST_FRAMES=1 writes the pictures kept anew, for a change
// that means to change the first screen.
import assert from "node:assert/strict";
import { existsSync } from "node:fs";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { after, before, test } from "node:test";

import { comparePictures, readPicture, writePicture } from "./pictures.mjs";
import { launch, openApp, phone } from "./support.mjs";

const kept = join(dirname(fileURLToPath(import.meta.url)), "first_frame");
const update = process.env.TREVLO_UPDATE_FIRST_FRAMES === "1";

let browser;
before(async () => {
  browser = await launch();
});
after(async () => {
  await browser?.close();
});

// Takes, in the page, the canvas's pixels when the first frame is marked as handed over.
function takeFirstFrame() {
  const mark = performance.mark.bind(performance);
  performance.mark = (name, options) => {
    const entry = mark(name, options);
    if (name === "trevlo-first-frame" && !globalThis.firstFrame) {
      const c = document.getElementById("screen");
      const data = c.getContext("2d").getImageData(0, 0, c.width, c.height).data;
      let text = "";
      for (let i = 0; i < data.length; i += 0x8000) text += String.fromCharCode(...data.subarray(i, i + 0x8000));
      globalThis.firstFrame = { width: c.width, height: c.height, rgba: globalThis.btoa(text) };
    }
    return entry;
  };
}

for (const scale of [1, 2, 3]) {
  test(`the first frame is the one kept, at device scale ${scale}`, async () => {
    const { context, page, errors } = await openApp(browser, {
      options: { ...phone, deviceScaleFactor: scale },
      init: [takeFirstFrame],
    });
    const taken = await page.evaluate(() => globalThis.firstFrame);
    await context.close();
    assert.deepEqual(errors, []);
    assert.ok(taken, "the first frame was marked");
    const picture = {
      width: taken.width,
      height: taken.height,
      rgba: new Uint8Array(Buffer.from(taken.rgba, "base64")),
    };
    const path = join(kept, `scale-${scale}.png`);
    if (update || !existsSync(path)) {
      assert.ok(update, `${path} is missing (TREVLO_UPDATE_FIRST_FRAMES=1 writes it)`);
      writePicture(path, picture);
      return;
    }
    const { matches, says } = comparePictures(picture, readPicture(path));
    assert.ok(matches, `the first frame at scale ${scale}: ${says}`);
  });
}
