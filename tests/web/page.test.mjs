// The page around the app: canvas fit, mouse and touch, the click, the wake
// lock, links, reminders, the wall clock, and starting
// installed and offline.
import assert from "node:assert/strict";
import { createServer } from "node:http";
import { after, before, test } from "node:test";

import {
  ARMED_MS,
  armedTap,
  grantedNotifications,
  iniValue,
  launch,
  openApp,
  paintStats,
  overlayShown,
  screen,
  shows,
  storedIni,
  tap,
  url,
} from "./support.mjs";

let browser;
before(async () => {
  browser = await launch();
});
after(async () => {
  await browser?.close();
});

async function canvasBox(page) {
  return page.evaluate(() => {
    const b = document.getElementById("screen").getBoundingClientRect();
    const c = document.getElementById("screen");
    return {
      left: b.left,
      top: b.top,
      width: b.width,
      height: b.height,
      pixels: c.width,
      rows: c.height,
      vw: innerWidth,
      vh: innerHeight,
    };
  });
}

// Upright, the corner button's row below the canvas.
const MENU_ROW = 56;

test("the canvas fills the viewport with its aspect kept, at the top upright and centred sideways", async () => {
  const { context, page } = await openApp(browser);
  for (const size of [
    { width: 390, height: 844 },
    { width: 844, height: 390 },
    { width: 600, height: 900 },
  ]) {
    await page.setViewportSize(size);
    await page.waitForTimeout(100);
    const b = await canvasBox(page);
    assert.ok(Math.abs(b.width / b.height - 640 / 960) < 0.01, `aspect at ${JSON.stringify(size)}`);
    const upright = b.vh >= b.vw;
    const room = upright ? b.vh - MENU_ROW : b.vh;
    assert.ok(b.width <= b.vw + 0.5 && b.height <= room + 0.5, "inside the viewport, upright above the button's row");
    assert.ok(b.width >= b.vw - 1 || b.height >= room - 1, "as large as fits");
    assert.ok(Math.abs(b.left + b.width / 2 - b.vw / 2) < 1, "centred across");
    if (upright) assert.ok(Math.abs(b.top) < 0.5, "at the top");
    else assert.ok(Math.abs(b.top + b.height / 2 - b.vh / 2) < 1, "centred");
    assert.ok(Math.abs(b.pixels / b.width - 2) < 0.02, "drawn at the display's pixel density");
  }
  // A touch still lands on its band after the resize.
  await armedTap(page, 320, 640);
  await shows(page, "Set Of Squats For Today");
  await context.close();
});

test("a mouse click is a touch-down too, and every touch-down clicks once", async () => {
  const { context, page } = await openApp(browser, { options: { viewport: { width: 800, height: 700 } } });
  const b = await canvasBox(page);
  const at = (x, y) => [b.left + (x * b.width) / 640, b.top + (y * b.height) / 960];
  // Unarmed: only the click.
  await page.mouse.click(...at(320, 640));
  await page.waitForTimeout(ARMED_MS);
  assert.equal((await screen(page)).clicks, 1);
  // A right button is no touch.
  await page.mouse.click(...at(320, 640), { button: "right" });
  await page.waitForTimeout(100);
  assert.equal((await screen(page)).clicks, 1);
  await page.mouse.click(...at(320, 640));
  await shows(page, "Set Of Squats For Today");
  assert.equal((await screen(page)).clicks, 2);
  assert.equal((await overlayShown(page)).kind, "input");
  await context.close();
});

const wakeLockSpy = () => {
  window.__locks = [];
  Object.defineProperty(navigator, "wakeLock", {
    value: {
      request(type) {
        const lock = new EventTarget();
        lock.release = () => {
          lock.dispatchEvent(new Event("release"));
          return Promise.resolve();
        };
        window.__locks.push({ type, lock });
        return Promise.resolve(lock);
      },
    },
  });
};

test("the main menu keeps the screen awake, and again after the page was hidden", async () => {
  const { context, page } = await openApp(browser, { init: [wakeLockSpy] });
  await page.waitForFunction(() => window.__locks.length === 1);
  assert.equal(await page.evaluate(() => window.__locks[0].type), "screen");
  // The browser releases the lock when the page is hidden; showing it asks again.
  await page.evaluate(() => window.__locks[0].lock.release());
  await page.evaluate(() => document.dispatchEvent(new Event("visibilitychange")));
  await page.waitForFunction(() => window.__locks.length === 2);
  // While a lock is held, no second one is asked for.
  await page.evaluate(() => document.dispatchEvent(new Event("visibilitychange")));
  await page.waitForTimeout(100);
  assert.equal(await page.evaluate(() => window.__locks.length), 2);
  await context.close();
});

const openSpy = () => {
  window.__opened = [];
  window.open = (address, target, features) => {
    window.__opened.push({ address, target, features });
    return null;
  };
};

test("links open in a new tab without a way back to the app, https: only", async () => {
  const { context, page } = await openApp(browser, { init: [openSpy] });
  await armedTap(page, 320, 780);
  await page.waitForFunction(() => window.__opened.length === 1);
  const [upsell] = await page.evaluate(() => window.__opened);
  assert.match(upsell.address, /^https:\/\//);
  assert.equal(upsell.target, "_blank");
  assert.match(upsell.features, /noopener/);
  const refused = await page.evaluate(() => {
    for (const a of ["http://example.invalid/", "javascript:alert(1)", "data:text/html,x", "not a url"])
      TrevloWeb.openUrl(a);
    return window.__opened.length;
  });
  assert.equal(refused, 1);
  assert.equal(page.url(), url, "the app stays where it was");
  await context.close();
});

// The reminder book the app finds at its next open, written while it was
// closed: at the start of the next document, before the app's script (the
// open app may still be catching up on the book it found).
const bookWhileClosed = () => {
  const book = sessionStorage.getItem("test-book-while-closed");
  if (book === null) return;
  sessionStorage.removeItem("test-book-while-closed");
  localStorage.setItem("trevlo-squats/reminders", book);
};

async function reopenWithBook(page, makeBook) {
  const book = makeBook(await page.evaluate(() => Date.now()));
  await page.evaluate((text) => sessionStorage.setItem("test-book-while-closed", text), JSON.stringify(book));
  await page.reload();
}

test("a reminder that fell due while the app was closed is shown at the next open; later ones wait", async () => {
  const { context, page } = await openApp(browser, { init: [grantedNotifications, bookWhileClosed] });
  await reopenWithBook(page, (now) => [
    { at: now - 3600000, title: "Time to Workout!", body: "No pain, no gain!", payload: "daily_reward" },
    { at: now + 1500, title: "Time to Workout!", body: "A winner never whines.", payload: "daily_reward" },
    { at: now + 86400000, title: "Time to Workout!", body: "Later", payload: "daily_reward" },
  ]);
  await page.waitForFunction(() => window.__shown.length === 1);
  assert.deepEqual(await page.evaluate(() => window.__shown[0]), {
    title: "Time to Workout!",
    body: "No pain, no gain!",
    tag: "daily_reward",
  });
  // The next one, while the page is open.
  await page.waitForFunction(() => window.__shown.length === 2, null, { timeout: 5000 });
  assert.equal(await page.evaluate(() => window.__shown[1].body), "A winner never whines.");
  const left = await page.evaluate(() => JSON.parse(localStorage.getItem("trevlo-squats/reminders")));
  assert.deepEqual(
    left.map((r) => r.body),
    ["Later"],
  );
  await context.close();
});

test("a new training day's reminder takes the place of the one still waiting", async () => {
  const { context, page } = await openApp(browser, { init: [bookWhileClosed] });
  await reopenWithBook(page, (now) => [
    { at: now + 86400000, title: "Time to Workout!", body: "Waiting", payload: "daily_reward" },
  ]);
  const now = await page.evaluate(() => Date.now());
  for (const body of ["First", "Second", "Third"])
    await page.evaluate(
      ([when, words]) => TrevloWeb.scheduleReminder(when, "Time to Workout!", words, "daily_reward"),
      [now + 2 * 86400000, body],
    );
  const left = await page.evaluate(() => JSON.parse(localStorage.getItem("trevlo-squats/reminders")));
  assert.deepEqual(
    left.map((r) => r.body),
    ["Third"],
  );
  await context.close();
});

test("however many reminders fell due, a few are shown at a time, oldest first; the others a moment later", async () => {
  const { context, page } = await openApp(browser, { init: [grantedNotifications, bookWhileClosed] });
  await reopenWithBook(page, (now) =>
    [6, 5, 4, 3, 2, 1].map((h) => ({
      at: now - h * 3600000,
      title: "Time to Workout!",
      body: "due " + h,
      payload: "daily_reward",
    })),
  );
  await page.waitForFunction(() => window.__shown.length >= 4, null, { polling: 50 });
  const first = await page.evaluate(() => ({
    shown: window.__shown.map((r) => r.body),
    left: JSON.parse(localStorage.getItem("trevlo-squats/reminders") || "[]").length,
  }));
  assert.deepEqual(first, { shown: ["due 6", "due 5", "due 4", "due 3"], left: 2 });
  await page.waitForFunction(() => window.__shown.length === 6, null, { timeout: 5000 });
  assert.deepEqual(await page.evaluate(() => window.__shown.slice(4).map((r) => r.body)), ["due 2", "due 1"]);
  assert.equal(await page.evaluate(() => localStorage.getItem("trevlo-squats/reminders")), null);
  await context.close();
});

test("the first-run question takes the digits a phone's keyboard gives in the page's languages", async () => {
  const { context, page, errors } = await openApp(browser);
  const read = await page.evaluate(async () => {
    const { dialogs } = await import("./page/app.js");
    return ["２０", "٢٠", "۲۰", "२०", "\u2212５", "２a"].map((t) => dialogs.asciiDigits(t));
  });
  assert.deepEqual(read, ["20", "20", "20", "20", "-5", "2a"]);
  // Twenty squats typed in Arabic-Indic digits: the second programme, as "20" gives.
  await armedTap(page, 320, 640);
  await page.waitForSelector("#overlay-input", { state: "visible" });
  await page.fill("#overlay-input", "٢٠");
  await page.tap("#overlay-ok");
  await page.waitForSelector("#overlay", { state: "hidden" });
  await page.waitForFunction(() => /Progress=112/.test(localStorage.getItem("trevlo-squats/savedata.ini") || ""));
  assert.equal(iniValue(await storedIni(page), "save1", "Progress"), "112");
  assert.deepEqual(errors, []);
  await context.close();
});

test("asked for less motion, the menu's figure stands still, and moves again when that is no longer asked", async () => {
  const { context, page, errors } = await openApp(browser);
  // The main menu's pictures, each sampled over a second: how many of them were seen.
  const pictureKeys = async () => {
    const seen = new Set();
    for (let i = 0; i < 10; i++) {
      for (const p of (await screen(page)).pictures) seen.add(p.key);
      await page.waitForTimeout(100);
    }
    return seen.size;
  };
  const moving = await pictureKeys();
  await page.emulateMedia({ reducedMotion: "reduce" });
  await page.waitForTimeout(300);
  const still = await pictureKeys();
  assert.ok(still < moving, `the figure's frames no longer change: ${still} pictures against ${moving}`);
  const paints = (await paintStats(page)).paints;
  await page.waitForTimeout(1000);
  assert.equal((await paintStats(page)).paints, paints, "and nothing is painted meanwhile");
  await page.emulateMedia({ reducedMotion: "no-preference" });
  await page.waitForTimeout(300);
  assert.equal(await pictureKeys(), moving, "moving again");
  assert.deepEqual(errors, []);
  await context.close();
});

test("the frame loop follows the wall clock and catches up after the tab was hidden", async () => {
  const { context, page } = await openApp(browser, { clock: true });
  await page.clock.runFor(ARMED_MS);
  await tap(page, 320, 640);
  await page.clock.runFor(200);
  await page.waitForSelector("#overlay-input", { state: "visible" });
  await page.fill("#overlay-input", "5");
  await page.tap("#overlay-ok");
  await page.clock.runFor(100);
  await tap(page, 320, 750);
  await page.clock.runFor(ARMED_MS);
  await shows(page, "Please Complete");
  await tap(page, 320, 850);
  await page.clock.runFor(200);
  await shows(page, "Now Rest For");
  // Code 111 rests 60 seconds; ten seconds of frames later 50 are left.
  await page.clock.runFor(10000);
  await shows(page, "50", [320, 450]);
  // Hidden: no frames run, and the time passes all the same.
  await page.clock.fastForward(30000);
  await page.clock.runFor(100);
  await shows(page, "20", [320, 450]);
  // The rest runs out by itself: the second set.
  await page.clock.runFor(21000);
  await shows(page, "Please Complete");
  await shows(page, "3", [320, 450]);
  await context.close();
});

test("installable: the manifest, its icons drawn by the app, and a service worker", async () => {
  const { context, page } = await openApp(browser);
  const manifest = await page.evaluate(async () => {
    const link = document.querySelector('link[rel="manifest"]');
    return (await fetch(link.href)).json();
  });
  assert.equal(manifest.name, "Trevlo Squats");
  assert.equal(manifest.display, "standalone");
  assert.equal(manifest.orientation, "portrait");
  const sizes = [];
  for (const icon of manifest.icons) {
    const got = await page.evaluate(async (src) => {
      const res = await fetch(src);
      const img = await createImageBitmap(await res.blob());
      const c = new OffscreenCanvas(img.width, img.height);
      const g = c.getContext("2d");
      g.drawImage(img, 0, 0);
      // The icon's teal ring crosses the middle row.
      const row = g.getImageData(0, Math.floor(img.height / 2), img.width, 1).data;
      let teal = 0;
      for (let i = 0; i < row.length; i += 4) if (row[i] < 80 && row[i + 1] > 100 && row[i + 2] > 100) teal++;
      return { type: res.headers.get("content-type"), width: img.width, height: img.height, teal };
    }, icon.src);
    assert.equal(got.type, "image/png");
    assert.equal(`${got.width}x${got.height}`, icon.sizes);
    assert.ok(got.teal > 0, `${icon.src} shows the app's icon`);
    sizes.push(icon.sizes);
  }
  assert.ok(sizes.includes("192x192") && sizes.includes("512x512"));
  const controlled = await page.evaluate(async () => {
    await navigator.serviceWorker.ready;
    return true;
  });
  assert.ok(controlled);
  await context.close();
});

test("once loaded, the app starts again with no network, its data intact", async () => {
  const { context, page } = await openApp(browser);
  await page.evaluate(async () => {
    await navigator.serviceWorker.ready;
    if (!navigator.serviceWorker.controller) {
      await new Promise((resolve) =>
        navigator.serviceWorker.addEventListener("controllerchange", resolve, { once: true }),
      );
    }
  });
  await page.evaluate(() => localStorage.setItem("trevlo-squats/savedata.ini", "[save1]\nTotal=120\nDay=4\n"));
  await context.setOffline(true);
  await page.reload();
  await shows(page, "Trevlo Squats");
  await armedTap(page, 320, 710);
  await shows(page, "120", [510, 330]);
  await shows(page, "4", [510, 360]);
  // Any page address of the app gets the app.
  await page.goto(url + "index.html?from=homescreen");
  await shows(page, "Trevlo Squats");
  await context.close();
});

// The built site through a server that lets the browser keep each file for an
// hour, with some files replaced by a later build's.
async function cachingServer(replaced) {
  const server = createServer(async (req, res) => {
    const path = new URL(req.url, "http://localhost").pathname;
    const fetched = await fetch(new URL("." + path, url));
    let body = Buffer.from(await fetched.arrayBuffer());
    if (replaced.has(path)) body = Buffer.from(replaced.get(path)(body.toString("utf8")));
    res.writeHead(fetched.status, {
      "Content-Type": fetched.headers.get("content-type") || "application/octet-stream",
      "Cache-Control": "max-age=3600",
    });
    res.end(body);
  });
  await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
  return { server, address: `http://localhost:${server.address().port}/` };
}

test("a new build's service worker caches that build's files, not the browser's copies of the last", async () => {
  const replaced = new Map();
  const { server, address } = await cachingServer(replaced);
  const { context, page } = await openApp(browser, { address });
  try {
    await page.evaluate(() => navigator.serviceWorker.ready);

    replaced.set("/page/app.js", (text) => text + "\n// the next build\n");
    replaced.set("/sw.js", (text) => text.replace(/"trevlo-squats-[0-9a-f]+"/, '"trevlo-squats-next"'));
    const cached = await page.evaluate(async () => {
      const registration = await navigator.serviceWorker.getRegistration();
      await registration.update();
      for (let i = 0; i < 200; i++) {
        const hit =
          (await caches.has("trevlo-squats-next")) &&
          (await (await caches.open("trevlo-squats-next")).match("page/app.js"));
        if (hit) return hit.text();
        await new Promise((resolve) => setTimeout(resolve, 50));
      }
      return null;
    });
    assert.ok(cached !== null, "the next build was installed");
    assert.ok(cached.endsWith("// the next build\n"), "the next build's page/app.js is cached");
  } finally {
    await context.close();
    server.close();
  }
});
