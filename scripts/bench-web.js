// The web build's figures, measured in headless Chromium on a phone profile (390 x 844 at 3x,
// touch): see scripts/bench-web. Every timed figure is the median of fresh runs (a new browser
// context: empty cache, no service worker) with the spread of those runs.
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
const runs = Number(option('--runs', '7'));
process.env.TUMBLORAX_WEB_BUILD = buildDir;

// DevTools' "Fast 4G" preset: 9 Mbit/s down, 1.5 Mbit/s up (each at 90 %), 165 ms round trip.
const kFast4G = {offline: false, latency: 165, downloadThroughput: 9e6 / 8 * 0.9,
                 uploadThroughput: 1.5e6 / 8 * 0.9};
const kCpuSlowdown = 4;

const gzipSize = (file) => zlib.gzipSync(fs.readFileSync(path.join(buildDir, file)), {level: 9}).length;
const kb = (bytes) => (bytes / 1024).toFixed(1) + ' KB';

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  const mid = sorted.length >> 1;
  return sorted.length % 2 ? sorted[mid] : (sorted[mid - 1] + sorted[mid]) / 2;
}
const spread = (values, unit, digits = 0) =>
  `median ${median(values).toFixed(digits)} ${unit} (min ${Math.min(...values).toFixed(digits)}, ` +
  `max ${Math.max(...values).toFixed(digits)}, ${values.length} runs)`;

function codeShipped() {
  const files = ['tumblorax.wasm', 'tumblorax.js', 'loader.js', 'sw.js'];
  const sizes = files.map((f) => ({file: f, raw: fs.statSync(path.join(buildDir, f)).size,
                                   gzip: gzipSize(f)}));
  const game = sizes.slice(0, 2).reduce((s, f) => s + f.gzip, 0);
  const page = sizes.slice(2).reduce((s, f) => s + f.gzip, 0);
  console.log('code shipped (gzip -9):');
  for (const f of sizes) console.log(`  ${f.file.padEnd(16)} ${kb(f.raw).padStart(10)} raw, ${kb(f.gzip).padStart(9)} gzip`);
  console.log(`  wasm + JS of the game ${kb(game)}; with the page's own scripts ${kb(game + page)}` +
              '   (goal <= 250 KB)');
}

async function throttled(context, page) {
  const session = await context.newCDPSession(page);
  await session.send('Emulation.setCPUThrottlingRate', {rate: kCpuSlowdown});
  await session.send('Network.enable');
  await session.send('Network.emulateNetworkConditions', kFast4G);
  return session;
}

// One fresh visit on the throttled phone: time to the first frame, and what was fetched before it.
async function firstFrameRun(browser, server) {
  const context = await browser.newContext({...profiles.phone, serviceWorkers: 'block'});
  try {
    const page = await context.newPage();
    await throttled(context, page);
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

// Main-thread time of every animation-frame callback (the game's frame: its C++ step and its
// WebGL calls) and every long task, recorded in the page.
function frameRecorder() {
  window.__frameMs = [];
  window.__longTasks = [];
  const raf = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (callback) => raf((time) => {
    const start = performance.now();
    try {
      callback(time);
    } finally {
      window.__frameMs.push(performance.now() - start);
    }
  });
  new PerformanceObserver((list) => {
    for (const entry of list.getEntries()) window.__longTasks.push(entry.duration);
  }).observe({type: 'longtask', buffered: true});
}

async function takeFrames(game) {
  return game.page.evaluate(() => ({frames: window.__frameMs.splice(0),
                                    longTasks: window.__longTasks.splice(0)}));
}

// Under CPU 4x: the store open, then a round played by touch (frames while bricks fly, merge,
// burst and score).
async function playRun(browser, server) {
  const context = await browser.newContext({...profiles.phone, serviceWorkers: 'block'});
  try {
    await context.addInitScript(frameRecorder);
    const game = await GamePage.open(context, server, {lang: 'en', seed: '5'});
    await game.waitForScreen('home');
    const session = await context.newCDPSession(game.page);
    await session.send('Emulation.setCPUThrottlingRate', {rate: kCpuSlowdown});
    // The store draws the most at once: skin cards of art and labels.
    await game.press('StoreBtn', (s) => s.panels.includes('StorePanel'));
    await takeFrames(game);
    await game.frames(60);
    const store = await takeFrames(game);
    await game.press('CloseBtn', (s) => !s.panels.includes('StorePanel'));
    await game.waitForScreen('home');
    let state = await rounds.startRound(game);
    await takeFrames(game);
    for (let shot = 0; shot < 12 && state.screen === 'playing'; ++shot) {
      state = await rounds.shootByDrag(game, rounds.mergingColumn(state));
    }
    const play = await takeFrames(game);
    return {play, store};
  } finally {
    await context.close();
  }
}

const p95 = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length * 0.95)];

async function main() {
  codeShipped();
  const listed = new Map(JSON.parse(fs.readFileSync(path.join(buildDir, 'files.json')))
                             .files.map((f) => [f.path, f]));
  const server = await serve(buildDir, {gzip: true});
  const browser = await launch();
  try {
    const first = [];
    for (let i = 0; i < runs; ++i) first.push(await firstFrameRun(browser, server));
    const files = first[0].files;
    const raw = files.reduce((s, f) => s + (listed.get(f.path)?.size || 0), 0);
    const wire = first.map((r) => r.files.reduce((s, f) => s + f.wire, 0));
    console.log(`bytes before the first frame: ${files.length} files, ${kb(raw)} as stored, ` +
                `${kb(median(wire))} on the wire (gzip for code, tables and page)   (goal <= 1.2 MB)`);
    const byKind = {};
    for (const f of files) {
      const kind = /\.png$/.test(f.path) ? 'pictures' : /\.(wasm|js)$/.test(f.path) ? 'code' : 'page and tables';
      byKind[kind] = (byKind[kind] || 0) + (listed.get(f.path)?.size || 0);
    }
    console.log('  as stored: ' + Object.entries(byKind).map(([k, v]) => `${k} ${kb(v)}`).join(', '));
    console.log(`navigation to first frame, CPU ${kCpuSlowdown}x slower + Fast 4G: ` +
                spread(first.map((r) => r.ms), 'ms') + '   (goal <= 1000 ms)');

    const play = [];
    const frameRuns = Math.max(1, Math.ceil(runs / 2));
    for (let i = 0; i < frameRuns; ++i) play.push(await playRun(browser, server));
    for (const screen of ['play', 'store']) {
      const medians = play.map((r) => median(r[screen].frames));
      const p95s = play.map((r) => p95(r[screen].frames));
      const worst = play.map((r) => Math.max(...r[screen].frames));
      const longest = play.map((r) => Math.max(0, ...r[screen].longTasks));
      console.log(`main-thread time per frame, ${screen}, CPU ${kCpuSlowdown}x slower: ` +
                  spread(medians, 'ms', 2) + '   (goal <= 4 ms)');
      console.log(`  95th percentile ${spread(p95s, 'ms', 2)}; slowest frame ${spread(worst, 'ms', 1)}`);
      console.log(`  longest task over 50 ms: ${spread(longest, 'ms', 0)} ` +
                  `(0 = none; ${play.map((r) => r[screen].longTasks.length).join('/')} such tasks)` +
                  '   (goal: none during play)');
    }
  } finally {
    await browser.close();
    await server.stop();
  }
}

main().catch((e) => {
  console.error(e);
  process.exit(1);
});
