// Keeps the game's files so that it plays offline once loaded. The cache is named after the build
// (@SNOOT_BUILD@ is the files' checksum), so a new build's files replace the old ones in one go.
const CACHE = 'snoot-@SNOOT_BUILD@';
const FILES = [@SNOOT_FILES@];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((n) => n.startsWith('snoot-') && n !== CACHE).map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

// The game's own files from the cache (the address's arguments do not make another file); anything else, and
// a file missing there, from the network.
self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  const url = new URL(event.request.url);
  if (url.origin !== self.location.origin) return;
  event.respondWith(caches.open(CACHE).then((cache) =>
    cache.match(url.pathname === self.registration.scope.replace(self.location.origin, '') ? 'snoot.html' : url.pathname,
                {ignoreSearch: true})
      .then((hit) => hit || fetch(event.request))));
});
