// Sharing the game-over screenshot: to the share sheet where the browser has one (a stub here:
// Chromium on Linux has none), else as a downloaded PNG with the text copied.
'use strict';

const assert = require('node:assert/strict');
const fs = require('node:fs');
const {test} = require('node:test');
const {useBrowser} = require('./lib/fixture');
const {share: pixelShare} = require('./lib/game');
const {decodePng} = require('./lib/png');
const {loseRound, startRound} = require('./lib/rounds');

const env = useBrowser();

// The test advertisement's close control, for an interstitial that may cover game over.
const kAdClose = {x: 230, y: 478};

// Plays a round to its end and declines the continue offer.
async function gameOver(game) {
  await game.waitForScreen('home');
  await startRound(game);
  const end = await loseRound(game);
  if (end.screen === 'continue') {
    await game.press('ContinuePanel', 'NoThanks', (s) => s.screen === 'gameover');
  }
}

// Taps share until `done()` (run in the page) holds; an interstitial may come first over the
// game-over panel, so each attempt also taps where its close control is (nothing of the
// game-over panel is there).
async function share(game, done) {
  for (let attempt = 0; attempt < 12; ++attempt) {
    await game.tap(await shareButton(game));
    try {
      await game.page.waitForFunction(done, null, {timeout: 1500, polling: 50});
      return;
    } catch (e) {
      await game.tap(kAdClose);
    }
  }
  throw new Error('sharing did not happen');
}

// Game over's buttons sit 120 units higher while the watch button shows under them, and the
// two places of the share button do not overlap: it is where its round button's blue is. (An
// interstitial's dim backdrop keeps blue the bluest.)
async function shareButton(game) {
  const image = await game.screenshot();
  const isBlue = (r, g, b) => b > r + 25 && b > 90;
  let best = null;
  for (const y of [-370, -250]) {
    const box = await game.pixelBox({x: 0, y, w: 70, h: 70});
    const blue = pixelShare(image, box, isBlue);
    if (!best || blue > best.blue) best = {point: {x: 0, y}, blue};
  }
  return best.point;
}

function stubShareSheet() {
  window.__shared = [];
  navigator.canShare = (data) => Boolean(data);
  navigator.share = async (data) => {
    const files = [];
    for (const file of data.files || []) {
      const head = Array.from(new Uint8Array(await file.slice(0, 8).arrayBuffer()));
      const bytes = Array.from(new Uint8Array(await file.arrayBuffer()));
      files.push({name: file.name, type: file.type, head, bytes});
    }
    window.__shared.push({text: data.text, files,
                          inGesture: navigator.userActivation.isActive});
  };
}

test('the share sheet receives one PNG of the game-over screen and the text', async () => {
  const game = await env.open({lang: 'en', seed: '6'}, {init: stubShareSheet});
  await gameOver(game);
  await share(game, () => window.__shared.length > 0 && window.__shared[0].files !== undefined);
  await game.frames(10);
  const shared = await game.page.evaluate(() => window.__shared);
  assert.equal(shared.length, 1, 'one share per tap');
  const [{text, files, inGesture}] = shared;
  assert.ok(inGesture, 'called inside the tap');
  assert.match(text, /beat my score/);
  assert.equal(files.length, 1);
  assert.equal(files[0].type, 'image/png');
  assert.match(files[0].name, /\.png$/);
  const image = decodePng(Buffer.from(files[0].bytes));
  assert.ok(image.width > 100 && image.height > image.width, `${image.width}x${image.height}`);
  assert.deepEqual(game.errors, []);
});

test('without a share sheet the PNG is downloaded and the text copied', async () => {
  const context = await env.context('phone', {permissions: ['clipboard-read', 'clipboard-write']});
  const {GamePage} = require('./lib/game');
  const game = await GamePage.open(context, env.server, {lang: 'en', seed: '6'});
  assert.equal(await game.page.evaluate(() => typeof navigator.share), 'undefined');
  await gameOver(game);
  const download = game.page.waitForEvent('download', {timeout: 60000});
  await share(game, () => Boolean(window.tumblorax.lastShareFile));
  const file = await download;
  assert.match(file.suggestedFilename(), /\.png$/);
  const image = decodePng(fs.readFileSync(await file.path()));
  assert.ok(image.width > 100 && image.height > image.width, `${image.width}x${image.height}`);
  const copied = await game.page.evaluate(() => navigator.clipboard.readText());
  assert.match(copied, /beat my score/);
  assert.deepEqual(game.errors, []);
});
