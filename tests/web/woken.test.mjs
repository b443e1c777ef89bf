// An installed app that the browser wakes now and then (Periodic Background
// Sync): the page registers the sync where it is allowed and keeps a copy of
// the reminder book in IndexedDB; the service worker, woken by the sync,
// shows the reminder that fell due once, and the page opened afterwards does
// not show it again. The sync is fired through the DevTools protocol, as the
// browser would fire it.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";

import { grantedNotifications, launchInstalled, openApp, until, url } from "./support.mjs";

let context;
before(async () => {
  context = await launchInstalled(["notifications", "periodicBackgroundSync"]);
});
after(async () => {
  await context?.close();
});

const DUE = { title: "Time to Workout!", body: "No pain, no gain!", payload: "daily_reward" };

// Fires the app's periodic sync in its service worker.
async function wake(page) {
  const cdp = await context.newCDPSession(page);
  const registrations = [];
  cdp.on("ServiceWorker.workerRegistrationUpdated", (e) => registrations.push(...e.registrations));
  await cdp.send("ServiceWorker.enable");
  await until(async () => registrations.some((r) => !r.isDeleted), "the service worker's registration");
  const { registrationId } = registrations.find((r) => !r.isDeleted);
  await cdp.send("ServiceWorker.dispatchPeriodicSyncEvent", {
    origin: new URL(url).origin,
    registrationId,
    tag: "trevlo-reminders",
  });
  await cdp.detach();
}

const shownByWorker = (page) =>
  page.evaluate(async () => {
    const reg = await navigator.serviceWorker.ready;
    return (await reg.getNotifications()).map((n) => ({ title: n.title, body: n.body, tag: n.tag }));
  });

// The book as the page leaves it when the app is closed: in localStorage and its copy for the worker.
function leaveBook(page, book) {
  return page.evaluate((list) => {
    localStorage.setItem("trevlo-squats/reminders", JSON.stringify(list));
    return new Promise((resolve, reject) => {
      const asked = indexedDB.open("trevlo-squats", 1);
      asked.onupgradeneeded = () => asked.result.createObjectStore("reminders");
      asked.onsuccess = () => {
        const tx = asked.result.transaction("reminders", "readwrite");
        tx.objectStore("reminders").put(list, "book");
        tx.objectStore("reminders").put([], "shown");
        tx.oncomplete = () => resolve();
        tx.onerror = () => reject(tx.error);
      };
      asked.onerror = () => reject(asked.error);
    });
  }, book);
}

test("woken by the browser, the worker shows a due reminder once, and the page then shows it no second time", async () => {
  const { page, errors } = await openApp(null, { context });
  const tags = () =>
    page.evaluate(async () => (await (await navigator.serviceWorker.ready).periodicSync.getTags()).sort());
  await until(async () => (await tags()).length > 0, "the page's periodic sync", 10000);
  assert.deepEqual(await tags(), ["trevlo-reminders"], "the page asked to be woken");
  // The app closed (another page of its site open), a reminder due and one to come.
  await page.goto(url + "manifest.webmanifest");
  // The app's own last copy of its (empty) book may still be on its way: written after it, once it has landed.
  await page.waitForTimeout(500);
  const now = Date.now();
  await leaveBook(page, [
    { at: now - 60000, ...DUE },
    { at: now + 86400000, ...DUE, body: "Later" },
  ]);
  const [worker] = context.serviceWorkers();
  await worker.evaluate(() => {
    // The badge as the system would show it.
    self.__badges = [];
    Object.defineProperty(WorkerNavigator.prototype, "setAppBadge", {
      configurable: true,
      value: (n) => {
        self.__badges.push(n);
        return Promise.resolve();
      },
    });
  });
  await wake(page);
  await until(async () => (await shownByWorker(page)).length === 1, "the worker's notification", 10000);
  assert.deepEqual(await shownByWorker(page), [{ title: DUE.title, body: DUE.body, tag: DUE.payload }]);
  await until(async () => (await worker.evaluate(() => self.__badges)).length > 0, "the badge");
  assert.deepEqual(await worker.evaluate(() => self.__badges), [1], "the badge shows the one unseen");

  // Woken again: nothing new to show.
  await page.evaluate(async () => {
    for (const n of await (await navigator.serviceWorker.ready).getNotifications()) n.close();
  });
  await wake(page);
  await page.waitForTimeout(500);
  assert.deepEqual(await shownByWorker(page), [], "none twice, none before its time");

  // The app opened afterwards does not show it again, and keeps the one to come.
  await context.addInitScript(grantedNotifications);
  await context.addInitScript(() => {
    window.__badgeCleared = 0;
    navigator.clearAppBadge = () => {
      window.__badgeCleared++;
      return Promise.resolve();
    };
  });
  await page.goto(url);
  await page.waitForFunction(() => !document.getElementById("loading"));
  await page.waitForTimeout(500);
  assert.deepEqual(await page.evaluate(() => window.__shown), []);
  assert.ok((await page.evaluate(() => window.__badgeCleared)) > 0, "the app seen, its badge goes");
  const left = await page.evaluate(() => JSON.parse(localStorage.getItem("trevlo-squats/reminders") || "[]"));
  assert.deepEqual(
    left.map((r) => r.body),
    ["Later"],
  );
  assert.deepEqual(errors, []);
});
