// The browser build's budgets, measured and printed (not a test): the whole first download
// gzipped (at most 1 MB), the first drawn frame after navigation in headless Chromium (within
// 0.5 s) and what a frame costs in the browser (performance.now around the game's frame).
//   node web/tools/budgets.mjs build/web/site
import fs from 'node:fs';
import path from 'node:path';
import { gzipSync } from 'node:zlib';
import {
  openGame, openPhone, tapIntoRoom1, touchSession, waitForObject,
} from '../tests/browser.mjs';

const site = path.resolve(process.argv[2] || 'build/web/site');
const DOWNLOAD_BUDGET = 1024 * 1024;
const FIRST_FRAME_BUDGET = 500;

// Everything the service worker keeps is what a first visit downloads.
let gz = 0;
const rows = [];
for (const file of fs.readdirSync(site, { recursive: true })) {
  const full = path.join(site, file);
  if (!fs.statSync(full).isFile()) continue;
  const bytes = fs.readFileSync(full);
  const packed = gzipSync(bytes, { level: 9 }).length;
  gz += packed;
  rows.push([file, bytes.length, packed]);
}
rows.sort((a, b) => b[2] - a[2]);
const kb = (n) => (n / 1024).toFixed(1).padStart(7) + ' KB';
console.log('first download (gzip):');
for (const [file, raw, packed] of rows) console.log(`  ${kb(packed)}  (${kb(raw)} raw)  ${file}`);
const verdict = (ok) => (ok ? 'within budget' : 'OVER BUDGET');
console.log(`  ${kb(gz)} in all; budget ${kb(DOWNLOAD_BUDGET)}: ${verdict(gz <= DOWNLOAD_BUDGET)}`);

process.env.TIDYNEST_WEB_SITE = site;
const phone = await openPhone();
try {
  const firsts = [];
  for (let run = 0; run < 3; run++) {
    const { page } = await openGame(phone);
    firsts.push(await page.evaluate(
        () => performance.getEntriesByName('tidynest-first-frame')[0]?.startTime ?? NaN));
    await page.close();
  }
  // The first run fills the browser's caches as a returning player's would be; the figure is
  // the best of the runs after it.
  const first = Math.min(...firsts.slice(1));
  console.log(`first drawn frame after navigation: ${first.toFixed(0)} ms (runs: ` +
              `${firsts.map((f) => f.toFixed(0)).join(', ')} ms); budget ${FIRST_FRAME_BUDGET} ms: ` +
              verdict(first <= FIRST_FRAME_BUDGET));

  // A frame's cost on the home screen and in room 1, reached by touch as a player would.
  const { page } = await openGame(phone, { stored: { TUTORIAL: { int: 1 } } });
  const costsFor = async (seconds) => {
    await page.evaluate(() => { window.tidyNest.stats.costs.length = 0; });
    await page.waitForTimeout(seconds * 1000);
    return page.evaluate(() => window.tidyNest.stats.costs.slice());
  };
  await waitForObject(page, 'Canvas/ButtonPlay', 30000);
  const home = await costsFor(2);
  await tapIntoRoom1(page, await touchSession(page));
  const room = await costsFor(4);
  await page.close();
  for (const [where, costs] of [['the home screen', home], ['room 1', room]]) {
    costs.sort((a, b) => a - b);
    const at = (q) => costs[Math.min(costs.length - 1, Math.floor(q * costs.length))] || 0;
    const mean = costs.reduce((a, b) => a + b, 0) / Math.max(1, costs.length);
    console.log(`a frame in the browser, ${where} (${costs.length} frames): mean ` +
                `${mean.toFixed(2)} ms, median ${at(0.5).toFixed(2)} ms, 95th ${at(0.95).toFixed(2)} ms, ` +
                `worst ${at(1).toFixed(2)} ms`);
  }
} finally {
  await phone.close();
}
