// The world board service (the native build's tumblorax-board) for a test: on SQLite in a fresh
// folder, on a loopback port the system picks, stopped with the test.
'use strict';

const {spawn} = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');

function boardExecutable() {
  return process.env.TUMBLORAX_BOARD_EXE ||
      path.join(__dirname, '..', '..', '..', 'build', 'server', 'tumblorax-board');
}

// Starts the service; resolves to {url, stop()} once it listens. The page plays in real time,
// so the board's own check of a round's steps against the time since its ticket holds as it is.
async function startBoard() {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'tumblorax-board-'));
  const assets = path.join(path.dirname(boardExecutable()), '..', 'assets');
  const child = spawn(boardExecutable(), ['--data-dir', dir, '--listen', '127.0.0.1:0',
                                          '--assets', assets],
                      {stdio: ['ignore', 'pipe', 'pipe']});
  let output = '';
  const url = await new Promise((resolve, reject) => {
    const look = (chunk) => {
      output += chunk;
      const found = /listening on (http:\/\/127\.0\.0\.1:\d+)/.exec(output);
      if (found) resolve(found[1]);
    };
    child.stdout.on('data', look);
    child.stderr.on('data', look);
    child.on('exit', (code) => reject(new Error(`the board exited (${code}): ${output}`)));
    child.on('error', reject);
  });
  return {
    url,
    async stop() {
      if (child.exitCode === null) {
        const gone = new Promise((resolve) => child.on('exit', resolve));
        child.kill('SIGTERM');
        await gone;
      }
      fs.rmSync(dir, {recursive: true, force: true});
    },
  };
}

module.exports = {startBoard};
