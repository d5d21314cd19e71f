// Keeps the game for offline play: every file of this build in one cache named by the build's
// content hash, served from there first. A new build is a new worker with a new cache; it takes
// over only once no page of the old build is open, and then deletes the old cache, so a page
// never mixes files of two builds. make web writes the list and the hash below.
'use strict';

const CACHE = 'tidynest-@BUILD_HASH@';
const FILES = @BUILD_FILES@;

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)));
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
