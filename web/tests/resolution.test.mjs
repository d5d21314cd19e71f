// The canvas's resolution on a slow phone: down a step after about a second of late frames,
// never below one pixel per CSS pixel, up again after a calm while, and no flicker when one
// step is too much.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { describe, test } from 'node:test';
import vm from 'node:vm';

const here = path.dirname(fileURLToPath(import.meta.url));
const Resolution = vm.runInNewContext(
    fs.readFileSync(path.join(here, '..', 'page', 'resolution.js'), 'utf8') + ';TidyNestResolution');

// Plays frames for `ms` from `start`, each `interval(ratio, t)` ms after the one before;
// returns the time reached and the changes seen ([time, ratio]).
function play(r, start, ms, interval) {
  let t = start;
  const changes = [];
  while (t < start + ms) {
    const gap = interval(r.ratio, t);
    t += gap;
    if (r.frame(t, gap)) changes.push([t - start, r.ratio]);
  }
  return { t, changes };
}
const onTime = () => 1000 / 60;
const late = () => 40;

describe('the canvas resolution', () => {
  test('steps from the device\'s ratio down to one pixel per CSS pixel, and no lower', () => {
    for (const [device, steps] of [[3, [3, 2.5, 2, 1.5, 1]], [2.625, [2.625, 2.125, 1.625, 1.125, 1]],
                                   [1, [1]], [0.75, [0.75]]]) {
      const r = new Resolution(device);
      assert.deepEqual([...r.steps], steps, `device ratio ${device}`);
      assert.equal(r.ratio, device);
      play(r, 0, 30000, late);
      assert.equal(r.ratio, Math.min(1, device), `at the bottom after late frames (${device})`);
    }
  });

  test('goes down a step after about a second of late frames, not for a short stall', () => {
    const r = new Resolution(3);
    let { t } = play(r, 0, 3000, onTime);
    assert.equal(r.ratio, 3);
    // Half a second of late frames now and then: the ratio holds.
    for (let i = 0; i < 5; i++) {
      ({ t } = play(r, t, 500, late));
      ({ t } = play(r, t, 1500, onTime));
    }
    assert.equal(r.changes, 0);
    const { changes } = play(r, t, 1500, late);
    assert.equal(changes.length, 1);
    assert.ok(changes[0][0] >= 900 && changes[0][0] <= 1300, `down after ${changes[0][0]} ms`);
    assert.equal(changes[0][1], 2.5);
  });

  test('comes back up a step after five calm seconds', () => {
    const r = new Resolution(3);
    let { t } = play(r, 0, 1500, late);
    assert.equal(r.ratio, 2.5);
    const { changes } = play(r, t, 20000, onTime);
    assert.deepEqual(changes.map(([, ratio]) => ratio), [3]);
    assert.ok(changes[0][0] >= 4500 && changes[0][0] <= 6000, `up after ${changes[0][0]} ms`);
  });

  test('where one step more is too slow, it rarely tries that step again', () => {
    // A phone that keeps up at two pixels per CSS pixel and not above.
    const r = new Resolution(3);
    const { changes } = play(r, 0, 10 * 60 * 1000, (ratio) => (ratio > 2 ? 45 : 1000 / 60));
    assert.equal(r.ratio, 2);
    // Down at first, then a try up each time a longer wait passed (up to a minute), each
    // undone: the too-slow ratio holds a few per cent of the time at most.
    let tooSlow = 0;
    for (let i = 0; i < changes.length; i++)
      if (changes[i][1] > 2 && i > 1) tooSlow += (changes[i + 1] ? changes[i + 1][0] : 600000) - changes[i][0];
    assert.ok(tooSlow < 0.04 * 600000, `${tooSlow} ms of ten minutes too slow`);
    const tries = changes.filter(([, ratio], i) => ratio > 2 && i > 1).map(([t]) => t);
    assert.ok(tries.length >= 5, 'it does try again');
    for (let i = 2; i < tries.length; i++)
      assert.ok(tries[i] - tries[i - 1] >= 50000 || tries[i] - tries[i - 1] > tries[i - 1] - tries[i - 2],
                'each try waits longer, up to a minute');
  });
});
