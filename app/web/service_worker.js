// The game's service worker: the files of one build, cached when it installs and served from the
// cache first, so the game starts and plays with no network. It answers nothing else: the remote
// configuration, the analytics posts and every other origin go to the network as if it were not
// there. A new build's worker takes over as soon as its files are cached: a page already running
// has loaded all it needs and plays on unchanged, and the next start is the new build's. The old
// build's cache goes then.
const VERSION = "@TINTROVE_VERSION@";
const FILES = @TINTROVE_FILES@;
const CACHE = "tintrove-" + VERSION;
const PREFIX = "tintrove-";
const cached = new Set(FILES.map((file) => new URL(file, self.registration.scope).href));

self.addEventListener("install", (event) => {
  // Fetched past the HTTP cache, so that a stale copy of a revalidated file is not kept.
  event.waitUntil(caches.open(CACHE)
    .then((cache) => cache.addAll(FILES.map((file) => new Request(file, {cache: "reload"}))))
    .then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((name) => name.startsWith(PREFIX) && name !== CACHE).map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

// The page asks which build the worker keeps.
self.addEventListener("message", (event) => {
  if (event.data === "version" && event.ports[0]) event.ports[0].postMessage(VERSION);
});

// A navigation to the start page, with or without a query, is the cached page.
function cachedAddress(request) {
  const url = new URL(request.url);
  url.hash = "";
  if (request.mode === "navigate" && url.href.startsWith(self.registration.scope) &&
      (url.pathname.endsWith("/") || url.pathname.endsWith("/index.html"))) {
    url.search = "";
    url.pathname = url.pathname.replace(/index\.html$/, "");
  }
  return cached.has(url.href) ? url.href : null;
}

self.addEventListener("fetch", (event) => {
  if (event.request.method !== "GET") return;
  const address = cachedAddress(event.request);
  if (!address) return; // not one of the game's files: the network alone answers
  event.respondWith(caches.open(CACHE)
    .then((cache) => cache.match(address))
    .then((response) => response || fetch(event.request)));
});
