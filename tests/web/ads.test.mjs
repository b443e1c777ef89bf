// Adverts where the ad network exists: a build with ids loads the network's
// script once, makes one banner unit below the canvas, preloads the one
// interstitial and shows it once it is ready, the app's frames paused while
// it is up; a build without ids asks nothing of any ad host; a blocked
// script leaves the app as without adverts. The network is a stand-in served
// by the test at its address: no request leaves the machine.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";

import { launch, openApp, phone, shows, url, until } from "./support.mjs";

const adsUrl = process.env.TREVLO_WEB_ADS_URL || url;
const NETWORK = /^https:\/\/pagead2\.googlesyndication\.com\//;

let browser;
before(async () => {
  browser = await launch();
});
after(async () => {
  await browser?.close();
});

// The network's script as the page uses it: adsbygoogle.push of a unit
// (filled with a 50 px advert, as the network marks it), of adConfig (ready a
// moment later) and of adBreak (an advert up for a second).
const STAND_IN = `(() => {
  const log = (window.__adLog = []);
  const handle = (o) => {
    if (o.preloadAdBreaks) {
      log.push("adConfig:" + o.preloadAdBreaks);
      setTimeout(() => o.onReady && o.onReady(), 200);
    } else if (o.type) {
      log.push("adBreak:" + o.type);
      if (o.beforeAd) o.beforeAd();
      window.__adUp = true;
      setTimeout(() => {
        window.__adUp = false;
        if (o.afterAd) o.afterAd();
        if (o.adBreakDone) o.adBreakDone({ breakStatus: "viewed" });
      }, 1000);
    } else {
      log.push("unit");
      document.querySelectorAll("ins.adsbygoogle").forEach((ins) => {
        ins.style.height = "50px";
        ins.setAttribute("data-ad-status", "filled");
      });
    }
  };
  const waiting = window.adsbygoogle || [];
  window.adsbygoogle = { push: handle };
  waiting.forEach(handle);
})();`;

// Every request the page makes to a host other than the app's own.
function watchHosts(context) {
  const elsewhere = [];
  const local = new URL(url).host;
  context.on("request", (r) => {
    const u = new URL(r.url());
    if (!["http:", "https:"].includes(u.protocol)) return;
    if (u.host !== local && u.host !== new URL(adsUrl).host) elsewhere.push(r.url());
  });
  return elsewhere;
}

test("a build without ids asks nothing of any ad host and shows no banner", async () => {
  const { context, page, errors } = await openApp(browser, {
    prepare: async (c) => {
      c.elsewhere = watchHosts(c);
    },
  });
  await page.waitForTimeout(1500);
  assert.deepEqual(context.elsewhere, []);
  assert.equal(await page.locator("#ad-banner").count(), 0);
  assert.equal(await page.locator('meta[name="trevlo-ad-client"]').count(), 0);
  const policy = await page.getAttribute('meta[http-equiv="Content-Security-Policy"]', "content");
  assert.ok(!policy.includes("googlesyndication"), policy);
  assert.deepEqual(errors, []);
  await context.close();
});

test("a build with ids: one script with the client id, one banner below the canvas, one interstitial once ready", async () => {
  const scripts = [];
  const { context, page, errors } = await openApp(browser, {
    address: adsUrl,
    prepare: async (c) => {
      c.elsewhere = watchHosts(c);
      await c.route(NETWORK, (route) => {
        scripts.push(route.request().url());
        route.fulfill({ contentType: "text/javascript", body: STAND_IN });
      });
    },
  });
  await until(async () => (await page.evaluate(() => (window.__adLog || []).length)) >= 3, "the advert's calls", 10000);
  assert.deepEqual(scripts, [
    "https://pagead2.googlesyndication.com/pagead/js/adsbygoogle.js?client=ca-pub-0000000000000001",
  ]);
  assert.deepEqual(
    context.elsewhere.filter((u) => !NETWORK.test(u)),
    [],
  );
  const policy = await page.getAttribute('meta[http-equiv="Content-Security-Policy"]', "content");
  assert.match(policy, /script-src 'self' 'wasm-unsafe-eval' https:\/\/pagead2\.googlesyndication\.com /);
  const unit = page.locator("#ad-banner ins.adsbygoogle");
  assert.equal(await unit.count(), 1);
  assert.equal(await unit.getAttribute("data-ad-client"), "ca-pub-0000000000000001");
  assert.equal(await unit.getAttribute("data-ad-slot"), "1234567890");
  const boxes = await page.evaluate(() => ({
    canvas: document.getElementById("screen").getBoundingClientRect().toJSON(),
    banner: document.getElementById("ad-banner").getBoundingClientRect().toJSON(),
  }));
  assert.ok(boxes.banner.height >= 50, "the banner shows its advert");
  assert.ok(boxes.banner.top >= boxes.canvas.bottom - 0.5, "the banner covers no part of the canvas");
  assert.equal(await page.getAttribute("#ad-banner", "aria-hidden"), null, "an advert is there to be read");

  // The break: the app's frames wait while the advert is up, and go on after it.
  await page.waitForFunction(() => window.__adUp === true);
  const wakeUps = () => page.evaluate(async () => (await import("./page/app.js")).frames.wakeUps());
  const during = await wakeUps();
  await page.waitForTimeout(500);
  assert.equal(await wakeUps(), during, "no frame while the advert is up");
  await page.waitForFunction(() => window.__adUp === false);
  await until(async () => (await wakeUps()) > during, "the frames going on");
  await shows(page, "Trevlo Squats");

  // Never a second break.
  await page.waitForTimeout(1500);
  assert.deepEqual(await page.evaluate(() => window.__adLog), ["unit", "adConfig:on", "adBreak:start"]);
  assert.deepEqual(errors, []);
  await context.close();
});

// Where the screen's height limits the canvas, so that a banner would make it smaller.
const SHORT = { ...phone, viewport: { width: 500, height: 600 } };
const canvasBox = (page) => page.evaluate(() => document.getElementById("screen").getBoundingClientRect().toJSON());

test("a blocked ad script leaves the app working, with no error of the page's own, and no room for a banner", async () => {
  const plain = await openApp(browser, { options: SHORT });
  const without = await canvasBox(plain.page);
  await plain.context.close();
  const { context, page, errors } = await openApp(browser, {
    options: SHORT,
    address: adsUrl,
    prepare: async (c) => {
      await c.route(NETWORK, (route) => route.abort("blockedbyclient"));
    },
  });
  const logged = [];
  page.on("console", (m) => {
    // The browser's own line about the refused file is not the page's.
    if (m.type() === "error" && !/Failed to load resource/.test(m.text())) logged.push(m.text());
  });
  await page.waitForTimeout(1500);
  await shows(page, "Trevlo Squats");
  assert.equal(await page.evaluate(async () => (await import("./page/app.js")).ads.adsStatus()), "Loading");
  // No advert to show: the slot takes no room, and the canvas is where a build without adverts has it.
  assert.equal(await page.locator("#ad-banner").count(), 1);
  assert.equal((await page.locator("#ad-banner").boundingBox()).height, 0);
  assert.equal(await page.getAttribute("#ad-banner", "aria-hidden"), "true", "no empty Advertisement to read");
  assert.deepEqual(await canvasBox(page), without);
  assert.deepEqual(errors, []);
  assert.deepEqual(logged, []);
  await context.close();
});
