// What a phone user does without thinking: Back in the middle of a workout
// and on the main menu, closing the tab, a second tab taking over, a deep
// address offline, a load that never answers, the phone turned sideways, a
// screen reader going through a screen, and the corner button on any phone.
import assert from "node:assert/strict";
import { spawn } from "node:child_process";
import { createHash } from "node:crypto";
import { writeFileSync } from "node:fs";
import { get } from "node:http";
import { join } from "node:path";
import { fileURLToPath } from "node:url";
import { after, before, test } from "node:test";
import { brotliCompressSync, brotliDecompressSync, gunzipSync } from "node:zlib";

import {
  armedTap,
  liveRegionTold,
  iniValue,
  launch,
  openApp,
  recordLiveRegion,
  paintStats,
  screen,
  shows,
  storedIni,
  tap,
  temporaryFolder,
  until,
  url,
} from "./support.mjs";

let browser;
before(async () => {
  browser = await launch();
});
after(async () => {
  await browser?.close();
});

// From the main menu through the first run (10 squats: 5-3-3-3-5) to the rest after the first set.
async function toFirstRest(page) {
  await armedTap(page, 320, 640);
  await page.waitForSelector("#overlay-input", { state: "visible" });
  await page.fill("#overlay-input", "10");
  await page.tap("#overlay-ok");
  await shows(page, "5-3-3-3-5");
  await tap(page, 320, 750);
  await shows(page, "Please Complete");
  await armedTap(page, 320, 850);
  await shows(page, "Now Rest For");
}

const sheetUp = (page) => page.isVisible("#leave-workout");

test("Back during a rest asks first; staying changes nothing, leaving keeps the sets done as closing the app", async () => {
  const { context, page, errors } = await openApp(browser);
  await toFirstRest(page);
  await page.goBack();
  await page.waitForSelector("#leave-workout", { state: "visible" });
  assert.match(await page.textContent("#leave-workout-text"), /count in your total.*not counted/);
  assert.equal(page.url(), url, "the page stays until the user answers");
  await page.tap("#leave-workout-stay");
  assert.ok(!(await sheetUp(page)));
  await page.waitForTimeout(300);
  assert.ok((await screen(page)).texts.includes("Now Rest For"), "still resting");
  assert.equal(iniValue(await storedIni(page), "save1", "Total"), "5");

  // Back again, and this time leave: the page goes back, as a closed app would.
  await page.goBack();
  await page.waitForSelector("#leave-workout", { state: "visible" });
  await Promise.all([page.waitForURL("about:blank"), page.tap("#leave-workout-leave")]);
  await page.goto(url);
  await shows(page, "Trevlo Squats");
  const ini = await storedIni(page);
  assert.equal(iniValue(ini, "save1", "Total"), "5", "the set confirmed is in the total");
  assert.equal(iniValue(ini, "save1", "Day") ?? "0", "0", "the day is not counted");
  assert.deepEqual(errors, []);
  await context.close();
});

test("Back on the main menu leaves at once; closing the tab asks during a workout only", async () => {
  const { context, page } = await openApp(browser);
  await page.goBack();
  assert.equal(page.url(), "about:blank");
  await page.goto(url);
  await shows(page, "Trevlo Squats");
  const asked = [];
  page.on("dialog", (d) => {
    asked.push(d.type());
    d.accept();
  });
  await toFirstRest(page);
  await Promise.all([page.waitForEvent("close"), page.close({ runBeforeUnload: true })]);
  assert.deepEqual(asked, ["beforeunload"]);

  const calm = await context.newPage();
  await calm.goto(url);
  await shows(calm, "Trevlo Squats");
  calm.on("dialog", (d) => {
    asked.push("on the menu: " + d.type());
    d.accept();
  });
  await Promise.all([calm.waitForEvent("close"), calm.close({ runBeforeUnload: true })]);
  assert.deepEqual(asked, ["beforeunload"], "no question outside a workout");
  await context.close();
});

test("Use it here asks first when the other tab is in a workout", async () => {
  const { context, page: first, errors } = await openApp(browser);
  await toFirstRest(first);
  const second = await context.newPage();
  await second.goto(url);
  await second.waitForSelector("#elsewhere", { state: "visible" });
  await second.tap("#elsewhere-use");
  assert.match(await second.textContent("#elsewhere-text"), /middle of a workout.*day is not counted/);
  assert.equal(await second.textContent("#elsewhere-use"), "End it and use it here");
  await second.waitForTimeout(300);
  assert.ok(await first.isHidden("#elsewhere"), "the first tab still runs its workout");
  await second.tap("#elsewhere-use");
  await shows(second, "Trevlo Squats");
  await first.waitForSelector("#elsewhere", { state: "visible" });
  assert.deepEqual(errors, []);
  await context.close();
});

test("offline, any address within the app starts it, and a missing file gets the app's own not-found page", async () => {
  const { context, page } = await openApp(browser);
  await page.evaluate(async () => {
    await navigator.serviceWorker.ready;
    if (!navigator.serviceWorker.controller) {
      await new Promise((resolve) =>
        navigator.serviceWorker.addEventListener("controllerchange", resolve, { once: true }),
      );
    }
  });
  await context.setOffline(true);
  await page.goto(url + "some/deep/address?from=a-link");
  await shows(page, "Trevlo Squats");
  await armedTap(page, 320, 710);
  await shows(page, "Record", [320, 230]);
  const missing = await page.goto(url + "some/picture.png");
  assert.equal(missing.status(), 404);
  assert.equal(await page.textContent("h1"), "Not found");
  await page.click("text=Open Trevlo Squats");
  await shows(page, "Trevlo Squats");
  assert.equal(page.url(), url);
  await context.setOffline(false);
  // Online, the server gives the same page for an address that is none of the app's files.
  const other = await context.newPage();
  const answer = await other.goto(url + "no-such-file.js");
  assert.equal(answer.status(), 404);
  assert.match(await other.textContent("body"), /not part of Trevlo Squats/);
  await context.close();
});

test("a load that never answers is told after 20 seconds, with Reload; a refused one with no uncaught error", async () => {
  const { context, page, errors } = await openApp(browser, {
    prepare: (c) => c.route("**/trevlo.wasm", () => {}),
    clock: true,
    waitFor: null,
  });
  // The page's clock has run a second already.
  await page.clock.runFor(18000);
  assert.equal(await page.textContent("#loading"), "Loading…");
  await page.clock.runFor(1500);
  await page.waitForSelector("#loading.failed");
  assert.match(await page.textContent("#loading"), /not loaded in 20 seconds.*reload/);
  assert.equal(await page.getAttribute("#loading", "role"), "alert");
  await page.waitForSelector("#loading-reload", { state: "visible" });
  assert.deepEqual(errors, []);
  await context.close();

  const refused = await openApp(browser, {
    prepare: (c) => c.route("**/trevlo.wasm", (route) => route.abort()),
    waitFor: null,
  });
  const uncaught = [];
  refused.page.on("console", (m) => {
    if (m.type() === "error" && /Uncaught/.test(m.text())) uncaught.push(m.text());
  });
  await refused.page.waitForSelector("#loading.failed", { timeout: 10000 });
  await refused.page.waitForTimeout(300);
  assert.deepEqual(refused.errors, []);
  assert.deepEqual(uncaught, []);
  await Promise.all([refused.page.waitForEvent("load"), refused.page.click("#loading-reload")]);
  await refused.context.close();
});

// The page's element at the canvas point x, y.
const elementAt = (page, x, y) =>
  page.evaluate(
    ([px, py]) => {
      const r = document.getElementById("screen").getBoundingClientRect();
      const e = document.elementFromPoint(r.left + (px * r.width) / 640, r.top + (py * r.height) / 960);
      return e && (e.id || e.tagName);
    },
    [x, y],
  );

test("sideways, the canvas is letterboxed and a rest stays in view; the upright note is small and dismissed", async () => {
  const { context, page, errors } = await openApp(browser);
  await page.setViewportSize({ width: 844, height: 390 });
  await page.waitForSelector("#turn-upright", { state: "visible" });
  const boxes = await page.evaluate(() => {
    const box = (id) => document.getElementById(id).getBoundingClientRect().toJSON();
    return { canvas: box("screen"), note: box("turn-upright") };
  });
  assert.equal(Math.round(boxes.canvas.height), 390);
  assert.equal(Math.round(boxes.canvas.width), 260);
  assert.ok(boxes.note.right <= boxes.canvas.left, "the note stands beside the canvas, not over it");
  for (const [x, y] of [
    [320, 640],
    [320, 850],
    [320, 300],
  ])
    assert.equal(await elementAt(page, x, y), "screen", `nothing over the canvas at ${x},${y}`);

  await toFirstRest(page);
  assert.ok(await page.isHidden("#turn-upright"), "never shown during a workout");
  assert.equal(await elementAt(page, 320, 450), "screen", "the countdown is in view");
  await armedTap(page, 320, 850);
  await shows(page, "Please Complete");

  // OK puts it away for the visit.
  await page.evaluate(async () => (await import("./page/app.js")).upright.workoutUnderWay(false));
  await page.waitForSelector("#turn-upright", { state: "visible" });
  await page.click("#turn-upright-ok");
  await page.setViewportSize({ width: 800, height: 380 });
  await page.waitForTimeout(100);
  assert.ok(await page.isHidden("#turn-upright"));
  assert.deepEqual(errors, []);
  await context.close();
});

test("a screen reader reads each heading with the buttons under it, and the live region says what the screen shows now", async () => {
  const { context, page, errors } = await openApp(browser, { init: [recordLiveRegion] });
  await armedTap(page, 320, 640);
  await page.waitForSelector("#overlay-input", { state: "visible" });
  await page.fill("#overlay-input", "31");
  await page.tap("#overlay-ok");
  await shows(page, "14-15-10-9-13");
  await until(async () => (await liveRegionTold(page)).at(-1)?.includes("14-15-10-9-13"), "the new sets told");
  await page.waitForTimeout(200);
  assert.match(await page.textContent("#announce"), /14-15-10-9-13/);

  await armedTap(page, 320, 850);
  await shows(page, "Trevlo Squats");
  await armedTap(page, 320, 850);
  await shows(page, "Adjust Level");
  const tree = (await page.locator("main").ariaSnapshot()).split("\n").map((l) => l.trim());
  const at = (line) => tree.indexOf(line);
  assert.equal(at('- button "Easy"'), at("- paragraph: Adjust Difficulty") + 1, tree.join("\n"));
  assert.equal(at('- button "Level 1"'), at("- paragraph: Adjust Level") + 1, tree.join("\n"));
  assert.ok(at('- button "Hard"') < at("- paragraph: Adjust Level"));
  assert.deepEqual(errors, []);
  await context.close();
});

test("the corner button is drawn by the page, its visible sign a picture named Menu", async () => {
  const { context, page } = await openApp(browser);
  const button = page.locator("#page-menu-button");
  assert.equal((await button.textContent()).trim(), "", "no font glyph");
  assert.equal(await button.locator("svg path").count(), 1);
  assert.equal(await button.getAttribute("aria-label"), "Menu");
  await context.close();
});

test("the page runs under a strict Content Security Policy, which blocks an inline script", async () => {
  const { context, page, errors } = await openApp(browser);
  const policy = await page.getAttribute('meta[http-equiv="Content-Security-Policy"]', "content");
  const directives = Object.fromEntries(
    policy.split(";").map((d) => {
      const [name, ...values] = d.trim().split(/\s+/);
      return [name, values];
    }),
  );
  assert.deepEqual(directives["script-src"], ["'self'", "'wasm-unsafe-eval'"]);
  // The first paint's rules, the page's one inline style, are let in by their hash; no other inline style.
  const inline = await page.evaluate(() => [...document.querySelectorAll("style")].map((st) => st.textContent));
  assert.equal(inline.length, 1);
  const hash = createHash("sha256").update(inline[0], "utf8").digest("base64");
  assert.deepEqual(directives["style-src"], ["'self'", `'sha256-${hash}'`]);
  assert.deepEqual(directives["object-src"], ["'none'"]);
  assert.deepEqual(directives["base-uri"], ["'self'"]);
  assert.ok(!policy.includes("unsafe-inline") && !policy.includes("http"), policy);
  assert.deepEqual(errors, [], "the app started with nothing blocked");
  const ran = await page.evaluate(() => {
    const s = document.createElement("script");
    s.textContent = "window.__ran = true";
    document.body.append(s);
    return window.__ran === true;
  });
  assert.equal(ran, false);
  await until(async () => errors.length > 0, "the violation reported");
  assert.match(errors[0], /blocked by the page's policy: script-src/);
  const styled = await page.evaluate(() => {
    const st = document.createElement("style");
    st.textContent = "body { margin: 7px !important; }";
    document.head.append(st);
    return getComputedStyle(document.body).margin;
  });
  assert.equal(styled, "0px", "another inline style is refused");
  await until(async () => errors.some((e) => /style-src/.test(e)), "the style's violation reported");
  await context.close();
});

// One file from the site's server, as a browser taking `encoding` asks for it.
function fetchRaw(path, encoding, base = url) {
  return new Promise((resolve, reject) => {
    get(new URL(path, base), { headers: { "Accept-Encoding": encoding } }, (res) => {
      const parts = [];
      res.on("data", (d) => parts.push(d));
      res.on("end", () => resolve({ headers: res.headers, body: Buffer.concat(parts) }));
    }).on("error", reject);
  });
}

test("every text file and the wasm are sent compressed as the browser takes them, the fonts as small WOFF2", async () => {
  const plain = await fetchRaw("trevlo.wasm", "identity");
  assert.equal(plain.headers["content-encoding"], undefined);
  const br = await fetchRaw("trevlo.wasm", "gzip, deflate, br");
  assert.equal(br.headers["content-encoding"], "br");
  assert.equal(br.headers["content-type"], "application/wasm", "compiled while it streams");
  assert.ok(br.body.length < plain.body.length / 2);
  assert.ok(brotliDecompressSync(br.body).equals(plain.body));
  const gz = await fetchRaw("page/app.js", "gzip;q=1, br;q=0");
  assert.equal(gz.headers["content-encoding"], "gzip");
  assert.ok(gunzipSync(gz.body).equals((await fetchRaw("page/app.js", "")).body));
  assert.match(br.headers.vary, /Accept-Encoding/);

  const { context, page, errors } = await openApp(browser);
  const fonts = await page.evaluate(() =>
    [...document.querySelectorAll('link[rel="preload"][as="font"]')].map((l) => l.getAttribute("href")),
  );
  assert.deepEqual(fonts, ["fonts/DejaVuSans.woff2", "fonts/DejaVuSans-Bold.woff2"]);
  for (const font of fonts) {
    const file = await fetchRaw(font, "br");
    assert.equal(file.headers["content-type"], "font/woff2");
    assert.ok(file.body.length < 40000, `${font}: ${file.body.length} bytes`);
  }
  // The first frame was drawn with the fonts there, and not again when they came.
  await page.waitForTimeout(500);
  assert.equal(await page.evaluate(() => document.fonts.check('bold 20px "DejaVu Sans"')), true);
  assert.equal((await paintStats(page)).whole, 1);
  assert.deepEqual(errors, []);
  await context.close();
});

test("during a rest left alone the page wakes only when the next second is due, not at every frame", async () => {
  const { context, page, errors } = await openApp(browser);
  await toFirstRest(page);
  // Two seconds after the last tap the page stops running every frame.
  await page.waitForTimeout(2500);
  const count = () =>
    page.evaluate(async () => ({
      wakeUps: (await import("./page/app.js")).frames.wakeUps(),
      paints: (await import("./page/app.js")).canvas.paintStats().paints,
    }));
  const start = await count();
  await page.waitForTimeout(4000);
  const end = await count();
  const paints = end.paints - start.paints;
  const wakeUps = end.wakeUps - start.wakeUps;
  assert.ok(paints >= 3 && paints <= 5, `a paint a second: ${paints}`);
  assert.ok(wakeUps <= 3 * paints, `${wakeUps} wake-ups for ${paints} changes`);
  assert.ok((await screen(page)).texts.includes("Now Rest For"));
  assert.deepEqual(errors, []);
  await context.close();
});

test("on a phone without DejaVu both faces load and the browser sees the loading text painted before the first frame", async () => {
  const bare = await launch({ withoutFonts: true });
  try {
    // The face failed only now and then: a few fresh loads.
    for (let i = 0; i < 4; i++) {
      const { context, page, errors } = await openApp(bare, {
        init: [
          () => {
            window.largestPaints = [];
            new PerformanceObserver((list) => {
              for (const e of list.getEntries()) window.largestPaints.push({ id: e.id, at: e.startTime });
            }).observe({ type: "largest-contentful-paint", buffered: true });
          },
        ],
      });
      try {
        const seen = await page.evaluate(() => ({
          faces: [...document.fonts].map((f) => `${f.weight} ${f.status}`).sort(),
          paints: window.largestPaints,
          firstFrame: performance.getEntriesByName("trevlo-first-frame")[0].startTime,
        }));
        assert.deepEqual(seen.faces, ["bold loaded", "normal loaded"], `load ${i}`);
        assert.equal(seen.paints[0]?.id, "loading", `load ${i}: the loading text is the largest paint`);
        assert.ok(seen.paints[0].at <= seen.firstFrame, `load ${i}: painted before the first frame`);
        assert.deepEqual(errors, []);
      } finally {
        await context.close();
      }
    }
  } finally {
    await bare.close();
  }
});

test("the site's server sends a file as it is now, its compressed copies with it, after it was sent before", async () => {
  const site = temporaryFolder("trevlo-site-");
  const server = spawn(process.execPath, [fileURLToPath(new URL("../../web/server.mjs", import.meta.url)), site, "0"]);
  try {
    const address = await new Promise((resolve, reject) => {
      server.stdout.on("data", (d) => {
        const found = /Serving Trevlo Squats at (\S+)/.exec(d.toString());
        if (found) resolve(found[1]);
      });
      server.on("exit", () => reject(new Error("the server stopped")));
    });
    const file = join(site, "a.js");
    writeFileSync(file, "first\n");
    assert.equal((await fetchRaw("a.js", "br", address)).body.toString(), "first\n");
    // The next build: the file, and a compressed copy beside it, written anew.
    writeFileSync(file, "the next build\n");
    writeFileSync(file + ".br", brotliCompressSync("the next build\n"));
    const br = await fetchRaw("a.js", "br", address);
    assert.equal(br.headers["content-encoding"], "br");
    assert.equal(brotliDecompressSync(br.body).toString(), "the next build\n");
    assert.equal((await fetchRaw("a.js", "", address)).body.toString(), "the next build\n");
  } finally {
    server.kill();
  }
});
