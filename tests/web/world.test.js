// The page as the world board's client: ?board= sets the board, today's round played on the
// page is sent to a real board on loopback and shows on the ranking's World tab as the player's
// own row; an address that is no http or https URL is ignored with a console message.
'use strict';

const assert = require('node:assert/strict');
const {test, after} = require('node:test');
const {useBrowser} = require('./lib/fixture');
const {startBoard} = require('./lib/board');
const {shootByDrag, mergingColumn, startDaily} = require('./lib/rounds');

const env = useBrowser();
const boards = [];
after(async () => {
  for (const board of boards) await board.stop();
});

const kSeed = [(text) => {
  if (!localStorage.getItem('tumblorax:settings')) localStorage.setItem('tumblorax:settings', text);
}, '{"format":1,"entries":[["COURSE","int","1"]]}'];

// The value the game stored under `key`, or null.
function stored(game, key) {
  return game.page.evaluate((k) => {
    const record = JSON.parse(localStorage.getItem('tumblorax:settings') || '{"entries":[]}');
    const entry = record.entries.find((e) => e[0] === k);
    return entry ? entry[2] : null;
  }, key);
}

// Opens the ranking's World tab (a panel takes no tap while it comes in).
async function openWorldTab(game) {
  await game.press('RankBtn', (s) => s.panels.includes('RankingPanel'));
  for (let attempt = 0; attempt < 8; ++attempt) {
    await game.tap('Tab3');
    await game.frames(2);
    if ((await game.page.evaluate(() => window.tumblorax.worldTab())).visible) return;
    await game.frames(15);
  }
  throw new Error('the World tab did not open');
}

async function worldTab(game, predicate, what) {
  await game.page.waitForFunction(
      (source) => (0, eval)('(' + source + ')')(window.tumblorax.worldTab()), predicate.toString(),
      {timeout: 20000, polling: 50}).catch(async (e) => {
    throw new Error(`timed out waiting for ${what}; the tab: ` +
                    JSON.stringify(await game.page.evaluate(() => window.tumblorax.worldTab())));
  });
  return game.page.evaluate(() => window.tumblorax.worldTab());
}

test('today\'s round played on the page is ranked on the board and shows on the World tab',
     async () => {
       const board = await startBoard();
       boards.push(board);
       const game = await env.open({lang: 'en', board: board.url + '/'}, {init: kSeed});
       await game.waitForScreen('home');
       assert.equal(await stored(game, 'WORLD_BOARD'), board.url);

       let state = await startDaily(game);
       for (let shot = 0; shot < 4; ++shot) state = await shootByDrag(game, mergingColumn(state));
       const score = state.score;
       await game.press('PauseBtn', (s) => s.screen === 'paused');
       await game.press('HomeBtn', (s) => s.screen === 'home');

       // The round goes to the board on its own; once it took it, nothing waits in the save.
       await game.page.waitForFunction(() => {
         const record = JSON.parse(localStorage.getItem('tumblorax:settings'));
         const value = (k) => (record.entries.find((e) => e[0] === k) || [])[2];
         return value('WORLD_PLAYER') && !value('WORLD_QUEUE');
       }, null, {timeout: 20000, polling: 100});

       await openWorldTab(game);
       const tab = await worldTab(game, (t) => t.status === 'shown' && t.rows.length > 0,
                                  'the day\'s board');
       assert.equal(tab.period, 'daily');
       assert.deepEqual(tab.rows, [{rank: 1, score, mine: true}]);
       assert.equal(tab.playerRank, 1);
       assert.deepEqual(game.errors, []);
     });

test('a ?board= that is no http or https address is ignored with a console message', async () => {
  const game = await env.open({lang: 'en', board: 'javascript:alert(1)'}, {init: kSeed});
  await game.waitForScreen('home');
  assert.ok(game.messages.some((m) => m.includes('Ignoring ?board=javascript:alert(1)')),
            game.messages.join('\n'));
  assert.equal(await stored(game, 'WORLD_BOARD'), null);
  await openWorldTab(game);
  const tab = await worldTab(game, (t) => t.status !== 'loading', 'the tab to settle');
  assert.equal(tab.status, 'noBoard');
});
