// The end of a rest in the browser: the tone (told apart from the clicks by
// an AudioContext stand-in), the vibration, the rest on the lock screen of a
// hidden page and the rest-over notification that replaces it, none left
// after a skip or a return, the voice, and the page menu's choices,
// remembered. The page's clock is Playwright's.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";

import { ARMED_MS, grantedNotifications, launch, openApp, screen, shows, tap } from "./support.mjs";

let browser;
before(async () => {
  browser = await launch();
});
after(async () => {
  await browser?.close();
});

const VIBRATION = [400, 150, 400, 150, 700];

// Sounds, vibrations and speech as a phone would make them (notifications:
// grantedNotifications), a page that can be hidden, and a saved programme on
// code 111 (sets 5, 3, 3, 3, 5; one minute rests).
const standIns = () => {
  window.__sounds = [];
  window.__vibrations = [];
  window.__spoken = [];
  window.__visibility = "visible";
  Object.defineProperty(document, "visibilityState", { get: () => window.__visibility, configurable: true });
  Object.defineProperty(document, "hidden", { get: () => window.__visibility !== "visible", configurable: true });
  class FakeBuffer {
    constructor(channels, length, rate) {
      this.length = length;
      this.duration = length / rate;
      this.data = new Float32Array(length);
    }
    getChannelData() {
      return this.data;
    }
  }
  class FakeAudioContext {
    constructor() {
      this.sampleRate = 44100;
      this.state = "running";
      this.destination = {};
    }
    createBuffer(channels, length, rate) {
      return new FakeBuffer(channels, length, rate);
    }
    createBufferSource() {
      const source = {
        buffer: null,
        connect() {},
        start() {
          window.__sounds.push(source.buffer);
        },
      };
      return source;
    }
    resume() {
      this.state = "running";
      return Promise.resolve();
    }
    suspend() {
      this.state = "suspended";
      return Promise.resolve();
    }
  }
  window.AudioContext = FakeAudioContext;
  Object.defineProperty(navigator, "vibrate", {
    value: (pattern) => {
      window.__vibrations.push(pattern);
      return true;
    },
    configurable: true,
  });
  Object.defineProperty(window, "speechSynthesis", {
    value: {
      speak(u) {
        if (u.text) window.__spoken.push(u.text);
      },
      cancel() {},
    },
    configurable: true,
  });
  window.SpeechSynthesisUtterance = class {
    constructor(text) {
      this.text = text;
    }
  };
  if (!localStorage.getItem("trevlo-squats/savedata.ini")) {
    localStorage.setItem("trevlo-squats/savedata.ini", "[save1]\nFirsttime=0\nProgress=111\n");
  }
};

// A browser draws no animation frames for a hidden page: the frames asked
// for meanwhile wait until it is shown again.
function hideAndShow() {
  const raf = window.requestAnimationFrame.bind(window);
  let parked = [];
  window.requestAnimationFrame = (callback) =>
    raf((t) => {
      if (document.visibilityState === "visible") callback(t);
      else parked.push(callback);
    });
  window.__hide = () => {
    window.__visibility = "hidden";
    document.dispatchEvent(new Event("visibilitychange"));
  };
  window.__show = () => {
    window.__visibility = "visible";
    document.dispatchEvent(new Event("visibilitychange"));
    const waiting = parked;
    parked = [];
    waiting.forEach((callback) => raf(callback));
  };
}

// Notifications that can be closed: window.__open holds those still shown
// (one for each tag, as a phone keeps them), through the service worker or directly.
const closableNotifications = () => {
  window.__open = [];
  const opened = (title, options) => {
    window.__open = window.__open.filter((n) => n.tag !== options.tag);
    const n = { title, body: options.body, tag: options.tag, silent: !!options.silent, timestamp: options.timestamp };
    window.__open.push(n);
    return n;
  };
  const closed = (n) => (window.__open = window.__open.filter((m) => m !== n));
  if (window.ServiceWorkerRegistration) {
    const show = ServiceWorkerRegistration.prototype.showNotification;
    ServiceWorkerRegistration.prototype.showNotification = function (title, options) {
      opened(title, options);
      return show.call(this, title, options);
    };
    ServiceWorkerRegistration.prototype.getNotifications = function (filter = {}) {
      const list = window.__open.filter((n) => !filter.tag || n.tag === filter.tag);
      return Promise.resolve(list.map((n) => ({ close: () => closed(n) })));
    };
  }
  const Shown = window.Notification;
  window.Notification = class extends Shown {
    constructor(title, options) {
      super(title, options);
      this.entry = opened(title, options);
    }
    close() {
      closed(this.entry);
    }
  };
};

async function openPaused() {
  const opened = await openApp(browser, {
    init: [grantedNotifications, closableNotifications, standIns],
    clock: true,
  });
  await opened.page.evaluate(hideAndShow);
  return opened;
}

// From the main menu to the rest after the first set.
async function toFirstRest(page) {
  await page.clock.runFor(ARMED_MS);
  await tap(page, 320, 640);
  await page.clock.runFor(200);
  await shows(page, "5-3-3-3-5");
  await tap(page, 320, 750);
  await page.clock.runFor(ARMED_MS);
  await shows(page, "Please Complete");
  await tap(page, 320, 850);
  await page.clock.runFor(100);
  await shows(page, "Now Rest For");
}

// The tones and the clicks played so far, told apart by their length.
function heard(page) {
  return page.evaluate(() => ({
    tones: window.__sounds.filter((b) => b.duration > 0.4).length,
    clicks: window.__sounds.filter((b) => b.duration < 0.1).length,
  }));
}

const shown = (page) => page.evaluate(() => window.__shown);
const stillOpen = (page) => page.evaluate(() => window.__open);
const OVER = { title: "Rest is over", body: "Next set: 3 squats.", tag: "rest" };

// The rest's notification as the page should show it, for a rest that ends at `end`.
function restUntil(page, end) {
  return page.evaluate(async (at) => {
    const { rest_cue } = await import("./page/app.js");
    return { title: `Rest until ${rest_cue.clockTime(at)}`, body: "Next: 3 squats, set 2 of 5", tag: "rest" };
  }, end);
}
const vibrations = (page) => page.evaluate(() => window.__vibrations);

test("a rest that runs out sounds the tone and vibrates; a page in view gets no notification", async () => {
  const { context, page, errors } = await openPaused();
  await toFirstRest(page);
  await page.clock.runFor(58000);
  assert.deepEqual(await heard(page), { tones: 0, clicks: 3 });
  await page.clock.runFor(2000);
  await shows(page, "Please Complete");
  await shows(page, "3", [320, 450]);
  assert.deepEqual(await heard(page), { tones: 1, clicks: 3 }, "one tone, apart from the clicks");
  assert.deepEqual(await vibrations(page), [VIBRATION]);
  assert.deepEqual(await shown(page), []);
  assert.deepEqual(await page.evaluate(() => window.__spoken), [], "the voice is off unless asked for");
  const tone = await page.evaluate(() => Array.from(window.__sounds.find((b) => b.duration > 0.4).data));
  const peak = tone.reduce((m, v) => Math.max(m, Math.abs(v)), 0);
  assert.ok(peak > 0.7 && peak <= 1, `loud but not clipped: ${peak}`);
  assert.deepEqual(errors, []);
  await context.close();
});

test("a page hidden during a rest shows the rest's end quietly, replaced by the rest-over notification at its end", async () => {
  const { context, page, errors } = await openPaused();
  await toFirstRest(page);
  const hiddenAt = await page.evaluate(() => Date.now());
  await page.evaluate(() => window.__hide());
  await page.clock.runFor(100);
  const [rest] = await stillOpen(page);
  assert.ok(rest, "the rest is on the lock screen");
  assert.ok(rest.silent, "quietly");
  assert.ok(rest.timestamp > hiddenAt + 58000 && rest.timestamp <= hiddenAt + 60000, "its time is the rest's end");
  const until = await restUntil(page, rest.timestamp);
  assert.deepEqual(await shown(page), [until]);
  await page.clock.runFor(58900);
  assert.deepEqual(await shown(page), [until], "nothing more before the rest's end");
  assert.equal((await screen(page)).texts.includes("Now Rest For"), true, "and no frames drawn while hidden");
  await page.clock.runFor(1500);
  assert.deepEqual(await shown(page), [until, OVER]);
  assert.deepEqual(
    (await stillOpen(page)).map((n) => [n.title, n.silent]),
    [["Rest is over", false]],
    "one entry: the rest-over notification in the rest's place",
  );
  assert.deepEqual(await heard(page), { tones: 1, clicks: 3 });
  assert.deepEqual(await vibrations(page), [VIBRATION]);
  await page.clock.runFor(120000);
  assert.equal((await shown(page)).length, 2, "one rest, one rest-over notification");
  // Back on the page: the next set, nothing told twice, nothing left shown.
  await page.evaluate(() => window.__show());
  await page.clock.runFor(100);
  await shows(page, "Please Complete");
  assert.equal((await shown(page)).length, 2);
  assert.deepEqual(await stillOpen(page), []);
  assert.deepEqual(await heard(page), { tones: 1, clicks: 3 });
  assert.deepEqual(errors, []);
  await context.close();
});

test("a page back before the rest's end takes the rest's notification away; a skipped rest gets none", async () => {
  const { context, page, errors } = await openPaused();
  await toFirstRest(page);
  // Hidden for twenty seconds, then back: the countdown has kept to the clock.
  await page.evaluate(() => window.__hide());
  await page.clock.runFor(20000);
  assert.equal((await stillOpen(page)).length, 1, "the rest on the lock screen");
  await page.evaluate(() => window.__show());
  await page.clock.runFor(100);
  assert.deepEqual(await stillOpen(page), [], "taken away once the page is back");
  await shows(page, "40", [320, 450]);
  await page.clock.runFor(41000);
  await shows(page, "Please Complete");
  assert.equal((await shown(page)).length, 1, "the rest ran out in view: no rest-over notification");
  assert.deepEqual(await stillOpen(page), []);
  assert.deepEqual(await heard(page), { tones: 1, clicks: 3 });

  // The second rest skipped, then the page hidden past where it would have run out.
  await page.clock.runFor(ARMED_MS);
  await tap(page, 320, 850);
  await page.clock.runFor(ARMED_MS);
  await shows(page, "Now Rest For");
  await tap(page, 320, 850);
  await page.clock.runFor(100);
  await shows(page, "Please Complete");
  await page.evaluate(() => window.__hide());
  await page.clock.runFor(120000);
  assert.equal((await shown(page)).length, 1, "nothing for the skipped rest");
  assert.deepEqual(await stillOpen(page), []);
  assert.deepEqual(await heard(page), { tones: 1, clicks: 5 });
  assert.equal((await vibrations(page)).length, 1);
  assert.deepEqual(errors, []);
  await context.close();
});

test("a tab that stops running the app during a hidden rest (another took it over) says nothing more of it", async () => {
  const { context, page, errors } = await openPaused();
  await toFirstRest(page);
  await page.evaluate(() => window.__hide());
  await page.clock.runFor(100);
  assert.equal((await stillOpen(page)).length, 1, "the rest on the lock screen");
  await page.evaluate(async () => {
    const { workout } = await import("./page/app.js");
    workout.stopApp();
  });
  assert.deepEqual(await stillOpen(page), [], "the rest's notification goes with the app");
  await page.clock.runFor(120000);
  assert.equal((await shown(page)).length, 1, "no rest-over notification");
  assert.deepEqual(await heard(page), { tones: 0, clicks: 3 }, "no tone");
  assert.deepEqual(await vibrations(page), []);
  assert.deepEqual(errors, []);
  await context.close();
});

test("the page menu turns the tone and the vibration off and the voice on, and remembers it", async () => {
  const { context, page, errors } = await openPaused();
  assert.equal(await page.getAttribute("#page-menu-button", "aria-expanded"), "false");
  await page.tap("#page-menu-button");
  assert.equal(await page.getAttribute("#page-menu-button", "aria-expanded"), "true");
  assert.deepEqual(
    await page.evaluate(() =>
      ["cue-tone", "cue-vibration", "cue-voice", "cue-lock-screen"].map((id) => document.getElementById(id).checked),
    ),
    [true, true, false, true],
    "tone, vibration and the rest on the lock screen on, voice off, at first",
  );
  await page.tap("#cue-tone");
  await page.tap("#cue-vibration");
  await page.tap("#cue-voice");
  await page.tap("#cue-lock-screen");
  await page.keyboard.press("Escape");
  assert.equal(await page.isVisible("#page-menu-list"), false);

  await page.reload();
  await page.clock.runFor(1000);
  await shows(page, "Trevlo Squats");
  await page.evaluate(hideAndShow);
  assert.deepEqual(
    await page.evaluate(() =>
      ["cue-tone", "cue-vibration", "cue-voice", "cue-lock-screen"].map((id) => document.getElementById(id).checked),
    ),
    [false, false, true, false],
  );
  await toFirstRest(page);
  // The rest not on the lock screen: a hidden page is told only that it is over.
  await page.evaluate(() => window.__hide());
  await page.clock.runFor(30000);
  assert.deepEqual(await shown(page), []);
  await page.evaluate(() => window.__show());
  await page.clock.runFor(30500);
  await shows(page, "Please Complete");
  assert.deepEqual(await heard(page), { tones: 0, clicks: 3 });
  assert.deepEqual(await vibrations(page), []);
  assert.deepEqual(await page.evaluate(() => window.__spoken), ["Rest is over. Three squats now."]);
  assert.deepEqual(errors, []);
  await context.close();
});
