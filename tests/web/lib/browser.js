// Launches Debian's Chromium through playwright-core (never a downloaded browser) and gives
// the two device profiles the tests use.
'use strict';

const fs = require('node:fs');
const path = require('node:path');
const {chromium} = require('playwright-core');

// TUMBLORAX_CHROMIUM names the browser; otherwise the first chromium on PATH.
function chromiumPath() {
  if (process.env.TUMBLORAX_CHROMIUM) return process.env.TUMBLORAX_CHROMIUM;
  for (const dir of (process.env.PATH || '').split(path.delimiter)) {
    for (const name of ['chromium', 'chromium-browser']) {
      const candidate = path.join(dir, name);
      try {
        fs.accessSync(candidate, fs.constants.X_OK);
        return candidate;
      } catch (e) {
        // not here
      }
    }
  }
  throw new Error('no chromium on PATH; install Debian\'s chromium or set TUMBLORAX_CHROMIUM');
}

const kArgs = [
  // WebGL without a GPU: ANGLE over SwiftShader.
  '--use-gl=angle',
  '--use-angle=swiftshader',
  '--enable-unsafe-swiftshader',
  // No traffic of the browser's own: updates, sync, field trials, suggestions.
  '--disable-background-networking',
  '--disable-component-update',
  '--disable-sync',
  '--disable-default-apps',
  '--disable-domain-reliability',
  '--no-first-run',
  '--no-default-browser-check',
  '--disable-field-trial-config',
  // Hidden pages keep their timers honest only while tests ask for it.
  '--disable-renderer-backgrounding',
  '--disable-background-timer-throttling',
];

function launch(extraArgs = []) {
  const args = [...kArgs, ...extraArgs];
  // The sandbox cannot start as root; elsewhere it stays on.
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  return chromium.launch({executablePath: chromiumPath(), headless: true, args});
}

const profiles = {
  phone: {
    viewport: {width: 390, height: 844},
    deviceScaleFactor: 3,
    isMobile: true,
    hasTouch: true,
    locale: 'en-US',
  },
  desktop: {
    viewport: {width: 1280, height: 800},
    deviceScaleFactor: 1,
    isMobile: false,
    hasTouch: false,
    locale: 'en-US',
  },
};

module.exports = {launch, profiles, chromiumPath};
