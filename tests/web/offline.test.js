// The service worker: after one visit the game starts with the network off, and a new build
// replaces the cached one whole.
'use strict';

const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const {test} = require('node:test');
const {useBrowser} = require('./lib/fixture');
const {GamePage, buildDir} = require('./lib/game');
const {serve} = require('./lib/server');

const env = useBrowser();

function builtVersion() {
  return JSON.parse(fs.readFileSync(path.join(buildDir(), 'files.json'))).version;
}

// Waits until the page's service worker holds exactly the cache of `version`, complete. The
// check is evaluated afresh every 100 ms (page.evaluate awaits its promise; a navigation in
// between only makes one attempt fail).
async function waitForCache(game, version) {
  const name = 'tumblorax-' + version;
  const deadline = Date.now() + 60000;
  for (;;) {
    const ready = await game.page.evaluate(async (wanted) => {
      const keys = (await caches.keys()).filter((k) => k.startsWith('tumblorax-'));
      if (keys.length !== 1 || keys[0] !== wanted) return false;
      return Boolean(await (await caches.open(wanted)).match('files.json'));
    }, name).catch(() => false);
    if (ready) return;
    assert.ok(Date.now() < deadline, 'the cache ' + name + ' was never complete alone');
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
}

async function firstVisit(server = env.server) {
  const context = await env.context('phone', {serviceWorkers: 'allow'});
  const game = await GamePage.open(context, server, {lang: 'en'});
  await waitForCache(game, builtVersion());
  await game.page.waitForFunction(() => Boolean(navigator.serviceWorker.controller));
  return {context, game};
}

test('a second visit with the network off starts from the service worker', async () => {
  // A server of its own, stopped after the first visit: no request can be answered but from
  // the worker's cache (Chromium's offline emulation does not cover the worker's own fetches).
  const server = await serve(buildDir());
  const {context, game} = await firstVisit(server);
  await server.stop();
  await context.setOffline(true);
  await game.goto(server, {lang: 'en', seed: '2'});
  await game.waitForScreen('home');
  assert.equal(await game.page.evaluate(() => navigator.onLine), false);
  assert.ok(await game.page.evaluate(() => Boolean(navigator.serviceWorker.controller)));
  // Only the browser's own check for a newer worker may have complained.
  assert.deepEqual(game.errors.filter((e) => !/sw\.js/.test(e)), []);
});

test('a new build replaces the cached one once it is cached whole', async () => {
  const {game} = await firstVisit();
  const index = JSON.parse(fs.readFileSync(path.join(buildDir(), 'files.json')));
  const next = {...index, version: index.version + '-next'};
  env.server.replace('files.json', JSON.stringify(next));
  try {
    const before = env.server.count('tumblorax.wasm');
    await game.reload();  // the visit that finds the new build
    await waitForCache(game, next.version);
    assert.ok(env.server.count('tumblorax.wasm') > before, 'the new build was fetched');
  } finally {
    env.server.replaced.delete('files.json');
  }
});

test('a file that does not match the list is not cached under its version', async () => {
  const context = await env.context('phone', {serviceWorkers: 'allow'});
  env.server.replace('tumblorax.js', '// not the listed file\n');
  try {
    await context.addInitScript(() => {
      window.tumblorax_onFirstFrame = null;  // the page registers the worker itself below
    });
    const page = await context.newPage();
    await page.goto(env.server.url('sw-probe'));  // a 404 page of the same origin
    const outcome = await page.evaluate(async () => {
      const registration = await navigator.serviceWorker.register('sw.js');
      const worker = registration.installing || registration.waiting || registration.active;
      await new Promise((resolve) => {
        if (worker.state === 'redundant' || worker.state === 'activated') resolve();
        worker.addEventListener('statechange', () => {
          if (worker.state === 'redundant' || worker.state === 'activated') resolve();
        });
      });
      const complete = [];
      for (const name of await caches.keys()) {
        if (await (await caches.open(name)).match('files.json')) complete.push(name);
      }
      return {state: worker.state, complete};
    });
    assert.equal(outcome.state, 'redundant', 'installing failed');
    assert.deepEqual(outcome.complete, []);
  } finally {
    env.server.replaced.delete('tumblorax.js');
  }
});
