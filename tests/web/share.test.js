// Sharing the game-over screenshot: to the share sheet where the browser has one (a stub here:
// Chromium on Linux has none), else as a downloaded PNG with the text copied.
'use strict';

const assert = require('node:assert/strict');
const fs = require('node:fs');
const {test} = require('node:test');
const {useBrowser} = require('./lib/fixture');
const {decodePng} = require('./lib/png');
const {loseRound, startDaily, startRound} = require('./lib/rounds');

const env = useBrowser();

// Plays a round to its end and declines the continue offer.
async function gameOver(game) {
  await game.waitForScreen('home');
  await startRound(game);
  const end = await loseRound(game);
  if (end.screen === 'continue') {
    await game.press('NoThanks', (s) => s.screen === 'gameover');
  }
}

// Taps share until `done()` (run in the page) holds. An interstitial may come over game over
// first, now or a moment later: it is closed whenever it shows.
async function share(game, done) {
  for (let attempt = 0; attempt < 12; ++attempt) {
    if (await game.locate('TestAdvertisement')) {
      await game.tap('Close');
      continue;
    }
    await game.tap('ShareBtn');
    try {
      await game.page.waitForFunction(done, null, {timeout: 1500, polling: 50});
      return;
    } catch (e) {
      // the tap went to an advertisement, or the panel was still coming in
    }
  }
  throw new Error('sharing did not happen');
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
  assert.match(text, /^I scored \d+\. .*beat my score/);
  // The round's challenge as a link to this page, which plays the same bricks.
  const link = text.split(' ').pop();
  assert.match(link, /#challenge=[0-9A-Z]{4}(-[0-9A-Z]+)+$/);
  assert.equal(link.split('#')[0], await game.page.evaluate(() => location.href.split('#')[0]));
  assert.equal(files.length, 1);
  assert.equal(files[0].type, 'image/png');
  assert.match(files[0].name, /\.png$/);
  const image = decodePng(Buffer.from(files[0].bytes));
  assert.ok(image.width > 100 && image.height > image.width, `${image.width}x${image.height}`);
  // The phone's canvas is taller than a shared picture needs: the browser scaled it down.
  assert.equal(image.height, 1600, `${image.width}x${image.height}`);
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

test("the daily round's game over shares today's challenge with the day's score", async () => {
  const game = await env.open({lang: 'en', seed: '6'}, {init: stubShareSheet});
  await game.waitForScreen('home');
  await startDaily(game, 1);
  const end = await loseRound(game);
  if (end.screen === 'continue') {
    await game.press('NoThanks', (s) => s.screen === 'gameover');
  }
  await share(game, () => window.__shared.length > 0);
  const [{text}] = await game.page.evaluate(() => window.__shared);
  assert.match(text, /^I scored \d+ in today's daily round\. /);
  assert.match(text.split(' ').pop(), /#challenge=[0-9A-Z]{4}(-[0-9A-Z]+)+$/);
  assert.deepEqual(game.errors, []);
});
