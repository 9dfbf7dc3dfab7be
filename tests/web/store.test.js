// The skin store: a player with coins buys a skin and uses it, and it is still theirs and
// still in use after a reload.
'use strict';

const assert = require('node:assert/strict');
const {test} = require('node:test');
const {useBrowser} = require('./lib/fixture');

const env = useBrowser();

// Stored values as the settings record holds them.
async function stored(game) {
  const text = await game.page.evaluate(() => localStorage.getItem('tumblorax:settings'));
  return new Map(JSON.parse(text).entries.map(([key, , value]) => [key, value]));
}

// The colour of the backdrop in a strip of home that nothing covers once home's entrance (the
// logo slides down through it) is over: sampled until it holds still.
async function backdrop(game) {
  let last = await stripColour(game);
  for (let i = 0; i < 30; ++i) {
    await game.frames(4);
    const now = await stripColour(game);
    if (distance(now, last) < 4) return now;
    last = now;
  }
  throw new Error('home did not come to rest');
}

async function stripColour(game) {
  const image = await game.screenshot();
  const box = await game.pixelBox({x: 0, y: 432}, {w: 400, h: 20});
  const sum = [0, 0, 0];
  let n = 0;
  for (let y = box.y0; y < box.y1; ++y) {
    for (let x = box.x0; x < box.x1; ++x) {
      const i = (y * image.width + x) * 4;
      for (let c = 0; c < 3; ++c) sum[c] += image.rgba[i + c];
      n += 1;
    }
  }
  return sum.map((v) => Math.round(v / n));
}

const distance = (a, b) => a.reduce((d, v, i) => d + Math.abs(v - b[i]), 0);

// The second card of the store (the day skin, 500 coins): its button, under the card.
const kDayCardButton = {x: 140, y: 72};

test('a skin bought and put to use stays in use across a reload', async () => {
  const game = await env.open({lang: 'en'}, {
    init: () => {
      // A player with 600 coins, once: a reload keeps what the game stored since.
      if (!sessionStorage.getItem('seeded')) {
        sessionStorage.setItem('seeded', '1');
        localStorage.setItem('tumblorax:settings', '{"format":1,"entries":[["MONEY","int","600"]]}');
      }
    },
  });
  assert.equal((await game.waitForScreen('home')).money, 600);
  const before = await backdrop(game);
  await game.press('StoreBtn', (s) => s.panels.includes('StorePanel'));
  // Buying takes the price, puts the skin to use and closes the store.
  const bought = await game.press(kDayCardButton, (s) => s.money === 100);
  assert.equal(bought.money, 100);
  await game.waitForState((s) => s.screen === 'home' && !s.panels.includes('StorePanel'));
  const look = await backdrop(game);
  assert.ok(distance(look, before) > 30, `home changed look: ${before} -> ${look}`);

  // The purchase is in memory until the next save; leaving the page (pagehide) is one.
  await game.reload();
  assert.equal((await game.waitForScreen('home')).money, 100);
  const values = await stored(game);
  assert.equal(values.get('USESKIN'), 'DAY');
  assert.ok(values.get('UNLOCKSKIN').split(':').includes('1'), values.get('UNLOCKSKIN'));
  assert.equal(values.get('MONEY'), '100');
  const reloaded = await backdrop(game);
  assert.ok(distance(reloaded, look) < 12, `same look after the reload: ${look} vs ${reloaded}`);
  assert.deepEqual(game.errors, []);
});
