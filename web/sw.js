// Keeps the game's files for the next visit and for a visit without network. The build writes this file
// with its own name for the cache and the files it holds; a new build is a new worker, whose cache
// replaces the old one once it is complete.
"use strict";
const CACHE = "velmira-@VELMIRA_BUILD@";
const KEPT = [@VELMIRA_KEPT@];

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(CACHE)
    .then((cache) => cache.addAll(["./"].concat(KEPT)))
    .then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((name) => name.startsWith("velmira-") && name !== CACHE)
      .map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

// The page always from the network while there is one, so that a deploy shows at once, and else this
// build's copy of it. The files it names carry their content's hash, so a kept copy is always right. The
// content server's requests (POST) go to the network as they stand.
self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin)
    return;
  if (request.mode === "navigate") {
    event.respondWith(fetch(request).catch(() => caches.match("./", { cacheName: CACHE })));
    return;
  }
  event.respondWith(caches.match(request, { cacheName: CACHE })
    .then((kept) => kept || fetch(request)));
});
