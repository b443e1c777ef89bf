// Shared by the browser tests: Debian's Chromium through playwright-core, a
// phone-sized page with touch, taps in canvas units and reads of what the
// app's last frame drew.
import { mkdirSync, mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { chromium } from "playwright-core";

export const url = process.env.TREVLO_WEB_URL || "http://localhost:8080/";
export const shots = process.env.TREVLO_SHOTS || "";
const executablePath = process.env.TREVLO_CHROMIUM || "/usr/bin/chromium";

export const phone = {
  viewport: { width: 390, height: 844 },
  deviceScaleFactor: 2,
  hasTouch: true,
  isMobile: true,
};

// Taps become active this long after a screen appears (15 frames, and some).
export const ARMED_MS = 700;

// Debian's Chromium, headless, reaching for nothing beyond the app's server.
export const chromiumArgs = [
  "--headless",
  "--disable-gpu",
  "--no-first-run",
  "--disable-background-networking",
  "--disable-component-update",
  "--disable-sync",
];

// `withoutFonts`: as a phone without DejaVu, the page has only the fonts it brings.
export async function launch({ withoutFonts = false } = {}) {
  return chromium.launch({
    executablePath,
    args: [...chromiumArgs, "--autoplay-policy=user-gesture-required"],
    ...(withoutFonts ? { env: noSystemFonts() } : {}),
  });
}

// A new folder under the temporary folder, removed with what it holds when
// this test file's process ends.
export function temporaryFolder(prefix) {
  const dir = mkdtempSync(join(tmpdir(), prefix));
  madeFolders.push(dir);
  return dir;
}
const madeFolders = [];
process.on("exit", () => {
  for (const dir of madeFolders) rmSync(dir, { recursive: true, force: true });
});

// The environment of a fontconfig that knows no font at all.
export function noSystemFonts() {
  const dir = temporaryFolder("trevlo-nofonts-");
  const file = join(dir, "fonts.conf");
  writeFileSync(
    file,
    `<?xml version="1.0"?>\n<!DOCTYPE fontconfig SYSTEM "fonts.dtd">\n<fontconfig><cachedir>${dir}</cachedir></fontconfig>\n`,
  );
  return { ...process.env, FONTCONFIG_FILE: file };
}

// A browser with a profile of its own, as for an installed app, with
// `permissions` granted to the app's origin (Chromium's names, such as
// "periodicBackgroundSync" and "notifications"); its one context.
export async function launchInstalled(permissions) {
  const context = await chromium.launchPersistentContext(temporaryFolder("trevlo-profile-"), {
    executablePath,
    ...phone,
    args: chromiumArgs,
  });
  await context.addInitScript(policyViolationsThrown);
  const page = context.pages()[0] || (await context.newPage());
  const cdp = await context.newCDPSession(page);
  await cdp.send("Browser.grantPermissions", { origin: new URL(url).origin, permissions });
  return context;
}

// What the page's Content Security Policy blocks is an error of the page, as
// an uncaught exception would be: every test that finds no page error finds
// no violation either.
const policyViolationsThrown = () => {
  document.addEventListener("securitypolicyviolation", (e) => {
    setTimeout(() => {
      throw new Error(`blocked by the page's policy: ${e.violatedDirective} ${e.blockedURI}`);
    });
  });
};

// Every test opens the app here: a fresh page (own storage) of `options`,
// with the init scripts and `prepare(context)` (routes, say) before it loads,
// the page's clock installed first when `clock` is set (and a second run on
// it), at `address`; then waits until the app shows `waitFor`, when given.
export async function openApp(
  browser,
  {
    options = phone,
    init = [],
    prepare = null,
    clock = false,
    address = url,
    waitFor = "Trevlo Squats",
    context: given = null,
  } = {},
) {
  // In a context of its own, or in `context` (a launchInstalled one).
  const context = given || (await browser.newContext(options));
  if (!given) await context.addInitScript(policyViolationsThrown);
  if (prepare) await prepare(context);
  for (const script of init) await context.addInitScript(script);
  const page = await context.newPage();
  const errors = [];
  page.on("pageerror", (e) => errors.push(e.message));
  if (clock) await page.clock.install();
  await page.goto(address);
  if (clock) await page.clock.runFor(1000);
  if (waitFor) await shows(page, waitFor);
  return { context, page, errors };
}

// Waits, polling, until `check()` (run here) gives true.
export async function until(check, what, timeout = 5000) {
  const deadline = Date.now() + timeout;
  for (;;) {
    if (await check()) return;
    if (Date.now() > deadline) throw new Error(`timed out waiting for ${what}`);
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
}

// What the app's last frame drew, and how many clicks were played: read
// from the page's own modules.
export function screen(page) {
  return page.evaluate(async () => {
    const { canvas, sound } = await import("./page/app.js");
    return { ...canvas.screen(), clicks: sound.clicks() };
  });
}

// The app's sheet up, if any: { kind, text }.
export function overlayShown(page) {
  return page.evaluate(async () => (await import("./page/app.js")).dialogs.overlayShown());
}

// How many frames the painter painted, how many whole, and the area of the last.
export function paintStats(page) {
  return page.evaluate(async () => (await import("./page/app.js")).canvas.paintStats());
}

// The controls mirrored as buttons, the one the focus starts on, and the texts.
export function controlsState(page) {
  return page.evaluate(async () => (await import("./page/app.js")).controls.state());
}

// An init script: each text the live region is given, recorded in
// window.__told as a screen reader hears it (the page keeps no record).
export const recordLiveRegion = () => {
  window.__told = [];
  document.addEventListener("DOMContentLoaded", () => {
    const live = document.getElementById("announce");
    new MutationObserver(() => {
      if (live.textContent) window.__told.push(live.textContent);
    }).observe(live, { childList: true, characterData: true, subtree: true });
  });
};

// What the live region told since the page opened (with recordLiveRegion).
export function liveRegionTold(page) {
  return page.evaluate(() => window.__told.slice());
}

// Waits until the last frame drew `text` (at canvas point x, y when given).
export async function shows(page, text, at = null, timeout = 5000) {
  const drawn = (s) =>
    s.items.some((i) => i.text === text && (!at || (Math.abs(i.x - at[0]) < 0.5 && Math.abs(i.y - at[1]) < 0.5)));
  let last = { texts: [], items: [] };
  try {
    await until(async () => drawn((last = await screen(page).catch(() => last))), text, timeout);
  } catch (e) {
    throw new Error(
      `the screen never showed ${JSON.stringify(text)}${at ? " at " + at : ""}; it shows ${JSON.stringify(last.texts)}`,
    );
  }
}

// A touch-down at a point of the 640 x 960 canvas.
export async function tap(page, x, y) {
  const r = await page.evaluate(() => {
    const b = document.getElementById("screen").getBoundingClientRect();
    return { left: b.left, top: b.top, width: b.width, height: b.height };
  });
  await page.touchscreen.tap(r.left + (x * r.width) / 640, r.top + (y * r.height) / 960);
}

// Taps once the new screen is armed.
export async function armedTap(page, x, y) {
  await page.waitForTimeout(ARMED_MS);
  await tap(page, x, y);
}

export function storedIni(page) {
  return page.evaluate(() => localStorage.getItem("trevlo-squats/savedata.ini"));
}

// One value of INI text: section and key.
export function iniValue(text, section, key) {
  let current = null;
  for (const raw of (text || "").split("\n")) {
    const line = raw.trim();
    const header = /^\[(.*)\]$/.exec(line);
    if (header) current = header[1];
    else if (current === section && line.startsWith(key + "=")) return line.slice(key.length + 1);
  }
  return undefined;
}

export async function shot(page, name) {
  if (!shots) return;
  mkdirSync(shots, { recursive: true });
  await page.screenshot({ path: `${shots}/${name}` });
}

// Today's and tomorrow's date as the app writes them (day/month/year).
export function dateTexts(page) {
  return page.evaluate(() => {
    const text = (d) => `${d.getDate()}/${d.getMonth() + 1}/${d.getFullYear()}`;
    const now = new Date();
    const day = (ahead) => new Date(now.getFullYear(), now.getMonth(), now.getDate() + ahead, 12);
    return { yesterday: text(day(-1)), today: text(now), tomorrow: text(day(1)) };
  });
}

// An init script: notifications allowed, each one shown (directly or through
// the service worker) recorded in window.__shown as { title, body, tag }.
export const grantedNotifications = () => {
  window.__shown = [];
  class FakeNotification {
    constructor(title, options) {
      window.__shown.push({ title, body: options.body, tag: options.tag });
    }
    static get permission() {
      return "granted";
    }
    static requestPermission() {
      return Promise.resolve("granted");
    }
  }
  window.Notification = FakeNotification;
  if (window.ServiceWorkerRegistration) {
    ServiceWorkerRegistration.prototype.showNotification = function (title, options) {
      window.__shown.push({ title, body: options.body, tag: options.tag });
      return Promise.resolve();
    };
  }
};

// A training day's reminder, a day from now, as the app schedules it.
export async function scheduleReminder(page, at = null) {
  await page.evaluate(
    (when) =>
      TrevloWeb.scheduleReminder(
        when ?? Date.now() + 86400000,
        "Time to Workout!",
        "No pain, no gain!",
        "daily_reward",
      ),
    at,
  );
}

// To the settings and back: the main menu reached by the user's tap.
export async function throughSettingsToMenu(page) {
  await armedTap(page, 320, 850);
  await shows(page, "Adjust Level");
  await armedTap(page, 320, 850);
  await shows(page, "Training");
}
