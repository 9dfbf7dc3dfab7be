// The page's accessibility layer, as a screen reader meets it (the browser's accessibility
// tree): the screen's texts and controls as named buttons in focus order, kept in step with the
// screen, and pressing one presses the game's control.
'use strict';

const assert = require('node:assert/strict');
const {test} = require('node:test');
const {useBrowser} = require('./lib/fixture');
const rounds = require('./lib/rounds');

const env = useBrowser();

// The accessibility layer as the browser exposes it: its buttons' names and its texts, in
// tree order.
async function readerTree(game) {
  const session = await game.cdp();
  const {nodes} = await session.send('Accessibility.getFullAXTree');
  const byId = new Map(nodes.map((n) => [n.nodeId, n]));
  const layer = nodes.find((n) => n.role?.value === 'region' && n.name?.value === 'Tumblorax');
  assert.ok(layer, 'the page has an accessibility region beside the canvas');
  const buttons = [], texts = [];
  const walk = (node) => {
    if (node.role?.value === 'button') buttons.push(node.name?.value);
    else if (node.role?.value === 'StaticText' && !node.ignored) texts.push(node.name?.value);
    else for (const id of node.childIds || []) walk(byId.get(id));
  };
  walk(layer);
  return {buttons, texts};
}

// Waits until the layer's buttons are `names` (the game sends a screen once it settles).
async function waitForButtons(game, names, tries = 40) {
  let tree;
  for (let i = 0; i < tries; ++i) {
    tree = await readerTree(game);
    if (JSON.stringify(tree.buttons) === JSON.stringify(names)) return tree;
    await game.frames(3);
  }
  assert.deepEqual(tree.buttons, names);
  return tree;
}

// The names of the buttons Tab visits from the layer's first button, once round.
async function tabOrder(game, count) {
  await game.page.evaluate(() => document.querySelector('#reader button').focus());
  const names = [];
  for (let i = 0; i < count; ++i) {
    names.push(await game.page.evaluate(() => document.activeElement.textContent));
    await game.page.keyboard.press('Tab');
  }
  return names;
}

const kHome = ['Settings', 'Tap to play', 'Hard mode', 'Daily Not played', 'Skins', 'Ranking', 'No ads',
  'Watch a video: +25 coins FREE'];
const kPause = ['Resume', 'Restart', 'Home', 'Ranking'];

test('home, the store and pause show their texts and named controls, in focus order', async () => {
  const game = await env.open({lang: 'en'});
  await game.waitForScreen('home');
  const home = await waitForButtons(game, kHome);
  assert.ok(home.texts.includes('0'), 'the coins show as text: ' + home.texts);
  assert.deepEqual(await tabOrder(game, kHome.length), kHome);

  // The layer is in the tree yet takes no room on the page.
  const box = await game.page.evaluate(() => {
    const r = document.getElementById('reader').getBoundingClientRect();
    return {w: r.width, h: r.height,
            display: getComputedStyle(document.getElementById('reader')).display};
  });
  assert.ok(box.w <= 1 && box.h <= 1 && box.display !== 'none', JSON.stringify(box));

  // The game's focus ring follows the reader's focus (a sighted helper sees the same control).
  for (const [name, object] of [['Skins', 'StoreBtn'], ['Ranking', 'RankBtn']]) {
    await game.page.evaluate((text) => [...document.querySelectorAll('#reader button')]
        .find((b) => b.textContent === text).focus(), name);
    const target = await game.locate(object);
    await game.page.waitForFunction((x) => {
      const ring = window.tumblorax.locate('RingOuter');  // its top edge, centred on the control
      return ring && Math.abs(ring.x - x) < 2;
    }, target.x, {timeout: 5000, polling: 50});
  }

  // Enter on a focused button presses the game's control.
  await game.page.evaluate(() => [...document.querySelectorAll('#reader button')]
      .find((b) => b.textContent === 'Skins').focus());
  await game.page.keyboard.press('Enter');
  await game.waitForState((s) => s.panels.includes('StorePanel'));
  const store = await waitForButtons(game, [
    'Close', 'Buy Day: 500', 'Buy Night: 1000', 'Buy Cool Summer: 1500',
    'Buy Wooden: 2000', 'Buy Neon: 3000', 'Buy Outer Space: 4000']);
  // The skin in use is no control: its card reads as text.
  assert.ok(store.texts.includes('Skin store') && store.texts.includes('In use'),
            store.texts.join('|'));
  // Focus that was on a control which went away goes to the new screen's first control.
  assert.equal(await game.page.evaluate(() => document.activeElement.textContent), 'Close');
  await game.page.keyboard.press('Enter');
  await game.waitForState((s) => !s.panels.includes('StorePanel'));
  await waitForButtons(game, kHome);

  await rounds.startRound(game);
  const play = await waitForButtons(game, ['Pause']);
  assert.ok(play.texts.includes('Best'), play.texts.join('|'));
  await game.page.evaluate(() => document.querySelector('#reader button').click());
  await game.waitForState((s) => s.panels.includes('PausePanel') || s.screen === 'pause');
  const pause = await waitForButtons(game, kPause);
  assert.deepEqual(pause.texts.slice(0, 2), ['Paused', 'Score']);
  assert.deepEqual(await tabOrder(game, kPause.length), kPause);
});

test('the icons are named in the page language', async () => {
  const cases = [
    {lang: 'ko', settings: '설정', store: '스킨'},
    {lang: 'zh-Hans', settings: '设置', store: null},
  ];
  for (const {lang, settings, store} of cases) {
    const game = await env.open({lang});
    await game.waitForScreen('home');
    let tree;
    for (let i = 0; i < 40 && (tree = await readerTree(game)).buttons.length < kHome.length; ++i) {
      await game.frames(3);
    }
    assert.equal(tree.buttons[0], settings, lang);
    if (store) assert.ok(tree.buttons.includes(store), `${lang}: ${tree.buttons}`);
    assert.ok(tree.buttons.every((name) => name && !/READER_/.test(name)), tree.buttons.join('|'));
    await game.close();
  }
});

test('the end of a round: continue, then game over with the score', async () => {
  const game = await env.open({lang: 'en'});
  await game.waitForScreen('home');
  await rounds.startRound(game);
  const end = await rounds.loseRound(game);
  assert.equal(end.screen, 'continue');
  await waitForButtons(game, ['Continue', 'No thanks']);
  await game.page.evaluate(() => [...document.querySelectorAll('#reader button')]
      .find((b) => b.textContent === 'No thanks').click());
  // The advertisement between rounds: its close control is a button too.
  await waitForButtons(game, ['X'], 200);
  await game.page.evaluate(() => document.querySelector('#reader button').click());
  const over = await waitForButtons(game, ['Settings', 'Play again', 'Home', 'Share', 'Skins', 'No ads',
    'Watch a video: +25 coins FREE']);
  assert.ok(over.texts.includes('Game over') && over.texts.includes(String(end.score)),
            over.texts.join('|'));
});

test('the live region follows a round played by keys', async () => {
  const game = await env.open({lang: 'en'});
  await game.waitForScreen('home');
  await rounds.startRound(game);
  await game.page.evaluate(() => {
    const live = document.querySelector('#reader [aria-live="polite"]');
    window.heard = [live.textContent];
    new MutationObserver(() => window.heard.push(live.textContent))
        .observe(live, {childList: true, characterData: true, subtree: true});
    document.getElementById('game').focus();
  });
  const heard = () => game.page.evaluate(() => window.heard);
  const state = await game.state();
  await game.page.keyboard.press('ArrowLeft');
  await game.page.waitForFunction(
      (text) => window.heard.includes(text), `Next ${state.next.value}, column ${state.next.index}`);
  // Shots by key into one column until the round ends: what merges made (once a shot per
  // chain), the score every five shots, the column nearing the line, and the end.
  let now = await game.state();
  let shots = 0;
  for (; !rounds.roundEnded(now); ++shots) {
    assert.ok(shots < 60, 'the round ends');
    now = await game.waitForState((s) => ['Handle', 'StartWait'].includes(s.state) ||
        s.screen === 'continue' || s.screen === 'gameover');
    if (rounds.roundEnded(now)) break;
    await game.page.keyboard.press('Space');
    now = await rounds.settled(game, now);
  }
  await game.page.waitForFunction((text) => window.heard.includes(text),
                                  `Round over. Score ${now.score}`);
  const told = await heard();
  const parts = told.filter((t) => !t.startsWith('Round over')).flatMap((t) => t.split('. '));
  assert.ok(parts.some((t) => /^Score \d+$/.test(t)), told.join('|'));
  assert.ok(parts.some((t) => /^Warning: column \d nears the line$/.test(t)), told.join('|'));
  const made = parts.filter((t) => /^Made \d+(, chain of \d+)?$/.test(t));
  assert.ok(made.length > 0 && made.length <= shots, told.join('|'));

  // The browser exposes it as a polite live region.
  const {nodes} = await (await game.cdp()).send('Accessibility.getFullAXTree');
  const live = nodes.find((n) => n.properties?.some((p) => p.name === 'live' && p.value.value === 'polite'));
  assert.ok(live, 'a polite live region');
});
