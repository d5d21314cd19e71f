// The browser build on a phone, measured and printed beside its budgets (not a test; exits 1
// when a budget is missed): headless Chromium as a mid-range phone held sideways (915×412 CSS
// px, touch, three device pixels to a CSS pixel) with its CPU slowed 4× and 6× through the
// DevTools protocol, on the home screen and in rooms 1 and 8, idle and while a finger drags a
// thing in circles; a first visit's bytes and requests; the first drawn frame, cold; and
// Lighthouse's mobile audit.
//   node web/tools/budgets.mjs build/web/site [--no-lighthouse] [--seconds 4]
//       [--only visit|frames|lighthouse]
// Lighthouse (npm lighthouse 12.2.3, the last that runs on this Node) is installed on first use
// into build/web/lighthouse, so the browser tests do not need it.
import { execFileSync, spawn } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import {
  findChromium, locate, openGame, openPhone, tapIntoRoom1, touchSession, waitForObject,
  waitGameSeconds,
} from '../tests/browser.mjs';
import { serveSite } from './serve.mjs';

const site = path.resolve(process.argv[2] || 'build/web/site');
const hasFlag = (name) => process.argv.includes('--' + name);
const option = (name, fallback) => {
  const i = process.argv.indexOf('--' + name);
  return i >= 0 && i + 1 < process.argv.length ? process.argv[i + 1] : fallback;
};
const SECONDS = Number(option('seconds', '4'));
const ONLY = option('only', null);
const part = (name) => ONLY === null || ONLY === name;
const SCREEN = { width: 915, height: 412 };
const RATIO = 3;
const LIGHTHOUSE = '12.2.3';

// --- the figures and their verdicts ---
const misses = [];
function figure(name, value, unit, budget = null, within = null) {
  let verdict = '';
  if (budget !== null) {
    const ok = within(value);
    verdict = ok ? `  (budget ${budget}: within)` : `  (budget ${budget}: MISSED)`;
    if (!ok) misses.push(name);
  }
  console.log(`  ${name}: ${value}${unit}${verdict}`);
}
const atMost = (limit) => (v) => Number(v) <= limit;
const atLeast = (limit) => (v) => Number(v) >= limit;
const quantile = (values, q) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted.length ? sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))] : NaN;
};
const fixed = (v, digits = 1) => (Number.isFinite(v) ? v.toFixed(digits) : 'n/a');

// --- a first visit: what crosses the network, and how often ---
async function firstVisit() {
  const phone = await openPhone({ screen: SCREEN, ratio: RATIO, site });
  try {
    const { page } = await openGame(phone);
    await page.evaluate(async () => {
      await navigator.serviceWorker.ready;
      if (!navigator.serviceWorker.controller)
        await new Promise((r) => navigator.serviceWorker.addEventListener('controllerchange', r));
    });
    await page.waitForTimeout(500);
    await page.close();
    const bytes = phone.answers.reduce((sum, a) => sum + a.bytes, 0);
    const files = new Set(phone.answers.map((a) => a.path));
    return { bytes, requests: phone.answers.length, files: files.size };
  } finally {
    await phone.close();
  }
}

// --- the first drawn frame in a fresh profile (nothing cached), at a CPU slowdown ---
async function firstFrame(slowdown) {
  const phone = await openPhone({ screen: SCREEN, ratio: RATIO, site });
  try {
    const page = await phone.context.newPage();
    const cdp = await page.context().newCDPSession(page);
    await cdp.send('Emulation.setCPUThrottlingRate', { rate: slowdown });
    await openGame(phone, { reuse: page });
    return await page.evaluate(
        () => performance.getEntriesByName('tidynest-first-frame')[0]?.startTime ?? NaN);
  } finally {
    await phone.close();
  }
}

// --- a scene's frames: rate, intervals, main thread, the game's cost, pixels drawn ---
async function measure(page, cdp, dragFrom) {
  await page.evaluate(() => {
    const mine = { times: [] };
    window.tidyNestBudget = mine;
    const step = (t) => {
      if (window.tidyNestBudget !== mine) return;
      mine.times.push(t);
      requestAnimationFrame(step);
    };
    requestAnimationFrame(step);
    window.tidyNest.stats.costs.length = 0;
    window.tidyNest.stats.pixels.length = 0;
  });
  const metrics = async () => {
    const { metrics: list } = await cdp.send('Performance.getMetrics');
    const get = (n) => list.find((m) => m.name === n)?.value ?? NaN;
    return { task: get('TaskDuration'), at: get('Timestamp') };
  };
  const before = await metrics();
  if (dragFrom) {
    // A finger on the thing, round and round (a circle of 50 CSS px every two seconds).
    const touch = (type, p) => cdp.send('Input.dispatchTouchEvent', {
      type, touchPoints: p ? [{ x: p.x, y: p.y, id: 1 }] : [],
    });
    await touch('touchStart', dragFrom);
    const start = Date.now();
    while (Date.now() - start < SECONDS * 1000) {
      const a = ((Date.now() - start) / 2000) * 2 * Math.PI;
      await touch('touchMove', { x: dragFrom.x + 50 * Math.sin(a), y: dragFrom.y - 50 + 50 * Math.cos(a) });
      await new Promise((r) => setTimeout(r, 16));
    }
    await touch('touchCancel', null);
  } else {
    await page.waitForTimeout(SECONDS * 1000);
  }
  const after = await metrics();
  const seen = await page.evaluate(() => {
    const b = window.tidyNestBudget;
    window.tidyNestBudget = null;
    const s = window.tidyNest.stats;
    return { times: b.times, costs: s.costs.slice(), pixels: s.pixels.slice(), ratio: s.ratio };
  });
  const intervals = seen.times.slice(1).map((t, i) => t - seen.times[i]);
  return {
    fps: 1000 / quantile(intervals, 0.5),
    interval95: quantile(intervals, 0.95),
    busy: (after.task - before.task) / (after.at - before.at),
    cost50: quantile(seen.costs, 0.5),
    cost95: quantile(seen.costs, 0.95),
    pixels: seen.pixels.reduce((a, b) => a + b, 0) / Math.max(1, seen.pixels.length),
    ratio: seen.ratio,
  };
}

// Into room `n` from the map, swiping its cards along until the room's card is on the screen.
async function enterRoom(page, touch, n) {
  if (n === 1) return tapIntoRoom1(page, touch);
  await waitForObject(page, 'Canvas/ButtonPlay', 30000);
  await waitGameSeconds(page, 0.5);
  await touch.tap(await locate(page, 'Canvas/ButtonPlay'));
  const card = `Canvas/Rooms/Content/Room${n}/ButtonPlayRoom${n}`;
  await waitForObject(page, card);
  await waitGameSeconds(page, 0.5);
  for (let i = 0; i < 10; i++) {
    const at = await locate(page, card);
    if (at.x > 80 && at.x < SCREEN.width - 80) break;
    const y = SCREEN.height / 2;
    await touch.drag({ x: SCREEN.width * 0.8, y }, { x: SCREEN.width * 0.2, y }, 8);
    await waitGameSeconds(page, 0.6);
  }
  await touch.tap(await locate(page, card));
  await waitForObject(page, `RoomWorld/ImageBG/Room${n}`, 30000);
  await waitGameSeconds(page, 2.2);
}

// The home screen and rooms 1 and 8, each at 4× and 6×, idle and dragging.
const SCENES = [
  { name: 'home', room: 0, thing: null },
  { name: 'room 1', room: 1, thing: 'Knob_A' },
  { name: 'room 8', room: 8, thing: 'GreenBook_A' },
];

async function scenes() {
  const rows = [];
  const phone = await openPhone({ screen: SCREEN, ratio: RATIO, site });
  try {
    for (const scene of SCENES) {
      const { page } = await openGame(phone, {
        stored: { TUTORIAL: { int: 1 }, LastLevel: { int: 8 } },
      });
      const touch = await touchSession(page);
      if (scene.room) await enterRoom(page, touch, scene.room);
      else await waitForObject(page, 'Canvas/ButtonPlay', 30000);
      const cdp = await page.context().newCDPSession(page);
      await cdp.send('Performance.enable');
      for (const slowdown of [4, 6]) {
        await cdp.send('Emulation.setCPUThrottlingRate', { rate: slowdown });
        await page.waitForTimeout(1000);
        for (const dragging of [false, true]) {
          const from = dragging
              ? (scene.thing ? await locate(page, scene.thing) : { x: SCREEN.width / 2, y: SCREEN.height / 2 })
              : null;
          if (dragging && !from) throw new Error(`${scene.name}: no ${scene.thing} to drag`);
          const m = await measure(page, cdp, from);
          rows.push({ scene: scene.name, room: scene.room, slowdown, dragging, ...m });
          if (dragging) await waitGameSeconds(page, 1.5, 60000);  // the thing flies back
        }
      }
      await cdp.send('Emulation.setCPUThrottlingRate', { rate: 1 });
      await page.close();
    }
  } finally {
    await phone.close();
  }
  return rows;
}

// --- Lighthouse's mobile audit (slow 4G, 4× CPU), installed on first use ---
function lighthouseBin() {
  const dir = path.join(site, '..', 'lighthouse');
  const bin = path.join(dir, 'node_modules', '.bin', 'lighthouse');
  const installed = path.join(dir, 'node_modules', 'lighthouse', 'package.json');
  if (!fs.existsSync(installed) || JSON.parse(fs.readFileSync(installed, 'utf8')).version !== LIGHTHOUSE) {
    fs.mkdirSync(dir, { recursive: true });
    if (!fs.existsSync(path.join(dir, 'package.json')))
      fs.writeFileSync(path.join(dir, 'package.json'), '{ "private": true }\n');
    console.log(`installing lighthouse ${LIGHTHOUSE} into ${dir}`);
    execFileSync('npm', ['i', '-E', `lighthouse@${LIGHTHOUSE}`, '--no-audit', '--no-fund',
                         '--loglevel=error'], { cwd: dir, stdio: 'inherit' });
  }
  return bin;
}

async function lighthouse() {
  const bin = lighthouseBin();
  const server = await serveSite(site, { host: '127.0.0.1', port: 0 });
  const url = `http://127.0.0.1:${server.address().port}/`;
  const out = path.join(site, '..', 'lighthouse-report.json');
  try {
    // Run beside the server, which answers from this process.
    await new Promise((resolve, reject) => {
      const child = spawn(bin, [url, '--quiet', '--output=json', `--output-path=${out}`,
                                '--only-categories=performance,accessibility',
                                '--chrome-flags=--headless=new --no-sandbox --disable-gpu'],
                          { env: { ...process.env, CHROME_PATH: findChromium() }, stdio: 'inherit' });
      child.on('error', reject);
      child.on('exit', (code) => (code === 0 ? resolve() : reject(new Error(`lighthouse exited with ${code}`))));
    });
  } finally {
    await new Promise((r) => server.close(r));
  }
  const report = JSON.parse(fs.readFileSync(out, 'utf8'));
  return {
    performance: Math.round(report.categories.performance.score * 100),
    accessibility: Math.round(report.categories.accessibility.score * 100),
    lcp: report.audits['largest-contentful-paint'].numericValue,
    tti: report.audits.interactive?.numericValue,
    failed: Object.values(report.audits)
        .filter((a) => a.score !== null && a.score < 1 && a.scoreDisplayMode === 'binary')
        .map((a) => a.id),
    out,
  };
}

// --- the run ---
console.log(`The browser build in ${site}, on a phone of ${SCREEN.width}×${SCREEN.height} CSS px ` +
            `at ${RATIO} device pixels to a CSS pixel`);

if (part('visit')) {
const visit = await firstVisit();
console.log('a first visit:');
figure('bytes transferred', (visit.bytes / 1024).toFixed(0), ' KB', '600 KB', atMost(600));
figure('requests', `${visit.requests} (${visit.files} files)`, '');

console.log('the first drawn frame, cold (median of 3):');
for (const [slowdown, budget] of [[1, 400], [6, 1000]]) {
  const runs = [];
  for (let i = 0; i < 3; i++) runs.push(await firstFrame(slowdown));
  figure(`CPU ${slowdown}×`, fixed(quantile(runs, 0.5), 0), ` ms (runs ${runs.map((r) => fixed(r, 0)).join(', ')})`,
         `${budget} ms`, atMost(budget));
}

}

if (part('frames')) {
console.log(`frames, ${SECONDS} s each (fps median; interval 95th percentile; main thread busy; ` +
            'the game\'s own cost median / 95th; canvas pixels drawn per frame; canvas pixels per CSS px):');
for (const r of await scenes()) {
  const what = `${r.scene}, CPU ${r.slowdown}×, ${r.dragging ? 'dragging' : 'idle'}`;
  console.log(`  ${what}: ${fixed(r.fps)} fps, ${fixed(r.interval95)} ms, ${fixed(r.busy * 100, 0)} % busy, ` +
              `${fixed(r.cost50, 2)} / ${fixed(r.cost95, 2)} ms, ${fixed(r.pixels / 1000, 0)} k px, ratio ${r.ratio}`);
  if (r.room) {
    const fpsBudget = r.slowdown === 4 ? 58 : r.dragging ? 45 : 55;
    figure(`${what}: fps`, fixed(r.fps), '', `at least ${fpsBudget}`, atLeast(fpsBudget));
  }
  if (r.slowdown === 4 && !r.dragging)
    figure(`${what}: main thread busy`, fixed(r.busy * 100, 0), ' %', 'at most 10 %', atMost(10));
  if (r.slowdown === 6) {
    figure(`${what}: game's cost, median`, fixed(r.cost50, 2), ' ms', 'at most 2.5 ms', atMost(2.5));
    figure(`${what}: game's cost, 95th percentile`, fixed(r.cost95, 2), ' ms', 'at most 5 ms', atMost(5));
  }
}

}

if (!part('lighthouse')) {
  // left out with --only
} else if (hasFlag('no-lighthouse')) {
  console.log('Lighthouse: not run (--no-lighthouse)');
} else {
  const lh = await lighthouse();
  console.log(`Lighthouse, mobile (report in ${lh.out}):`);
  figure('performance', lh.performance, '', 'at least 90', atLeast(90));
  figure('largest contentful paint', (lh.lcp / 1000).toFixed(2), ' s', 'at most 2.5 s', atMost(2.5));
  figure('time to interactive', ((lh.tti ?? NaN) / 1000).toFixed(2), ' s');
  figure('accessibility', lh.accessibility, '', '100', atLeast(100));
  if (lh.failed.length) console.log(`  audits not passed: ${lh.failed.join(', ')}`);
}

if (misses.length) {
  console.log(`${misses.length} budget(s) missed: ${misses.join('; ')}`);
  process.exit(1);
}
console.log('every budget held');
