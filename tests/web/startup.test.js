// Start-up on a phone: the game's load screen, then home with its logo and buttons drawn; and
// the texts of every language drawn with real glyphs, not the boxes of a missing font.
'use strict';

const assert = require('node:assert/strict');
const {test} = require('node:test');
const {useBrowser} = require('./lib/fixture');
const {share} = require('./lib/game');
const {recordTexts} = require('./lib/texts');

const env = useBrowser();

// The title lettering: its warm letters and its purple rim. The buttons: the wide yellow
// button and its blue caption.
const isWarmLetter = (r, g, b) => r > 220 && g > 100 && g < 245 && b < 130;
const isPurpleRim = (r, g, b) => r < 100 && g < 80 && b > 80 && b > r + 20;
const isButtonYellow = (r, g, b) => r > 220 && g > 190 && b < 150;
const isCaptionBlue = (r, g, b) => b > 120 && b > r + 60;

async function homePixels(game) {
  const image = await game.screenshot();
  const logo = await game.pixelBox('Logo', {w: 520, h: 150});
  const play = await game.pixelBox('PlayBtn', {w: 320, h: 24});
  const caption = await game.pixelBox('PlayText', {w: 200, h: 24});
  return {
    warm: share(image, logo, isWarmLetter),
    rim: share(image, logo, isPurpleRim),
    yellow: share(image, play, isButtonYellow),
    caption: share(image, caption, isCaptionBlue),
  };
}

test('the load screen, then home with the logo and the buttons', async () => {
  const game = await env.open({lang: 'en'});
  const first = await game.state();
  assert.equal(first.screen, 'startup', 'the first frame is the load screen');
  // Where home's play button will be (either of its places), the load screen has no yellow.
  assert.equal(await game.locate('PlayBtn'), null);
  const band = await game.pixelBox({x: 0, y: 75}, {w: 320, h: 24});
  const loading = share(await game.screenshot(), band, isButtonYellow);
  assert.ok(loading < 0.05, `no play button on the load screen: ${loading}`);
  await game.waitForScreen('home');
  // Home's entrance slides the logo in; its final place is where the layout puts it.
  let pixels;
  for (let attempt = 0; attempt < 20; ++attempt) {
    await game.frames(5);
    pixels = await homePixels(game);
    if (pixels.warm > 0.12 && pixels.yellow > 0.5) break;
  }
  assert.ok(pixels.warm > 0.12, `logo letters: ${JSON.stringify(pixels)}`);
  assert.ok(pixels.rim > 0.05, `logo rim: ${JSON.stringify(pixels)}`);
  assert.ok(pixels.yellow > 0.5, `play button: ${JSON.stringify(pixels)}`);
  assert.ok(pixels.caption > 0.03, `play caption: ${JSON.stringify(pixels)}`);
  assert.deepEqual(game.errors, []);
});

// For each character: whether it draws differently from a code point no font has (which
// draws the replacement box), in the font the game asked for. Widths alone do not tell: a
// CJK glyph and the box are both one em wide.
function glyphReport(samples) {
  const canvas = document.createElement('canvas');
  canvas.width = 96;
  canvas.height = 96;
  const ctx = canvas.getContext('2d', {willReadFrequently: true});
  const draw = (ch, font) => {
    ctx.clearRect(0, 0, 96, 96);
    ctx.font = font.replace(/\d+(\.\d+)?px/, '64px');
    ctx.fillStyle = '#000';
    ctx.fillText(ch, 8, 76);
    return ctx.getImageData(0, 0, 96, 96).data.join(',');
  };
  return samples.map(({ch, font}) => {
    const glyph = draw(ch, font);
    const box = draw('\u{10FFFD}', font);
    return {ch, real: glyph !== box};
  });
}

const kLanguages = [
  {lang: 'en', script: /[A-Za-z]/, play: 'Tap to play'},
  {lang: 'zh-Hans', script: /\p{Script=Han}/u, play: '点击开始'},
  {lang: 'zh-Hant', script: /\p{Script=Han}/u, font: /TC/},
  {lang: 'ko', script: /\p{Script=Hangul}/u, play: '눌러서 시작'},
];

for (const {lang, script, play, font} of kLanguages) {
  test(`${lang} texts are drawn with real glyphs`, async () => {
    const game = await env.open({lang}, {init: recordTexts});
    await game.waitForScreen('home');
    await game.frames(10);
    const drawn = await game.page.evaluate(() => window.__drawnTexts);
    const texts = [...new Set(drawn.map((d) => d.text))];
    if (play) assert.ok(texts.includes(play), `home's play caption in ${lang}: ${texts}`);
    assert.ok(texts.some((t) => script.test(t)), `${lang} script drawn: ${texts}`);
    if (font) assert.match(drawn[0].font, font);
    const samples = new Map();
    for (const {text, font: used} of drawn) {
      for (const ch of text) if (/\S/.test(ch)) samples.set(ch + '\n' + used, {ch, font: used});
    }
    // The last sample is a control: another code point no font has must count as a box.
    const control = {ch: '\u{10FFFE}', font: drawn[0].font};
    const report = await game.page.evaluate(glyphReport, [...samples.values(), control]);
    assert.equal(report.pop().real, false, 'the check sees a missing glyph');
    const boxes = report.filter((r) => !r.real).map((r) => r.ch);
    assert.deepEqual(boxes, [], `characters drawn as boxes in ${lang}`);
    assert.ok(report.length >= 8);
  });
}
