// SPDX-License-Identifier: GPL-3.0-or-later
// The page's service worker: every file of the page's folder in one cache named by
// the build, so that the page starts with no network after its first visit. A new
// build is fetched whole into a cache of its own while the old one goes on serving,
// and the old cache is dropped only when the new worker takes over: a page never
// mixes two builds. web/make_assets.py fills in the build and its files.
'use strict';

const kCache = 'korvan-@BUILD@';
const kFiles = @FILES@;

self.addEventListener('install', (event) => {
  // Past any HTTP cache, so that every file is this build's.
  event.waitUntil(caches.open(kCache).then((cache) =>
    cache.addAll(kFiles.map((file) => new Request(file, { cache: 'reload' })))));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys().then((names) => Promise.all(names
    .filter((name) => name.startsWith('korvan-') && name !== kCache)
    .map((name) => caches.delete(name)))));
});

self.addEventListener('fetch', (event) => {
  const { request } = event;
  if (request.method !== 'GET' || !request.url.startsWith(self.registration.scope)) return;
  event.respondWith((async () => {
    const cache = await caches.open(kCache);
    const kept = await cache.match(request, { ignoreSearch: true, ignoreVary: true });
    return kept ?? fetch(request);
  })());
});
