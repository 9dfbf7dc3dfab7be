// The ranking on the web: it opens over home with the stored rounds, its list scrolls inside its
// view (the WebGL painter clips the rows that scroll out of it), and its challenge is a link.
'use strict';

const assert = require('node:assert/strict');
const {test} = require('node:test');
const {useBrowser} = require('./lib/fixture');

const env = useBrowser();

// A stored record book of ten rounds of the normal mode, as the game writes it.
function bookText() {
  const rounds = [];
  for (let id = 1; id <= 10; ++id) {
    rounds.push({id, m: 0, s: 1000 * id, l: 256, sh: 20, mg: 10, c: 0, t: 60, d: 1798156800,
                 r: {seed: '0000000000000001', draws: 0, lv: 0, n: 1800, e: '', f: '', ok: 1}});
  }
  const ids = rounds.map((r) => r.id).reverse();
  const totals = (n) => ({n, sum: n ? 55000 : 0, big: n ? 256 : 0, mg: 10 * n, t: 60 * n,
                          best: n ? 10000 : 0, recent: rounds.slice(0, n).map((r) => r.s)});
  return JSON.stringify({v: 1, next: 11, rounds, top: [ids, [], []], last: ids,
                         stats: [totals(10), totals(0), totals(0)]});
}

// The share of the pixels of a box {w, h} in canvas units around a canvas point that differ
// between two frames.
async function changed(game, a, b, centre, size) {
  const box = await game.pixelBox(centre, size);
  let differ = 0;
  let n = 0;
  for (let y = box.y0; y < box.y1; ++y) {
    for (let x = box.x0; x < box.x1; ++x) {
      const i = (y * a.width + x) * 4;
      let d = 0;
      for (let c = 0; c < 3; ++c) d += Math.abs(a.rgba[i + c] - b.rgba[i + c]);
      if (d > 24) differ += 1;
      n += 1;
    }
  }
  return differ / n;
}

// Between the first two tabs, above the list's view: rows scrolled up out of the view would
// show there if they were not clipped.
const kTabGap = {at: {x: -100, y: 298}, size: {w: 6, h: 60}};
// Inside the view, where the rows move past when the list scrolls.
const kList = {at: {x: -105, y: 0}, size: {w: 200, h: 200}};

test('the ranking shows the stored rounds and clips its list to its view', async () => {
  const game = await env.open({lang: 'en'}, {
    init: [(book) => {
      localStorage.setItem('tumblorax:settings', JSON.stringify(
          {format: 1, entries: [['COURSE', 'int', '1'], ['RECORDS_BOOK', 'string', book]]}));
    }, bookText()],
  });
  await game.waitForScreen('home');
  await game.press('RankBtn', (s) => s.panels.includes('RankingPanel'));
  await game.frames(45);
  const before = await game.screenshot();
  await game.drag({x: 0, y: -300}, {x: 0, y: 150}, 10);
  await game.frames(5);
  const after = await game.screenshot();

  const listMoved = await changed(game, before, after, kList.at, kList.size);
  assert.ok(listMoved > 0.1, `the list scrolled (${listMoved} of its pixels changed)`);
  const gap = await changed(game, before, after, kTabGap.at, kTabGap.size);
  assert.equal(gap, 0, `nothing of the rows shows above the view (${gap} of the gap changed)`);
  assert.deepEqual(game.errors, []);
});

test('"Challenge a friend" copies a link that plays the best round\'s bricks', async () => {
  const game = await env.open({lang: 'en'}, {
    contextOptions: {permissions: ['clipboard-read', 'clipboard-write']},
    init: [(book) => {
      if (sessionStorage.getItem('seeded')) return;
      sessionStorage.setItem('seeded', '1');
      localStorage.setItem('tumblorax:settings', JSON.stringify(
          {format: 1, entries: [['COURSE', 'int', '1'], ['RECORDS_BOOK', 'string', book]]}));
    }, bookText()],
  });
  await game.waitForScreen('home');
  await game.press('RankBtn', (s) => s.panels.includes('RankingPanel'));
  await game.frames(45);
  await game.tap('ChallengeBtn');
  await game.frames(5);
  const link = await game.page.evaluate(() => navigator.clipboard.readText());
  const page = await game.page.evaluate(() => location.href.split('#')[0]);
  assert.ok(link.startsWith(page + '#challenge='), link);

  // The friend opens the link: the best round's mode and seed.
  await game.page.goto(link);
  await game.firstFrame();
  await game.waitForState((s) => s.screen === 'playing' && s.mode === 0, null,
                          {what: 'the challenge round'});
  assert.equal(await game.page.evaluate(() => window.tumblorax.roundSeed()), 1);
  assert.deepEqual(game.errors, []);
});
