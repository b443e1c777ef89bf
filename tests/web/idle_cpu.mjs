// Measures the CPU that Chromium spends, all its processes together, while a
// page is left alone: a blank page, the app's settings screen, its main menu
// (in the light look and the system's dark one) beside the main menu's floor
// (bench/idle_floor.html, served beside the site: a canvas of the app's size
// changing only the figure's box at the figure's rate) and a rest, each in a
// fresh headless Chromium with phone settings; then the main menu's figure
// over its floor's. With ROUNDS, the floor and the main menu are measured
// again, taking turns, until each has ROUNDS figures: each round's ratio and
// their median (this machine's clock ticks of 10 ms and its other work move
// a single figure by a tenth).
//   node tests/web/idle_cpu.mjs URL [SECONDS] [ROUNDS]
import { readdirSync, readFileSync } from "node:fs";
import { execFileSync } from "node:child_process";
import { chromium } from "playwright-core";

import { chromiumArgs, shows } from "./support.mjs";

const url = process.argv[2];
const seconds = Number(process.argv[3] || 30);
const rounds = Math.max(1, Number(process.argv[4] || 1));
const executablePath = process.env.TREVLO_CHROMIUM || "/usr/bin/chromium";
const hz = Number(execFileSync("getconf", ["CLK_TCK"]).toString().trim());
const phone = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 2, hasTouch: true, isMobile: true };

// User + system ticks of every process under `root`, by pid.
function ticksUnder(root) {
  const parent = new Map();
  const ticks = new Map();
  for (const name of readdirSync("/proc")) {
    if (!/^\d+$/.test(name)) continue;
    try {
      const stat = readFileSync(`/proc/${name}/stat`, "utf8");
      const fields = stat.slice(stat.lastIndexOf(")") + 2).split(" ");
      parent.set(Number(name), Number(fields[1]));
      ticks.set(Number(name), Number(fields[11]) + Number(fields[12]));
    } catch (e) {
      // The process ended meanwhile.
    }
  }
  const under = new Map();
  for (const [pid, t] of ticks) {
    for (let p = pid; p > 1; p = parent.get(p) ?? 0) {
      if (p === root) {
        under.set(pid, t);
        break;
      }
    }
  }
  return under;
}

async function tap(page, x, y) {
  const b = await page.evaluate(() => {
    const r = document.getElementById("screen").getBoundingClientRect();
    return { left: r.left, top: r.top, width: r.width, height: r.height };
  });
  await page.touchscreen.tap(b.left + (x * b.width) / 640, b.top + (y * b.height) / 960);
}

const scenes = {
  "blank page": async (page) => {
    await page.goto("about:blank");
  },
  settings: async (page) => {
    await page.goto(url);
    await shows(page, "Trevlo Squats");
    await page.waitForTimeout(1000);
    await tap(page, 320, 850);
    await shows(page, "Adjust Level");
  },
  "main menu's floor": async (page) => {
    await page.goto(new URL("bench/idle_floor.html", url).href);
    await page.waitForFunction(() => globalThis.floorPaints && globalThis.floorPaints() > 0);
  },
  "main menu": async (page) => {
    await page.goto(url);
    await shows(page, "Trevlo Squats");
  },
  // The same in the system's dark look, side by side with the light one.
  "main menu, dark": async (page) => {
    await page.emulateMedia({ colorScheme: "dark" });
    await page.goto(url);
    await shows(page, "Trevlo Squats");
  },
  // The first run answered with 1000 squats: code 813, a rest of two minutes.
  "rest countdown": async (page) => {
    await page.goto(url);
    await shows(page, "Trevlo Squats");
    await page.waitForTimeout(1000);
    await tap(page, 320, 640);
    await page.waitForSelector("#overlay-input", { state: "visible" });
    await page.fill("#overlay-input", "1000");
    await page.tap("#overlay-ok");
    await page.waitForTimeout(1000);
    await tap(page, 320, 750);
    await shows(page, "Please Complete");
    await page.waitForTimeout(1000);
    await tap(page, 320, 850);
    await shows(page, "Now Rest For");
  },
};

// How often the page has run the app's frames and painted, on a page of the app.
const woken = (page) =>
  page
    .evaluate(async () => ({
      wakeUps: (await import("./page/app.js")).frames.wakeUps(),
      paints: (await import("./page/app.js")).canvas.paintStats().paints,
    }))
    .catch(() => null);

// The CPU of all Chromium's processes over `seconds` of the scene left alone, printed.
async function measure(name) {
  const server = await chromium.launchServer({ executablePath, args: chromiumArgs });
  const browser = await chromium.connect(server.wsEndpoint());
  const page = await (await browser.newContext(phone)).newPage();
  await scenes[name](page);
  await page.waitForTimeout(3000);
  const start = await woken(page);
  const root = server.process().pid;
  const before = ticksUnder(root);
  before.set(root, ticksUnder(process.pid).get(root) ?? 0);
  await new Promise((resolve) => setTimeout(resolve, seconds * 1000));
  const after = ticksUnder(root);
  after.set(root, ticksUnder(process.pid).get(root) ?? 0);
  let spent = 0;
  for (const [pid, t] of after) spent += t - (before.get(pid) ?? 0);
  const cpu = spent / hz;
  const end = await woken(page);
  const counts = start && end ? ` (${end.wakeUps - start.wakeUps} wake-ups, ${end.paints - start.paints} paints)` : "";
  console.log(
    `${name}, ${seconds} s: ${cpu.toFixed(2)} s of CPU, ${((100 * cpu) / seconds).toFixed(2)} % of one core${counts}`,
  );
  await browser.close();
  await server.close();
  return cpu;
}

const spentIn = new Map();
for (const name of Object.keys(scenes)) spentIn.set(name, await measure(name));
const percent = (cpu) => `${((100 * cpu) / seconds).toFixed(2)} %`;
const pairs = [[spentIn.get("main menu"), spentIn.get("main menu's floor")]];
for (let r = 1; r < rounds; r++) {
  const floor = await measure("main menu's floor");
  pairs.push([await measure("main menu"), floor]);
}
const ratios = pairs.map(([menu, floor]) => (floor > 0 ? menu / floor : Infinity));
for (const [k, [menu, floor]] of pairs.entries())
  console.log(
    `${rounds > 1 ? `round ${k + 1}: ` : ""}main menu ${percent(menu)}, its floor ${percent(floor)}: ${ratios[k].toFixed(2)}× the floor`,
  );
if (rounds > 1) {
  const sorted = ratios.slice().sort((a, b) => a - b);
  const median =
    sorted.length % 2
      ? sorted[(sorted.length - 1) / 2]
      : (sorted[sorted.length / 2 - 1] + sorted[sorted.length / 2]) / 2;
  console.log(
    `median of ${rounds} rounds: ${median.toFixed(2)}× the floor (${sorted[0].toFixed(2)} to ${sorted.at(-1).toFixed(2)})`,
  );
}
