// Zahlwerk's service worker: keeps every file of the page in a cache named
// after the build, so that after one visit the page opens and works without
// network. A new build has a new name (and so a new worker), whose cache
// replaces the old one once it holds every file.
"use strict";

const CACHE = "zahlwerk-@ZAHLWERK_PAGE_VERSION@";
const FILES = [@ZAHLWERK_PAGE_FILES@];

self.addEventListener("install", event => {
  event.waitUntil((async () => {
    const cache = await caches.open(CACHE);
    // Checked with the server, not taken from the browser's HTTP cache as
    // they are (it may hold the old build's files): the files the page has
    // just fetched come back as "not modified", without their bytes.
    await cache.addAll(FILES.map(name => new Request(name, { cache: "no-cache" })));
    await self.skipWaiting();
  })());
});

self.addEventListener("activate", event => {
  event.waitUntil((async () => {
    for (const name of await caches.keys()) {
      if (name.startsWith("zahlwerk-") && name !== CACHE) await caches.delete(name);
    }
    await self.clients.claim();
  })());
});

// The page's own files come from the cache; anything else (and a file the
// cache lacks) from the network.
self.addEventListener("fetch", event => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith((async () => {
    const cache = await caches.open(CACHE);
    // The page itself is kept as "./", whichever name it was opened by.
    const page = request.mode === "navigate" && /\/(index\.html)?$/.test(new URL(request.url).pathname);
    const key = page ? new URL("./", self.location).href : request;
    const kept = await cache.match(key, { ignoreSearch: true });
    return kept || fetch(request);
  })());
});
