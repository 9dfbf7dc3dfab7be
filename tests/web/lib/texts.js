// Records every text the page draws with canvas 2D (the game draws its labels that way), so a
// test can tell what is on screen: "Test advertisement", a countdown, a caption.
'use strict';

function recordTexts() {
  window.__drawnTexts = [];
  const fillText = CanvasRenderingContext2D.prototype.fillText;
  CanvasRenderingContext2D.prototype.fillText = function (text, ...rest) {
    window.__drawnTexts.push({text: String(text), font: this.font});
    return fillText.call(this, text, ...rest);
  };
}

// Waits until a text matching `pattern` has been drawn since the last call (or since the page
// loaded) and returns the distinct texts drawn so far; forgets them.
async function waitForText(game, pattern, timeout = 20000) {
  await game.page.waitForFunction(
      ([source, flags]) => window.__drawnTexts.some((d) => new RegExp(source, flags).test(d.text)),
      [pattern.source, pattern.flags], {polling: 50, timeout});
  return game.page.evaluate(() => [...new Set(window.__drawnTexts.splice(0).map((d) => d.text))]);
}

function forgetTexts(game) {
  return game.page.evaluate(() => { window.__drawnTexts.length = 0; });
}

module.exports = {recordTexts, waitForText, forgetTexts};
