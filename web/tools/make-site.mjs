// Assembles the browser game's site from the web build: the page, the game's script, wasm and
// preloaded assets, the text font from Debian's package, the icons, the manifest and the
// service worker with this build's file list and content hash. Prints what was written.
//   node web/tools/make-site.mjs --build build/web --icons DIR --out build/web/site
//
// Every file the page loads carries its content's hash in its name (page.0123456789abcdef.js),
// so a host may let browsers keep it for good: only index.html and service-worker.js keep their
// names, and index.html names the rest (its "tidynest-files" block tells the page where the
// game's wasm and data are). Beside each file that compresses, NAME.br and NAME.gz hold it
// compressed for static hosts that serve those (make serve-web does).
import { createHash } from 'node:crypto';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { brotliCompressSync, constants, gzipSync } from 'node:zlib';

const here = path.dirname(fileURLToPath(import.meta.url));
const pageDir = path.join(here, '..', 'page');
const FONT_DIR = '/usr/share/fonts/truetype/comfortaa';
const FONT_COPYRIGHT = '/usr/share/doc/fonts-comfortaa/copyright';
// Files whose compressed copies are worth keeping (pictures are compressed already).
export const COMPRESSIBLE = new Set(['.html', '.js', '.css', '.wasm', '.data', '.webmanifest',
                                     '.ttf', '.txt', '.json', '.svg']);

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

const hashOf = (bytes) => createHash('sha256').update(bytes).digest('hex').slice(0, 16);

// "fonts/Comfortaa-Bold.ttf" with its hash: "fonts/Comfortaa-Bold.0123456789abcdef.ttf".
export function hashedName(name, bytes) {
  const ext = path.extname(name);
  return `${name.slice(0, name.length - ext.length)}.${hashOf(bytes)}${ext}`;
}

export function compressedCopies(bytes) {
  return {
    gz: gzipSync(bytes, { level: 9 }),
    br: brotliCompressSync(bytes, {
      params: {
        [constants.BROTLI_PARAM_QUALITY]: constants.BROTLI_MAX_QUALITY,
        [constants.BROTLI_PARAM_SIZE_HINT]: bytes.length,
      },
    }),
  };
}

function replaceAll(text, names) {
  // Longer names first, so "icons/icon-512.png" is not taken for a part of another name.
  for (const [from, to] of [...names].sort((a, b) => b[0].length - a[0].length))
    text = text.split(from).join(to);
  return text;
}

function main() {
  const build = option('build');
  const icons = option('icons');
  const out = option('out');
  const game = path.join(build, 'apps', 'tidynest-web');
  const read = (file) => fs.readFileSync(file);

  // Files named by their content as they are, then those that name others, rewritten first.
  const plain = [
    ...['tidynest-web.js', 'tidynest-web.wasm', 'tidynest-web.data'].map(
        (f) => [need(path.join(game, f), 'build the web preset first (make web)'), f]),
    ...['Comfortaa-Regular.ttf', 'Comfortaa-Bold.ttf'].map(
        (f) => [need(path.join(FONT_DIR, f), 'install the Debian package fonts-comfortaa'), 'fonts/' + f]),
    ...['icon-192.png', 'icon-512.png'].map(
        (f) => [need(path.join(icons, f), 'draw the icons with picture-png first (make web)'), 'icons/' + f]),
    [path.join(pageDir, 'resolution.js'), 'resolution.js'],
    [path.join(pageDir, 'page.js'), 'page.js'],
  ];
  const names = new Map();  // plain name -> hashed name
  const contents = new Map();  // name in the site -> bytes
  const add = (name, bytes) => {
    const hashed = hashedName(name, bytes);
    names.set(name, hashed);
    contents.set(hashed, bytes);
  };
  for (const [from, name] of plain) add(name, read(from));
  add('page.css', Buffer.from(replaceAll(fs.readFileSync(path.join(pageDir, 'page.css'), 'utf8'), names)));
  add('manifest.webmanifest',
      Buffer.from(replaceAll(fs.readFileSync(path.join(pageDir, 'manifest.webmanifest'), 'utf8'), names)));
  contents.set('fonts/COPYRIGHT.txt', read(need(FONT_COPYRIGHT, 'install the Debian package fonts-comfortaa')));

  const files = { wasm: names.get('tidynest-web.wasm'), data: names.get('tidynest-web.data') };
  const html = replaceAll(fs.readFileSync(path.join(pageDir, 'index.html'), 'utf8'), names)
      .replace('@SITE_FILES@', JSON.stringify(files));
  contents.set('index.html', Buffer.from(html));

  // The offline copy: what the page loads, under this build's hash (the licence is not loaded).
  const cached = [...contents.keys()].filter((f) => f !== 'index.html' && f !== 'fonts/COPYRIGHT.txt').sort();
  const build_hash = createHash('sha256');
  for (const f of ['index.html', ...cached]) build_hash.update(f + '\0').update(contents.get(f));
  const buildHash = build_hash.digest('hex').slice(0, 16);
  const worker = fs.readFileSync(path.join(pageDir, 'service-worker.js'), 'utf8')
      .replace('@BUILD_HASH@', buildHash)
      .replace('@BUILD_FILES@', JSON.stringify(cached));
  contents.set('service-worker.js', Buffer.from(worker));

  fs.rmSync(out, { recursive: true, force: true });
  let raw = 0, br = 0, gz = 0;
  for (const [name, bytes] of contents) {
    const file = path.join(out, name);
    fs.mkdirSync(path.dirname(file), { recursive: true });
    fs.writeFileSync(file, bytes);
    raw += bytes.length;
    if (!COMPRESSIBLE.has(path.extname(name))) {
      br += bytes.length;
      gz += bytes.length;
      continue;
    }
    const packed = compressedCopies(bytes);
    fs.writeFileSync(file + '.gz', packed.gz);
    fs.writeFileSync(file + '.br', packed.br);
    br += packed.br.length;
    gz += packed.gz.length;
  }
  const kb = (n) => `${(n / 1024).toFixed(0)} KB`;
  console.log(`make-site: ${contents.size} files in ${out}, build ${buildHash}: ` +
              `${kb(raw)}, ${kb(gz)} gzip, ${kb(br)} brotli`);
}

if (process.argv[1] === fileURLToPath(import.meta.url)) main();
