// The page around the game: the loader's progress bar, the messages for a browser without
// WebAssembly or WebGL, a screen-filling unzoomable layout and an installable manifest.
'use strict';

const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const {test} = require('node:test');
const {useBrowser} = require('./lib/fixture');
const {GamePage} = require('./lib/game');
const {decodePng} = require('./lib/png');

const env = useBrowser();

test('the progress bar fills while the code loads and goes at the first frame', async () => {
  const release = env.server.hold('tumblorax.wasm', 0.5);
  try {
    const context = await env.context();
    const game = new GamePage(await context.newPage(), context);
    await game.goto(env.server, {}, {waitForFirstFrame: false});
    const loader = game.page.locator('#loader');
    await game.page.waitForFunction(() => {
      const value = Number(document.getElementById('loader').getAttribute('aria-valuenow'));
      return value > 0 && value < 90;
    }, null, {polling: 20});
    assert.ok(await loader.isVisible());
    const width = await game.page.evaluate(
        () => document.querySelector('#loader .fill').getBoundingClientRect().width);
    assert.ok(width > 0, 'the bar shows some progress');
    release();
    await game.firstFrame();
    await game.page.waitForFunction(() => document.getElementById('loader').hidden);
    assert.deepEqual(game.errors, []);
  } finally {
    release();
  }
});

const kMissing = [
  {what: 'WebAssembly', init: () => { delete window.WebAssembly; }, text: /WebAssembly/},
  {
    what: 'WebGL',
    init: () => {
      const original = HTMLCanvasElement.prototype.getContext;
      HTMLCanvasElement.prototype.getContext = function (type, ...rest) {
        return /webgl/.test(type) ? null : original.call(this, type, ...rest);
      };
    },
    text: /WebGL/,
  },
];

for (const {what, init, text} of kMissing) {
  test(`a browser without ${what} gets a clear message and no game code`, async () => {
    const game = await env.open({}, {init, waitForFirstFrame: false});
    const problem = game.page.locator('#problem');
    await problem.waitFor({state: 'visible'});
    assert.match(await problem.innerText(), text);
    assert.ok(!(await game.page.locator('#loader').isVisible()));
    // The loader stops before it hands the game a module: the code (preloaded by the page's
    // head) never runs.
    assert.deepEqual(await game.page.evaluate(() => [typeof window.Module, typeof window.tumblorax]),
                     ['undefined', 'undefined']);
  });
}

for (const [what, spoil] of [
  ['missing', (server) => server.fail('asset-index.txt', 404)],
  ['broken', (server) => server.replace('asset-index.txt', 'tumblorax asset index 1\ntext\t900\tJson/', 'text/plain')],
]) {
  test(`a ${what} asset index gets a clear message instead of a load screen for good`, async () => {
    spoil(env.server);
    try {
      const game = await env.open({}, {waitForFirstFrame: false});
      const problem = game.page.locator('#problem');
      await problem.waitFor({state: 'visible'});
      assert.match(await problem.innerText(), /could not be loaded.*asset index/s);
      assert.ok(await game.page.locator('#loader').isHidden(), 'the progress bar is gone');
    } finally {
      env.server.restore('asset-index.txt');
    }
  });
}

test('the board sounds are fetched after the first frame, before any of them plays', async () => {
  const sounds = JSON.parse(fs.readFileSync(
      path.join(process.env.TUMBLORAX_WEB_BUILD, 'Json', 'Sounds.json'), 'utf8'));
  const clips = [...sounds.Combine, sounds.Hit, sounds.Money].map((clip) => clip + '.wav');
  const opened = env.server.requests.length;
  // The page's own clock says when each clip was asked for: the test only sees the first frame
  // some polls after it was drawn, and the page may have asked for the clips by then.
  const game = await env.open(
      {lang: 'en'}, {init: () => performance.setResourceTimingBufferSize(10000)});
  const asked = (clip) => env.server.requests.slice(opened).filter((p) => p === clip).length;
  for (let i = 0; i < 100 && !clips.every((clip) => asked(clip) > 0); ++i) await game.frames(5);
  const times = await game.page.evaluate((names) => {
    const firstFrame = performance.getEntriesByName('tumblorax:first-frame')[0].startTime;
    const asked = (name) => performance.getEntriesByType('resource')
        .filter((e) => new URL(e.name).pathname.endsWith('/' + name)).map((e) => e.startTime);
    return {firstFrame, clips: names.map(asked)};
  }, clips);
  clips.forEach((clip, i) => {
    assert.equal(asked(clip), 1, clip);
    assert.equal(times.clips[i].length, 1, `${clip} asked for once by the page`);
    assert.ok(times.clips[i][0] >= times.firstFrame,
              `${clip} was asked for ${times.firstFrame - times.clips[i][0]} ms before the first frame`);
  });
});

test('the bars beside the game in a wide window are the colour of the page', async () => {
  const game = await env.open({lang: 'en'}, {profile: 'desktop'});
  const page = await game.page.evaluate(() => getComputedStyle(document.body).backgroundColor);
  const image = await game.screenshot();
  for (const x of [4, image.width - 5]) {
    const at = (Math.round(image.height / 2) * image.width + x) * 4;
    const [r, g, b] = image.rgba.subarray(at, at + 3);
    assert.equal(`rgb(${r}, ${g}, ${b})`, page, `the bar at x ${x}`);
  }
});

test('the page fills the phone screen and neither scrolls nor zooms', async () => {
  const game = await env.open();
  const layout = await game.page.evaluate(() => {
    const r = document.getElementById('game').getBoundingClientRect();
    const viewport = document.querySelector('meta[name=viewport]').content;
    return {
      canvas: [r.left, r.top, r.width, r.height],
      inner: [innerWidth, innerHeight],
      scroll: [document.documentElement.scrollWidth, document.documentElement.scrollHeight],
      viewport,
      touchAction: getComputedStyle(document.getElementById('game')).touchAction,
      buffer: [document.getElementById('game').width, document.getElementById('game').height],
    };
  });
  assert.deepEqual(layout.inner, [390, 844]);
  assert.deepEqual(layout.canvas, [0, 0, 390, 844]);
  assert.deepEqual(layout.scroll, [390, 844]);
  assert.match(layout.viewport, /user-scalable=no/);
  assert.match(layout.viewport, /viewport-fit=cover/);
  assert.equal(layout.touchAction, 'none');
  assert.deepEqual(layout.buffer, [1170, 2532], 'drawn at devicePixelRatio');
  // A pinch over the canvas must not zoom the page.
  const session = await game.cdp();
  await session.send('Input.synthesizePinchGesture', {x: 195, y: 500, scaleFactor: 2});
  assert.equal(await game.page.evaluate(() => visualViewport.scale), 1);
});

test('the manifest makes the game installable: name, portrait, colours, icons', async () => {
  const game = await env.open();
  const manifest = await game.page.evaluate(async () => {
    const href = document.querySelector('link[rel=manifest]').href;
    return (await fetch(href)).json();
  });
  assert.equal(manifest.name, 'Tumblorax');
  assert.equal(manifest.orientation, 'portrait');
  assert.equal(manifest.display, 'standalone');
  const theme = await game.page.evaluate(
      () => document.querySelector('meta[name=theme-color]').content);
  assert.equal(manifest.theme_color, theme);
  for (const size of [192, 512]) {
    for (const purpose of ['any', 'maskable']) {
      const icon = manifest.icons.find((i) => i.sizes === `${size}x${size}` &&
                                              i.purpose === purpose);
      assert.ok(icon, `a ${purpose} icon of ${size} px`);
      const response = await game.page.request.get(env.server.url(icon.src));
      assert.equal(response.status(), 200, icon.src);
      const image = decodePng(await response.body());
      assert.deepEqual([image.width, image.height], [size, size], icon.src);
    }
  }
  // Chromium's own reading of the manifest: no errors, and it would install the page.
  const session = await game.cdp();
  const {errors} = await session.send('Page.getAppManifest');
  assert.deepEqual(errors, []);
});
