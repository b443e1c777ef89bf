// Measures the CPU that Chromium spends, all its processes together, while a
// page is left alone: a blank page, the app's settings screen, its main menu
// (in the light look and the system's dark one) beside the main menu's floor
// (bench/idle_floor.html, served beside the site: a canvas of the app's size
// changing only the figure's box at the figure's rate) and a rest, each in a
// fresh headless Chromium with phone settings; then the main menu's figure
// over its floor's.
//   node tests/web/idle_cpu.mjs URL [SECONDS]
import { readdirSync, readFileSync } from "node:fs";
import { execFileSync } from "node:child_process";
import { chromium } from "playwright-core";

import { chromiumArgs, shows } from "./support.mjs";

const url = process.argv[2];
const seconds = Number(process.argv[3] || 30);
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

const spentIn = new Map();
for (const [name, reach] of Object.entries(scenes)) {
  const server = await chromium.launchServer({ executablePath, args: chromiumArgs });
  const browser = await chromium.connect(server.wsEndpoint());
  const page = await (await browser.newContext(phone)).newPage();
  await reach(page);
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
  spentIn.set(name, cpu);
  const end = await woken(page);
  const counts = start && end ? ` (${end.wakeUps - start.wakeUps} wake-ups, ${end.paints - start.paints} paints)` : "";
  console.log(
    `${name}, ${seconds} s: ${cpu.toFixed(2)} s of CPU, ${((100 * cpu) / seconds).toFixed(2)} % of one core${counts}`,
  );
  await browser.close();
  await server.close();
}
const menu = spentIn.get("main menu");
const floor = spentIn.get("main menu's floor");
console.log(
  `main menu ${((100 * menu) / seconds).toFixed(2)} %, its floor ${((100 * floor) / seconds).toFixed(2)} %: ` +
    `${floor > 0 ? (menu / floor).toFixed(2) : "∞"}× the floor`,
);
