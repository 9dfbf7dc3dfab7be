// The simulated ad networks in the page: the rewarded video that continues a lost round, and
// the interstitial between rounds, each shown as the full-screen test advertisement.
'use strict';

const assert = require('node:assert/strict');
const {test} = require('node:test');
const {useBrowser} = require('./lib/fixture');
const {recordTexts, waitForText, forgetTexts} = require('./lib/texts');
const {loseRound, startRound} = require('./lib/rounds');

const env = useBrowser();

test('a rewarded video continues a lost round; an interstitial follows its end', async () => {
  const game = await env.open({lang: 'en', seed: '9'}, {init: recordTexts});
  await game.waitForScreen('home');
  await startRound(game);
  const lost = await loseRound(game);
  assert.equal(lost.screen, 'continue', 'the continue offer, with a video loaded');
  const bricks = lost.columns.flat().length;
  await forgetTexts(game);
  // (The tap waits until the offer has come in: see GamePage.where.)
  await game.press('WatchBtn', () => true, null, {attempts: 1});
  // The advertisement, then its countdown to the reward (drawn from its next frame on).
  await waitForText(game, /^Test advertisement$/);
  await waitForText(game, /^Reward in \d/, 5000);
  await waitForText(game, /^Reward earned$/);
  // The test advertisement's close control.
  const continued = await game.press('Close', (s) => s.screen === 'playing');
  // The continue drops the lower rows and lifts the board back up.
  assert.ok(continued.columns.flat().length < bricks,
            `rows dropped: ${bricks} -> ${continued.columns.flat().length}`);

  // The second loss ends the round; an interstitial is shown between rounds.
  const over = await loseRound(game);
  assert.equal(over.screen, 'gameover', 'one continue per round');
  // Waited for by the ad's object, not its drawn text: the page keeps a text's picture for a
  // while, and the rewarded ad's "Test advertisement" may still be kept when this one opens.
  await game.page.waitForFunction(() => window.tumblorax.locate('TestAdvertisement'), null,
                                  {timeout: 30000, polling: 100});
  await game.press('Close', (s) => s.screen === 'gameover');
  await game.page.waitForFunction(() => !window.tumblorax.locate('TestAdvertisement'));
  assert.deepEqual(game.errors, []);
});
