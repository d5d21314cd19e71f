// Assembles the browser game's site from the web build: the page, the game's script, wasm and
// preloaded assets, the text font from Debian's package, the icons, the manifest and the
// service worker with this build's file list and content hash. Prints what was written.
//   node web/tools/make-site.mjs --build build/web --icons DIR --out build/web/site
import { createHash } from 'node:crypto';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { gzipSync } from 'node:zlib';

const here = path.dirname(fileURLToPath(import.meta.url));
const pageDir = path.join(here, '..', 'page');
const FONT_DIR = '/usr/share/fonts/truetype/comfortaa';
const FONT_COPYRIGHT = '/usr/share/doc/fonts-comfortaa/copyright';

function option(name, fallback) {
  const i = process.argv.indexOf('--' + name);
  if (i >= 0 && i + 1 < process.argv.length) return process.argv[i + 1];
  if (fallback === undefined) {
    console.error(`make-site: --${name} is missing`);
    process.exit(2);
  }
  return fallback;
}

function need(file, hint) {
  if (!fs.existsSync(file)) {
    console.error(`make-site: ${file} is missing: ${hint}`);
    process.exit(1);
  }
  return file;
}

const build = option('build');
const icons = option('icons');
const out = option('out');
const game = path.join(build, 'apps', 'tidynest-web');

const copies = [
  ...['index.html', 'page.js', 'page.css', 'manifest.webmanifest'].map((f) => [path.join(pageDir, f), f]),
  ...['tidynest-web.js', 'tidynest-web.wasm', 'tidynest-web.data'].map(
      (f) => [need(path.join(game, f), 'build the web preset first (make web)'), f]),
  ...['Comfortaa-Regular.ttf', 'Comfortaa-Bold.ttf'].map(
      (f) => [need(path.join(FONT_DIR, f), 'install the Debian package fonts-comfortaa'), 'fonts/' + f]),
  [need(FONT_COPYRIGHT, 'install the Debian package fonts-comfortaa'), 'fonts/COPYRIGHT.txt'],
  ...['icon-192.png', 'icon-512.png'].map(
      (f) => [need(path.join(icons, f), 'draw the icons with picture-png first (make web)'), 'icons/' + f]),
];

fs.rmSync(out, { recursive: true, force: true });
for (const [from, to] of copies) {
  fs.mkdirSync(path.dirname(path.join(out, to)), { recursive: true });
  fs.copyFileSync(from, path.join(out, to));
}

// The build's content: every file's name and bytes, in a fixed order.
const files = copies.map(([, to]) => to).sort();
const hash = createHash('sha256');
for (const f of files) {
  hash.update(f + '\0');
  hash.update(fs.readFileSync(path.join(out, f)));
}
const buildHash = hash.digest('hex').slice(0, 16);
const worker = fs.readFileSync(path.join(pageDir, 'service-worker.js'), 'utf8')
    .replace('@BUILD_HASH@', buildHash)
    .replace('@BUILD_FILES@', JSON.stringify(['./', ...files]));
fs.writeFileSync(path.join(out, 'service-worker.js'), worker);
files.push('service-worker.js');

let raw = 0, gz = 0;
for (const f of files) {
  const bytes = fs.readFileSync(path.join(out, f));
  raw += bytes.length;
  gz += gzipSync(bytes, { level: 9 }).length;
}
console.log(`make-site: ${files.length} files in ${out}, build ${buildHash}: ` +
            `${(raw / 1024).toFixed(0)} KB, ${(gz / 1024).toFixed(0)} KB gzip`);
