// Every screen by Tab and Enter alone, from a fresh start: on each screen the
// keyboard's focus starts where the desktop's starts (the first control that
// neither leaves the app nor erases data), so that Enter alone never leaves
// the page or erases the data; that takes a Tab first, a choice of its own.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";

import { ARMED_MS, controlsState, iniValue, launch, openApp, storedIni, until } from "./support.mjs";

let browser;
before(async () => {
  browser = await launch();
});
after(async () => {
  await browser?.close();
});

// The controls that leave the app: the store's and the other apps' pages, the social page, a share.
const LEAVING = new Set(["Get Leg Workout App", "More Apps", "Facebook", "Share"]);

// Whether pressing the control leaves the app or erases its data: on the
// reset's confirmation, "Reset Everything" erases (on the settings it only
// asks).
function dangerous(state, name) {
  return LEAVING.has(name) || (name === "Reset Everything" && state.texts.includes("You Want To Reset Everything?"));
}

// The screens a first training day and the app around it show, by their controls.
const SCREENS = [
  "Training,Record,Get Leg Workout App,More Apps,Settings,Facebook",
  "Start Today,Main Menu",
  "Done",
  "Continue",
  "Too Hard,Just Right,Too Easy",
  "Get Leg Workout App,Continue",
  "Next,Share,Continue",
  "Previous,Next,Share,Continue",
  "Easy,Normal,Hard,Level 1,Level 2,Level 3,Level 4,Level 5,Level 6,Level 7,Level 8,Reset Everything,Main Menu",
  "Reset Everything,Main Menu",
];

// An init script: what would leave the page (a new tab, the share sheet) is recorded in window.__left instead.
const recordLeaving = () => {
  window.__left = [];
  window.open = (address) => {
    window.__left.push(String(address));
    return null;
  };
  navigator.share = (data) => {
    window.__left.push("share " + JSON.stringify(data));
    return Promise.resolve();
  };
};

function focusedName(page) {
  return page.evaluate(() =>
    document.activeElement && document.activeElement.closest("#controls") ? document.activeElement.textContent : null,
  );
}

function left(page) {
  return page.evaluate(() => window.__left.slice());
}

// The shortest known way from `from` to a screen with a control not yet
// pressed: the name of the control to press first; none when there is none.
function wayOn(edges, untried, from) {
  const queue = [[from, null]];
  const reached = new Set([from]);
  while (queue.length > 0) {
    const [sig, first] = queue.shift();
    if (untried(sig).length > 0 && sig !== from) return first;
    for (const [name, next] of edges.get(sig) || []) {
      if (reached.has(next)) continue;
      reached.add(next);
      queue.push([next, first ?? name]);
    }
  }
  return null;
}

test("every screen's first focus is safe by Tab and Enter, and matches the desktop's rule", async () => {
  const { context, page, errors } = await openApp(browser, { init: [recordLeaving] });
  const press = async (...keys) => {
    for (const k of keys) await page.keyboard.press(k);
  };
  const sigOf = (state) => state.controls.map((c) => c.name).join(",");
  const tried = new Set();
  const edges = new Map();
  const seen = new Set();
  const untried = (sig) =>
    sig
      .split(",")
      .filter((name) => !LEAVING.has(name) && !(sig === "Reset Everything,Main Menu" && name === "Reset Everything"))
      .filter((name) => !tried.has(sig + "|" + name));

  let state = await controlsState(page);
  let fresh = true;
  // Steps since the last that led towards a control not pressed yet.
  let idle = 0;
  await page.waitForTimeout(ARMED_MS);
  // From the page just loaded, the first Tab goes where the screen's focus starts.
  await press("Tab");
  for (let step = 0; step < 120; step++) {
    const sig = sigOf(state);
    const names = state.controls.map((c) => c.name);
    if (fresh) {
      seen.add(sig);
      // The app marks what the test knows to leave or erase, and names the focus by the desktop's rule.
      for (const c of state.controls) assert.equal(c.away, dangerous(state, c.name), `${c.name} on ${sig}`);
      const first = names.find((name) => !dangerous(state, name)) ?? null;
      assert.equal(state.focus, first === null ? -1 : names.indexOf(first), `the focus named on ${sig}`);
      await page.waitForFunction((want) => (document.activeElement?.textContent ?? null) === want, first, {
        timeout: 3000,
      });
      assert.equal(await focusedName(page), first, `the first focus on ${sig}`);
    }
    // The next control to press: one not pressed yet here, else the first
    // step towards one, else where the focus starts (on through a day).
    const way = untried(sig)[0] ?? wayOn(edges, untried, sig);
    idle = way === null ? idle + 1 : 0;
    if (idle > 12) break;
    const target = way ?? names.find((name) => !dangerous(state, name));
    if (target === undefined) break;
    tried.add(sig + "|" + target);
    const at = names.indexOf(await focusedName(page));
    const to = names.indexOf(target);
    for (let i = at; i < to; i++) await press("Tab");
    for (let i = at; i > to; i--) await press("Shift+Tab");
    assert.equal(await focusedName(page), target);
    const stored = await storedIni(page);
    await page.waitForTimeout(ARMED_MS);
    await press("Enter");

    // The screen it leads to (or the same one, a choice made), through the app's sheets.
    const sheetUp = () => page.isVisible("#overlay-input").then((up) => up || page.isVisible("#reminders-ask"));
    await until(
      async () => (await controlsState(page)).screen !== state.screen || (await sheetUp()),
      "another screen",
      1500,
    ).catch(() => {});
    await page.waitForTimeout(100);
    if (await page.isVisible("#overlay-input")) {
      await page.keyboard.press("Control+A");
      await page.keyboard.type("20");
      await press("Enter");
      await page.waitForSelector("#overlay", { state: "hidden" });
      await until(async () => (await controlsState(page)).screen !== state.screen, "the next screen");
    }
    if (await page.isVisible("#reminders-ask")) {
      await press("Shift+Tab", "Enter");
      await page.waitForSelector("#reminders-ask", { state: "hidden" });
    }
    const next = await controlsState(page);
    fresh = next.screen !== state.screen;
    state = next;
    if (!edges.has(sig)) edges.set(sig, new Map());
    edges.get(sig).set(target, sigOf(state));

    // Nothing left the page, and the data once there is there still.
    assert.deepEqual(await left(page), [], `${target} on ${sig} left the page`);
    const total = iniValue(stored, "save1", "Total");
    if (total !== undefined && Number(total) > 0)
      assert.ok(Number(iniValue(await storedIni(page), "save1", "Total")) >= Number(total), `${target} erased data`);
  }
  for (const sig of SCREENS) assert.ok(seen.has(sig), `the walk reached ${sig}`);
  assert.deepEqual(errors, []);
  await context.close();
});

// The confirmation of the reset, reached by Tab and Enter as a new user
// would: Enter there goes back to the menu and keeps the day trained.
test("Enter on the reset's confirmation keeps the data", async () => {
  const { context, page, errors } = await openApp(browser, {
    init: [
      () => {
        if (!localStorage.getItem("trevlo-squats/savedata.ini"))
          localStorage.setItem("trevlo-squats/savedata.ini", "[save1]\nFirsttime=0\nProgress=113\nTotal=70\nDay=2\n");
      },
    ],
  });
  const press = async (...keys) => {
    for (const k of keys) {
      await page.waitForTimeout(ARMED_MS);
      await page.keyboard.press(k);
    }
  };
  // Settings is the menu's fifth control; Reset Everything the settings' twelfth.
  await press("Tab", "Tab", "Tab", "Tab", "Tab");
  assert.equal(await focusedName(page), "Settings");
  await press("Enter");
  await page.waitForFunction(() => document.activeElement?.textContent === "Easy");
  await press(...Array(11).fill("Tab"));
  assert.equal(await focusedName(page), "Reset Everything");
  await press("Enter");
  await page.waitForFunction(() =>
    [...document.querySelectorAll("#controls p")].some((p) => p.textContent === "You Want To Reset Everything?"),
  );
  assert.equal(await focusedName(page), "Main Menu");
  await press("Enter");
  await page.waitForFunction(() =>
    [...document.querySelectorAll("#controls button")].some((b) => b.textContent === "Training"),
  );
  const ini = await storedIni(page);
  assert.deepEqual([iniValue(ini, "save1", "Total"), iniValue(ini, "save1", "Day")], ["70", "2"]);
  assert.deepEqual(errors, []);
  await context.close();
});
