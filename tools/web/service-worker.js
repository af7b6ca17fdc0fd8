// Keeps the page's files so the game starts without a network once it has loaded. tools/build-web.sh
// writes the build's own version below, so a new build replaces the old copy instead of mixing with it.
const VERSION = '@PLAYMILL_PAGE_VERSION@';
const CACHE = 'playmill-' + VERSION;
const FILES = ['./', 'index.html', 'index.js', 'index.wasm', 'index.data', 'icon.svg', 'manifest.json'];

self.addEventListener('install', event => {
  event.waitUntil(caches.open(CACHE).then(cache => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', event => {
  event.waitUntil(caches.keys()
    .then(keys => Promise.all(keys.filter(k => k.startsWith('playmill-') && k !== CACHE).map(k => caches.delete(k))))
    .then(() => self.clients.claim()));
});

// The page's own files come from the kept copy; anything else goes to the network as usual.
self.addEventListener('fetch', event => {
  if (event.request.method !== 'GET') return;
  const url = new URL(event.request.url);
  if (url.origin !== self.location.origin) return;
  event.respondWith(caches.open(CACHE).then(cache =>
    cache.match(event.request, {ignoreSearch: true}).then(kept => kept || fetch(event.request))));
});
