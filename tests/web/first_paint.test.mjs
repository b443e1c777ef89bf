// What the first paint waits for: nothing but the page itself. Its rules
// (the loading text, the canvas's place, the corner button) are in the page;
// the style sheet, the page's script, the app and the fonts are asked for at
// once as preloads, each fetched once, and the style sheet is applied by the
// page's script; both faces swap in as they come, and the first frame waits
// for each of them whatever became of the other.
import assert from "node:assert/strict";
import { get } from "node:http";
import { after, before, test } from "node:test";

import { launch, openApp, url } from "./support.mjs";

let browser;
before(async () => {
  browser = await launch();
});
after(async () => {
  await browser?.close();
});

function fetchText(path) {
  return new Promise((resolve, reject) => {
    get(new URL(path, url), (res) => {
      let text = "";
      res.setEncoding("utf8");
      res.on("data", (d) => (text += d));
      res.on("end", () => resolve(text));
    }).on("error", reject);
  });
}

test("the page as sent names no file that holds back its first paint", async () => {
  const html = await fetchText("");
  const head = html.slice(0, html.indexOf("</head>"));
  const outsideNoscript = head.replace(/<noscript>[\s\S]*?<\/noscript>/g, "");
  assert.doesNotMatch(outsideNoscript, /<link[^>]*rel="stylesheet"/, "no style sheet the paint waits for");
  assert.doesNotMatch(head, /<script/, "no script in the head");
  const preloads = [...head.matchAll(/<link rel="preload" href="([^"]+)" as="([a-z]+)"([^>]*)>/g)].map((m) => [
    m[1],
    m[2],
    /crossorigin/.test(m[3]),
  ]);
  for (const [file, as, cors] of [
    ["style.css", "style", false],
    ["page/app.js", "script", true],
    ["trevlo.js", "script", false],
    ["trevlo.wasm", "fetch", true],
  ])
    assert.ok(
      preloads.some(([f, a, c]) => f === file && a === as && c === cors),
      `${file} preloaded: ${JSON.stringify(preloads)}`,
    );
  assert.match(head, /<noscript><link rel="stylesheet" href="style.css"><\/noscript>/, "styled without scripts too");
});

test("each file is fetched once, the style sheet is applied, and both faces swap in", async () => {
  const asked = [];
  const { context, page, errors } = await openApp(browser, {
    // The page's own requests, not the service worker's copies of every file.
    prepare: (c) => c.on("request", (r) => r.serviceWorker() || asked.push(new URL(r.url()).pathname)),
  });
  const count = (path) => asked.filter((p) => p === path).length;
  for (const path of ["/page/app.js", "/style.css", "/trevlo.js", "/trevlo.wasm"]) assert.equal(count(path), 1, path);
  const page_ = await page.evaluate(() => {
    const sheets = [...document.styleSheets].map((s) => (s.href ? new URL(s.href).pathname : "inline"));
    const faces = [...document.styleSheets]
      .flatMap((s) => [...s.cssRules])
      .filter((r) => r.constructor.name === "CSSFontFaceRule")
      .map((r) => [r.style.getPropertyValue("font-weight"), r.style.getPropertyValue("font-display")]);
    return { sheets, faces };
  });
  assert.deepEqual(page_.sheets, ["inline", "/style.css"]);
  assert.deepEqual(page_.faces, [
    ["normal", "swap"],
    ["bold", "swap"],
  ]);
  // A sheet of style.css's is styled once it is shown.
  await page.click("#page-menu-button");
  assert.equal(
    await page.evaluate(() => getComputedStyle(document.getElementById("page-menu-list")).borderRadius),
    "10px",
  );
  assert.deepEqual(errors, []);
  await context.close();
});

test("a face the browser gives up on holds back neither the other face nor the first frame's wait for it", async () => {
  // The regular face fails at once; the bold one comes a while later.
  const BOLD_LATE_MS = 1500;
  const { context, page, errors } = await openApp(browser, {
    prepare: async (c) => {
      await c.route("**/fonts/DejaVuSans.woff2", (route) => route.abort());
      await c.route("**/fonts/DejaVuSans-Bold.woff2", async (route) => {
        await new Promise((resolve) => setTimeout(resolve, BOLD_LATE_MS));
        await route.continue();
      });
    },
  });
  const seen = await page.evaluate(() => {
    const bold = performance.getEntriesByType("resource").find((e) => e.name.endsWith("/fonts/DejaVuSans-Bold.woff2"));
    return {
      boldCame: bold ? bold.responseEnd : null,
      firstFrame: performance.getEntriesByName("trevlo-first-frame")[0]?.startTime ?? null,
      faces: [...document.fonts].map((f) => `${f.weight} ${f.status}`).sort(),
    };
  });
  assert.deepEqual(seen.faces, ["bold loaded", "normal error"]);
  assert.ok(seen.boldCame !== null && seen.firstFrame !== null, JSON.stringify(seen));
  assert.ok(seen.firstFrame >= seen.boldCame, `the first frame came after the bold face: ${JSON.stringify(seen)}`);
  assert.deepEqual(errors, []);
  await context.close();
});
