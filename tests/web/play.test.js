// Rounds played as a player plays them: by touch drags on a phone, by keys on a desktop.
'use strict';

const assert = require('node:assert/strict');
const {test} = require('node:test');
const {useBrowser} = require('./lib/fixture');
const {board, mergingColumn, startRound, settled, shootByDrag} = require('./lib/rounds');

const env = useBrowser();

test('the tutorial, then a round played by touch drags', async () => {
  const game = await env.open({seed: '5'});
  await game.waitForScreen('home');
  const tutorial = await game.press('PlayBtn', (s) => s.state === 'CourseHandle');
  assert.deepEqual(tutorial.columns, [[], [], [], [], []]);
  // The tutorial shot lands in the middle column wherever the finger lifts.
  await game.shootByDrag(0);
  let state = await game.waitForState((s) => s.state === 'Handle' && s.columns[2].length === 1);
  assert.equal(state.screen, 'playing');
  const scores = [state.score];
  for (let shot = 0; shot < 10; ++shot) {
    const column = mergingColumn(state);
    const before = state;
    state = await shootByDrag(game, column);
    assert.notEqual(board(state), board(before), `shot ${shot} changed the board`);
    // The brick joined the aimed column: it grew, or its last brick changed by a merge.
    const was = before.columns[column];
    const now = state.columns[column];
    assert.ok(now.length > was.length || now[now.length - 1] !== was[was.length - 1],
              `shot ${shot} landed in column ${column}: ${board(before)} -> ${board(state)}`);
    scores.push(state.score);
    if (state.screen !== 'playing') break;
  }
  assert.ok(scores[scores.length - 1] > scores[0], `merges scored: ${scores}`);
  assert.deepEqual(scores, [...scores].sort((a, b) => a - b), 'the score never falls');
  assert.deepEqual(game.errors, []);
});

test('a round played by keys in a desktop browser', async () => {
  const game = await env.open({seed: '3'}, {profile: 'desktop'});
  await game.waitForScreen('home');
  await game.page.locator('#game').focus();
  let state = await startRound(game, {click: true});
  const key = async (name) => {
    await game.page.keyboard.press(name);
    await game.frames(2);
  };
  // Left and right move the waiting brick; it stops at the edges.
  const start = state.next.index;
  await key('ArrowLeft');
  assert.equal((await game.state()).next.index, start - 1);
  for (let i = 0; i < 6; ++i) await key('ArrowRight');
  assert.equal((await game.state()).next.index, 4);
  const shots = [];
  for (let i = 0; i < 8; ++i) {
    state = await game.state();
    const target = mergingColumn(state);
    for (let d = state.next.index; d !== target; d += Math.sign(target - d)) {
      await key(target > d ? 'ArrowRight' : 'ArrowLeft');
    }
    assert.equal((await game.state()).next.index, target);
    const before = await game.state();
    await game.page.keyboard.press(i % 2 ? 'Enter' : 'Space');
    state = await settled(game, before);
    shots.push({column: target, score: state.score});
    const now = state.columns[target];
    const was = before.columns[target];
    assert.ok(now.length > was.length || now[now.length - 1] !== was[was.length - 1],
              `key shot ${i} landed in column ${target}`);
    if (state.screen !== 'playing') break;
  }
  assert.ok(shots[shots.length - 1].score > 0, `merges scored: ${JSON.stringify(shots)}`);
  // Escape pauses the round.
  await game.page.keyboard.press('Escape');
  await game.waitForScreen('paused');
  assert.deepEqual(game.errors, []);
});
