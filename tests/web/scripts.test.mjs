// The page in the languages written in scripts of their own: in Arabic the
// page and its sheets run from right to left (dir="rtl") and the canvas
// draws each text from right to left in its language; each of the four
// languages asks for its own face, cut down to its catalogue, and English
// for none; lines break by the same rules as the desktop's.
/* global CanvasRenderingContext2D, TextDecoder -- read in the page */
import assert from "node:assert/strict";
import { after, before, test } from "node:test";

import { launch, openApp, until, url } from "./support.mjs";

let browser;
before(async () => {
  browser = await launch();
});
after(async () => {
  await browser?.close();
});

// An init script: what each fillText of the page's canvas drew, and how.
const recordTexts = () => {
  window.__texts = [];
  const fill = CanvasRenderingContext2D.prototype.fillText;
  CanvasRenderingContext2D.prototype.fillText = function (text, ...rest) {
    if (this.canvas.id === "screen")
      window.__texts.push({ text, direction: this.direction, align: this.textAlign, lang: this.lang, font: this.font });
    return fill.call(this, text, ...rest);
  };
};

const opened = (language) => {
  const address = new URL(url);
  if (language) address.searchParams.set("lang", language);
  return openApp(browser, { address: address.href, init: [recordTexts] });
};

const state = (page) =>
  page.evaluate(() => ({
    dir: document.documentElement.getAttribute("dir"),
    lang: document.documentElement.lang,
    texts: window.__texts.slice(),
    faces: performance
      .getEntriesByType("resource")
      .map((e) => new URL(e.name).pathname)
      .filter((p) => p.includes("/fonts/script-")),
    loaded: [...document.fonts].filter((f) => f.family.includes("Trevlo Script")).map((f) => f.status),
    canvasLang: "lang" in CanvasRenderingContext2D.prototype,
  }));

test("in Arabic the page runs right to left and the canvas draws its texts right to left", async () => {
  const { context, page, errors } = await opened("ar");
  await until(async () => (await state(page)).loaded.includes("loaded"), "the Arabic face");
  const s = await state(page);
  assert.equal(s.dir, "rtl");
  assert.equal(s.lang, "ar");
  assert.deepEqual(s.faces, ["/fonts/script-ar.woff2"]);
  assert.ok(s.texts.length > 0);
  for (const t of s.texts) {
    assert.equal(t.direction, "rtl", t.text);
    assert.match(t.font, /"DejaVu Sans", "Trevlo Script"/, t.text);
    if (s.canvasLang) assert.equal(t.lang, "ar", t.text);
  }
  // The sheets and the corner menu take the page's direction.
  const directions = await page.evaluate(() =>
    ["page-menu-list", "page-menu-button"].map((id) => getComputedStyle(document.getElementById(id)).direction),
  );
  assert.deepEqual(directions, ["rtl", "rtl"]);
  assert.deepEqual(errors, []);
  await context.close();
});

for (const [language, face] of [
  ["hi", "script-hi"],
  ["ja", "script-ja"],
  ["zh-CN", "script-zh"],
]) {
  test(`in ${language} the page asks for its own face and runs left to right`, async () => {
    const { context, page, errors } = await opened(language);
    await until(async () => (await state(page)).loaded.includes("loaded"), `the ${language} face`);
    const s = await state(page);
    assert.equal(s.dir, "ltr");
    assert.equal(s.lang, language);
    assert.deepEqual(s.faces, [`/fonts/${face}.woff2`]);
    for (const t of s.texts) assert.equal(t.direction, "ltr", t.text);
    assert.deepEqual(errors, []);
    await context.close();
  });
}

test("in English the page loads no script's face and draws as before", async () => {
  const { context, page, errors } = await opened(null);
  const s = await state(page);
  assert.equal(s.dir, "ltr");
  assert.deepEqual(s.faces, []);
  assert.deepEqual(s.loaded, []);
  for (const t of s.texts) {
    assert.equal(t.direction, "ltr", t.text);
    assert.doesNotMatch(t.font, /Trevlo Script/);
  }
  assert.deepEqual(errors, []);
  await context.close();
});

// The service worker keeps a script's face once its language asked for it,
// and no other: the language's page starts with no network in its face.
test("a language's face is kept for offline use once asked for, the others not", async () => {
  const { context, page } = await opened("ja");
  await page.evaluate(async () => {
    await navigator.serviceWorker.ready;
    if (!navigator.serviceWorker.controller) {
      await new Promise((resolve) =>
        navigator.serviceWorker.addEventListener("controllerchange", resolve, { once: true }),
      );
    }
  });
  // Asked for again under the worker's control, the face is kept.
  await page.reload();
  await until(async () => (await state(page)).loaded.includes("loaded"), "the Japanese face");
  const kept = () =>
    page.evaluate(async () => {
      const names = [];
      for (const key of await caches.keys())
        for (const r of await (await caches.open(key)).keys()) names.push(new URL(r.url).pathname);
      return names.filter((n) => n.startsWith("/fonts/"));
    });
  await until(async () => (await kept()).includes("/fonts/script-ja.woff2"), "the kept face");
  assert.deepEqual(
    (await kept()).filter((n) => n.includes("script-")),
    ["/fonts/script-ja.woff2"],
  );
  await context.setOffline(true);
  await page.reload();
  await until(async () => (await state(page)).loaded.includes("loaded"), "the Japanese face offline");
  await context.close();
});

// The same pieces as the desktop's libunibreak gives (tests/frontend/desktop_shaping_test.cpp).
test("lines break by the Unicode rules of the language", async () => {
  const { context, page } = await opened(null);
  const cases = [
    ["en", "How many squats", ["How ", "many ", "squats"]],
    ["ja", "記録をFacebookに。", ["記", "録", "を", "Facebook", "に。"]],
    ["zh-CN", "下一个训练日", ["下", "一", "个", "训", "练", "日"]],
    ["ar", "استرح الآن", ["استرح ", "الآن"]],
    ["hi", "अब आराम करें", ["अब ", "आराम ", "करें"]],
  ];
  const pieces = await page.evaluate(async (table) => {
    const { scripts } = await import("./page/app.js");
    const encoder = new TextEncoder();
    const decoder = new TextDecoder();
    return table.map(([tag, text]) => {
      const bytes = encoder.encode(text);
      const out = [];
      let from = 0;
      for (const at of [...scripts.breakPoints(text, tag), bytes.length]) {
        out.push(decoder.decode(bytes.slice(from, at)));
        from = at;
      }
      return out;
    });
  }, cases);
  assert.deepEqual(
    pieces,
    cases.map((c) => c[2]),
  );
  await context.close();
});
