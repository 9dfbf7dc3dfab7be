// Drives the web build the way a player does: opens the page, waits on the game's own state
// (window.tumblorax.dumpState(), the same JSON as the desktop --dump-state), touches and clicks
// objects (found by window.tumblorax.locate) or canvas positions, and reads the drawn frame back
// as pixels.
'use strict';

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

  static async open(context, server, query = {}, {waitForFirstFrame = true, hash = ''} = {}) {
    const game = new GamePage(await context.newPage(), context);
    await game.goto(server, query, {waitForFirstFrame, hash});
    return game;
  }

  // `hash`: the address's fragment, without its "#".
  async goto(server, query = {}, {waitForFirstFrame = true, hash = ''} = {}) {
    const search = new URLSearchParams({seed: '1', ...query}).toString();
    await this.page.goto(server.url('?' + search + (hash ? '#' + hash : '')));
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

  // Page position of the active scene object of that name (the game's own lookup), or null.
  locate(name) {
    return this.page.evaluate((n) => window.tumblorax.locate(n), name);
  }

  // Where a target is on the page: an object's name, or a canvas point {x, y}. An object in a
  // panel that still comes in or goes is waited for until it stands: a tap aimed at where it is
  // now would land where it has moved by the time the game reads it (on another control).
  async where(target) {
    if (typeof target !== 'string') return this.toPage(target);
    await this.page.waitForFunction((n) => {
      const p = window.tumblorax.locate(n);
      return !p || !p.moving;
    }, target, {timeout: 5000, polling: 16}).catch(() => {});
    const point = await this.locate(target);
    if (!point) throw new Error(`no active object ${target}`);
    return point;
  }

  async tap(target) {
    const p = await this.where(target);
    await this.touch('touchStart', [p]);
    await this.frames(1);
    await this.touch('touchEnd', []);
    await this.frames(1);
  }

  async click(target) {
    const p = await this.where(target);
    await this.page.mouse.move(p.x, p.y);
    await this.page.mouse.down();
    await this.frames(1);
    await this.page.mouse.up();
    await this.frames(1);
  }

  // Taps a target (see where) until `predicate(state, arg)` holds: a press may come before the
  // flow takes one (a panel still on its way, a screen still changing). Each tap gets a second
  // of frames to show its effect; an object that is not there yet is looked up again.
  async press(target, predicate, arg = null, {click = false, attempts = 8} = {}) {
    for (let i = 0; i < attempts; ++i) {
      if (typeof target !== 'string' || (await this.locate(target))) {
        await (click ? this.click(target) : this.tap(target));
      }
      try {
        return await this.waitForState(predicate, arg, {timeout: 1000});
      } catch (e) {
        // not taken yet
      }
    }
    return this.waitForState(predicate, arg, {timeout: 1000,
                                              what: `${JSON.stringify(target)} to lead to ${predicate}`});
  }

  // A shot into `column` by a touch drag from the middle of the screen.
  shootByDrag(column) {
    return this.drag({x: 0, y: kShootY - 60}, {x: 105 * (column - 2), y: kShootY});
  }

  // The frame as shown, in device pixels.
  async screenshot() {
    return decodePng(await this.page.screenshot({type: 'png'}));
  }

  // Pixel rectangle in a screenshot of a box {w, h} in canvas units around a target (an
  // object's name or a canvas point {x, y}).
  async pixelBox(target, {w, h}) {
    const dpr = await this.page.evaluate(() => devicePixelRatio);
    const {scale} = await this.toPage({x: 0, y: 0});
    const centre = await this.where(target);
    const width = w * scale * dpr;
    const height = h * scale * dpr;
    return {x0: Math.round(centre.x * dpr - width / 2), y0: Math.round(centre.y * dpr - height / 2),
            x1: Math.round(centre.x * dpr + width / 2), y1: Math.round(centre.y * dpr + height / 2)};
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

module.exports = {GamePage, share, buildDir, kCanvas, kShootY};
