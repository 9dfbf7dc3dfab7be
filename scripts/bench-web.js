// The web build's figures, measured in headless Chromium on a phone profile (390 x 844 at 3x,
// touch): see scripts/bench-web. Every timed figure is the median of fresh runs (a new browser
// context: empty cache, no service worker, unless the figure is the cached visit) with the
// spread of those runs. With --before DIR an older build is measured in the same runs,
// alternating with this one, and printed under it. Exits 1 when the shipped code is over its
// budget.
'use strict';

const fs = require('node:fs');
const path = require('node:path');
const zlib = require('node:zlib');

const web = path.join(__dirname, '..', 'tests', 'web');
const {launch, profiles} = require(path.join(web, 'lib', 'browser'));
const {serve} = require(path.join(web, 'lib', 'server'));
const {GamePage} = require(path.join(web, 'lib', 'game'));
const rounds = require(path.join(web, 'lib', 'rounds'));

const args = process.argv.slice(2);
const option = (name, fallback) => {
  const i = args.indexOf(name);
  return i >= 0 ? args[i + 1] : fallback;
};
const buildDir = path.resolve(option('--build', path.join(__dirname, '..', 'build-web')));
const beforeDir = option('--before', null);
const runs = Number(option('--runs', '9'));
const memoryRounds = Number(option('--rounds', '10'));
// Which figures: start (first frames, second visit), session (steps, longest task), memory,
// hint (frames while the coach's hint is computed, the search's cost per decision).
const parts = new Set(option('--parts', 'start,session,memory').split(','));
process.env.TUMBLORAX_WEB_BUILD = buildDir;

const kMbit = 1e6 / 8;
// DevTools' "Fast 4G" preset: 9 Mbit/s down, 1.5 Mbit/s up (each at 90 %), 165 ms round trip;
// and the same bandwidth with 60 ms added per request.
const kNetworks = [
  {name: 'Fast 4G', conditions: {offline: false, latency: 165, downloadThroughput: 9 * kMbit * 0.9,
                                 uploadThroughput: 1.5 * kMbit * 0.9}},
  {name: '9/1.5 Mbit/s + 60 ms', conditions: {offline: false, latency: 60,
                                              downloadThroughput: 9 * kMbit,
                                              uploadThroughput: 1.5 * kMbit}},
];
const kCpuSlowdown = 4;
const kCodeBudget = 250 * 1024;
const kLongTask = 50;

const kb = (bytes) => (bytes / 1024).toFixed(1) + ' KB';

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  const mid = sorted.length >> 1;
  return sorted.length % 2 ? sorted[mid] : (sorted[mid - 1] + sorted[mid]) / 2;
}
const spread = (values, unit, digits = 0) =>
  `median ${median(values).toFixed(digits)} ${unit} (min ${Math.min(...values).toFixed(digits)}, ` +
  `max ${Math.max(...values).toFixed(digits)}, ${values.length} runs)`;

function codeShipped(dir) {
  const gzipSize = (file) => zlib.gzipSync(fs.readFileSync(path.join(dir, file)), {level: 9}).length;
  const files = ['tumblorax.wasm', 'tumblorax.js', 'loader.js', 'sw.js'];
  const sizes = files.map((f) => ({file: f, raw: fs.statSync(path.join(dir, f)).size, gzip: gzipSize(f)}));
  const game = sizes.slice(0, 2).reduce((s, f) => s + f.gzip, 0);
  const page = sizes.slice(2).reduce((s, f) => s + f.gzip, 0);
  const lines = sizes.map((f) => `  ${f.file.padEnd(16)} ${kb(f.raw).padStart(10)} raw, ${kb(f.gzip).padStart(9)} gzip`);
  lines.push(`  wasm + JS of the game ${kb(game)}; with the page's own scripts ${kb(game + page)}` +
             `   (goal <= ${kb(kCodeBudget)}: ${game + page <= kCodeBudget ? 'met' : 'MISSED'})`);
  return {lines, total: game + page};
}

async function throttle(context, page, network) {
  const session = await context.newCDPSession(page);
  await session.send('Emulation.setCPUThrottlingRate', {rate: kCpuSlowdown});
  if (network) {
    await session.send('Network.enable');
    await session.send('Network.emulateNetworkConditions', network);
  }
  return session;
}

const firstFrameMs = (page) =>
  page.evaluate(() => performance.getEntriesByName('tumblorax:first-frame')[0].startTime);

// One fresh visit on the throttled phone: time to the first frame, and what was fetched before it.
async function firstFrameRun(browser, server, network) {
  const context = await browser.newContext({...profiles.phone, serviceWorkers: 'block'});
  try {
    const page = await context.newPage();
    await throttle(context, page, network);
    const game = new GamePage(page, context);
    await game.goto(server, {lang: 'en'}, {waitForFirstFrame: true});
    return await page.evaluate(() => {
      const mark = performance.getEntriesByName('tumblorax:first-frame')[0].startTime;
      const before = performance.getEntriesByType('resource').filter((r) => r.responseEnd <= mark);
      const nav = performance.getEntriesByType('navigation')[0];
      return {ms: mark, files: [nav, ...before].map((r) => ({
        path: new URL(r.name).pathname.slice(1).split('?')[0] || 'index.html',
        wire: r.transferSize || r.encodedBodySize,
      }))};
    });
  } finally {
    await context.close();
  }
}

// The second visit of a phone that played once: the service worker serves every file (and the
// browser may keep the compiled code), throttled as the first visit.
async function secondVisitRun(browser, server) {
  const context = await browser.newContext({...profiles.phone});
  try {
    const game = await GamePage.open(context, server, {lang: 'en'});
    await game.page.waitForFunction(async () => {
      const registration = await navigator.serviceWorker.getRegistration();
      return Boolean(registration && registration.active && navigator.serviceWorker.controller);
    }, null, {timeout: 60000, polling: 100});
    await game.frames(30);  // compiled code is kept a moment after the module is in
    await game.page.close();
    const page = await context.newPage();
    await throttle(context, page, kNetworks[0].conditions);
    const again = new GamePage(page, context);
    await again.goto(server, {lang: 'en'}, {waitForFirstFrame: true});
    return await firstFrameMs(page);
  } finally {
    await context.close();
  }
}

// Main-thread time of every animation-frame callback (the game's frame: its C++ steps and its
// WebGL calls), split by whether the game stepped in it, whether it drew, and every long task,
// recorded in the page from its start.
function frameRecorder() {
  window.__steps = [];  // [ms, steps] of each callback in which the game stepped
  window.__between = [];  // ms of each callback that drew a picture between two steps
  window.__frames = [];  // [time, drew] of every callback
  window.__longTasks = [];
  let drew = false;
  for (const name of ['drawArrays', 'drawElements']) {
    const original = WebGLRenderingContext.prototype[name];
    WebGLRenderingContext.prototype[name] = function (...args) {
      drew = true;
      return original.apply(this, args);
    };
  }
  const raf = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (callback) => raf((time) => {
    const steps = window.tumblorax && window.tumblorax.frame !== undefined ? window.tumblorax.frame : 0;
    const start = performance.now();
    drew = false;
    try {
      callback(time);
    } finally {
      const ms = performance.now() - start;
      const stepped = (window.tumblorax && window.tumblorax.frame !== undefined ? window.tumblorax.frame : 0) - steps;
      if (stepped > 0) window.__steps.push([ms, stepped]);
      else if (drew) window.__between.push(ms);
      window.__frames.push([time, drew]);
    }
  });
  new PerformanceObserver((list) => {
    for (const entry of list.getEntries()) window.__longTasks.push(entry.duration);
  }).observe({type: 'longtask', buffered: true});
}

const takeSteps = (game) => game.page.evaluate(() => window.__steps.splice(0));
const takeLongTasks = (game) => game.page.evaluate(() => window.__longTasks.splice(0));
// The pictures drawn between steps since the last call (their main-thread ms), and the drawn
// frames per second of that time.
async function takeFrames(game) {
  const {between, frames} = await game.page.evaluate(
      () => ({between: window.__between.splice(0), frames: window.__frames.splice(0)}));
  const seconds = frames.length > 1 ? (frames[frames.length - 1][0] - frames[0][0]) / 1000 : 0;
  const drawn = frames.filter(([, drew]) => drew).length;
  return {between, drawnPerSecond: seconds > 0 ? drawn / seconds : 0};
}
// Main-thread milliseconds per game step of the recorded callbacks.
const perStep = (steps) => steps.map(([ms, n]) => ms / n);

async function dismissInterruptions(game) {
  for (let i = 0; i < 6; ++i) {
    if (await game.locate('TestAdvertisement')) await game.tap('Close');
    else if (await game.locate('LaterBtn')) await game.tap('LaterBtn');
    else return;
    await game.frames(20);
  }
}

// Waits until the object `name` is shown and stays where it is found (panels slide in).
async function settledAt(game, name) {
  await game.page.waitForFunction((n) => window.tumblorax.locate(n), name,
                                  {timeout: 60000, polling: 100});
  for (let at = null, i = 0; i < 60; ++i) {
    const now = await game.locate(name);
    if (at && now && now.x === at.x && now.y === at.y) return;
    at = now;
    await game.frames(5);
  }
}

// From a round's end to its game over panel.
async function toGameOver(game, end) {
  if (end.screen === 'continue') {
    // The offer shows its close button a moment after it opens.
    await settledAt(game, 'NoThanks');
    await game.press('NoThanks', (s) => s.screen === 'gameover' || s.screen === 'home', null,
                     {attempts: 20});
  }
  await game.waitForState((s) => s.screen === 'gameover', null, {timeout: 30000, what: 'game over'});
}

// From game over back home, past an interstitial or a rating request.
async function toHome(game) {
  for (let i = 0; i < 8; ++i) {
    await dismissInterruptions(game);
    const state = await game.state();
    if (state.screen === 'home' && state.panels.length === 0) return;
    if (await game.locate('HomeBtn')) await game.tap('HomeBtn');
    await game.frames(30);
  }
  await game.waitForScreen('home');
}

// Under CPU 4x from home on: the store opened and closed, the ranking opened and closed, a round
// played by touch (its steps timed while bricks fly, merge and score), paused (the idle panel's
// steps timed), and played to its end. Every long task of it is kept.
async function sessionRun(browser, server) {
  const context = await browser.newContext({...profiles.phone, serviceWorkers: 'block'});
  try {
    await context.addInitScript(frameRecorder);
    const game = await GamePage.open(context, server, {lang: 'en', seed: '5'});
    await game.waitForScreen('home');
    await game.frames(30);
    await takeLongTasks(game);  // start-up's own, measured by the first frame
    await throttle(context, game.page, null);
    const phases = {};
    const phase = async (name) => { phases[name] = Math.max(0, ...(await takeLongTasks(game))); };
    await game.press('StoreBtn', (s) => s.panels.includes('StorePanel'));
    await game.frames(60);
    await game.press('CloseBtn', (s) => !s.panels.includes('StorePanel'));
    await phase('store');
    await game.press('RankBtn', (s) => s.panels.includes('RankingPanel'));
    await game.frames(60);
    await game.press('CloseBtn', (s) => !s.panels.includes('RankingPanel'));
    await game.waitForScreen('home');
    await phase('ranking');
    let state = await rounds.startRound(game);
    await takeSteps(game);
    await takeFrames(game);
    for (let shot = 0; shot < 12 && state.screen === 'playing'; ++shot) {
      state = await rounds.shootByDrag(game, rounds.mergingColumn(state));
    }
    const play = perStep(await takeSteps(game));
    const playFrames = await takeFrames(game);
    await phase('play');
    await game.press('PauseBtn', (s) => s.panels.some((p) => /Pause/.test(p)));
    await game.frames(30);
    await takeSteps(game);
    await game.frames(90);
    const idle = perStep(await takeSteps(game));
    await game.press('ResumeBtn', (s) => !s.panels.some((p) => /Pause/.test(p)));
    await phase('pause');
    await toGameOver(game, await rounds.loseRound(game));
    await game.frames(60);
    await phase('round end');
    return {play, idle, phases, longest: Math.max(...Object.values(phases)),
            between: playFrames.between, drawnPerSecond: playFrames.drawnPerSecond};
  } finally {
    await context.close();
  }
}

// The coach's hint under CPU 4x: in a round after the tutorial's, a few shots in, the hint is
// asked for (its notice, then the hint), and every game frame's main-thread time is kept from
// that press until the ghost shows, beside the frames of the same wait just before it; then the search's own cost per decision in the page, at
// depths 2 and 3, on the boards of a round it plays.
async function hintRun(browser, server) {
  const context = await browser.newContext({...profiles.phone, serviceWorkers: 'block'});
  try {
    await context.addInitScript(frameRecorder);
    const game = await GamePage.open(context, server, {lang: 'en', seed: '5'});
    await game.waitForScreen('home');
    await rounds.startRound(game);
    await toGameOver(game, await rounds.loseRound(game));
    await toHome(game);
    let state = await rounds.startRound(game);
    for (let shot = 0; shot < 6 && state.screen === 'playing'; ++shot) {
      state = await rounds.shootByDrag(game, rounds.mergingColumn(state));
    }
    const cost = (depth) => game.page.evaluate((d) => {
      const at = window.Module._tx_search_cost(d, 200, 2);
      const heap = window.Module.HEAPU8;
      let end = at;
      while (heap[end] !== 0) ++end;
      return new TextDecoder().decode(heap.slice(at, end)).split(',').map(Number);
    }, depth);
    const unthrottled = {d2: await cost(2), d3: await cost(3)};
    await throttle(context, game.page, null);
    await game.tap('HintBtn');
    await game.frames(10);
    await takeSteps(game);
    // The same wait for a shot without a hint under way, as long as a hint usually takes.
    await game.frames(20);
    const waiting = (await takeSteps(game)).map(([ms]) => ms);
    await takeLongTasks(game);
    await game.tap('HintBtn');
    await game.page.waitForFunction(() => window.tumblorax.locate('GhostLanding'), null,
                                    {timeout: 30000, polling: 'raf'});
    const frames = (await takeSteps(game)).map(([ms]) => ms);
    const longest = Math.max(0, ...(await takeLongTasks(game)));
    return {frames, waiting, longest, unthrottled, d2: await cost(2), d3: await cost(3)};
  } finally {
    await context.close();
  }
}

// Rounds played to game over and back home, unthrottled: the wasm heap after them.
async function memoryRun(browser, server) {
  const context = await browser.newContext({...profiles.phone, serviceWorkers: 'block'});
  try {
    const game = await GamePage.open(context, server, {lang: 'en', seed: '7'});
    const heap = () => game.page.evaluate(() => window.Module.HEAPU8.buffer.byteLength);
    await game.waitForScreen('home');
    const start = await heap();
    for (let round = 0; round < memoryRounds; ++round) {
      await rounds.startRound(game);
      await toGameOver(game, await rounds.loseRound(game));
      await game.frames(30);
      await toHome(game);
    }
    return {start, end: await heap()};
  } finally {
    await context.close();
  }
}

// Runs `measure` for each build, alternating, `count` times; returns the results per build.
async function alternate(builds, count, measure) {
  const results = builds.map(() => []);
  for (let i = 0; i < count; ++i) {
    for (let b = 0; b < builds.length; ++b) results[b].push(await measure(builds[b]));
  }
  return results;
}

async function main() {
  const builds = [{name: 'this build', dir: buildDir}];
  if (beforeDir) builds.push({name: 'before', dir: path.resolve(beforeDir)});
  const code = builds.map((b) => codeShipped(b.dir));
  for (let b = 0; b < builds.length; ++b) {
    console.log(`code shipped (gzip -9), ${builds[b].name}:`);
    for (const line of code[b].lines) console.log(line);
  }
  for (const b of builds) b.server = await serve(b.dir, {gzip: true});
  const browser = await launch();
  const report = (label, values, unit, digits, goal) => {
    for (let b = 0; b < builds.length; ++b) {
      const tag = builds.length > 1 ? `[${builds[b].name}] ` : '';
      console.log(`${tag}${label}: ${spread(values[b], unit, digits)}${goal ? '   (' + goal + ')' : ''}`);
    }
  };
  try {
    console.log(`${runs} fresh contexts per figure (${require('node:os').cpus().length} cores, shared)`);
    for (const network of parts.has('start') ? kNetworks : []) {
      const first = await alternate(builds, runs, (b) => firstFrameRun(browser, b.server, network.conditions));
      if (network === kNetworks[0]) {
        const listed = new Map(JSON.parse(fs.readFileSync(path.join(buildDir, 'files.json')))
                                   .files.map((f) => [f.path, f]));
        const files = first[0][0].files;
        const raw = files.reduce((s, f) => s + (listed.get(f.path)?.size || 0), 0);
        const wire = first[0].map((r) => r.files.reduce((s, f) => s + f.wire, 0));
        console.log(`bytes before the first frame: ${files.length} files, ${kb(raw)} as stored, ` +
                    `${kb(median(wire))} on the wire   (goal <= 1.2 MB)`);
      }
      report(`first frame, CPU ${kCpuSlowdown}x + ${network.name}`, first.map((r) => r.map((x) => x.ms)),
             'ms', 0, network === kNetworks[0] ? 'goal <= 1000 ms' : '');
    }
    if (parts.has('start')) {
      report(`second visit (service worker), CPU ${kCpuSlowdown}x + ${kNetworks[0].name}`,
             await alternate(builds, runs, (b) => secondVisitRun(browser, b.server)), 'ms', 0,
             'goal < 700 ms');
    }

    if (parts.has('session')) {
      const sessions = await alternate(builds, runs, (b) => sessionRun(browser, b.server));
      report(`main-thread time per game step, play, CPU ${kCpuSlowdown}x`,
             sessions.map((r) => r.map((s) => median(s.play))), 'ms', 2);
      report(`main-thread time per picture drawn between steps, play, CPU ${kCpuSlowdown}x`,
             sessions.map((r) => r.map((s) => (s.between.length ? median(s.between) : 0))), 'ms', 2);
      report(`frames drawn per second in play (the display's rate is the most), CPU ${kCpuSlowdown}x`,
             sessions.map((r) => r.map((s) => s.drawnPerSecond)), '/s', 1);
      report(`main-thread time per game step, idle pause panel, CPU ${kCpuSlowdown}x`,
             sessions.map((r) => r.map((s) => median(s.idle))), 'ms', 2);
      report(`longest task: store, ranking, a round to game over, CPU ${kCpuSlowdown}x`,
             sessions.map((r) => r.map((s) => s.longest)), 'ms', 0, `goal <= ${kLongTask} ms`);
      for (let b = 0; b < builds.length; ++b) {
        const names = Object.keys(sessions[b][0].phases);
        console.log(`  longest task over ${kLongTask} ms by part (0 = none)` +
                    `${builds.length > 1 ? ` [${builds[b].name}]` : ''}: ` +
                    names.map((n) => `${n} ${median(sessions[b].map((s) => s.phases[n])).toFixed(0)} ms`)
                        .join(', '));
      }
    }

    if (parts.has('hint')) {
      const hints = await alternate(builds, runs, (b) => hintRun(browser, b.server));
      report(`main-thread time per frame while a hint is computed, CPU ${kCpuSlowdown}x`,
             hints.map((r) => r.map((h) => median(h.frames))), 'ms', 2);
      report(`main-thread time per frame waiting for a shot, no hint, CPU ${kCpuSlowdown}x`,
             hints.map((r) => r.map((h) => median(h.waiting))), 'ms', 2);
      report(`the press's frame (the round's mark stored, the search set up), CPU ${kCpuSlowdown}x`,
             hints.map((r) => r.map((h) => h.frames[0])), 'ms', 1);
      report(`longest frame after the press while a hint is computed, CPU ${kCpuSlowdown}x`,
             hints.map((r) => r.map((h) => Math.max(...h.frames.slice(1)))), 'ms', 1);
      report(`longest frame of as many waiting without a hint, CPU ${kCpuSlowdown}x`,
             hints.map((r) => r.map((h) => Math.max(...h.waiting.slice(0, h.frames.length)))), 'ms', 1);
      report(`frames from the hint's press to its ghost, CPU ${kCpuSlowdown}x`,
             hints.map((r) => r.map((h) => h.frames.length)), '', 0);
      for (const depth of ['d2', 'd3']) {
        for (const [cpu, of] of [['1x', (h) => h.unthrottled[depth]], [`${kCpuSlowdown}x`, (h) => h[depth]]]) {
          report(`search cost per decision in the page, depth ${depth[1]}, CPU ${cpu} (median)`,
                 hints.map((r) => r.map((h) => of(h)[0] / 1000)), 'ms', 3);
          report(`search cost per decision in the page, depth ${depth[1]}, CPU ${cpu} (p90)`,
                 hints.map((r) => r.map((h) => of(h)[1] / 1000)), 'ms', 3);
        }
      }
    }

    // Memory does not depend on timing: the rounds of every context are played at once.
    if (parts.has('memory')) {
      const memory = await Promise.all(builds.map((b) =>
        Promise.all(Array.from({length: runs}, () => memoryRun(browser, b.server)))));
      report(`wasm memory at home`, memory.map((r) => r.map((m) => m.start / 1048576)), 'MB', 1);
      report(`wasm memory after ${memoryRounds} rounds to game over`,
             memory.map((r) => r.map((m) => m.end / 1048576)), 'MB', 1);
    }
  } finally {
    await browser.close();
    for (const b of builds) await b.server.stop();
  }
  if (code[0].total > kCodeBudget) {
    console.error(`bench-web: the shipped code is ${kb(code[0].total)} gzip, over its budget of ${kb(kCodeBudget)}`);
    process.exitCode = 1;
  }
}

main().catch((e) => {
  console.error(e);
  process.exit(1);
});
