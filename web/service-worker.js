// Keeps the game's files so that after one visit the page starts and plays with no network.
// The cache is named after the build: a new build's worker fills its own and drops the old.
"use strict";
const CACHE = "glowgate-@GLOWGATE_CACHE@";
const FILES = ["./", "index.html", "glowgate.js", "glowgate.wasm", "glowgate-music.js", "glowgate-music.wasm", "glowgate.data", "manifest.webmanifest", "glowgate.png"];

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(
    caches.keys()
      .then((names) => Promise.all(names.filter((n) => n.startsWith("glowgate-") && n !== CACHE).map((n) => caches.delete(n))))
      .then(() => self.clients.claim()));
});

// The cached copy first: the files of one build never change. Anything else goes to the network.
self.addEventListener("fetch", (event) => {
  if (event.request.method !== "GET") return;
  event.respondWith(
    caches.open(CACHE).then((cache) =>
      cache.match(event.request, {ignoreSearch: true}).then((hit) => hit || fetch(event.request))));
});
