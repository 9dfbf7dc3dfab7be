// A round interrupted: the page hidden (the save runs inside the event, since a hidden page
// gets no more frames), and a reload in the middle of a round.
'use strict';

const assert = require('node:assert/strict');
const {test} = require('node:test');
const {useBrowser} = require('./lib/fixture');
const {board, mergingColumn, startRound, shootByDrag} = require('./lib/rounds');

const env = useBrowser();

async function roundWithBricks(game, shots) {
  let state = await startRound(game);
  for (let i = 0; i < shots; ++i) state = await shootByDrag(game, mergingColumn(state));
  return state;
}

// Switches away from the page or back to it as the browser does on a tab or app switch (headless
// Chromium has no real one): the window loses focus and the document turns hidden, or turns
// visible and regains focus. Returns what the game had done by the end of those events: its
// state and the stored record.
function setHidden(game, hidden) {
  return game.page.evaluate((value) => {
    Object.defineProperty(document, 'hidden', {configurable: true, get: () => value});
    Object.defineProperty(document, 'visibilityState',
                          {configurable: true, get: () => (value ? 'hidden' : 'visible')});
    if (value) window.dispatchEvent(new FocusEvent('blur'));
    document.dispatchEvent(new Event('visibilitychange'));
    if (!value) window.dispatchEvent(new FocusEvent('focus'));
    return {state: JSON.parse(window.tumblorax.dumpState()),
            record: localStorage.getItem('tumblorax:settings')};
  }, hidden);
}

test('hiding the page pauses the round and saves it within the event', async () => {
  const game = await env.open({seed: '7'});
  await game.waitForScreen('home');
  const playing = await roundWithBricks(game, 3);
  assert.equal(playing.screen, 'playing');
  const before = await game.page.evaluate(() => localStorage.getItem('tumblorax:settings'));
  const hidden = await setHidden(game, true);
  assert.equal(hidden.state.state, 'Pause', 'paused inside the event');
  assert.notEqual(hidden.record, before, 'saved inside the event');
  const stored = new Map(JSON.parse(hidden.record).entries.map(([k, , v]) => [k, v]));
  assert.ok(stored.has('BRICKNUMDIC'), 'the board snapshot is stored');
  // While hidden the board stands still.
  await game.frames(30);
  const still = await game.state();
  assert.equal(still.downValue, hidden.state.downValue);
  assert.equal(board(still), board(hidden.state));
  await setHidden(game, false);
  const back = await game.waitForScreen('paused');
  assert.equal(board(back), board(playing));
  assert.deepEqual(game.errors, []);
});

test('a reload in the middle of a round offers to resume the same board', async () => {
  const game = await env.open({seed: '11'});
  await game.waitForScreen('home');
  const playing = await roundWithBricks(game, 4);
  assert.ok(playing.columns.flat().length >= 2);
  await game.reload();
  const prompt = await game.waitForScreen('resume');
  assert.ok(prompt.panels.includes('PopPanel'));
  const resumed = await game.press('ContinueBtn', (s) => s.screen === 'playing');
  assert.equal(board(resumed), board(playing));
  assert.equal(resumed.score, playing.score);
  // And the resumed round plays on.
  const after = await shootByDrag(game, mergingColumn(resumed));
  assert.notEqual(board(after), board(resumed));
  assert.deepEqual(game.errors, []);
});
