// Shared by the browser tests: Debian's Chromium through playwright-core, a
// phone-sized page with touch, taps in canvas units and reads of what the
// app's last frame drew.
import { mkdirSync } from "node:fs";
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

export async function launch() {
  return chromium.launch({
    executablePath,
    args: [
      "--headless",
      "--disable-gpu",
      "--no-first-run",
      "--disable-background-networking",
      "--disable-component-update",
      "--disable-sync",
      "--autoplay-policy=user-gesture-required",
    ],
  });
}

// A fresh phone page on the app (own storage), with any init scripts.
export async function openApp(browser, { options = phone, init = [] } = {}) {
  const context = await browser.newContext(options);
  for (const script of init) await context.addInitScript(script);
  const page = await context.newPage();
  const errors = [];
  page.on("pageerror", (e) => errors.push(e.message));
  await page.goto(url);
  await shows(page, "Trevlo Squats");
  return { context, page, errors };
}

export function screen(page) {
  return page.evaluate(() => TrevloWeb.screen());
}

// Waits until the last frame drew `text` (at canvas point x, y when given).
export async function shows(page, text, at = null, timeout = 5000) {
  try {
    await page.waitForFunction(
      ([t, p]) => {
        if (!window.TrevloWeb) return false;
        return TrevloWeb.screen().items.some(
          (i) => i.text === t && (!p || (Math.abs(i.x - p[0]) < 0.5 && Math.abs(i.y - p[1]) < 0.5)));
      },
      [text, at],
      { timeout, polling: 50 });
  } catch (e) {
    const s = await screen(page).catch(() => ({ texts: [] }));
    throw new Error(`the screen never showed ${JSON.stringify(text)}${at ? " at " + at : ""}; it shows ${JSON.stringify(s.texts)}`);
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
    const tomorrow = new Date(now.getFullYear(), now.getMonth(), now.getDate() + 1, 12);
    return { today: text(now), tomorrow: text(tomorrow) };
  });
}

// An init script: notifications allowed, each one shown (directly or through
// the service worker) recorded in window.__shown as { title, body, tag }.
export const grantedNotifications = () => {
  window.__shown = [];
  class FakeNotification {
    constructor(title, options) { window.__shown.push({ title, body: options.body, tag: options.tag }); }
    static get permission() { return "granted"; }
    static requestPermission() { return Promise.resolve("granted"); }
  }
  window.Notification = FakeNotification;
  if (window.ServiceWorkerRegistration) {
    ServiceWorkerRegistration.prototype.showNotification = function (title, options) {
      window.__shown.push({ title, body: options.body, tag: options.tag });
      return Promise.resolve();
    };
  }
};
