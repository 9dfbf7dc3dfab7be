// One game per address at a time: a second tab of the game says the game is open elsewhere
// instead of playing (two tabs wrote their whole records over each other's), and takes the game
// over on request with the first tab's progress; a stored record with one unusable entry keeps
// the others.
'use strict';

const assert = require('node:assert/strict');
const {test} = require('node:test');
const {useBrowser} = require('./lib/fixture');
const {GamePage} = require('./lib/game');
const {shootByDrag, startRound} = require('./lib/rounds');

const env = useBrowser();

async function storedValues(game) {
  return game.page.evaluate(() => {
    const text = localStorage.getItem('tumblorax:settings');
    return text ? Object.fromEntries(JSON.parse(text).entries.map(([k, , v]) => [k, v])) : {};
  });
}

async function elsewhereShown(game) {
  await game.page.waitForSelector('#elsewhere:not([hidden])', {timeout: 20000});
  return game.page.evaluate(() => ({
    title: document.querySelector('#elsewhere h1').textContent,
    button: document.querySelector('#elsewhere button').textContent,
    started: performance.getEntriesByName('tumblorax:first-frame').length > 0,
  }));
}

// Seeds the record once per context, before the game's first start.
const kSeed = [(text) => {
  if (!localStorage.getItem('tumblorax:settings')) localStorage.setItem('tumblorax:settings', text);
}, '{"format":1,"entries":[["MONEY","int","600"],["COURSE","int","1"]]}'];

test('a second tab does not play over the first and takes the game over on request', async () => {
  const context = await env.context();
  await context.addInitScript(...kSeed);
  const first = await GamePage.open(context, env.server, {seed: '4'});
  assert.equal((await first.waitForScreen('home')).money, 600);
  const second = await GamePage.open(context, env.server, {seed: '4'}, {waitForFirstFrame: false});
  const offer = await elsewhereShown(second);
  assert.equal(offer.title, 'Tumblorax is open in another tab.');
  assert.equal(offer.button, 'Play here');
  assert.equal(offer.started, false, 'the second tab started a game');

  // The first tab plays on; the waiting tab writes nothing over what it saves.
  await first.page.bringToFront();
  await startRound(first);
  await shootByDrag(first, 2);
  await first.press('PauseBtn', (s) => s.screen === 'paused');
  const paused = await storedValues(first);
  assert.ok(Number(paused.BRICKCOUNT) > 0, JSON.stringify(paused));
  assert.deepEqual(await storedValues(second), paused);

  // Moving the game here: the first tab saves and lets go, this one starts on its save.
  await second.page.bringToFront();
  await second.page.click('#elsewhere button');
  await second.firstFrame();
  const resumed = await second.waitForScreen('resume');
  assert.equal(resumed.money, 600);
  const moved = await elsewhereShown(first);
  assert.equal(moved.title, 'The game moved to another tab.');
  assert.equal(moved.started, false, 'the first tab plays on after the move');
});

test('the offer of a second tab is in the page\'s language', async () => {
  const context = await env.context();
  await GamePage.open(context, env.server, {seed: '4', lang: 'ko'});
  const second = await GamePage.open(context, env.server, {seed: '4', lang: 'ko'},
                                     {waitForFirstFrame: false});
  const offer = await elsewhereShown(second);
  assert.equal(offer.title, 'Tumblorax가 다른 탭에서 열려 있어요.');
  assert.equal(offer.button, '여기서 하기');
});

test('a stored entry that does not parse is kept aside and the others load', async () => {
  const record = '{"format":1,"entries":[["MONEY","int","600"],["MAXSCORE","int","many"],' +
      '["COURSE","int","1"]]}';
  const game = await env.open({seed: '4'}, {
    init: [(text) => {
      if (!sessionStorage.getItem('seeded')) {
        sessionStorage.setItem('seeded', '1');
        localStorage.setItem('tumblorax:settings', text);
      }
    }, record],
  });
  assert.equal((await game.waitForScreen('home')).money, 600);
  const kept = await game.page.evaluate(() => localStorage.getItem('tumblorax:settings.kept'));
  assert.equal(kept, 'MAXSCORE\tint\tmany\n');
  assert.ok(game.errors.some((e) => /tumblorax:settings\.kept/.test(e)), JSON.stringify(game.errors));
});
