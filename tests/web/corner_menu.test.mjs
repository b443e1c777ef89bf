// The corner menu reaches each of its entries whatever card or note the page
// shows beside the canvas (the calendar's card after a training day, the
// note of a phone held sideways, the advert's banner), at the phone's size,
// held sideways and at 320 px wide: a tap at the middle of each entry lands
// on that entry. A sheet covers the menu as it covers the page, and closes it.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";

import {
  grantedNotifications,
  launch,
  openApp,
  phone,
  scheduleReminder,
  throughSettingsToMenu,
  url,
} from "./support.mjs";

const adsUrl = process.env.TREVLO_WEB_ADS_URL || url;
const NETWORK = /^https:\/\/pagead2\.googlesyndication\.com\//;

let browser;
before(async () => {
  browser = await launch();
});
after(async () => {
  await browser?.close();
});

// Each entry of the menu, by the id of what a tap on it reaches (a check box's label).
const ENTRIES = [
  "progress-open",
  "data-download",
  "data-csv",
  "data-restore",
  "calendar-add",
  "cue-tone",
  "cue-vibration",
  "cue-voice",
  "cue-lock-screen",
];

// What was clicked, recorded in window.__clicked by the id of its button or of its label's box.
const recordClicks = () => {
  window.__clicked = [];
  document.addEventListener(
    "click",
    (e) => {
      const hit = e.target.closest("button, label");
      if (!hit) window.__clicked.push(`(${e.target.id || e.target.tagName})`);
      else window.__clicked.push(hit.id || hit.querySelector("input")?.id || hit.tagName);
    },
    true,
  );
};

// The middle of an element (scrolled into the menu's view) and the element a tap there meets.
function aim(page, selector) {
  return page.evaluate((sel) => {
    const el = document.querySelector(sel);
    el.scrollIntoView({ block: "nearest" });
    const r = el.getBoundingClientRect();
    const x = r.left + r.width / 2;
    const y = r.top + r.height / 2;
    const top = document.elementFromPoint(x, y);
    const inside = !!top && (el.contains(top) || top.contains(el));
    return { x, y, inside, top: top ? top.id || top.tagName : null, height: r.height };
  }, selector);
}

async function sheetUp(page) {
  return page.evaluate(async () => (await import("./page/app.js")).sheets.anySheetUp());
}

async function tapMenuButton(page) {
  const at = await aim(page, "#page-menu-button");
  assert.ok(at.inside, `the menu button is not covered (a tap meets ${at.top})`);
  await page.touchscreen.tap(at.x, at.y);
}

// Opens the menu by a tap, then reaches every entry by a tap on its middle,
// closing what the entry opened; `where` names the case in the messages.
async function reachEveryEntry(page, where) {
  for (const id of ENTRIES) {
    if (await page.isHidden("#page-menu-list")) await tapMenuButton(page);
    await page.waitForSelector("#page-menu-list", { state: "visible" });
    const selector = id.startsWith("cue-") ? `label:has(#${id})` : `#${id}`;
    const at = await aim(page, selector);
    assert.ok(at.inside, `${where}: a tap on ${id} meets ${at.top} instead`);
    await page.evaluate(() => (window.__clicked = []));
    const wasChecked = id.startsWith("cue-") ? await page.isChecked(`#${id}`) : null;
    await page.touchscreen.tap(at.x, at.y);
    const clicked = await page.evaluate(() => window.__clicked);
    assert.equal(clicked[0], id, `${where}: the tap on ${id} reached ${clicked[0]}`);
    if (id === "progress-open") await page.waitForSelector("#progress", { state: "visible" });
    if (wasChecked !== null) assert.equal(await page.isChecked(`#${id}`), !wasChecked, `${where}: ${id} changed`);
    // Whatever the entry opened is put away.
    await page.waitForTimeout(100);
    for (let i = 0; i < 3 && (await sheetUp(page)); i++) await page.keyboard.press("Escape");
    assert.ok(!(await sheetUp(page)), `${where}: the sheet of ${id} closed`);
  }
  if (await page.isVisible("#page-menu-list")) await page.keyboard.press("Escape");
}

async function openPhone(options, extra = {}) {
  const opened = await openApp(browser, { options, init: [grantedNotifications, recordClicks], ...extra });
  opened.page.on("filechooser", () => {});
  return opened;
}

// After a training day: the calendar's card is up on the main menu.
async function withCalendarCard(page) {
  await scheduleReminder(page, Date.now() + 2 * 86400000);
  await throughSettingsToMenu(page);
  await page.waitForSelector("#calendar-offer", { state: "visible" });
}

const SIZES = [
  ["a phone", phone],
  ["a narrow phone", { ...phone, viewport: { width: 320, height: 568 } }],
];

for (const [name, options] of SIZES) {
  test(`on ${name}, every corner-menu entry is reached, without and with the calendar's card up`, async () => {
    const { context, page, errors } = await openPhone(options);
    await reachEveryEntry(page, `${name}, no card`);
    await withCalendarCard(page);
    await reachEveryEntry(page, `${name}, the calendar's card up`);
    assert.ok(await page.isVisible("#calendar-offer"), "the card stays for its own answer");
    assert.deepEqual(errors, []);
    await context.close();
  });
}

test("the focus leaving the open menu by Tab closes it", async () => {
  const { context, page, errors } = await openPhone(phone);
  await page.click("#page-menu-button");
  assert.ok(await page.isVisible("#page-menu-list"));
  const inMenu = () => page.evaluate(() => !!document.activeElement?.closest("#page-menu"));
  for (let i = 0; i < 60 && (await inMenu()); i++) await page.keyboard.press("Tab");
  assert.equal(await inMenu(), false, "Tab leaves the menu");
  await page.waitForSelector("#page-menu-list", { state: "hidden", timeout: 2000 });
  assert.equal(await page.getAttribute("#page-menu-button", "aria-expanded"), "false");
  assert.deepEqual(errors, []);
  await context.close();
});

for (const [width, height] of [
  [320, 480],
  [360, 640],
  [412, 732],
  [390, 844],
]) {
  test(`upright at ${width} x ${height}, the calendar's card covers none of the main menu's buttons`, async () => {
    const { context, page, errors } = await openPhone({ ...phone, viewport: { width, height } });
    await withCalendarCard(page);
    await page.waitForFunction(() => document.querySelectorAll("#controls .control").length > 0);
    const covered = await page.evaluate(() => {
      const card = document.getElementById("calendar-offer").getBoundingClientRect();
      return [...document.querySelectorAll("#controls .control")]
        .filter((b) => {
          const r = b.getBoundingClientRect();
          return r.left < card.right && r.right > card.left && r.top < card.bottom && r.bottom > card.top;
        })
        .map((b) => b.textContent);
    });
    assert.deepEqual(covered, []);
    assert.deepEqual(errors, []);
    await context.close();
  });
}

test("held sideways, the menu scrolls to each entry over the note in the margin and the calendar's card", async () => {
  const sideways = { ...phone, viewport: { width: 844, height: 390 } };
  const { context, page, errors } = await openPhone(sideways);
  await page.waitForSelector("#turn-upright", { state: "visible" });
  await reachEveryEntry(page, "sideways, the note up");
  await withCalendarCard(page);
  await reachEveryEntry(page, "sideways, the note and the card up");
  const list = await page.evaluate(() => document.getElementById("page-menu-list").getBoundingClientRect().bottom);
  assert.ok(list <= 390, "the open list ends inside the screen");
  assert.deepEqual(errors, []);
  await context.close();
});

test("in a build with adverts, the menu lies over the banner", async () => {
  // A stand-in network that fills the unit with a tall advert.
  const FILL = `(() => {
    const fill = () => document.querySelectorAll("ins.adsbygoogle").forEach((ins) => {
      ins.setAttribute("data-ad-status", "filled");
      ins.style.height = "250px";
    });
    window.adsbygoogle = { push: fill };
    fill();
  })();`;
  const short = { ...phone, viewport: { width: 390, height: 600 } };
  const { context, page, errors } = await openPhone(short, {
    address: adsUrl,
    prepare: (c) => c.route(NETWORK, (route) => route.fulfill({ contentType: "text/javascript", body: FILL })),
  });
  await page.waitForSelector("#ad-banner", { state: "visible" });
  await reachEveryEntry(page, "with the banner");
  assert.deepEqual(errors, []);
  await context.close();
});

test("a sheet coming up closes the open menu and covers its button", async () => {
  const { context, page, errors } = await openPhone(phone);
  for (const id of ["overlay", "data-dialog", "share", "reminders-ask", "progress", "leave-workout", "elsewhere"]) {
    await tapMenuButton(page);
    await page.waitForSelector("#page-menu-list", { state: "visible" });
    await page.evaluate(async (sheet) => {
      (await import("./page/app.js")).sheets.showSheet(document.getElementById(sheet));
    }, id);
    await page.waitForSelector("#page-menu-list", { state: "hidden" });
    assert.equal(await page.getAttribute("#page-menu-button", "aria-expanded"), "false", id);
    const at = await aim(page, "#page-menu-button");
    assert.ok(!at.inside, `the sheet ${id} covers the menu button`);
    assert.ok(
      await page.evaluate((sheet) => document.getElementById(sheet).contains(document.activeElement), id),
      `${id} has the focus`,
    );
    await page.evaluate(async (sheet) => {
      (await import("./page/app.js")).sheets.closeSheet(document.getElementById(sheet));
    }, id);
  }
  await reachEveryEntry(page, "after the sheets");
  assert.deepEqual(errors, []);
  await context.close();
});
