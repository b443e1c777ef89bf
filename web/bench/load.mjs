// The page's load as a phone on a phone network sees it, and the web's own
// yardsticks, each beside its floor measured in the same run:
// - the first app frame and the bytes over the wire before it, under
//   Chromium's Slow 4G (150 ms, 1.6 Mbps down, 750 kbps up) and a CPU 4×
//   slower, with no system fonts (a phone without DejaVu), in a fresh
//   profile; beside its floor (bench/load_floor.html, served beside the
//   site: a page that streams, compiles and instantiates the app's own
//   trevlo.wasm and paints once) and a blank page's load on the same profile;
// - Lighthouse (mobile, simulated throttling): its four scores, the layout
//   shift and the scripts that block the first paint;
// - axe-core's violations on every screen of the app, in the light look,
//   with the system's dark scheme and with more contrast asked for.
//   node web/bench/load.mjs URL BLANK_URL [RUNS]
// (TREVLO_LOAD_PARTS=frames,lighthouse,axe: only those parts;
// TREVLO_LOAD_LANG=LL: the first frame's load with language LL chosen)
import { execFileSync } from "node:child_process";
import { mkdtempSync } from "node:fs";
import { createRequire } from "node:module";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { chromium } from "playwright-core";

import { armedTap, chromiumArgs, noSystemFonts, phone, shows } from "../../tests/web/support.mjs";

const [url, blankUrl] = process.argv.slice(2);
const runs = Number(process.argv[4] || 3);
const executablePath = process.env.TREVLO_CHROMIUM || "/usr/bin/chromium";
const require = createRequire(import.meta.url);
const SLOW_4G = { offline: false, latency: 150, downloadThroughput: (1.6e6 * 0.9) / 8, uploadThroughput: (750e3 * 0.9) / 8 };

const median = (values) => values.slice().sort((a, b) => a - b)[Math.floor(values.length / 2)];

// One load in a fresh profile: the milliseconds to `mark` (or to the load
// event) and the bytes received over the wire before then.
const language = process.env.TREVLO_LOAD_LANG || "";

async function load(browser, address, mark, throttled = true) {
  const context = await browser.newContext(phone);
  if (language)
    await context.addInitScript((l) => localStorage.setItem("trevlo-squats/language", l), language);
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  await cdp.send("Network.enable");
  await cdp.send("Network.setCacheDisabled", { cacheDisabled: true });
  if (throttled) {
    await cdp.send("Network.emulateNetworkConditions", SLOW_4G);
    await cdp.send("Emulation.setCPUThrottlingRate", { rate: 4 });
  }
  await page.goto(address, { waitUntil: "load", timeout: 120000 });
  if (mark) await page.waitForFunction((m) => performance.getEntriesByName(m).length > 0, mark, { timeout: 120000 });
  const figures = await page.evaluate((m) => {
    const at = m ? performance.getEntriesByName(m)[0].startTime : performance.getEntriesByType("navigation")[0].loadEventEnd;
    const entries = [...performance.getEntriesByType("navigation"), ...performance.getEntriesByType("resource")];
    const bytes = entries.filter((e) => e.responseEnd <= at).reduce((sum, e) => sum + e.transferSize, 0);
    return { ms: at, bytes };
  }, mark);
  await context.close();
  return figures;
}

async function firstFrame() {
  const browser = await chromium.launch({ executablePath, args: chromiumArgs, env: noSystemFonts() });
  const floorUrl = new URL("bench/load_floor.html", url).href;
  const app = [];
  const floor = [];
  const blank = [];
  const plainApp = [];
  const plainFloor = [];
  const plainBlank = [];
  for (let i = 0; i < runs; i++) {
    app.push(await load(browser, url, "trevlo-first-frame"));
    floor.push(await load(browser, floorUrl, "trevlo-floor-frame"));
    blank.push(await load(browser, blankUrl, null));
    plainApp.push(await load(browser, url, "trevlo-first-frame", false));
    plainFloor.push(await load(browser, floorUrl, "trevlo-floor-frame", false));
    plainBlank.push(await load(browser, blankUrl, null, false));
  }
  await browser.close();
  const ratio = (a, b) => (median(a.map((f) => f.ms)) / median(b.map((f) => f.ms))).toFixed(2);
  const line = (name, list) =>
    `${name}: ${median(list.map((f) => f.ms)).toFixed(0)} ms, ${(median(list.map((f) => f.bytes)) / 1000).toFixed(1)} KB over the wire`;
  if (language) console.log(`In the language ${language}, chosen in the corner menu:`);
  console.log(`Slow 4G, CPU 4× slower, no system fonts, median of ${runs}:`);
  console.log("  " + line("the app's first frame", app));
  console.log("  " + line("its floor's (the wasm streamed, compiled, instantiated, one paint)", floor));
  console.log("  " + line("a blank page's load", blank));
  console.log(`  ratio: ${ratio(app, floor)}× the floor's time, ${ratio(app, blank)}× the blank page's`);
  console.log(`This machine's network and CPU, no system fonts, median of ${runs}:`);
  console.log("  " + line("the app's first frame", plainApp));
  console.log("  " + line("its floor's", plainFloor));
  console.log("  " + line("a blank page's load", plainBlank));
  console.log(
    `  ratio: ${ratio(plainApp, plainFloor)}× the floor's time, ${ratio(plainApp, plainBlank)}× the blank page's`,
  );
}

function lighthouse(address, flags = []) {
  const cli = require.resolve("lighthouse/cli/index.js");
  // Lighthouse exits with an error for a page it could not fully judge, its report written all the same.
  let out;
  try {
    out = runLighthouse(cli, address, flags);
  } catch (e) {
    if (!e.stdout || e.stdout.length === 0) throw new Error(`Lighthouse failed on ${address}: ${e.stderr}`);
    out = e.stdout;
  }
  return JSON.parse(out.toString());
}

function runLighthouse(cli, address, flags) {
  return execFileSync(
    process.execPath,
    [
      cli,
      address,
      "--output=json",
      "--output-path=stdout",
      "--quiet",
      "--only-categories=performance,accessibility,best-practices,seo",
      `--chrome-flags=--headless=new --no-sandbox ${[...chromiumArgs.filter((a) => a !== "--headless"), ...flags].join(" ")}`,
    ],
    // Its logs go to a folder of its own.
    {
      cwd: mkdtempSync(join(tmpdir(), "trevlo-lighthouse-")),
      env: { ...noSystemFonts(), CHROME_PATH: executablePath },
      maxBuffer: 64 * 1024 * 1024,
    },
  );
}

function lighthouseFigures() {
  for (const [name, address, flags] of [
    ["the app", url, []],
    ["the app in the system's dark scheme", url, ["--force-dark-mode"]],
    ["a blank page", blankUrl, []],
  ]) {
    const report = lighthouse(address, flags);
    const score = (c) => Math.round(100 * (report.categories[c]?.score ?? 0));
    const audit = (a) => report.audits[a];
    const blocking = (audit("render-blocking-resources")?.details?.items ?? []).map((i) => i.url.replace(address, ""));
    console.log(
      `Lighthouse ${report.lighthouseVersion}, mobile, ${name}: performance ${score("performance")}, ` +
        `accessibility ${score("accessibility")}, best practices ${score("best-practices")}, SEO ${score("seo")}; ` +
        `layout shift ${audit("cumulative-layout-shift").numericValue.toFixed(3)}, ` +
        `first contentful paint ${audit("first-contentful-paint").displayValue}, ` +
        `blocking the first paint: ${blocking.length === 0 ? "nothing" : blocking.join(", ")}`,
    );
    for (const [id, a] of Object.entries(report.audits))
      if (a.score !== null && a.score < 1 && a.scoreDisplayMode === "binary") console.log(`    failed: ${id}: ${a.title}`);
  }
}

// Every screen of the app, reached by taps, and axe-core run on each, with
// the system's media as `media` says (page.emulateMedia's).
async function axeEveryScreen(media = {}, name = "light") {
  const browser = await chromium.launch({ executablePath, args: chromiumArgs });
  // axe is put into the page as a script of its own, which the page's policy would refuse.
  const context = await browser.newContext({ ...phone, bypassCSP: true });
  const page = await context.newPage();
  await page.emulateMedia(media);
  await page.goto(url);
  const results = [];
  const check = async (screen) => {
    await page.waitForTimeout(300);
    if (!(await page.evaluate(() => "axe" in window))) await page.addScriptTag({ path: require.resolve("axe-core") });
    const found = await page.evaluate(async () => {
      const r = await window.axe.run(document, { resultTypes: ["violations"] });
      return r.violations.map((v) => `${v.id} (${v.nodes.length}): ${v.help}`);
    });
    results.push({ screen, found });
  };
  await shows(page, "Trevlo Squats");
  await check("main menu");
  await page.click("#page-menu-button");
  await check("the corner menu");
  await page.click("#progress-open");
  await page.waitForSelector("#progress", { state: "visible" });
  await check("the progress picture");
  await page.click("#progress-close");
  await armedTap(page, 320, 640);
  await page.waitForSelector("#overlay-input", { state: "visible" });
  await check("the first-run question");
  await page.fill("#overlay-input", "10");
  await page.tap("#overlay-ok");
  await shows(page, "5-3-3-3-5");
  await check("training overview");
  await armedTap(page, 320, 750);
  await shows(page, "Please Complete");
  await check("set prompt");
  for (let set = 1; set <= 5; set++) {
    await armedTap(page, 320, 850);
    if (set === 5) break;
    await shows(page, "Now Rest For");
    if (set === 1) await check("rest countdown");
    await armedTap(page, 320, 850);
    await shows(page, "Please Complete");
  }
  await shows(page, "Just like a real personal trainer,");
  await check("feedback");
  await armedTap(page, 320, 750);
  await shows(page, "You're done for today!");
  await check("done");
  await armedTap(page, 320, 850);
  await shows(page, "Record", [320, 230]);
  await check("record page 1");
  await armedTap(page, 320, 600);
  await page.waitForTimeout(500);
  await check("record page 2");
  await page.goto(url);
  await shows(page, "Trevlo Squats");
  await armedTap(page, 320, 850);
  await shows(page, "Adjust Level");
  await check("settings");
  await armedTap(page, 320, 750);
  await page.waitForTimeout(500);
  await check("reset confirmation");
  await browser.close();
  const total = results.reduce((n, r) => n + r.found.length, 0);
  console.log(
    `axe-core ${require("axe-core/package.json").version}, ${name}: ${total} violation(s) on ${results.length} screens`,
  );
  for (const r of results) if (r.found.length > 0) console.log(`  ${r.screen}: ${r.found.join("; ")}`);
}

// TREVLO_LOAD_PARTS=frames,lighthouse,axe picks some of them.
const parts = (process.env.TREVLO_LOAD_PARTS || "frames,lighthouse,axe").split(",");
if (parts.includes("frames")) await firstFrame();
if (parts.includes("lighthouse")) lighthouseFigures();
if (parts.includes("axe")) {
  await axeEveryScreen();
  await axeEveryScreen({ colorScheme: "dark" }, "dark");
  await axeEveryScreen({ contrast: "more" }, "more contrast");
}
