// Keeps the game playable offline. Every file of a build is cached under the build's version
// (files.json lists the files and names the version); requests are answered from the cache of
// the newest complete version. A new version is cached whole beside the old one, and only then
// does it replace it, so a half-downloaded update never mixes two builds.
'use strict';

const kPrefix = 'tumblorax-';
const kIndex = 'files.json';
// Files that are never cached: the worker itself (the browser updates it) and the list, which
// is stored last as the mark of a complete cache.
const kUncached = new Set(['sw.js', kIndex]);

function url(path) {
  return new URL(path, self.registration.scope).href;
}

async function fetchIndex() {
  const response = await fetch(url(kIndex), {cache: 'no-store'});
  if (!response.ok) throw new Error(kIndex + ': HTTP ' + response.status);
  const index = await response.clone().json();
  if (typeof index.version !== 'string' || !Array.isArray(index.files)) {
    throw new Error(kIndex + ' has no version or no file list');
  }
  return {index, response};
}

// The names of caches that hold a whole version, newest last.
async function completeCaches() {
  const complete = [];
  for (const name of await caches.keys()) {
    if (!name.startsWith(kPrefix)) continue;
    const cache = await caches.open(name);
    if (await cache.match(url(kIndex))) complete.push(name);
  }
  return complete;
}

async function currentCache() {
  const complete = await completeCaches();
  return complete.length ? caches.open(complete[complete.length - 1]) : null;
}

function hex(buffer) {
  return Array.from(new Uint8Array(buffer), (b) => b.toString(16).padStart(2, '0')).join('');
}

// Fetches one listed file past the HTTP cache and checks its size and content hash (the list
// gives the leading hex digits of its SHA-256), so a file of another build is never cached
// under this version.
async function fetchListed(file) {
  const response = await fetch(url(file.path), {cache: 'no-cache'});
  if (!response.ok) throw new Error(file.path + ': HTTP ' + response.status);
  const body = await response.clone().arrayBuffer();
  if (typeof file.size === 'number' && body.byteLength !== file.size) {
    throw new Error(file.path + ': ' + body.byteLength + ' bytes, the list says ' + file.size);
  }
  if (typeof file.hash === 'string' && self.crypto && crypto.subtle) {
    const digest = hex(await crypto.subtle.digest('SHA-256', body));
    if (!digest.startsWith(file.hash)) {
      throw new Error(file.path + ': content differs from the list');
    }
  }
  return response;
}

// Caches the server's version unless it is cached already, then drops every other version.
async function update() {
  const {index, response} = await fetchIndex();
  const name = kPrefix + index.version;
  const cache = await caches.open(name);
  if (!(await cache.match(url(kIndex)))) {
    const files = index.files.filter((file) => !kUncached.has(file.path));
    await Promise.all(files.map(async (file) => {
      if (await cache.match(url(file.path))) return;  // kept from an interrupted attempt
      await cache.put(url(file.path), await fetchListed(file));
    }));
    await cache.put(url('./'), await fetchListed({path: './'}));
    await cache.put(url(kIndex), response);
  }
  for (const other of await caches.keys()) {
    if (other.startsWith(kPrefix) && other !== name) await caches.delete(other);
  }
}

self.addEventListener('install', (event) => {
  // Installed means playable offline: the first version is cached before the worker activates.
  event.waitUntil(update().then(() => self.skipWaiting(), (e) => {
    console.error('Tumblorax cannot be kept for offline play: ' + e.message);
    throw e;
  }));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(self.clients.claim());
});

let updating = null;

function updateInBackground() {
  if (!updating) {
    updating = update()
        .catch((e) => console.warn('Tumblorax offline copy not updated: ' + e.message))
        .finally(() => { updating = null; });
  }
  return updating;
}

async function respond(request) {
  const cache = await currentCache();
  const navigation = request.mode === 'navigate';
  // The page is one document whatever its query (?lang=, ?seed=).
  const cached = cache &&
      (await cache.match(navigation ? url('./') : request, {ignoreSearch: navigation}));
  return cached || fetch(request);
}

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || !request.url.startsWith(self.registration.scope)) return;
  const path = request.url.slice(self.registration.scope.length).split(/[?#]/)[0];
  if (kUncached.has(path)) return;
  // The world board's answers are live: never from the cache, never kept.
  if (path.startsWith('v1/') || new URL(request.url).pathname.startsWith('/v1/')) return;
  event.respondWith(respond(request));
  // Each visit looks for a newer build, for the visit after it.
  if (request.mode === 'navigate') event.waitUntil(updateInBackground());
});
