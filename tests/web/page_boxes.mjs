// The page's own boxes (its sheets, cards, notes and the corner menu), each
// brought up as its module does, and what of their controls' words is cut:
// the fit tests of the page's sizes and text zoom (sheets_fit.test.mjs) and
// of every language (languages_fit.test.mjs) look at the same boxes.

// Each box the page can show: [selector, code that shows it, code that puts
// it away], run with the page's modules as `app`. `texts` holds the code of
// the texts the page puts in: the message, the number's prompt, the word on
// the data dialog's button, the calendar card's text; `sheets`, the plain
// sheets shown as they are.
export function pageBoxes({ message, prompt, replace, calendar, sheets }) {
  return [
    ["#overlay", `app.dialogs.showMessage(${message})`, "app.dialogs.dropAll()"],
    [
      "#overlay",
      `app.dialogs.openIntegerInput(0, ${prompt}, '12')`,
      "app.sheets.closeSheet(document.getElementById('overlay'))",
    ],
    ...sheets.map((id) => [
      `#${id}`,
      `app.sheets.showSheet(document.getElementById('${id}'))`,
      `app.sheets.closeSheet(document.getElementById('${id}'))`,
    ]),
    [
      "#data-dialog",
      `document.getElementById('data-dialog-cancel').hidden = false; document.getElementById('data-dialog-ok').textContent = ${replace}; app.sheets.showSheet(document.getElementById('data-dialog'))`,
      "app.sheets.closeSheet(document.getElementById('data-dialog'))",
    ],
    [
      "#calendar-offer",
      `document.getElementById('calendar-offer-text').textContent = ${calendar}; document.getElementById('calendar-offer').hidden = false`,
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
}

// What is cut in the shown box `selector`: each control whose text runs out
// of it, or out of the screen; with `across` only, what runs out sideways
// (a word wider than its line), else also a control that runs out of its
// box, above or below the screen, or over its own height.
function cutControls(page, selector, across) {
  return page.evaluate(
    ({ sel, sideways }) => {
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
        if (!sideways && (c.left < b.left - slack || c.right > b.right + slack))
          cut.push(`${name(control)} runs out of ${sel}`);
        const offScreen = c.left < -slack || c.right > innerWidth + slack;
        const offScreenVertically = c.top < -slack || c.bottom > innerHeight + slack;
        if (offScreen || (!sideways && offScreenVertically)) cut.push(`${name(control)} runs off the screen`);
        const overflows = control.scrollWidth > control.clientWidth + slack;
        const overflowsVertically = control.scrollHeight > control.clientHeight + slack;
        if (overflows || (!sideways && overflowsVertically)) cut.push(`${name(control)} overflows itself`);
        const range = document.createRange();
        range.selectNodeContents(control);
        for (const r of range.getClientRects()) {
          if (r.width === 0) continue;
          const outSideways = r.left < c.left - slack || r.right > c.right + slack;
          const outVertically = r.top < c.top - slack || r.bottom > c.bottom + slack;
          if (outSideways || (!sideways && outVertically)) {
            cut.push(`${name(control)}'s words are cut`);
            break;
          }
        }
      }
      return cut;
    },
    { sel: selector, sideways: across },
  );
}

// Brings up each of `boxes` in turn and puts it away: what is cut in them (see cutControls).
export async function cutInBoxes(page, boxes, { across = false } = {}) {
  const run = (code) => page.evaluate(async (c) => new Function("app", c)(await import("./page/app.js")), code);
  const cut = [];
  for (const [selector, show, hide] of boxes) {
    await run(show);
    await page.waitForSelector(selector, { state: "visible" });
    cut.push(...(await cutControls(page, selector, across)));
    await run(hide);
  }
  return cut;
}
