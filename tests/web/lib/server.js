// A static server for build-web/ on 127.0.0.1 (a secure context, so the service worker runs),
// with what the tests need on top: request counts, replaced files and held responses.
'use strict';

const fs = require('node:fs');
const http = require('node:http');
const path = require('node:path');
const zlib = require('node:zlib');

const kTypes = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.json': 'application/json',
  '.txt': 'text/plain; charset=utf-8',
  '.webmanifest': 'application/manifest+json',
  '.wasm': 'application/wasm',
  '.png': 'image/png',
  '.wav': 'audio/wav',
  '.ogg': 'audio/ogg',
  '.mp3': 'audio/mpeg',
};

// Types a static host sends compressed when asked to (`gzip` option).
const kCompressible = new Set(['.html', '.js', '.css', '.json', '.txt', '.webmanifest', '.wasm', '.wav']);

class StaticServer {
  constructor(root, {gzip = false} = {}) {
    this.root = path.resolve(root);
    this.gzip = gzip;
    this.requests = [];      // paths in the order they were asked for
    this.replaced = new Map();  // path -> {body, type}
    this.failing = new Map();   // path -> HTTP status
    this.held = new Map();      // path -> {bytes, release()}: sends `bytes`, then waits
    this.server = http.createServer((req, res) => this.handle(req, res));
    this.sockets = new Set();
    this.server.on('connection', (socket) => {
      this.sockets.add(socket);
      socket.on('close', () => this.sockets.delete(socket));
    });
  }

  async start() {
    await new Promise((resolve) => this.server.listen(0, '127.0.0.1', resolve));
    this.origin = `http://127.0.0.1:${this.server.address().port}`;
    return this;
  }

  url(pathAndQuery = '') {
    return `${this.origin}/${pathAndQuery}`;
  }

  // Serves `body` for `file` instead of the file on disk.
  replace(file, body, type) {
    this.replaced.set(file, {body: Buffer.from(body), type: type || kTypes[path.extname(file)]});
  }

  // Answers `file` with the HTTP `status` (an error) until restore(file).
  fail(file, status) {
    this.failing.set(file, status);
  }

  // Serves `file` from disk again.
  restore(file) {
    this.failing.delete(file);
    this.replaced.delete(file);
  }

  // The next responses for `file` send the first `fraction` (0..1) of the file and then stall
  // until the returned function is called.
  hold(file, fraction) {
    let release;
    const gate = new Promise((resolve) => { release = resolve; });
    this.held.set(file, {fraction, gate});
    return () => {
      this.held.delete(file);
      release();
    };
  }

  count(file) {
    return this.requests.filter((p) => p === file).length;
  }

  async handle(req, res) {
    const url = new URL(req.url, 'http://localhost');
    let file = decodeURIComponent(url.pathname).replace(/^\/+/, '');
    if (file === '' || file.endsWith('/')) file += 'index.html';
    this.requests.push(file);
    if (this.failing.has(file)) {
      res.writeHead(this.failing.get(file), {'Content-Type': 'text/plain'}).end('failed');
      return;
    }
    const type = kTypes[path.extname(file)] || 'application/octet-stream';
    let body = null;
    if (this.replaced.has(file)) {
      body = this.replaced.get(file).body;
    } else {
      const full = path.resolve(this.root, file);
      if (!full.startsWith(this.root + path.sep)) {
        res.writeHead(403).end();
        return;
      }
      try {
        body = await fs.promises.readFile(full);
      } catch (e) {
        res.writeHead(404, {'Content-Type': 'text/plain'}).end('not found');
        return;
      }
    }
    const headers = {'Content-Type': type, 'Cache-Control': 'no-cache'};
    if (this.gzip && kCompressible.has(path.extname(file)) &&
        /\bgzip\b/.test(req.headers['accept-encoding'] || '')) {
      body = zlib.gzipSync(body, {level: 9});
      headers['Content-Encoding'] = 'gzip';
    }
    headers['Content-Length'] = body.length;
    res.writeHead(200, headers);
    if (req.method === 'HEAD') {
      res.end();
      return;
    }
    const held = this.held.get(file);
    if (held) {
      const split = Math.floor(body.length * held.fraction);
      res.write(body.subarray(0, split));
      await held.gate;
      res.end(body.subarray(split));
      return;
    }
    res.end(body);
  }

  async stop() {
    for (const socket of this.sockets) socket.destroy();
    await new Promise((resolve) => this.server.close(resolve));
  }
}

async function serve(root, options) {
  return new StaticServer(root, options).start();
}

module.exports = {serve, StaticServer};
