// No control's words are ever cut: in every sheet, card, note and the corner
// menu, each button's and label's text lies whole inside its control, and
// each control inside its sheet and the screen (a sheet taller than the
// screen scrolls), on a 320 px wide phone and with the text twice as large
// (as a phone's text zoom makes it).
import assert from "node:assert/strict";
import { after, before, test } from "node:test";

import { cutInBoxes, pageBoxes } from "./page_boxes.mjs";
import { grantedNotifications, launch, openApp, phone } from "./support.mjs";

let browser;
before(async () => {
  browser = await launch();
});
after(async () => {
  await browser?.close();
});

// Every text twice as large, the boxes as they are: a phone's text zoom of 200 %.
function zoomText(page, factor) {
  return page.evaluate((f) => {
    const all = [...document.querySelectorAll("body *")];
    const sizes = all.map((el) => parseFloat(getComputedStyle(el).fontSize));
    all.forEach((el, i) => (el.style.fontSize = `${sizes[i] * f}px`));
  }, factor);
}

// Each box the page can show, in English as the tests put them.
const BOXES = pageBoxes({
  message: "'Your Record Could Not Be Posted To Facebook.'",
  prompt: "'How many squats did you do?'",
  replace: "'Replace'",
  calendar:
    "'We will remind you on Wednesday, 30 September at 10:00 PM. Your calendar can remind you too, even with the app closed.'",
  sheets: ["data-dialog", "share", "reminders-ask", "progress", "leave-workout", "elsewhere"],
});

for (const [size, zoom] of [
  [{ width: 320, height: 568 }, 1],
  [{ width: 320, height: 568 }, 2],
  [{ width: 390, height: 844 }, 2],
  [{ width: 568, height: 320 }, 2],
]) {
  test(`at ${size.width} px wide with the text at ${zoom * 100} %, no control's words are cut`, async () => {
    const { context, page, errors } = await openApp(browser, {
      options: { ...phone, viewport: size },
      init: [grantedNotifications],
    });
    if (zoom !== 1) await zoomText(page, zoom);
    assert.deepEqual(await cutInBoxes(page, BOXES), []);
    assert.deepEqual(errors, []);
    await context.close();
  });
}
