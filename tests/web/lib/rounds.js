// Whole moves of a round, each finished when the game's state says so: starting a round from
// home (with the tutorial shot on a first round), shooting into a column, and losing on purpose.
'use strict';

const kPlaying = ['StartWait', 'Handle'];

// Columns as one comparable text.
function board(state) {
  return JSON.stringify(state.columns);
}

// A column where the waiting brick merges at once, else the shortest one.
function mergingColumn(state) {
  const value = state.next.value;
  const hit = state.columns.findIndex((c) => c.length > 0 && c[c.length - 1] === value);
  if (hit >= 0) return hit;
  const lengths = state.columns.map((c) => c.length);
  return lengths.indexOf(Math.min(...lengths));
}

// The longest column where the waiting brick does not merge: the board fills fastest.
function fillingColumn(state) {
  const value = state.next.value;
  let best = -1;
  state.columns.forEach((c, i) => {
    const merges = c.length > 0 && c[c.length - 1] === value;
    if (!merges && (best < 0 || c.length > state.columns[best].length)) best = i;
  });
  return best < 0 ? 0 : best;
}

// From home: the play button, then the tutorial shot if the tutorial shows.
async function startRound(game, {click = false} = {}) {
  let state = await game.press('PlayBtn',
                               (s) => ['CourseHandle', 'StartWait', 'Handle'].includes(s.state),
                               null, {click});
  if (state.state === 'CourseHandle') {
    const before = board(state);
    await (click ? game.click({x: 0, y: -400}) : game.shootByDrag(2));
    state = await game.waitForState((s, b) => s.state === 'Handle' && JSON.stringify(s.columns) !== b,
                                    before, {what: 'the tutorial shot to land'});
  }
  return state;
}

function roundEnded(state) {
  return state.screen === 'continue' || state.screen === 'gameover';
}

// Waits until the shot taken from `before` has landed and the board settled (or the round ended).
function settled(game, before) {
  return game.waitForState(
      (s, b) => s.screen === 'continue' || s.screen === 'gameover' ||
          (['Handle', 'StartWait'].includes(s.state) && JSON.stringify(s.columns) !== b),
      board(before), {what: 'the shot to land and the board to settle'});
}

// A shot by touch once the board takes one (not while bricks or the board still move).
async function shootByDrag(game, column) {
  const before = await game.waitForState(
      (s) => ['Handle', 'StartWait'].includes(s.state) || s.screen === 'continue' ||
          s.screen === 'gameover',
      null, {what: 'the board to take a shot'});
  if (roundEnded(before)) return before;
  await game.shootByDrag(column);
  return settled(game, before);
}

// Shoots with the board's fullest non-merging column until the round ends.
async function loseRound(game) {
  let state = await game.state();
  for (let shots = 0; !roundEnded(state); ++shots) {
    if (shots > 60) throw new Error('the round did not end after 60 shots: ' + JSON.stringify(state));
    state = await shootByDrag(game, fillingColumn(state));
  }
  return state;
}

// From home: today's daily round of `mode` (0 normal, 1 hard) through the Daily button's card.
async function startDaily(game, mode = 0) {
  const button = mode === 0 ? 'DailyNormalBtn' : 'DailyHardBtn';
  for (let i = 0; i < 8 && !(await game.locate(button)); ++i) {
    await game.tap('DailyBtn');
    await game.frames(10);
  }
  // The predicate runs in the page: the states it waits for go with it.
  return game.press(button, (s, playing) => playing.includes(s.state), kPlaying);
}

module.exports = {board, mergingColumn, fillingColumn, startRound, startDaily, shootByDrag,
                  settled, loseRound, roundEnded, kPlaying};
