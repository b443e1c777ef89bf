// The app without a pointer: every screen's controls as buttons that a screen
// reader lists by name, a training day and a level change by the keyboard
// alone and by the buttons' names alone, the screen's texts as text, and what
// the live region tells over a rest.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";

import { ARMED_MS, iniValue, launch, liveRegionTold, openApp, recordLiveRegion, shows, storedIni } from "./support.mjs";

let browser;
before(async () => {
  browser = await launch();
});
after(async () => {
  await browser?.close();
});

const MENU = ["Training", "Record", "Get Leg Workout App", "More Apps", "Settings", "Facebook"];
const LEVELS = ["Level 1", "Level 2", "Level 3", "Level 4", "Level 5", "Level 6", "Level 7", "Level 8"];

// The names of the app's buttons a screen reader lists, in the page's order
// (the page's own corner menu stands outside the app, beside it).
function buttonNames(page) {
  return page
    .getByRole("main")
    .getByRole("button")
    .evaluateAll((els) => els.map((e) => e.textContent));
}

// Waits until the page offers exactly these buttons.
async function offers(page, names) {
  try {
    await page.waitForFunction(
      (want) => {
        const got = [...document.querySelectorAll("#controls button")].map((b) => b.textContent);
        return JSON.stringify(got) === JSON.stringify(want);
      },
      names,
      { timeout: 5000, polling: 50 },
    );
  } catch (e) {
    throw new Error(
      `the page never offered ${JSON.stringify(names)}; it offers ${JSON.stringify(await buttonNames(page))}`,
    );
  }
  assert.deepEqual(await buttonNames(page), names, "the accessibility tree lists the same buttons");
}

// A screen reader's activation of a button found by its accessible name.
async function activate(page, name) {
  await page.waitForTimeout(ARMED_MS);
  await page.getByRole("button", { name, exact: true }).dispatchEvent("click");
}

async function answerFirstRun(page, squats) {
  const field = page.getByRole("textbox");
  await field.waitFor({ state: "visible" });
  await field.fill(String(squats));
  await page.getByRole("button", { name: "OK", exact: true }).click();
  await page.waitForSelector("#overlay", { state: "hidden" });
}

function focusedName(page) {
  return page.evaluate(() =>
    document.activeElement && document.activeElement.closest("#controls") ? document.activeElement.textContent : null,
  );
}

test("each screen lists its buttons by name; a day and a level change by their names alone", async () => {
  const { context, page, errors } = await openApp(browser);
  await offers(page, MENU);
  await page.waitForFunction(() => document.getElementById("announce").textContent !== "");
  // What a screen reader finds: no canvas fallback text, the menu's title with
  // no stray letter from its images, the buttons, and the screen told once.
  assert.equal(
    await page.locator("main").ariaSnapshot(),
    ["- main:", "  - paragraph: Trevlo Squats", ...MENU.map((name) => `  - button "${name}"`)].join("\n"),
  );
  assert.equal(await page.getByRole("status").filter({ hasText: "Trevlo Squats" }).count(), 1, "the screen told once");

  await activate(page, "Training");
  await answerFirstRun(page, 20);
  await offers(page, ["Start Today", "Main Menu"]);
  await shows(page, "7-7-6-8-7");
  assert.deepEqual(await page.locator("#controls p").allTextContents(), [
    "Trevlo Squats",
    "Progress of Level 1",
    "0 %",
    "Set Of Squats For Today",
    "7-7-6-8-7",
  ]);
  await activate(page, "Start Today");
  for (let set = 1; set <= 5; set++) {
    await offers(page, ["Done"]);
    await activate(page, "Done");
    if (set < 5) {
      await offers(page, ["Continue"]);
      await activate(page, "Continue");
    }
  }
  await offers(page, ["Too Hard", "Just Right", "Too Easy"]);
  await activate(page, "Just Right");
  await offers(page, ["Get Leg Workout App", "Continue"]);
  await activate(page, "Continue");
  await offers(page, ["Next", "Share", "Continue"]);
  // "Next >>>" is the Next button's own words, not a text beside it.
  const recordTexts = await page.locator("#controls p").allTextContents();
  assert.equal(recordTexts[0], "Record");
  assert.ok(recordTexts.includes("Total Number of Squats Done"));
  assert.ok(!recordTexts.includes("Next >>>"));
  let ini = await storedIni(page);
  assert.equal(iniValue(ini, "save1", "Day"), "1");
  assert.equal(iniValue(ini, "save1", "Total"), "35");
  const code = iniValue(ini, "save1", "Progress");

  await activate(page, "Continue");
  await offers(page, MENU);
  await activate(page, "Settings");
  await offers(page, ["Easy", "Normal", "Hard", ...LEVELS, "Reset Everything", "Main Menu"]);
  const current = () => page.locator("#controls [aria-current=true]").allTextContents();
  assert.deepEqual(await current(), ["Normal", "Level 1"]);
  await page.getByRole("button", { name: "Level 3", exact: true }).dispatchEvent("click");
  await page.waitForFunction(() =>
    [...document.querySelectorAll("#controls [aria-current=true]")].some((b) => b.textContent === "Level 3"),
  );
  assert.deepEqual(await current(), ["Normal", "Level 3"]);
  ini = await storedIni(page);
  assert.equal(iniValue(ini, "save1", "Progress"), "3" + code.slice(1));
  await activate(page, "Reset Everything");
  await offers(page, ["Reset Everything", "Main Menu"]);
  assert.deepEqual(errors, []);
  await context.close();
});

test("a day and a level change by the keyboard alone, the focus shown where it is", async () => {
  const { context, page, errors } = await openApp(browser);
  await offers(page, MENU);
  const press = async (...keys) => {
    await page.waitForTimeout(ARMED_MS);
    for (const k of keys) await page.keyboard.press(k);
  };
  await press("Tab");
  assert.equal(await focusedName(page), "Training");
  // The focused button shows a ring that the others do not.
  const ring = await page.evaluate(() => {
    const style = getComputedStyle(document.activeElement);
    return {
      focusVisible: document.activeElement.matches(":focus-visible"),
      outline: style.outlineStyle,
      width: style.outlineWidth,
    };
  });
  assert.deepEqual(ring, { focusVisible: true, outline: "solid", width: "4px" });
  await press("Enter");
  await page.waitForSelector("#overlay-input", { state: "visible" });
  await page.keyboard.press("Control+A");
  await page.keyboard.type("20");
  await page.keyboard.press("Enter");
  await page.waitForSelector("#overlay", { state: "hidden" });
  await shows(page, "7-7-6-8-7");
  // The answered question hands the focus to the screen's first control.
  await page.waitForFunction(() => document.activeElement && document.activeElement.textContent === "Start Today");
  await press("Enter");
  for (let set = 1; set <= 5; set++) {
    await shows(page, "Please Complete");
    assert.equal(await focusedName(page), "Done", "a new screen puts the focus on its first control");
    await press("Space");
    if (set < 5) {
      await shows(page, "Now Rest For");
      assert.equal(await focusedName(page), "Continue");
      await press("Enter");
    }
  }
  await shows(page, "Just like a real personal trainer,");
  assert.equal(await focusedName(page), "Too Hard");
  await press("Tab", "Enter");
  await offers(page, ["Get Leg Workout App", "Continue"]);
  // The focus starts past the store's link, on Continue.
  assert.equal(await focusedName(page), "Continue");
  await press("Enter");
  await offers(page, ["Next", "Share", "Continue"]);
  let ini = await storedIni(page);
  assert.equal(iniValue(ini, "save1", "Day"), "1");
  assert.equal(iniValue(ini, "save1", "Total"), "35");
  const code = iniValue(ini, "save1", "Progress");

  // On from Next to Continue, then to the settings and level 5.
  await press("Tab", "Tab");
  assert.equal(await focusedName(page), "Continue");
  await press("Enter");
  await offers(page, MENU);
  // Back at the menu after the first day, the page first explains the
  // reminders; "Not now" by keys hands the focus back to the menu.
  await page.waitForSelector("#reminders-ask", { state: "visible" });
  await press("Shift+Tab", "Enter");
  await page.waitForSelector("#reminders-ask", { state: "hidden" });
  await page.waitForFunction(() => document.activeElement && document.activeElement.textContent === "Training");
  await press("Tab", "Tab", "Tab", "Tab");
  assert.equal(await focusedName(page), "Settings");
  await press("Enter");
  await offers(page, ["Easy", "Normal", "Hard", ...LEVELS, "Reset Everything", "Main Menu"]);
  await press("Tab", "Tab", "Tab", "Tab", "Tab", "Tab", "Tab");
  assert.equal(await focusedName(page), "Level 5");
  await press("Enter");
  await page.waitForFunction(() =>
    [...document.querySelectorAll("#controls [aria-current=true]")].some((b) => b.textContent === "Level 5"),
  );
  assert.equal(await focusedName(page), "Level 5", "the focus stays on a choice once made");
  ini = await storedIni(page);
  assert.equal(iniValue(ini, "save1", "Progress"), "5" + code.slice(1));
  assert.deepEqual(errors, []);
  await context.close();
});

test("the live region tells of a rest once at its start and once at its end, not every second", async () => {
  const { context, page } = await openApp(browser, { clock: true, init: [recordLiveRegion] });
  assert.equal(await page.getAttribute("#announce", "aria-live"), "polite");
  assert.equal(
    await page.getAttribute("#controls", "aria-live"),
    null,
    "the screen's texts are not read out as they change",
  );
  const told = () => liveRegionTold(page);
  const step = async (ms) => {
    await page.clock.runFor(ms);
  };

  await step(ARMED_MS);
  await page.getByRole("button", { name: "Training", exact: true }).dispatchEvent("click");
  await step(200);
  await page.waitForSelector("#overlay-input", { state: "visible" });
  await page.fill("#overlay-input", "5");
  await page.getByRole("button", { name: "OK", exact: true }).click();
  await step(100);
  await page.getByRole("button", { name: "Start Today", exact: true }).dispatchEvent("click");
  await step(ARMED_MS);
  await shows(page, "Please Complete");
  await page.getByRole("button", { name: "Done", exact: true }).dispatchEvent("click");
  await step(200);
  await shows(page, "Now Rest For");
  const atStart = await told();
  assert.equal(atStart.at(-1), "Now Rest For 60 Seconds");
  // Code 111 rests 60 seconds: 40 of them pass with nothing new told, while the text counts down.
  await step(40000);
  await shows(page, "20", [320, 450]);
  assert.deepEqual(await told(), atStart);
  assert.ok((await page.locator("#controls p").allTextContents()).includes("20"));
  assert.equal(await page.textContent("#announce"), "Now Rest For 60 Seconds");
  // The rest runs out: the next set is told, once.
  await step(21000);
  await shows(page, "Please Complete");
  await step(1000);
  const atEnd = await told();
  assert.deepEqual(atEnd.slice(0, atStart.length), atStart);
  assert.deepEqual(atEnd.slice(atStart.length), ["Please Complete 3 Squats Now"]);
  assert.equal(await page.textContent("#announce"), "Please Complete 3 Squats Now");
  await context.close();
});

test("a sheet keeps the focus inside while it is up and hands it back to the screen's first control", async () => {
  const { context, page, errors } = await openApp(browser);
  await offers(page, MENU);
  await page.waitForTimeout(ARMED_MS);
  await page.keyboard.press("Tab");
  assert.equal(await focusedName(page), "Training");
  await page.keyboard.press("Enter");
  await page.waitForSelector("#overlay-input", { state: "visible" });
  const focused = () => page.evaluate(() => document.activeElement.id);
  assert.equal(await focused(), "overlay-input");
  // Round its three stops, either way, and never out of the sheet.
  const round = [];
  for (let i = 0; i < 4; i++) {
    await page.keyboard.press("Tab");
    round.push(await focused());
  }
  assert.deepEqual(round, ["overlay-cancel", "overlay-ok", "overlay-input", "overlay-cancel"]);
  await page.keyboard.press("Shift+Tab");
  await page.keyboard.press("Shift+Tab");
  assert.equal(await focused(), "overlay-ok");
  await page.fill("#overlay-input", "10");
  await page.keyboard.press("Enter");
  await page.waitForSelector("#overlay", { state: "hidden" });
  await page.waitForFunction(() => document.activeElement && document.activeElement.textContent === "Start Today");
  assert.deepEqual(errors, []);
  await context.close();
});

test("Escape answers the page's own sheets with their safe choice: Stay, Not now", async () => {
  const { context, page, errors } = await openApp(browser);
  // The share sheet comes up as when the browser refuses a share that follows no tap.
  await page.evaluate(async () => {
    navigator.share = () => Promise.reject(new DOMException("Needs a tap.", "NotAllowedError"));
    const { sharing } = await import("./page/app.js");
    sharing.share(1, "Trevlo Squats", "A record", "https://example.invalid/", "https://example.invalid/");
  });
  await page.waitForSelector("#share", { state: "visible" });
  for (const [id, safe] of [
    ["share", null],
    ["leave-workout", "leave-workout-stay"],
    ["reminders-ask", "reminders-later"],
  ]) {
    if (safe)
      await page.evaluate(
        async ([sheetId, focusId]) => {
          const { sheets } = await import("./page/app.js");
          sheets.showSheet(document.getElementById(sheetId), document.getElementById(focusId));
        },
        [id, safe],
      );
    assert.equal(await page.isVisible(`#${id}`), true, `${id} up`);
    await page.keyboard.press("Escape");
    assert.equal(await page.isVisible(`#${id}`), false, `${id} put away by Escape`);
  }
  assert.deepEqual(errors, []);
  await context.close();
});

test("a sheet that comes up over the app's message box is drawn over it, where the focus is", async () => {
  const { context, page, errors } = await openApp(browser);
  await page.evaluate(async () => {
    const { dialogs, sheets } = await import("./page/app.js");
    dialogs.showMessage("A message of the app's");
    sheets.showSheet(document.getElementById("leave-workout"), document.getElementById("leave-workout-stay"));
  });
  await page.waitForSelector("#overlay", { state: "visible" });
  const onTop = () =>
    page.evaluate(() => {
      const focused = document.activeElement;
      const box = focused.getBoundingClientRect();
      const hit = document.elementFromPoint(box.left + box.width / 2, box.top + box.height / 2);
      return { focused: focused.id, drawn: hit && hit.id };
    });
  assert.deepEqual(await onTop(), { focused: "leave-workout-stay", drawn: "leave-workout-stay" });
  await page.keyboard.press("Escape");
  await page.waitForSelector("#leave-workout", { state: "hidden" });
  assert.deepEqual(await onTop(), { focused: "overlay-ok", drawn: "overlay-ok" }, "the message box next");
  assert.deepEqual(errors, []);
  await context.close();
});
