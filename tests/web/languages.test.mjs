// The page speaks the person's language: the browser's languages in order,
// or the one chosen in the corner menu and kept; the first frame is already
// in it (the catalogue is fetched before it), and so are the page's own
// words and <html lang>. A choice or a catalogue that cannot be used speaks
// English, with nothing said.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";

import { armedTap, launch, openApp, shows, url } from "./support.mjs";

let browser;
before(async () => {
  browser = await launch();
});
after(async () => {
  await browser?.close();
});

// The settings screen's first words, as each language says them (the app's
// own texts, drawn on the canvas).
const ADJUST = { en: "Adjust Level", de: "Level ändern", fr: "Régler le niveau", pt_BR: "Ajustar nível" };

// An init script: the browser's languages are `list`.
function browserLanguages(list) {
  return [
    (l) => {
      Object.defineProperty(globalThis.Navigator.prototype, "languages", { get: () => l });
      Object.defineProperty(globalThis.Navigator.prototype, "language", { get: () => l[0] });
    },
    list,
  ];
}

// An init script: every text drawn on the app's canvas, in order, in
// window.__drawn, and, when the first was drawn, what the app's catalogue
// said for the settings screen's words (so, whether it was in place).
const recordDrawn = () => {
  window.__drawn = [];
  const fill = globalThis.CanvasRenderingContext2D.prototype.fillText;
  globalThis.CanvasRenderingContext2D.prototype.fillText = function (text, ...rest) {
    if (this.canvas && this.canvas.id === "screen") {
      if (window.__drawn.length === 0)
        window.__firstLookup = globalThis.Module.ccall("web_gettext", "string", ["string"], ["Adjust Level"]);
      window.__drawn.push(String(text));
    }
    return fill.call(this, text, ...rest);
  };
};

async function open(languages, { choice = null, route = null } = {}) {
  const init = [recordDrawn, browserLanguages(languages)];
  if (choice)
    init.push([
      (c) => localStorage.getItem("trevlo-squats/language") ?? localStorage.setItem("trevlo-squats/language", c),
      choice,
    ]);
  const prepare = route ? (context) => context.route("**/locale/**", route) : null;
  const opened = await openApp(browser, { init: init.map(asScript), prepare, waitFor: null });
  return opened;
}

// openApp takes plain functions; one with an argument is bound here.
function asScript(script) {
  if (typeof script === "function") return script;
  const [f, arg] = script;
  return { content: `(${f})(${JSON.stringify(arg)})` };
}

// The main menu, then the settings screen, which says the app's words in the language.
async function settingsIn(page, catalogue) {
  await shows(page, "Trevlo Squats");
  await armedTap(page, 320, 850);
  await shows(page, ADJUST[catalogue]);
}

async function mainMenuIn(page, catalogue) {
  await settingsIn(page, catalogue);
  await armedTap(page, 320, 850);
  await shows(page, "Trevlo Squats");
}

for (const [languages, catalogue, lang] of [
  [["de-AT", "en"], "de", "de"],
  [["pt-BR", "pt"], "pt_BR", "pt-BR"],
  [["pt"], "pt_BR", "pt-BR"],
  [["qq-YY", "fr-CA", "de"], "fr", "fr"],
  [["en-GB", "de"], "en", "en"],
  [["zz"], "en", "en"],
]) {
  test(`with the browser's languages ${languages.join(", ")}, the first frame is already in ${catalogue}`, async () => {
    const { context, page, errors } = await open(languages);
    await shows(page, "Trevlo Squats");
    // The catalogue was in place when the first frame's first text was drawn.
    assert.equal(await page.evaluate(() => window.__firstLookup), ADJUST[catalogue]);
    await settingsIn(page, catalogue);
    assert.equal(await page.evaluate(() => document.documentElement.lang), lang);
    const painter = await page.evaluate(async () => {
      const { language } = await import("./page/app.js");
      return { language: language.language, direction: language.direction };
    });
    assert.deepEqual(painter, { language: lang, direction: "ltr" });
    assert.deepEqual(errors, []);
    await context.close();
  });
}

test("the page's own words come from the same catalogue: the corner menu, its sheets and the canvas's fallback", async () => {
  const { context, page, errors } = await open(["de"]);
  await mainMenuIn(page, "de");
  const words = await page.evaluate(() => ({
    language: document.getElementById("menu-language-title").textContent,
    progress: document.getElementById("progress-open").textContent,
    tone: document.querySelector("#cue-tone").parentElement.textContent.trim(),
    stay: document.getElementById("leave-workout-stay").textContent,
    menu: document.getElementById("page-menu-button").getAttribute("aria-label"),
  }));
  assert.deepEqual(words, {
    language: "Sprache",
    progress: "Dein Fortschritt",
    tone: "Ton",
    stay: "Bleiben",
    menu: "Menü",
  });
  // A text with a placeholder and one the app's C++ says, through the page's lookups.
  const looked = await page.evaluate(async () => {
    const { words: w } = await import("./page/app.js");
    return [
      w.fill("Your data was restored: %s.", "3 Trainingstage"),
      w.fill("Your data was restored: %s.", 3),
      w._("Your progress is saved now."),
    ];
  });
  assert.deepEqual(looked, [
    "Deine Daten wurden wiederhergestellt: 3 Trainingstage.",
    // An argument of the wrong kind: the pattern is left unfilled rather than filled wrongly.
    "Your data was restored: %s.",
    "Dein Fortschritt ist jetzt gespeichert.",
  ]);
  assert.deepEqual(errors, []);
  await context.close();
});

for (const [what, route] of [
  [
    "damaged",
    (r) =>
      r.fulfill({
        status: 200,
        contentType: "application/octet-stream",
        body: Buffer.from("\xde\x12\x04\x95 not a catalogue at all, cut short"),
      }),
  ],
  ["cut short", null],
  ["missing", (r) => r.fulfill({ status: 404, body: "" })],
]) {
  test(`a ${what} catalogue speaks English, with no error shown`, async () => {
    let handler = route;
    if (!handler) {
      // The real German catalogue, its last half cut off.
      const whole = Buffer.from(
        await (await fetch(new URL("locale/de/LC_MESSAGES/trevlo-squats.mo", url))).arrayBuffer(),
      );
      handler = (r) => r.fulfill({ status: 200, body: whole.subarray(0, Math.floor(whole.length / 2)) });
    }
    const { context, page, errors } = await open(["de"], { route: handler });
    await mainMenuIn(page, "en");
    const shown = await page.evaluate(() => ({
      lang: document.documentElement.lang,
      loading: !!document.getElementById("loading"),
      sheets: [...document.querySelectorAll("#overlay, .page-sheet, .page-dialog, #elsewhere")].filter((s) => !s.hidden)
        .length,
      title: document.getElementById("menu-language-title").textContent,
    }));
    assert.deepEqual(shown, { lang: "en", loading: false, sheets: 0, title: "Language" });
    assert.deepEqual(errors, []);
    await context.close();
  });
}

test("a catalogue that never comes holds the app back a few seconds at most, then it speaks English", async () => {
  const { context, page, errors } = await open(["de"], { route: () => {} });
  await shows(page, "Trevlo Squats", null, 20000);
  assert.equal(await page.evaluate(() => document.documentElement.lang), "en");
  await settingsIn(page, "en");
  assert.deepEqual(errors, []);
  await context.close();
});

test("the corner menu names each language in itself, keeps the choice and loads the page again in it", async () => {
  const { context, page, errors } = await open(["fr"]);
  await mainMenuIn(page, "fr");
  const offered = await page.evaluate(() =>
    [...document.querySelectorAll("#language-choice option")].map((o) => [o.value, o.textContent, o.lang]),
  );
  assert.deepEqual(offered.slice(0, 2), [
    ["", "Langue du navigateur", ""],
    ["en", "English", "en"],
  ]);
  for (const [tag, name] of [
    ["de", "Deutsch"],
    ["es", "Español"],
    ["fr", "Français"],
    ["pl", "Polski"],
    ["pt_BR", "Português (Brasil)"],
    ["ru", "Русский"],
    ["tr", "Türkçe"],
    ["uk", "Українська"],
  ])
    assert.ok(
      offered.some(([v, n]) => v === tag && n === name),
      `${name} is not offered: ${offered}`,
    );
  assert.equal(await page.inputValue("#language-choice"), "");
  await page.click("#page-menu-button");
  await Promise.all([page.waitForEvent("load"), page.selectOption("#language-choice", "de")]);
  await mainMenuIn(page, "de");
  assert.equal(await page.evaluate(() => localStorage.getItem("trevlo-squats/language")), "de");
  assert.equal(await page.evaluate(() => document.documentElement.lang), "de");
  assert.equal(await page.inputValue("#language-choice"), "de");
  // English chosen over the browser's French, kept after another load.
  await page.click("#page-menu-button");
  await Promise.all([page.waitForEvent("load"), page.selectOption("#language-choice", "en")]);
  await mainMenuIn(page, "en");
  await page.reload();
  await mainMenuIn(page, "en");
  assert.equal(await page.evaluate(() => localStorage.getItem("trevlo-squats/language")), "en");
  assert.deepEqual(errors, []);
  await context.close();
});

test("from the keyboard, the list's arrows pass languages by; Enter chooses, Escape takes it back", async () => {
  const { context, page, errors } = await open(["en"]);
  await mainMenuIn(page, "en");
  let loads = 0;
  page.on("load", () => loads++);
  await page.click("#page-menu-button");
  await page.focus("#language-choice");
  for (let i = 0; i < 3; i++) await page.keyboard.press("ArrowDown");
  const passed = await page.inputValue("#language-choice");
  assert.notEqual(passed, "");
  await page.waitForTimeout(300);
  assert.equal(loads, 0, "no language applied on the way");
  assert.equal(await page.evaluate(() => localStorage.getItem("trevlo-squats/language")), null);
  await page.keyboard.press("Escape");
  assert.equal(await page.inputValue("#language-choice"), "", "Escape takes the choice back");
  await page.waitForTimeout(300);
  assert.equal(loads, 0);

  await page.click("#page-menu-button");
  await page.focus("#language-choice");
  await page.keyboard.press("ArrowDown");
  await page.keyboard.press("ArrowDown");
  await page.keyboard.press("ArrowDown");
  await Promise.all([page.waitForEvent("load"), page.keyboard.press("Enter")]);
  assert.equal(await page.evaluate(() => localStorage.getItem("trevlo-squats/language")), passed);
  assert.equal(loads, 1);
  assert.deepEqual(errors, []);
  await context.close();
});

test("a language chosen during a training day comes at the main menu, the day untouched", async () => {
  const { context, page, errors } = await open(["en"]);
  await shows(page, "Trevlo Squats");
  // Days trained before: the overview asks nothing first.
  await page.evaluate(() =>
    localStorage.setItem("trevlo-squats/savedata.ini", "[save1]\nFirsttime=0\nProgress=113\nTotal=70\nDay=2\n"),
  );
  await page.reload();
  await shows(page, "Trevlo Squats");
  await armedTap(page, 320, 640);
  await shows(page, "Start Today");
  await page.click("#page-menu-button");
  await page.selectOption("#language-choice", "de");
  await page.waitForSelector("#overlay", { state: "visible" });
  assert.equal(await page.textContent("#overlay-text"), "The new language comes at the main menu.");
  assert.equal(await page.evaluate(() => document.documentElement.lang), "en");
  await page.click("#overlay-ok");
  await shows(page, "Start Today");
  // The overview's Main Menu: the page loads again, in German.
  await Promise.all([page.waitForEvent("load"), armedTap(page, 320, 850)]);
  await settingsIn(page, "de");
  // The data is as it was.
  assert.match(await page.evaluate(() => localStorage.getItem("trevlo-squats/savedata.ini")), /Total=70/);
  assert.deepEqual(errors, []);
  await context.close();
});

test("a stored choice that the build does not have follows the browser", async () => {
  const { context, page, errors } = await open(["de"], { choice: "klingon" });
  await mainMenuIn(page, "de");
  assert.deepEqual(errors, []);
  assert.equal(await page.evaluate(() => localStorage.getItem("trevlo-squats/language")), "klingon");
  await context.close();
});

test("offline, the page starts again in its language: the service worker kept the catalogue it used, and no other", async () => {
  const { context, page, errors } = await open(["de"]);
  await shows(page, "Trevlo Squats");
  const kept = await page.evaluate(async () => {
    await navigator.serviceWorker.ready;
    if (!navigator.serviceWorker.controller)
      await new Promise((resolve) =>
        navigator.serviceWorker.addEventListener("controllerchange", resolve, { once: true }),
      );
    const has = async (language) => !!(await caches.match(`locale/${language}/LC_MESSAGES/trevlo-squats.mo`));
    for (let i = 0; i < 100 && !(await has("de")); i++) await new Promise((resolve) => setTimeout(resolve, 50));
    return { de: await has("de"), fr: await has("fr") };
  });
  assert.deepEqual(kept, { de: true, fr: false });
  await context.setOffline(true);
  await page.reload();
  await settingsIn(page, "de");
  assert.equal(await page.evaluate(() => document.documentElement.lang), "de");
  assert.deepEqual(errors, []);
  await context.close();
});

test("a new version of the site keeps the catalogues and the scripts' faces an older one kept, and no others", async () => {
  // What an older version's worker kept of its use: the Arabic catalogue and face.
  const older = [
    () => {
      if (sessionStorage.getItem("older-kept")) return;
      sessionStorage.setItem("older-kept", "1");
      window.__olderKept = caches
        .open("trevlo-squats-older")
        .then((c) =>
          Promise.all(
            ["locale/ar/LC_MESSAGES/trevlo-squats.mo", "fonts/script-ar.woff2", "icons/icon-32.png"].map((file) =>
              c.put(new URL(file, location.href).href, new Response("old")),
            ),
          ),
        );
    },
  ];
  const { context, page, errors } = await openApp(browser, { init: older, waitFor: null });
  await page.evaluate(() => window.__olderKept);
  // The worker installs from a load that comes after the older cache is there.
  await page.reload();
  await shows(page, "Trevlo Squats");
  const kept = await page.evaluate(async () => {
    await navigator.serviceWorker.ready;
    const current = (await caches.keys()).find((k) => k.startsWith("trevlo-squats-") && k !== "trevlo-squats-older");
    const cache = await caches.open(current);
    const has = async (file) => !!(await cache.match(file));
    for (let i = 0; i < 100 && !(await has("fonts/script-ar.woff2")); i++)
      await new Promise((resolve) => setTimeout(resolve, 50));
    const face = await cache.match("fonts/script-ar.woff2");
    return {
      catalogue: await has("locale/ar/LC_MESSAGES/trevlo-squats.mo"),
      face: !!face,
      fresh: face ? (await face.arrayBuffer()).byteLength > 3 : false,
      otherFace: await has("fonts/script-ja.woff2"),
    };
  });
  assert.deepEqual(kept, { catalogue: true, face: true, fresh: true, otherFace: false });
  assert.deepEqual(errors, []);
  await context.close();
});

test("the manifest the page names is its language's, with the description in it", async () => {
  const { context, page } = await open(["pl"]);
  await shows(page, "Trevlo Squats");
  const manifest = await page.evaluate(async () => {
    const href = document.querySelector('link[rel="manifest"]').getAttribute("href");
    return { href, ...(await (await fetch(href)).json()) };
  });
  assert.equal(manifest.href, "manifest-pl.webmanifest");
  assert.equal(manifest.name, "Trevlo Squats");
  assert.equal(manifest.lang, "pl");
  assert.equal(manifest.description, "Program treningu przysiadów w ośmiu poziomach.");
  assert.equal(manifest.start_url, "./");
  await context.close();
});
