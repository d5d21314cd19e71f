// Keeps the game for offline play: every file of this build in one cache named by the build's
// content hash, served from there first. A new build is a new worker with a new cache; it takes
// over only once no page of the old build is open, and then deletes the old cache, so a page
// never mixes files of two builds. make web writes the list and the hash below.
//
// The files carry their content's hash in their names, so the copies the page has just
// loaded into the browser's cache are the very files to keep: they are taken from there, and
// a first visit loads each file once. Only the page itself is asked for again (it keeps its
// name, so the server answers "not modified" when it is the one in the cache).
'use strict';

const CACHE = 'tidynest-@BUILD_HASH@';
const FILES = @BUILD_FILES@;

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(CACHE);
    await Promise.all([
      cache.add(new Request('./', { cache: 'no-cache' })),
      ...FILES.map((f) => cache.add(new Request(f, { cache: 'force-cache' }))),
    ]);
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys())
      if (name.startsWith('tidynest-') && name !== CACHE) await caches.delete(name);
    // The first install takes the open page at once: there is no older build to mix with.
    await self.clients.claim();
  })());
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith((async () => {
    const cache = await caches.open(CACHE);
    const page = request.mode === 'navigate' ? await cache.match('./') : null;
    return page || (await cache.match(request, { ignoreSearch: true })) || fetch(request);
  })());
});
