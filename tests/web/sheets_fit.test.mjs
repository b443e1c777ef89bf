// No control's words are ever cut: in every sheet, card, note and the corner
// menu, each button's and label's text lies whole inside its control, and
// each control inside its sheet and the screen (a sheet taller than the
// screen scrolls), on a 320 px wide phone and with the text twice as large
// (as a phone's text zoom makes it).
import assert from "node:assert/strict";
import { after, before, test } from "node:test";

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

// What is cut in the shown box `selector`: each control whose text runs out
// of it, or that runs out of its box, of the box's scrolling width or of the screen.
function cutControls(page, selector) {
  return page.evaluate((sel) => {
    const box = document.querySelector(sel);
    const inner = box.querySelector(".sheet") || box;
    const cut = [];
    const slack = 0.5;
    const name = (el) => el.id || el.textContent.trim().slice(0, 30);
    if (inner.scrollWidth > inner.clientWidth + slack) cut.push(`${sel} is wider than itself`);
    for (const control of box.querySelectorAll("button, label")) {
      if (control.hidden || control.closest("[hidden]") || control.getClientRects().length === 0) continue;
      control.scrollIntoView({ block: "nearest", inline: "nearest" });
      const c = control.getBoundingClientRect();
      const b = inner.getBoundingClientRect();
      if (c.left < b.left - slack || c.right > b.right + slack) cut.push(`${name(control)} runs out of ${sel}`);
      if (c.left < -slack || c.right > innerWidth + slack || c.top < -slack || c.bottom > innerHeight + slack)
        cut.push(`${name(control)} runs off the screen`);
      if (control.scrollWidth > control.clientWidth + slack || control.scrollHeight > control.clientHeight + slack)
        cut.push(`${name(control)} overflows itself`);
      const range = document.createRange();
      range.selectNodeContents(control);
      for (const r of range.getClientRects()) {
        if (r.width === 0) continue;
        if (
          r.left < c.left - slack ||
          r.right > c.right + slack ||
          r.top < c.top - slack ||
          r.bottom > c.bottom + slack
        ) {
          cut.push(`${name(control)}'s words are cut`);
          break;
        }
      }
    }
    return cut;
  }, selector);
}

// Each box the page can show, brought up as its module does, and put away.
const BOXES = [
  ["#overlay", "app.dialogs.showMessage('Your Record Could Not Be Posted To Facebook.')", "app.dialogs.dropAll()"],
  [
    "#overlay",
    "app.dialogs.openIntegerInput(0, 'How many squats did you do?', '12')",
    "app.sheets.closeSheet(document.getElementById('overlay'))",
  ],
  ...["data-dialog", "share", "reminders-ask", "progress", "leave-workout", "elsewhere"].map((id) => [
    `#${id}`,
    `app.sheets.showSheet(document.getElementById('${id}'))`,
    `app.sheets.closeSheet(document.getElementById('${id}'))`,
  ]),
  [
    "#data-dialog",
    "document.getElementById('data-dialog-cancel').hidden = false; document.getElementById('data-dialog-ok').textContent = 'Replace'; app.sheets.showSheet(document.getElementById('data-dialog'))",
    "app.sheets.closeSheet(document.getElementById('data-dialog'))",
  ],
  [
    "#calendar-offer",
    "document.getElementById('calendar-offer-text').textContent = 'We will remind you on Wednesday, 30 September at 10:00 PM. Your calendar can remind you too, even with the app closed.'; document.getElementById('calendar-offer').hidden = false",
    "document.getElementById('calendar-offer').hidden = true",
  ],
  [
    "#turn-upright",
    "document.getElementById('turn-upright').hidden = false",
    "document.getElementById('turn-upright').hidden = true",
  ],
  [
    "#page-menu",
    "document.getElementById('page-menu-list').hidden = false",
    "document.getElementById('page-menu-list').hidden = true",
  ],
];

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
    const cut = [];
    for (const [selector, show, hide] of BOXES) {
      await page.evaluate(async (code) => new Function("app", code)(await import("./page/app.js")), show);
      await page.waitForSelector(selector, { state: "visible" });
      cut.push(...(await cutControls(page, selector)));
      await page.evaluate(async (code) => new Function("app", code)(await import("./page/app.js")), hide);
    }
    assert.deepEqual(cut, []);
    assert.deepEqual(errors, []);
    await context.close();
  });
}
