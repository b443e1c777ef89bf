// One tab of the app at a time, taken over by another on request; and a save
// that storage refused, tried again when the page is hidden or closed.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";

import { armedTap, iniValue, launch, openApp, screen, shows, storedIni, url } from "./support.mjs";

let browser;
before(async () => {
  browser = await launch();
});
after(async () => {
  await browser?.close();
});

// localStorage that refuses to store savedata.ini as many times as the page's
// `refuseSaves` says, as a full or locked storage would.
function refusingStorage() {
  const real = window.localStorage;
  window.refuseSaves = 0;
  const stand_in = {
    getItem: (key) => real.getItem(key),
    setItem: (key, value) => {
      if (key === "trevlo-squats/savedata.ini" && window.refuseSaves > 0) {
        window.refuseSaves--;
        throw new DOMException("The quota has been exceeded.", "QuotaExceededError");
      }
      real.setItem(key, value);
    },
    removeItem: (key) => real.removeItem(key),
    clear: () => real.clear(),
    key: (i) => real.key(i),
    get length() {
      return real.length;
    },
  };
  Object.defineProperty(window, "localStorage", { value: stand_in, configurable: true });
}

const leavings = [
  {
    name: "hidden",
    async leave(page) {
      await page.evaluate(() => {
        Object.defineProperty(document, "visibilityState", { value: "hidden", configurable: true });
        document.dispatchEvent(new Event("visibilitychange"));
      });
      return page;
    },
  },
  {
    name: "closed",
    async leave(page, context) {
      await page.close();
      const again = await context.newPage();
      await again.goto(url);
      return again;
    },
  },
];

for (const { name, leave } of leavings) {
  test(`a save that storage refused is made when the page is ${name}`, async () => {
    const { context, page, errors } = await openApp(browser, { init: [refusingStorage] });
    const warnings = [];
    page.on("console", (m) => {
      if (m.type() === "warning") warnings.push(m.text());
    });
    await armedTap(page, 320, 640);
    await page.waitForSelector("#overlay-input", { state: "visible" });
    await page.evaluate(() => {
      window.refuseSaves = 1;
    });
    await page.fill("#overlay-input", "10");
    await page.tap("#overlay-ok");
    await shows(page, "5-3-3-3-5");
    await page.waitForFunction(() => window.refuseSaves === 0);
    assert.equal(await storedIni(page), null, "the first save was refused");
    assert.ok(
      warnings.some((w) => w.includes("not saved, kept for the next save")),
      warnings.join("\n"),
    );

    const back = await leave(page, context);
    const text = await storedIni(back);
    assert.equal(iniValue(text, "save1", "Progress"), "111", text);
    assert.equal(iniValue(text, "save1", "Firsttime"), "0", text);
    assert.deepEqual(errors, []);
    await context.close();
  });
}

test("a second tab says the app is open in another, and using it there stops the first", async () => {
  const { context, page: first, errors } = await openApp(browser);
  const second = await context.newPage();
  await second.goto(url);
  await second.waitForSelector("#elsewhere", { state: "visible" });
  assert.match(await second.textContent("#elsewhere-text"), /open in another tab/);
  assert.deepEqual((await screen(second)).texts, [], "the app does not run in the second tab");
  assert.ok(await first.isHidden("#elsewhere"));

  await second.tap("#elsewhere-use");
  await shows(second, "Trevlo Squats");
  await second.waitForSelector("#elsewhere", { state: "hidden" });
  await first.waitForSelector("#elsewhere", { state: "visible" });
  assert.match(await first.textContent("#elsewhere-text"), /taken over by another tab/);

  // The first tab's app has stopped: what the second stores is not overwritten by it.
  await armedTap(second, 320, 640);
  await second.waitForSelector("#overlay-input", { state: "visible" });
  await second.fill("#overlay-input", "31");
  await second.tap("#overlay-ok");
  await shows(second, "14-15-10-9-13");
  assert.equal(iniValue(await storedIni(second), "save1", "Progress"), "113");

  // And back: the first tab starts afresh on what the second stored, and the second stops.
  await Promise.all([first.waitForEvent("load"), first.tap("#elsewhere-use")]);
  await shows(first, "Trevlo Squats");
  await second.waitForSelector("#elsewhere", { state: "visible" });
  assert.match(await second.textContent("#elsewhere-text"), /taken over by another tab/);
  await armedTap(first, 320, 640);
  await shows(first, "14-15-10-9-13");

  // Closing the tab that runs the app lets a waiting tab start it.
  const third = await context.newPage();
  await third.goto(url);
  await third.waitForSelector("#elsewhere", { state: "visible" });
  await first.close();
  await shows(third, "Trevlo Squats");
  assert.deepEqual(errors, []);
  await context.close();
});

test("the tab asks for the app's lock as the page loads, before the app itself has loaded", async () => {
  const { context, page } = await openApp(browser, {
    prepare: (c) => c.route("**/trevlo.wasm", () => {}),
    waitFor: null,
  });
  await page.waitForFunction(async () => (await navigator.locks.query()).held.length > 0);
  const held = await page.evaluate(async () => (await navigator.locks.query()).held.map((l) => l.name));
  assert.deepEqual(held, ["trevlo-squats"]);
  assert.equal(await page.textContent("#loading"), "Loading…", "the app is still loading");
  await context.close();
});
