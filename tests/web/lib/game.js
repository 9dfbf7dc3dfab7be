// Drives the web build the way a player does: opens the page, waits on the game's own state
// (window.tumblorax.dumpState(), the same JSON as the desktop --dump-state), touches, clicks and
// types at canvas positions, and reads the drawn frame back as pixels.
'use strict';

const fs = require('node:fs');
const path = require('node:path');
const {decodePng} = require('./png');

// The portrait reference canvas: 640 x 1136 units, origin at its centre, y up.
const kCanvas = {width: 640, height: 1136};
// Where a shot aims: under column c at x = 105 (c - 2), low on the screen (as the desktop
// script's "shoot").
const kShootY = -400;

function buildDir() {
  return path.resolve(process.env.TUMBLORAX_WEB_BUILD ||
                      path.join(__dirname, '..', '..', '..', 'build-web'));
}

// Groups the game moves at run time, with every local position they take: home's buttons sit
// higher while a rewarded video is ready (the watch button shows under them).
const kMovedGroups = {
  'HomePanel/Buttons': [{x: 0, y: 30}, {x: 0, y: 120}],
};

// The canvas point of a panel's named node, from the packaged panel layout. Under a group that
// moves, the point lies inside the node's box in every placement, so a tap hits it whichever
// placement the game chose.
let layoutCache = null;
function nodePosition(panel, name) {
  if (!layoutCache) {
    layoutCache = JSON.parse(fs.readFileSync(path.join(buildDir(), 'Json', 'PanelLayout.json')));
  }
  const entry = layoutCache.Panels.find((p) => p.Name === panel);
  if (!entry) throw new Error(`no panel ${panel} in the layout`);
  const nodes = new Map(entry.Nodes.map((n) => [n.Name, n]));
  const target = nodes.get(name);
  if (!target) throw new Error(`no node ${name} in ${panel}`);
  let placements = [{x: 0, y: 0}];
  for (let node = target; node; node = node.Parent ? nodes.get(node.Parent) : null) {
    const moves = kMovedGroups[`${panel}/${node.Name}`] || [{x: node.Pos[0], y: node.Pos[1]}];
    placements = placements.flatMap((p) => moves.map((m) => ({x: p.x + m.x, y: p.y + m.y})));
  }
  const [w, h] = target.Size || [0, 0];
  const left = Math.max(...placements.map((p) => p.x - w / 2));
  const right = Math.min(...placements.map((p) => p.x + w / 2));
  const bottom = Math.max(...placements.map((p) => p.y - h / 2));
  const top = Math.min(...placements.map((p) => p.y + h / 2));
  if (placements.length > 1 && (right - left < 16 || top - bottom < 16)) {
    throw new Error(`${panel}/${name} has no point common to all its placements`);
  }
  return {x: (left + right) / 2, y: (bottom + top) / 2};
}

class GamePage {
  constructor(page, context) {
    this.page = page;
    this.context = context;
    this.errors = [];    // console.error texts
    this.messages = [];  // every console text
    page.on('console', (message) => {
      this.messages.push(message.text());
      if (message.type() === 'error') this.errors.push(message.text());
    });
    page.on('pageerror', (error) => this.errors.push('page error: ' + error.message));
  }

  static async open(context, server, query = {}, {waitForFirstFrame = true} = {}) {
    const game = new GamePage(await context.newPage(), context);
    await game.goto(server, query, {waitForFirstFrame});
    return game;
  }

  async goto(server, query = {}, {waitForFirstFrame = true} = {}) {
    const search = new URLSearchParams({seed: '1', ...query}).toString();
    await this.page.goto(server.url('?' + search));
    if (waitForFirstFrame) await this.firstFrame();
  }

  async reload() {
    await this.page.reload();
    await this.firstFrame();
  }

  // Waits for the first presented frame; fails at once with the page's message if it shows one.
  async firstFrame(timeout = 30000) {
    await this.page.waitForFunction(
        () => performance.getEntriesByName('tumblorax:first-frame').length > 0 ||
            !document.getElementById('problem').hidden,
        null, {timeout, polling: 50});
    const problem = await this.page.evaluate(() => {
      const box = document.getElementById('problem');
      return box.hidden ? null : box.textContent.trim();
    });
    if (problem) throw new Error('the page shows a problem: ' + problem);
  }

  async state() {
    return JSON.parse(await this.page.evaluate(() => window.tumblorax.dumpState()));
  }

  async frame() {
    return this.page.evaluate(() => window.tumblorax.frame);
  }

  // Waits until `predicate(state, arg)` holds; it runs in the page, so it must be
  // self-contained. The message says what was awaited and what the state was.
  async waitForState(predicate, arg = null, {timeout = 20000, what = predicate.toString()} = {}) {
    try {
      await this.page.waitForFunction(([source, value]) => {
        const state = JSON.parse(window.tumblorax.dumpState());
        return (0, eval)('(' + source + ')')(state, value);
      }, [predicate.toString(), arg], {timeout, polling: 50});
    } catch (e) {
      let last = '(no state)';
      try {
        last = JSON.stringify(await this.state());
      } catch (ignored) {
        // the page is gone
      }
      throw new Error(`timed out waiting for ${what}; last state ${last}`);
    }
    return this.state();
  }

  waitForScreen(screen, options = {}) {
    return this.waitForState((s, name) => s.screen === name, screen,
                             {what: `screen ${screen}`, ...options});
  }

  // Waits until the game has run `count` more frames.
  async frames(count) {
    const target = (await this.frame()) + count;
    await this.page.waitForFunction((n) => window.tumblorax.frame >= n, target, {polling: 16});
  }

  // Page (CSS pixel) position of a canvas point, through the letterbox the game draws in.
  async toPage(point) {
    const box = await this.page.evaluate(() => {
      const r = document.getElementById('game').getBoundingClientRect();
      return {left: r.left, top: r.top, width: r.width, height: r.height};
    });
    const scale = Math.min(box.width / kCanvas.width, box.height / kCanvas.height);
    return {x: box.left + box.width / 2 + point.x * scale,
            y: box.top + box.height / 2 - point.y * scale, scale};
  }

  async cdp() {
    if (!this.session) this.session = await this.context.newCDPSession(this.page);
    return this.session;
  }

  async touch(type, points) {
    const session = await this.cdp();
    await session.send('Input.dispatchTouchEvent', {
      type,
      touchPoints: points.map((p, id) => ({x: p.x, y: p.y, id, radiusX: 4, radiusY: 4, force: 1})),
    });
  }

  // A finger put down at `from`, moved in `steps` steps to `to` and lifted, one step a frame.
  async drag(from, to, steps = 6) {
    const a = await this.toPage(from);
    const b = await this.toPage(to);
    await this.touch('touchStart', [a]);
    await this.frames(1);
    for (let i = 1; i <= steps; ++i) {
      const t = i / steps;
      await this.touch('touchMove', [{x: a.x + (b.x - a.x) * t, y: a.y + (b.y - a.y) * t}]);
      await this.frames(1);
    }
    await this.touch('touchEnd', []);
    await this.frames(1);
  }

  async tap(point) {
    const p = await this.toPage(point);
    await this.touch('touchStart', [p]);
    await this.frames(1);
    await this.touch('touchEnd', []);
    await this.frames(1);
  }

  async click(point) {
    const p = await this.toPage(point);
    await this.page.mouse.move(p.x, p.y);
    await this.page.mouse.down();
    await this.frames(1);
    await this.page.mouse.up();
    await this.frames(1);
  }

  tapNode(panel, name) {
    return this.tap(nodePosition(panel, name));
  }

  // Taps a panel's button until `predicate(state, arg)` holds: a panel ignores presses while
  // its entrance still plays, and the dump does not tell when that ends. Each tap gets a
  // second of frames to show its effect.
  async press(panel, name, predicate, arg = null, {click = false, attempts = 8, point = null} = {}) {
    point = point || nodePosition(panel, name);
    for (let i = 0; i < attempts; ++i) {
      await (click ? this.click(point) : this.tap(point));
      try {
        return await this.waitForState(predicate, arg, {timeout: 1000});
      } catch (e) {
        // not taken yet: the panel was still coming in
      }
    }
    return this.waitForState(predicate, arg, {timeout: 1000,
                                              what: `${panel}/${name} to lead to ${predicate}`});
  }

  clickNode(panel, name) {
    return this.click(nodePosition(panel, name));
  }

  // A shot into `column` by a touch drag from the middle of the screen.
  shootByDrag(column) {
    return this.drag({x: 0, y: kShootY - 60}, {x: 105 * (column - 2), y: kShootY});
  }

  // The frame as shown, in device pixels.
  async screenshot() {
    return decodePng(await this.page.screenshot({type: 'png'}));
  }

  // Pixel rectangle of a canvas-unit box {x, y, w, h} (centre x, y) in a screenshot.
  async pixelBox(box) {
    const dpr = await this.page.evaluate(() => devicePixelRatio);
    const centre = await this.toPage(box);
    const w = box.w * centre.scale * dpr;
    const h = box.h * centre.scale * dpr;
    return {x0: Math.round(centre.x * dpr - w / 2), y0: Math.round(centre.y * dpr - h / 2),
            x1: Math.round(centre.x * dpr + w / 2), y1: Math.round(centre.y * dpr + h / 2)};
  }

  async close() {
    await this.page.close();
  }
}

// Share of the pixels inside `rect` for which `test(r, g, b)` holds.
function share(image, rect, test) {
  let hits = 0;
  let total = 0;
  for (let y = Math.max(0, rect.y0); y < Math.min(image.height, rect.y1); ++y) {
    for (let x = Math.max(0, rect.x0); x < Math.min(image.width, rect.x1); ++x) {
      const i = (y * image.width + x) * 4;
      total += 1;
      if (test(image.rgba[i], image.rgba[i + 1], image.rgba[i + 2])) hits += 1;
    }
  }
  return total ? hits / total : 0;
}

module.exports = {GamePage, nodePosition, share, buildDir, kCanvas, kShootY};
