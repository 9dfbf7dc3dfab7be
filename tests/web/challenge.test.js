// A challenge link: the page opened with "#challenge=CODE", or given that fragment later,
// plays the code's round.
'use strict';

const assert = require('node:assert/strict');
const {test} = require('node:test');
const {useBrowser} = require('./lib/fixture');

const env = useBrowser();

// Codes of (mode 1, seed 123456789, score 500) and (mode 0, seed 987654321, score 42).
const HARD = {code: '163N-QK8N-FMW', mode: 1, seed: 123456789};
const NORMAL = {code: '06XD-WT5H-1AF', mode: 0, seed: 987654321};

const roundSeed = (game) => game.page.evaluate(() => window.tumblorax.roundSeed());

async function waitForRound(game, round) {
  await game.waitForState((s, mode) => s.screen === 'playing' && s.mode === mode, round.mode,
                          {what: `the challenge round of mode ${round.mode}`});
  assert.equal(await roundSeed(game), round.seed);
}

test('a page opened with a challenge link plays its round, and the link is taken once', async () => {
  const game = await env.open({lang: 'en'}, {hash: 'challenge=' + HARD.code.toLowerCase()});
  await waitForRound(game, HARD);
  assert.equal(await game.page.evaluate(() => location.hash), '',
               'the fragment is taken out, so a reload does not start the challenge again');
  await game.reload();
  await game.waitForState((s) => s.screen === 'resume' || s.screen === 'home',
                          null, {what: 'the resume prompt or home after the reload'});
  assert.deepEqual(game.errors, []);
});

test('a challenge link followed from home starts its round; a broken one is ignored', async () => {
  const game = await env.open({lang: 'en'});
  await game.waitForScreen('home');
  await game.page.evaluate(() => { location.hash = '#challenge=06XD-WT5H-1AG'; });
  await game.frames(30);
  assert.equal((await game.state()).screen, 'home', 'a code with a wrong check digit starts nothing');
  await game.page.evaluate((code) => { location.hash = '#challenge=' + code; }, NORMAL.code);
  await waitForRound(game, NORMAL);
  assert.deepEqual(game.errors, []);
});
