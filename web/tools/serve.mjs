// Serves a folder of static files over HTTP, for playing the browser build on this machine or
// on a phone on the same network (a service worker needs https or localhost, so offline play
// needs a real host with https). Only files inside the folder are served, GET and HEAD only.
//   node web/tools/serve.mjs FOLDER [--addr 127.0.0.1] [--port 8080]
//
// What a browser is sent: brotli or gzip where it takes them (the NAME.br and NAME.gz that
// make web writes beside a file, else compressed here once and kept); an ETag and the file's
// time, so that asking again costs a "304 Not Modified"; and files whose names carry their
// content's hash (page.0123456789abcdef.js) kept for good, the rest asked again every time.
import { createHash } from 'node:crypto';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { brotliCompressSync, gzipSync } from 'node:zlib';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.webmanifest': 'application/manifest+json',
  '.png': 'image/png',
  '.ttf': 'font/ttf',
  '.txt': 'text/plain; charset=utf-8',
  '.json': 'application/json',
  '.svg': 'image/svg+xml',
};
const COMPRESSIBLE = new Set(['.html', '.js', '.css', '.wasm', '.data', '.webmanifest', '.ttf',
                              '.txt', '.json', '.svg']);
const HASHED = /\.[0-9a-f]{16}\.[a-z0-9]+$/;
const FOREVER = 'public, max-age=31536000, immutable';

// The file a request path names inside `root`, or null.
export function resolveRequest(root, urlPath) {
  let decoded;
  try {
    decoded = decodeURIComponent(urlPath.split('?')[0].split('#')[0]);
  } catch (e) {
    return null;
  }
  if (decoded.includes('\0')) return null;
  const parts = decoded.split('/').filter((p) => p.length > 0);
  if (parts.some((p) => p === '..' || p.startsWith('.'))) return null;
  const base = path.resolve(root);
  let file = path.join(base, ...parts);
  if (file !== base && !file.startsWith(base + path.sep)) return null;
  if (fs.existsSync(file) && fs.statSync(file).isDirectory()) file = path.join(file, 'index.html');
  return fs.existsSync(file) && fs.statSync(file).isFile() ? file : null;
}

// The encodings a request's Accept-Encoding takes, best first: 'br', 'gzip', then 'identity'.
export function acceptedEncodings(header) {
  const taken = new Map();
  for (const part of String(header || '').split(',')) {
    const [name, ...params] = part.trim().toLowerCase().split(';');
    if (!name) continue;
    let q = 1;
    for (const p of params) {
      const m = /^\s*q=([0-9.]+)\s*$/.exec(p);
      if (m) q = Number(m[1]);
    }
    taken.set(name, q);
  }
  const q = (name) => (taken.has(name) ? taken.get(name) : taken.has('*') ? taken.get('*') : 0);
  return ['br', 'gzip'].filter((e) => q(e) > 0).sort((a, b) => q(b) - q(a)).concat(['identity']);
}

// The bytes to send a file in each encoding, with their validators, kept while the file is
// unchanged.
class Versions {
  constructor() { this.kept = new Map(); }

  of(file, stat) {
    const stamp = `${stat.size}:${stat.mtimeMs}`;
    const known = this.kept.get(file);
    if (known && known.stamp === stamp) return known;
    const raw = fs.readFileSync(file);
    const tag = createHash('sha256').update(raw).digest('base64url').slice(0, 22);
    const entry = { stamp, raw, tag, packed: new Map() };
    this.kept.set(file, entry);
    return entry;
  }

  // The file in `encoding`, or null when it is not worth it: the copy beside it when that is
  // as new as the file, else compressed here once.
  packed(file, entry, encoding) {
    const beside = file + (encoding === 'br' ? '.br' : '.gz');
    let bytes;
    if (fs.existsSync(beside) && fs.statSync(beside).mtimeMs >= fs.statSync(file).mtimeMs) {
      bytes = fs.readFileSync(beside);
    } else {
      if (!entry.packed.has(encoding))
        entry.packed.set(encoding, encoding === 'br' ? brotliCompressSync(entry.raw)
                                                     : gzipSync(entry.raw, { level: 9 }));
      bytes = entry.packed.get(encoding);
    }
    return bytes.length < entry.raw.length ? bytes : null;
  }
}

// Whether the request's validators match: If-None-Match first, else If-Modified-Since.
function notModified(req, etag, mtime) {
  const match = req.headers['if-none-match'];
  if (match !== undefined) {
    const bare = (t) => t.trim().replace(/^W\//, '');
    return match.split(',').some((t) => t.trim() === '*' || bare(t) === bare(etag));
  }
  const since = Date.parse(req.headers['if-modified-since'] || '');
  return Number.isFinite(since) && Math.floor(mtime / 1000) * 1000 <= since;
}

// `onAnswer(urlPath, status, bytes)`, when given, hears of every answer as it is sent.
export function serveSite(root, { host = '127.0.0.1', port = 8080, onAnswer = null } = {}) {
  const versions = new Versions();
  const server = http.createServer((req, res) => {
    if (onAnswer) {
      const writeHead = res.writeHead.bind(res);
      res.writeHead = (status, headers) => {
        onAnswer((req.url || '/').split('?')[0], status, Number(headers?.['Content-Length'] || 0));
        return writeHead(status, headers);
      };
    }
    if (req.method !== 'GET' && req.method !== 'HEAD') {
      res.writeHead(405, { Allow: 'GET, HEAD' }).end();
      return;
    }
    const file = resolveRequest(root, req.url || '/');
    if (!file) {
      res.writeHead(404, { 'Content-Type': 'text/plain' }).end('Not found\n');
      return;
    }
    let stat, entry;
    try {
      stat = fs.statSync(file);
      entry = versions.of(file, stat);
    } catch (e) {
      res.writeHead(500, { 'Content-Type': 'text/plain' }).end('Cannot read the file\n');
      return;
    }
    const ext = path.extname(file);
    let encoding = 'identity', body = entry.raw;
    if (COMPRESSIBLE.has(ext)) {
      for (const e of acceptedEncodings(req.headers['accept-encoding'])) {
        const bytes = e === 'identity' ? entry.raw : versions.packed(file, entry, e);
        if (bytes) {
          encoding = e;
          body = bytes;
          break;
        }
      }
    }
    const etag = `"${entry.tag}${encoding === 'identity' ? '' : '-' + encoding}"`;
    const headers = {
      'Cache-Control': HASHED.test(path.basename(file)) ? FOREVER : 'no-cache',
      ETag: etag,
      'Last-Modified': new Date(stat.mtimeMs).toUTCString(),
      'X-Content-Type-Options': 'nosniff',
    };
    if (COMPRESSIBLE.has(ext)) headers.Vary = 'Accept-Encoding';
    if (notModified(req, etag, stat.mtimeMs)) {
      res.writeHead(304, headers).end();
      return;
    }
    headers['Content-Type'] = TYPES[ext] || 'application/octet-stream';
    headers['Content-Length'] = body.length;
    if (encoding !== 'identity') headers['Content-Encoding'] = encoding;
    res.writeHead(200, headers);
    res.end(req.method === 'HEAD' ? undefined : body);
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, host, () => resolve(server));
  });
}

function option(name, fallback) {
  const i = process.argv.indexOf('--' + name);
  return i >= 0 && i + 1 < process.argv.length ? process.argv[i + 1] : fallback;
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const root = process.argv[2];
  if (!root || !fs.existsSync(path.join(root, 'index.html'))) {
    console.error(`serve: no site in '${root}': build it with make web`);
    process.exit(1);
  }
  const host = option('addr', '127.0.0.1');
  const port = Number(option('port', '8080'));
  serveSite(root, { host, port }).then((server) => {
    const { port: bound } = server.address();
    const shown = host.includes(':') ? `[${host}]` : host;
    console.log(`Tidy Nest is served at http://${shown}:${bound}/ (Ctrl+C stops it)`);
    if (host === '0.0.0.0' || host === '::') {
      for (const list of Object.values(os.networkInterfaces()))
        for (const a of list || [])
          if (!a.internal && a.family === 'IPv4') console.log(`  on this network: http://${a.address}:${bound}/`);
    }
  }).catch((e) => {
    console.error(`serve: cannot listen on ${host}:${port}: ${e.message}`);
    process.exit(1);
  });
}
