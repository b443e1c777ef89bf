// The page's look follows the system's, live: a dark scheme, more contrast
// asked for and forced colours each change the canvas, the sheets and the
// browser's bar at once, without a reload, the canvas painted whole once;
// the corner menu's choice stands over the system's and is kept with the
// page's other settings. Forced colours keep the sheets' and menu's edges.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";

import { launch, openApp, paintStats, until } from "./support.mjs";

let browser;
before(async () => {
  browser = await launch();
});
after(async () => {
  await browser?.close();
});

// The look as the page shows it: its name, the browser bar's colour, the
// canvas's ground (a corner pixel) and the corner menu's colours.
function look(page) {
  return page.evaluate(() => {
    const c = document.getElementById("screen");
    const [r, g, b] = c.getContext("2d").getImageData(2, 2, 1, 1).data;
    const menu = getComputedStyle(document.getElementById("page-menu-list"));
    return {
      theme: document.documentElement.dataset.theme,
      bar: document.querySelector('meta[name="theme-color"]').getAttribute("content"),
      ground: [r, g, b],
      menu: menu.backgroundColor,
      menuEdge: menu.borderTopStyle,
    };
  });
}

const GROUNDS = { light: [246, 243, 236], dark: [12, 14, 16], "high-contrast": [0, 0, 0] };

async function settled(page, theme) {
  await until(async () => {
    const l = await look(page);
    return l.theme === theme && l.ground.join() === GROUNDS[theme].join();
  }, `the ${theme} look`);
  return look(page);
}

test("follows the system's scheme and contrast live, painting the canvas once a change", async () => {
  const { context, page, errors } = await openApp(browser);
  const light = await settled(page, "light");
  assert.equal(light.bar, "#267a78");
  // The first frames' own paints (the fonts arriving) are over.
  await page.waitForTimeout(500);
  await page.evaluate(() => (window.__notReloaded = true));

  const cases = [
    [{ colorScheme: "dark" }, "dark", "#0c0e10"],
    [{ colorScheme: "dark", contrast: "more" }, "high-contrast", "#000000"],
    [{ colorScheme: "light", contrast: "more" }, "high-contrast", "#000000"],
    [{ colorScheme: "light", contrast: "no-preference" }, "light", "#267a78"],
    [{ forcedColors: "active" }, "high-contrast", "#000000"],
    [{ forcedColors: "none", colorScheme: "dark" }, "dark", "#0c0e10"],
  ];
  let previous = light;
  for (const [media, theme, bar] of cases) {
    const stats = await paintStats(page);
    await page.emulateMedia(media);
    const now = await settled(page, theme);
    assert.equal(now.bar, bar, JSON.stringify(media));
    if (theme !== previous.theme) {
      // Forced colours are the system's own, the same in every look.
      if (media.forcedColors !== "active")
        assert.notEqual(now.menu, previous.menu, `the menu's colours change too: ${JSON.stringify(media)}`);
      await page.waitForTimeout(300);
      const later = await paintStats(page);
      assert.equal(later.whole - stats.whole, 1, `painted whole once: ${JSON.stringify(media)}`);
    }
    previous = now;
  }
  assert.ok(await page.evaluate(() => window.__notReloaded), "no reload");
  assert.deepEqual(errors, []);
  await context.close();
});

test("the corner menu's theme stands over the system's and is kept", async () => {
  const { context, page } = await openApp(browser, { options: undefined });
  await page.emulateMedia({ colorScheme: "light" });
  await settled(page, "light");
  const choose = async (value) => {
    if (await page.isHidden("#page-menu-list")) await page.click("#page-menu-button");
    await page.check(`#menu-theme input[value="${value}"]`);
  };
  await choose("dark");
  await settled(page, "dark");
  assert.equal(await page.evaluate(() => localStorage.getItem("trevlo-theme")), "dark");
  await page.emulateMedia({ colorScheme: "light", contrast: "more" });
  await page.waitForTimeout(300);
  assert.equal((await look(page)).theme, "dark", "the choice over the system's");

  await page.reload();
  await settled(page, "dark");
  assert.equal(await page.isChecked('#menu-theme input[value="dark"]'), true, "the choice shown after a reload");

  await choose("system");
  await settled(page, "high-contrast");
  assert.equal(await page.evaluate(() => localStorage.getItem("trevlo-theme")), null);
  await choose("high-contrast");
  await page.emulateMedia({ colorScheme: "dark", contrast: "no-preference" });
  await page.waitForTimeout(300);
  assert.equal((await look(page)).theme, "high-contrast");
  await context.close();
});

test("a theme the browser refuses to keep holds for the visit", async () => {
  const refused = () => {
    const set = Storage.prototype.setItem;
    Storage.prototype.setItem = function (key, value) {
      if (key === "trevlo-theme") throw new DOMException("The quota has been exceeded.", "QuotaExceededError");
      return set.call(this, key, value);
    };
  };
  const { context, page, errors } = await openApp(browser, { init: [refused] });
  await page.emulateMedia({ colorScheme: "light" });
  await settled(page, "light");
  await page.click("#page-menu-button");
  await page.check('#menu-theme input[value="dark"]');
  await settled(page, "dark");
  assert.equal(await page.evaluate(() => localStorage.getItem("trevlo-theme")), null, "not kept");
  await page.check('#menu-theme input[value="system"]');
  await settled(page, "light");
  assert.deepEqual(errors, []);
  await context.close();
});

test("forced colours keep an edge round the menu and the sheets", async () => {
  const { context, page } = await openApp(browser);
  await page.emulateMedia({ forcedColors: "active" });
  await settled(page, "high-contrast");
  await page.click("#page-menu-button");
  assert.equal((await look(page)).menuEdge, "solid");
  const sheetEdge = await page.evaluate(() => {
    const s = document.querySelector("#progress .sheet");
    return getComputedStyle(s).borderTopStyle;
  });
  assert.equal(sheetEdge, "solid");
  await context.close();
});

test("the progress picture's sheet, open, is drawn again in a new look", async () => {
  const { context, page } = await openApp(browser);
  await page.emulateMedia({ colorScheme: "light" });
  await settled(page, "light");
  await page.click("#page-menu-button");
  await page.click("#progress-open");
  await page.waitForSelector("#progress", { state: "visible" });
  // The picture's top left corner: its ground.
  const ground = () =>
    page.evaluate(() => {
      const c = document.getElementById("progress-picture");
      return [...c.getContext("2d").getImageData(2, 2, 1, 1).data].slice(0, 3);
    });
  const light = await ground();
  await page.emulateMedia({ colorScheme: "dark" });
  await settled(page, "dark");
  const dark = await ground();
  assert.ok(dark[0] + dark[1] + dark[2] < light[0] + light[1] + light[2] - 300, `${light} then ${dark}`);
  await context.close();
});
