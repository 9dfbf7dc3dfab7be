// What every test file shares: one server for build-web/ and one browser per file, a fresh
// browser context (own storage, own service workers) per test, closed after it.
'use strict';

const {before, after, afterEach} = require('node:test');
const {launch, profiles} = require('./browser');
const {serve} = require('./server');
const {GamePage, buildDir} = require('./game');

function useBrowser() {
  const env = {contexts: []};
  before(async () => {
    env.server = await serve(buildDir());
    env.browser = await launch();
  });
  afterEach(async () => {
    for (const context of env.contexts.splice(0)) await context.close().catch(() => {});
  });
  after(async () => {
    if (env.browser) await env.browser.close();
    if (env.server) await env.server.stop();
  });
  // Service workers stay off unless a test is about them: they would fetch the whole build
  // in the background of every test.
  env.context = async (profile = 'phone', options = {}) => {
    const context = await env.browser.newContext(
        {...profiles[profile], serviceWorkers: 'block', ...options});
    env.contexts.push(context);
    return context;
  };
  // A page of the game in a new context, past its first frame. `init` runs in the page before
  // its own scripts, on every load: a function, or [function, argument].
  env.open = async (query = {}, {profile = 'phone', contextOptions = {}, init = null,
                                 waitForFirstFrame = true, hash = ''} = {}) => {
    const context = await env.context(profile, contextOptions);
    if (init) await context.addInitScript(...(Array.isArray(init) ? init : [init]));
    return GamePage.open(context, env.server, query, {waitForFirstFrame, hash});
  };
  return env;
}

module.exports = {useBrowser};
