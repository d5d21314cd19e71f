// What every browser test stands on: the built site served on a free loopback port, Debian's
// Chromium driven by playwright-core as a phone held sideways (touch, three device pixels to a
// CSS pixel), and helpers that touch the game where a player would.
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';
import { serveSite } from '../tools/serve.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
export const SITE = path.resolve(process.env.TIDYNEST_WEB_SITE || path.join(here, '../../build/web/site'));
export const PHONE = { width: 844, height: 390 };
export const PREFS_KEY = 'tidynest.preferences';

// Chromium from TIDYNEST_CHROMIUM or the PATH (Debian's package installs /usr/bin/chromium).
export function findChromium() {
  if (process.env.TIDYNEST_CHROMIUM) return process.env.TIDYNEST_CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try {
      return execFileSync('which', [name], { encoding: 'utf8' }).trim();
    } catch (e) {
      // not this one
    }
  }
  throw new Error('no Chromium found: install the Debian package chromium ' +
                  '(scripts/install-deps.sh does) or set TIDYNEST_CHROMIUM');
}

// The site served and one browser profile, fresh for the suite; close() ends both. `answers`
// lists what the server sent: { path, status, bytes } for each request. `screen` (CSS px) and
// `ratio` (device pixels per CSS pixel) make another phone; `site` serves another build.
export async function openPhone({ screen = PHONE, ratio = 3, site = SITE } = {}) {
  if (!fs.existsSync(path.join(site, 'index.html')))
    throw new Error(`no site in ${site}: build it with make web`);
  const answers = [];
  const server = await serveSite(site, {
    host: '127.0.0.1', port: 0,
    onAnswer: (urlPath, status, bytes) => answers.push({ path: urlPath, status, bytes }),
  });
  const url = `http://127.0.0.1:${server.address().port}/`;
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'tidynest-chromium-'));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: findChromium(),
    headless: true,
    // Nothing but our own server is ever asked for anything.
    args: ['--disable-background-networking', '--disable-component-update', '--disable-sync',
           '--no-first-run', '--disable-quic', '--autoplay-policy=user-gesture-required'],
    viewport: screen,
    screen,
    deviceScaleFactor: ratio,
    isMobile: true,
    hasTouch: true,
  });
  return {
    url,
    context,
    answers,
    async close() {
      await context.close();
      await new Promise((resolve) => server.close(resolve));
      fs.rmSync(profile, { recursive: true, force: true });
    },
  };
}

// A page of the game with its console kept: `messages` every line, `errors` the errors.
// The files of a test data folder (tests/data/NAME) for the game's /test-data/NAME.
export function testData(name) {
  const root = path.join(here, '..', '..', 'tests', 'data', name);
  const files = {};
  const walk = (dir) => {
    for (const e of fs.readdirSync(dir, { withFileTypes: true })) {
      const full = path.join(dir, e.name);
      if (e.isDirectory()) walk(full);
      else if (e.name.endsWith('.json')) files[path.relative(root, full)] = fs.readFileSync(full, 'utf8');
    }
  };
  walk(root);
  return { name, files };
}

// `scene` starts the game there instead of the intro; `overlay` (from testData) is searched
// before the game's own assets; `stored` (preference values, e.g. {TUTORIAL: {int: 1}})
// replaces what the browser keeps for the game before its first load in this page, as a
// player coming back with that progress would find it. It is written from the page itself:
// another page's write reaches this one's storage only some time later.
// `before` (a function) runs in the page before anything of it, e.g. to take its storage away.
export async function openGame(phone, { scene = '', overlay = null, stored = null, before = null,
                                        reuse = null, seed = null } = {}) {
  const page = reuse || (await phone.context.newPage());
  if (!reuse && before) await page.addInitScript(before);
  const log = { messages: [], errors: [] };
  page.on('console', (m) => {
    log.messages.push(m.text());
    if (m.type() === 'error') log.errors.push(m.text());
  });
  page.on('pageerror', (e) => log.errors.push(String(e)));
  if (!reuse && stored) {
    await page.addInitScript(({ key, doc }) => {
      if (sessionStorage.getItem('tidynest.test.stored')) return;  // a reload keeps what is there
      sessionStorage.setItem('tidynest.test.stored', '1');
      localStorage.setItem(key, doc);
    }, { key: PREFS_KEY, doc: JSON.stringify({ values: stored, version: 1 }) });
  }
  if (!reuse) {
    // Before the game starts: the scenes it has, and the first one when the test asks.
    await page.addInitScript(({ first, data, seed }) => {
      window.tidyNestTestSetup = (fs, options) => {
        window.tidyNestScenes = fs.readdir('/assets/scenes')
            .filter((f) => f.endsWith('.json')).map((f) => f.slice(0, -5));
        if (first) options.scene = first;
        if (seed !== null) options.seed = seed;
        if (!data) return;
        for (const [file, text] of Object.entries(data.files)) {
          const full = '/test-data/' + data.name + '/' + file;
          fs.mkdirTree(full.slice(0, full.lastIndexOf('/')));
          fs.writeFile(full, text);
        }
        options.overlay = data.name;
      };
    }, { first: scene, data: overlay, seed });
  }
  await page.goto(phone.url);
  await waitStarted(page);
  return { page, log };
}

export async function waitStarted(page) {
  await page.waitForFunction(() => window.tidyNest && window.tidyNest.started, null,
                             { timeout: 20000 });
}

// Where the active object at `path` is touched, in CSS pixels; null when it is not active.
export function locate(page, objectPath) {
  return page.evaluate((p) => window.tidyNest.locate(p), objectPath);
}

export async function waitForObject(page, objectPath, timeout = 10000) {
  await page.waitForFunction((p) => window.tidyNest.locate(p) !== null, objectPath,
                             { timeout });
  return locate(page, objectPath);
}

// Waits until `seconds` of game time have passed: the game's own waits count game time, which
// a slow machine's long frames stretch (the host clamps each frame), so the wall clock would not do.
export async function waitGameSeconds(page, seconds, timeout = 30000) {
  const start = await page.evaluate(() => window.tidyNest.gameTime());
  await page.waitForFunction((end) => window.tidyNest.gameTime() >= end, start + seconds,
                             { timeout });
}

// Waits until the game has drawn `count` more frames.
export async function waitFrames(page, count = 1) {
  const start = await page.evaluate(() => window.tidyNest.stats.frames);
  await page.waitForFunction((end) => window.tidyNest.stats.frames >= end, start + count,
                             { timeout: 20000 });
}

// From the intro to room 1 by touch, as a player goes: the home screen's play button, then
// room 1's card on the map; returns once the room lets the player act (its first two seconds
// it holds still).
export async function tapIntoRoom1(page, touch) {
  await waitForObject(page, 'Canvas/ButtonPlay', 30000);
  await waitGameSeconds(page, 0.5);  // the home screen settles
  await touch.tap(await locate(page, 'Canvas/ButtonPlay'));
  await waitForObject(page, 'Canvas/Rooms/Content/Room1/ButtonPlayRoom1');
  await waitGameSeconds(page, 0.5);  // the map's cards snap into place
  await touch.tap(await locate(page, 'Canvas/Rooms/Content/Room1/ButtonPlayRoom1'));
  await waitForObject(page, 'RoomWorld/ImageBG/Room1', 30000);
  await waitGameSeconds(page, 2.2);
}

export function scenes(page) {
  return page.evaluate(() => window.tidyNestScenes || []);
}

// --- touches, as the phone's browser sends them (through the DevTools protocol) ---

export async function touchSession(page) {
  const cdp = await page.context().newCDPSession(page);
  const send = (type, points) => cdp.send('Input.dispatchTouchEvent', {
    type, touchPoints: points.map((p) => ({ x: p.x, y: p.y, id: 1 })),
  });
  // Each step of a gesture reaches the game in a frame of its own, however slow the frames.
  return {
    async tap(p) {
      await send('touchStart', [p]);
      await waitFrames(page, 2);
      await send('touchEnd', []);
      await waitFrames(page, 1);
    },
    async press(p) {
      await send('touchStart', [p]);
      await waitFrames(page, 1);
    },
    // Moves the finger to `to` in `steps` moves, a frame apart.
    async move(from, to, steps = 12) {
      for (let i = 1; i <= steps; i++) {
        await send('touchMove', [{ x: from.x + (to.x - from.x) * i / steps,
                                   y: from.y + (to.y - from.y) * i / steps }]);
        await waitFrames(page, 1);
      }
    },
    async release() {
      await send('touchEnd', []);
      await waitFrames(page, 1);
    },
    async cancel() {
      await send('touchCancel', []);
      await waitFrames(page, 1);
    },
    async drag(from, to, steps = 12) {
      await this.press(from);
      await this.move(from, to, steps);
      await waitFrames(page, 1);
      await this.release();
    },
  };
}

// How many distinct colours the game's canvas shows (a blank frame shows one or two).
export async function canvasColours(page) {
  const png = await page.locator('#game').screenshot();
  return page.evaluate(async (bytes) => {
    const blob = new Blob([new Uint8Array(bytes)], { type: 'image/png' });
    const image = await createImageBitmap(blob);
    const c = new OffscreenCanvas(image.width, image.height);
    const g = c.getContext('2d');
    g.drawImage(image, 0, 0);
    const d = g.getImageData(0, 0, image.width, image.height).data;
    const seen = new Set();
    for (let i = 0; i < d.length; i += 4 * 7) seen.add((d[i] << 16) | (d[i + 1] << 8) | d[i + 2]);
    return seen.size;
  }, [...png]);
}

// The game's field on the canvas scaled to the golden image's size and compared with it: the
// share of pixels where a channel differs by more than `tolerance`, and the largest difference.
export async function compareWithGolden(page, pngBytes, tolerance = 40) {
  return page.evaluate(async ({ bytes, tolerance }) => {
    const golden = await createImageBitmap(new Blob([new Uint8Array(bytes)], { type: 'image/png' }));
    const w = golden.width, h = golden.height;
    const read = (draw) => {
      const c = new OffscreenCanvas(w, h);
      const g = c.getContext('2d');
      g.imageSmoothingQuality = 'high';
      draw(g);
      return g.getImageData(0, 0, w, h).data;
    };
    const game = document.getElementById('game');
    const scale = Math.min(game.width / w, game.height / h);
    const fw = Math.round(w * scale), fh = Math.round(h * scale);
    const fx = Math.floor((game.width - fw) / 2), fy = Math.floor((game.height - fh) / 2);
    const a = read((g) => g.drawImage(game, fx, fy, fw, fh, 0, 0, w, h));
    const b = read((g) => g.drawImage(golden, 0, 0));
    let differing = 0, largest = 0;
    for (let i = 0; i < a.length; i += 4) {
      let worst = 0;
      for (let k = 0; k < 3; k++) worst = Math.max(worst, Math.abs(a[i + k] - b[i + k]));
      largest = Math.max(largest, worst);
      if (worst > tolerance) differing++;
    }
    return { share: differing / (w * h), largest };
  }, { bytes: [...pngBytes], tolerance });
}
