// Keeps the app's files in the cache so that it starts with no network.
// The build fills in the version and the list of files.
"use strict";

const CACHE = "trevlo-squats-@VERSION@";
const FILES = @FILES@;

// Of the catalogues (locale/LL/LC_MESSAGES/trevlo-squats.mo) and the faces of
// the languages' scripts (fonts/script-LL.woff2), only those the page has used
// are kept: the ones it fetched, and those an older version kept.
const isCatalogue = (url) => new URL(url, self.location.href).pathname.includes("/locale/");
const isScriptFace = (url) => /\/fonts\/script-[a-z]+\.woff2$/.test(new URL(url, self.location.href).pathname);
const keptOnUse = (url) => isCatalogue(url) || isScriptFace(url);

function keptByOlderVersions() {
  return caches.keys().then((keys) =>
    Promise.all(
      keys
        .filter((k) => k.startsWith("trevlo-squats-") && k !== CACHE)
        .map((k) => caches.open(k).then((old) => old.keys())),
    ).then((lists) => [...new Set(lists.flat().map((r) => r.url).filter(keptOnUse))]),
  );
}

// Each file from the server, never the browser's copy of an older build.
self.addEventListener("install", (event) => {
  const fresh = FILES.map((file) => new Request(file, { cache: "reload" }));
  event.waitUntil(
    caches
      .open(CACHE)
      .then((cache) =>
        cache.addAll(fresh).then(() =>
          keptByOlderVersions().then((urls) =>
            Promise.all(urls.map((url) => cache.add(new Request(url, { cache: "reload" })).catch(() => {}))),
          ),
        ),
      )
      .then(() => self.skipWaiting()),
  );
});

// The page names the catalogue it uses: kept for a start offline.
self.addEventListener("message", (event) => {
  const keep = event.data && event.data.keep;
  if (typeof keep !== "string" || !isCatalogue(keep)) return;
  event.waitUntil(
    caches.open(CACHE).then((cache) => cache.match(keep).then((hit) => hit || cache.add(keep).catch(() => {}))),
  );
});

self.addEventListener("activate", (event) => {
  event.waitUntil(
    caches.keys()
      .then((keys) => Promise.all(keys.filter((k) => k.startsWith("trevlo-squats-") && k !== CACHE).map((k) => caches.delete(k))))
      .then(() => self.clients.claim())
  );
});

// The app's own files from the cache. A page address within the app's scope
// that is not one of them gets the app's page, its files found from the
// scope (a <base>), so the app starts at any such address, offline too; any
// other missing file gets the app's own "not found" page.
const pageLike = (path) => path.endsWith("/") || path.endsWith(".html") || !/\.[^/]*$/.test(path);

function fromScope(cache, file, status) {
  return cache.match(file).then(async (page) => {
    if (!page) return null;
    const text = (await page.text()).replace("<head>", `<head>\n<base href="${self.registration.scope}">`);
    return new Response(text, { status, headers: { "Content-Type": "text/html; charset=utf-8" } });
  });
}

function navigation(cache, request) {
  const scope = self.registration.scope;
  if (request.url.split(/[?#]/)[0] === scope) return cache.match("./").then((page) => page || fetch(request));
  if (!request.url.startsWith(scope)) return fetch(request);
  const path = new URL(request.url).pathname;
  return fromScope(cache, pageLike(path) ? "./" : "not-found.html", pageLike(path) ? 200 : 404).then(
    (page) => page || fetch(request),
  );
}

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(
    caches.open(CACHE).then((cache) =>
      cache.match(request, { ignoreSearch: true }).then((hit) => {
        if (hit) return hit;
        if (request.mode === "navigate") return navigation(cache, request);
        // A catalogue the page has not used before, and the face of a
        // language's script, asked for when that language is chosen, are
        // kept once fetched, for offline use.
        if (keptOnUse(request.url))
          return fetch(request).then((response) => {
            if (response.ok) cache.put(request, response.clone());
            return response;
          });
        return fetch(request);
      })
    )
  );
});

// A tap on a reminder, or on the notification that a rest is over, brings
// the app to the front, or opens it.
self.addEventListener("notificationclick", (event) => {
  event.notification.close();
  event.waitUntil(
    self.clients.matchAll({ type: "window", includeUncontrolled: true }).then((windows) => {
      for (const w of windows) if ("focus" in w) return w.focus();
      return self.clients.openWindow("./");
    })
  );
});

// ---- Reminders while the app is closed ----------------------------------------

// An installed app that the browser wakes now and then (Periodic Background
// Sync) shows the reminders that fell due from the copy of the reminder book
// the page keeps in IndexedDB (a service worker cannot read localStorage),
// once each: the shown ones are noted there for the page, and the app's
// badge is set until the page is shown. Every reminder has the same tag, so
// the newest one due is the one notification.
const REMINDERS_DB = "trevlo-squats";
const REMINDERS_STORE = "reminders";
const REMINDERS_SYNC = "trevlo-reminders";

function openReminders() {
  return new Promise((resolve, reject) => {
    const asked = indexedDB.open(REMINDERS_DB, 1);
    asked.onupgradeneeded = () => asked.result.createObjectStore(REMINDERS_STORE);
    asked.onsuccess = () => resolve(asked.result);
    asked.onerror = () => reject(asked.error);
  });
}

function stored(db, key, value) {
  return new Promise((resolve, reject) => {
    const store = db.transaction(REMINDERS_STORE, value === undefined ? "readonly" : "readwrite").objectStore(REMINDERS_STORE);
    const asked = value === undefined ? store.get(key) : store.put(value, key);
    asked.onsuccess = () => resolve(asked.result);
    asked.onerror = () => reject(asked.error);
  });
}

const reminderKey = (r) => r.at + "|" + r.payload;

async function showDueReminders() {
  const db = await openReminders();
  const book = (await stored(db, "book")) || [];
  const shown = (await stored(db, "shown")) || [];
  const now = Date.now();
  const due = book.filter((r) => r && typeof r.at === "number" && r.at <= now && !shown.includes(reminderKey(r)));
  if (due.length === 0) return;
  const newest = due.reduce((a, b) => (b.at > a.at ? b : a));
  await self.registration.showNotification(newest.title, {
    body: newest.body,
    tag: newest.payload,
    data: newest.payload,
    icon: "icons/icon-192.png",
  });
  await stored(db, "shown", shown.concat(due.map(reminderKey)));
  if (self.navigator.setAppBadge) await self.navigator.setAppBadge(due.length).catch(() => {});
}

self.addEventListener("periodicsync", (event) => {
  if (event.tag === REMINDERS_SYNC) event.waitUntil(showDueReminders());
});
