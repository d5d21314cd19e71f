// The site's server (make serve-web, and the browser tests' own): compressed as the browser
// takes it, validators that turn a second ask into "304 Not Modified", hashed names kept for
// good, and nothing outside the folder.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';
import { brotliDecompressSync, gunzipSync, gzipSync } from 'node:zlib';
import { acceptedEncodings, serveSite } from '../tools/serve.mjs';

function get(port, url, headers = {}) {
  return new Promise((resolve, reject) => {
    http.get({ host: '127.0.0.1', port, path: url, headers }, (res) => {
      const chunks = [];
      res.on('data', (c) => chunks.push(c));
      res.on('end', () => resolve({ status: res.statusCode, headers: res.headers, body: Buffer.concat(chunks) }));
    }).on('error', reject);
  });
}

describe('the site server', () => {
  let dir, server, port;
  const script = 'const tidy = "nest";\n'.repeat(400);
  before(async () => {
    dir = fs.mkdtempSync(path.join(os.tmpdir(), 'tidynest-serve-'));
    fs.writeFileSync(path.join(dir, 'index.html'), '<!doctype html><title>Tidy Nest</title>\n'.repeat(20));
    fs.writeFileSync(path.join(dir, 'page.0123456789abcdef.js'), script);
    fs.writeFileSync(path.join(dir, 'icon.png'), Buffer.alloc(300, 7));
    fs.writeFileSync(path.join(dir, '.secret'), 'no');
    server = await serveSite(dir, { host: '127.0.0.1', port: 0 });
    port = server.address().port;
  });
  after(async () => {
    await new Promise((resolve) => server.close(resolve));
    fs.rmSync(dir, { recursive: true, force: true });
  });

  test('sends each file compressed as the browser takes it', async () => {
    const cases = [
      ['gzip, deflate, br', 'br', brotliDecompressSync],
      ['gzip;q=1, br;q=0.5', 'gzip', gunzipSync],
      ['br;q=0, gzip', 'gzip', gunzipSync],
      ['', undefined, (b) => b],
      ['identity', undefined, (b) => b],
    ];
    for (const [accept, encoding, unpack] of cases) {
      const r = await get(port, '/page.0123456789abcdef.js', { 'accept-encoding': accept });
      assert.equal(r.status, 200);
      assert.equal(r.headers['content-encoding'], encoding, accept);
      assert.equal(unpack(r.body).toString(), script, accept);
      assert.equal(r.headers.vary, 'Accept-Encoding');
    }
    const png = await get(port, '/icon.png', { 'accept-encoding': 'br, gzip' });
    assert.equal(png.headers['content-encoding'], undefined, 'pictures go as they are');
    assert.deepEqual(acceptedEncodings('gzip;q=0.8, *;q=0.9'), ['br', 'gzip', 'identity']);
  });

  test('prefers the compressed copy beside a file', async () => {
    const copy = path.join(dir, 'index.html.gz');
    try {
      fs.writeFileSync(copy, gzipSync(Buffer.from('from the copy')));
      const again = await get(port, '/index.html', { 'accept-encoding': 'gzip' });
      assert.equal(again.headers['content-encoding'], 'gzip');
      assert.equal(gunzipSync(again.body).toString(), 'from the copy');
    } finally {
      fs.rmSync(copy);
    }
  });

  test('answers "not modified" to a known version, and keeps hashed names for good', async () => {
    const page = await get(port, '/index.html', { 'accept-encoding': 'br' });
    assert.equal(page.headers['cache-control'], 'no-cache');
    assert.match(page.headers.etag, /^"[^"]+-br"$/);
    const again = await get(port, '/index.html', {
      'accept-encoding': 'br', 'if-none-match': page.headers.etag,
    });
    assert.equal(again.status, 304);
    assert.equal(again.body.length, 0);
    const other = await get(port, '/index.html', { 'if-none-match': page.headers.etag });
    assert.equal(other.status, 200, 'the plain file is another version');
    const since = await get(port, '/index.html', { 'if-modified-since': page.headers['last-modified'] });
    assert.equal(since.status, 304);

    const hashed = await get(port, '/page.0123456789abcdef.js');
    assert.equal(hashed.headers['cache-control'], 'public, max-age=31536000, immutable');
  });

  test('serves nothing outside the folder', async () => {
    for (const url of ['/../etc/passwd', '/%2e%2e/%2e%2e/etc/passwd', '/.secret', '/missing.js', '/%ZZ'])
      assert.equal((await get(port, url)).status, 404, url);
  });
});
