// Keeps the app's files in the cache so that it starts with no network.
// The build fills in the version and the list of files.
"use strict";

const CACHE = "trevlo-squats-@VERSION@";
const FILES = @FILES@;

// Each file from the server, never the browser's copy of an older build.
self.addEventListener("install", (event) => {
  const fresh = FILES.map((file) => new Request(file, { cache: "reload" }));
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(fresh)).then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(
    caches.keys()
      .then((keys) => Promise.all(keys.filter((k) => k.startsWith("trevlo-squats-") && k !== CACHE).map((k) => caches.delete(k))))
      .then(() => self.clients.claim())
  );
});

// The app's own files from the cache; a page address that is not cached
// gets the app's page.
self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(
    caches.open(CACHE).then((cache) =>
      cache.match(request, { ignoreSearch: true }).then((hit) => {
        if (hit) return hit;
        if (request.mode === "navigate") return cache.match("./").then((page) => page || fetch(request));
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
