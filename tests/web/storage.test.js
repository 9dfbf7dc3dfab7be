// Browser storage that cannot be used (blocked in private mode, full, or missing) gives one
// clear logged error and a game that plays on from memory; a record that cannot be read is
// kept aside, never overwritten.
'use strict';

const assert = require('node:assert/strict');
const {test} = require('node:test');
const {useBrowser} = require('./lib/fixture');
const {board, mergingColumn, startRound, shootByDrag} = require('./lib/rounds');

const env = useBrowser();

const kBroken = [
  {
    what: 'blocked',
    init: () => {
      Object.defineProperty(window, 'localStorage', {
        configurable: true,
        get() {
          throw new DOMException('The operation is insecure.', 'SecurityError');
        },
      });
    },
  },
  {
    what: 'full',
    init: () => {
      Storage.prototype.setItem = function () {
        throw new DOMException('The quota has been exceeded.', 'QuotaExceededError');
      };
    },
  },
  {
    what: 'missing',
    init: () => {
      Object.defineProperty(window, 'localStorage', {configurable: true, get: () => null});
    },
  },
];

for (const {what, init} of kBroken) {
  test(`storage that is ${what} still gives a playable game and one logged error`, async () => {
    const game = await env.open({seed: '4'}, {init});
    await game.waitForScreen('home');
    // The player is told, on home, that nothing is saved.
    await game.page.waitForFunction(() => window.tumblorax.locate('SaveNoticeText') !== null,
                                    null, {timeout: 10000});
    let state = await startRound(game);
    for (let i = 0; i < 3; ++i) {
      const before = state;
      state = await shootByDrag(game, mergingColumn(state));
      assert.notEqual(board(state), board(before));
    }
    const storeErrors = game.errors.filter((e) => /Settings store/.test(e));
    assert.equal(storeErrors.length, 1, `one store error: ${JSON.stringify(game.errors)}`);
    assert.deepEqual(game.errors, storeErrors, 'no other error');
  });
}

test('an unreadable stored record is kept aside and the game starts fresh', async () => {
  const broken = '{"format":1,"entries":[["MONEY","int","12"';  // cut short
  const game = await env.open({seed: '4'}, {
    init: [(text) => {
      if (!sessionStorage.getItem('seeded')) {
        sessionStorage.setItem('seeded', '1');
        localStorage.setItem('tumblorax:settings', text);
      }
    }, broken],
  });
  await game.waitForScreen('home');
  const kept = await game.page.evaluate(() => {
    const out = {};
    for (let i = 0; i < localStorage.length; ++i) {
      const key = localStorage.key(i);
      out[key] = localStorage.getItem(key);
    }
    return out;
  });
  const aside = Object.entries(kept).filter(([key]) => key.startsWith('tumblorax:settings.unreadable'));
  assert.equal(aside.length, 1, JSON.stringify(kept));
  assert.equal(aside[0][1], broken, 'kept as it was');
  assert.ok(game.errors.some((e) => /Settings store/.test(e)), JSON.stringify(game.errors));
  await startRound(game);
});
