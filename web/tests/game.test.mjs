// The browser game on a phone-sized headless Chromium with touch: a player taps from the home
// screen into room 1 (the first touch starting the sound and the full screen), where a touch
// drag finishes a task, a cancelled touch drops the item back, holding the phone upright pauses
// behind the "turn your phone" card and the back gesture pauses; the canvas draws the
// rasteriser's fixtures as the desktop does; refused or full storage leaves the game playing;
// what the game stores lives through a reload, and once installed it starts offline; the
// settings' choices live through a reload, vibration reaches the phone where it has it and a
// larger touch reaches past a fingertip; a first visit fetches each file from the server once;
// a phone too slow for its screen gets a canvas of fewer pixels.
// Screenshots go to build/web/test-shots/ for a look.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';
import {
  PHONE, PREFS_KEY, SITE, canvasColours, compareWithGolden, locate, openGame, openPhone,
  tapIntoRoom1, testData, touchSession, waitFrames, waitGameSeconds, waitForObject,
  waitStarted,
} from './browser.mjs';

const SHOTS = path.join(SITE, '..', 'test-shots');
fs.mkdirSync(SHOTS, { recursive: true });
const shot = (page, name) => page.locator('#game').screenshot({ path: path.join(SHOTS, name) });

const distance = (a, b) => Math.hypot(a.x - b.x, a.y - b.y);
// Until `check` holds for the object at `objectPath` (its point, or null when it is gone).
const waitUntilAt = (page, objectPath, check, timeout = 10000) =>
  page.waitForFunction(({ p, src }) => (0, eval)(src)(window.tidyNest.locate(p)),
                       { p: objectPath, src: check.toString() }, { timeout });
// How far the thing at `objectPath` goes along with a finger pressed at `point` and moved 72 CSS
// px away; the touch is then cancelled, so that a thing taken flies back to where it lay.
async function carriedBy(page, touch, point, objectPath) {
  const from = await locate(page, objectPath);
  await touch.press(point);
  await touch.move(point, { x: point.x + 40, y: point.y - 60 }, 6);
  const at = await locate(page, objectPath);
  await touch.cancel();
  return distance(at, from);
}
// A point one and a half fingertips (22 CSS px each) off the baby monitor's right side, which
// lies about 13 CSS px right of where it is touched in room 1 of seed 7: beyond a finger's
// reach, within a larger touch's, and with nothing else near.
const beyondAFingertip = (monitor) => ({ x: monitor.x + 13 + 33, y: monitor.y });

describe('the browser game', { concurrency: false }, () => {
  let phone;
  before(async () => { phone = await openPhone(); });
  after(async () => { if (phone) await phone.close(); });

  // One page from the intro on, as one player's first session (the tutorial already done, so
  // the room is free to play).
  describe('a player with touch', () => {
    let game, touch, page;
    before(async () => {
      // A phone's browser holds the sound until the player touches the page; so does this one.
      const holdSound = () => {
        const Output = window.AudioContext;
        window.AudioContext = class extends Output {
          constructor(options) {
            super(options);
            this.suspend();
          }
        };
      };
      // One seed, so that room 1's things lie where the tests below expect them.
      game = await openGame(phone, { stored: { TUTORIAL: { int: 1 } }, before: holdSound, seed: 7 });
      page = game.page;
      touch = await touchSession(page);
    });
    after(async () => { if (page) await page.close(); });

    test('sees the game start with no console error, on a canvas of the device\'s pixels',
         async () => {
      await waitForObject(page, 'Canvas/ButtonPlay', 30000);
      await shot(page, 'home.png');
      const box = await page.evaluate(() => {
        const c = document.getElementById('game');
        return { w: c.width, h: c.height, ratio: devicePixelRatio };
      });
      assert.equal(box.w, PHONE.width * box.ratio, 'the canvas has the device pixels of the window');
      assert.equal(box.h, PHONE.height * box.ratio);
      assert.ok(await canvasColours(page) > 8, 'the home screen is drawn');
      assert.deepEqual(game.log.errors, []);
    });

    test('taps from the home screen through the map into room 1', async () => {
      const looks = () => page.evaluate(() => ({
        sound: window.tidyNest.audioState, fullscreen: document.fullscreenElement !== null,
      }));
      assert.deepEqual(await looks(), { sound: 'suspended', fullscreen: false });
      await tapIntoRoom1(page, touch);
      assert.deepEqual(await looks(), { sound: 'running', fullscreen: true },
                       'the first touch starts the sound and the full screen');
      await shot(page, 'room.png');
      assert.ok(await locate(page, 'Pillow_A'), 'room 1 has its pillow out of place');
      assert.deepEqual(game.log.errors, []);
    });

    test('a touch drag puts an item where it belongs', async () => {
      const from = await locate(page, 'Pillow_A');
      const to = await locate(page, 'RoomWorld/ImageBG/Room1/E2');
      await touch.drag(from, to);
      // On its place the pillow either stays or turns into its tidy self (Pillow_A is gone);
      // a pillow dropped anywhere else flies back to where it lay.
      await waitUntilAt(page, 'Pillow_A', (p) => p === null);
      await shot(page, 'room-after-drag.png');
      assert.deepEqual(game.log.errors, []);
    });

    test('a cancelled touch drops the dragged item back', async () => {
      // Taken right over its place: a release there would tidy the knob, a cancel must not.
      const from = await locate(page, 'Knob_A');
      const place = await locate(page, 'RoomWorld/ImageBG/Room1/E5');
      await touch.press(from);
      await touch.move(from, place);
      const carried = await locate(page, 'Knob_A');
      assert.ok(distance(carried, place) < distance(carried, from),
                `the knob follows the finger (${JSON.stringify(carried)})`);
      await touch.cancel();
      await page.waitForFunction(({ p, x, y }) => {
        const at = window.tidyNest.locate(p);
        return at && Math.hypot(at.x - x, at.y - y) < 6;
      }, { p: 'Knob_A', x: from.x, y: from.y }, { timeout: 10000 });
      assert.deepEqual(game.log.errors, []);
    });

    test('plays on the whole 19.5:9 screen, and a finger just beside a thing takes it',
         async () => {
      // The interface keeps to the screen's corners: the pause button at the top right.
      const pause = await locate(page, 'Canvas/HUD/ButtonPause');
      assert.ok(pause && pause.x > PHONE.width * 0.85 && pause.y < PHONE.height * 0.2,
                `the pause button at the top right corner (${JSON.stringify(pause)})`);
      // About 16 CSS px off the baby monitor's right side, where nothing else lies near.
      const monitor = await locate(page, 'BabyMonitor');
      const beside = { x: monitor.x + 30, y: monitor.y };
      const away = { x: beside.x + 40, y: beside.y - 60 };
      // A finger there picks it up (the mouse would take nothing).
      await touch.press(beside);
      await touch.move(beside, away);
      const carried = await locate(page, 'BabyMonitor');
      assert.ok(distance(carried, monitor) > 40,
                `the monitor follows the finger (${JSON.stringify(carried)})`);
      await touch.release();
      await page.waitForFunction(({ x, y }) => {
        const at = window.tidyNest.locate('BabyMonitor');
        return at && Math.hypot(at.x - x, at.y - y) < 6;
      }, { x: monitor.x, y: monitor.y }, { timeout: 10000 });
      // Farther off, a finger no longer reaches it (asked once it has landed, not while it
      // flies back).
      await waitGameSeconds(page, 0.5);
      const far = await carriedBy(page, touch, beyondAFingertip(monitor), 'BabyMonitor');
      assert.ok(far < 10, `the monitor stays where it lies (moved ${far})`);
      assert.deepEqual(game.log.errors, []);
    });

    test('keeps the room\'s buttons clear of a notch the browser reports', async () => {
      const cdp = await page.context().newCDPSession(page);
      const before = await locate(page, 'Canvas/HUD/ButtonPause');
      await cdp.send('Emulation.setSafeAreaInsetsOverride', { insets: { right: 47, bottom: 21 } });
      await page.evaluate(() => window.dispatchEvent(new Event('resize')));
      await waitFrames(page, 3);
      const inside = await locate(page, 'Canvas/HUD/ButtonPause');
      await cdp.send('Emulation.setSafeAreaInsetsOverride', { insets: {} });
      await page.evaluate(() => window.dispatchEvent(new Event('resize')));
      await waitFrames(page, 3);
      assert.ok(Math.abs(before.x - inside.x - 47) < 2 && Math.abs(before.y - inside.y) < 1,
                `the pause button moves in by the right inset (${JSON.stringify({ before, inside })})`);
      assert.ok(distance(await locate(page, 'Canvas/HUD/ButtonPause'), before) < 1,
                'and back once the notch is gone');
      assert.deepEqual(game.log.errors, []);
    });

    test('draws only what changed, to the pixels of a whole frame', async () => {
      // The canvas as the region redraws left it against the same frame drawn whole.
      const againstWhole = () => page.evaluate(() => {
        const c = document.getElementById('game');
        const g = c.getContext('2d');
        const kept = g.getImageData(0, 0, c.width, c.height).data;
        window.tidyNest.drawWholeAgain();
        const whole = g.getImageData(0, 0, c.width, c.height).data;
        let differing = 0, first = -1;
        for (let i = 0; i < kept.length; i++) {
          if (kept[i] === whole[i]) continue;
          if (first < 0) first = i >> 2;
          differing++;
        }
        return { differing, at: first < 0 ? null : [first % c.width, Math.floor(first / c.width)] };
      });
      const pixels = () => page.evaluate(() => window.tidyNest.stats.pixels.slice());
      const area = await page.evaluate(() => {
        const c = document.getElementById('game');
        return c.width * c.height;
      });
      // At rest only the clock changes, once a second.
      await waitGameSeconds(page, 1.5);
      const resting = (await pixels()).slice(-60);
      assert.ok(resting.filter((p) => p === 0).length > resting.length / 2,
                `most frames of a room at rest draw nothing (${resting.join(' ')})`);
      assert.ok(Math.max(...resting) < area / 4, 'the clock redraws a small part of the canvas');
      assert.deepEqual(await againstWhole(), { differing: 0, at: null });

      // The knob carried round in a circle, compared on the way.
      const from = await locate(page, 'Knob_A');
      await touch.press(from);
      let last = from;
      for (let step = 1; step <= 8; step++) {
        const angle = (step / 8) * 2 * Math.PI;
        const next = { x: from.x + 60 * Math.sin(angle), y: from.y - 40 + 40 * Math.cos(angle) };
        await touch.move(last, next, 3);
        last = next;
        if (step % 2 === 0)
          assert.deepEqual(await againstWhole(), { differing: 0, at: null }, `step ${step}`);
      }
      const dragging = (await pixels()).slice(-20);
      assert.ok(dragging.some((p) => p > 0 && p < area / 2),
                `a drag redraws parts of the canvas (${dragging.join(' ')})`);
      await touch.cancel();
      await waitGameSeconds(page, 1);
      assert.deepEqual(await againstWhole(), { differing: 0, at: null }, 'the knob back');
      assert.deepEqual(game.log.errors, []);
    });

    test('held upright, the game waits behind the "turn your phone" card', async () => {
      await page.setViewportSize({ width: PHONE.height, height: PHONE.width });
      try {
        await page.waitForFunction(() => !document.getElementById('turn').hidden);
        const before = await page.evaluate(() => window.tidyNest.gameTime());
        await page.evaluate(() => new Promise((done) => {  // ten of the browser's frames
          let left = 10;
          const step = () => (--left > 0 ? requestAnimationFrame(step) : done());
          requestAnimationFrame(step);
        }));
        assert.equal(await page.evaluate(() => window.tidyNest.gameTime()), before,
                     'no game time passes while upright');
      } finally {
        await page.setViewportSize(PHONE);
      }
      await page.waitForFunction(() => document.getElementById('turn').hidden);
      await waitGameSeconds(page, 0.2);
    });

    test('the back gesture opens the pause pop-up in the room', async () => {
      assert.equal(await locate(page, 'PopUpPause'), null);
      await page.goBack();
      await waitForObject(page, 'PopUpPause', 10000);
      await waitGameSeconds(page, 0.5);
      await shot(page, 'room-paused.png');
      assert.equal(new URL(page.url()).origin, new URL(phone.url).origin, 'still on the game');
      assert.deepEqual(game.log.errors, []);
    });
  });

  // The desktop's golden images of the rasteriser's fixtures, drawn by the browser.
  for (const fixture of ['RasterShapes', 'RasterEmoji', 'RasterText', 'RasterClip', 'RasterFill']) {
    test(`draws ${fixture} as the desktop does`, async () => {
      const { page, log } = await openGame(phone, { scene: fixture, overlay: testData('raster') });
      await waitFrames(page, 3);
      await shot(page, fixture + '.png');
      const golden = fs.readFileSync(path.join(SITE, '../../../tests/data/raster/golden', fixture + '.png'));
      const d = await compareWithGolden(page, golden);
      assert.deepEqual(log.errors, []);
      assert.ok(d.share <= 0.03, `${(d.share * 100).toFixed(1)} % of the pixels differ (largest ${d.largest})`);
      await page.close();
    });
  }

  // A browser that refuses site data, or whose storage is full: the game says so once and
  // plays on, keeping its progress in memory.
  const storageTroubles = [
    ['refused', () => {
      Object.defineProperty(window, 'localStorage', {
        get() { throw new DOMException('The user denied site data', 'SecurityError'); },
      });
    }, 'The browser keeps no site data here: progress lasts until the page is closed'],
    ['full', () => {
      Storage.prototype.setItem = function () {
        throw new DOMException('The quota has been exceeded', 'QuotaExceededError');
      };
    }, 'Could not save preferences to local storage "tidynest.preferences": '],
  ];
  for (const [trouble, before, notice] of storageTroubles) {
    test(`plays on when the browser's storage is ${trouble}`, async () => {
      const { page, log } = await openGame(phone, { before });
      await waitForObject(page, 'Canvas/ButtonPlay', 30000);
      // Hidden and shown again, as a player switching apps: the game stores what it has.
      const setVisibility = (state) => page.evaluate((s) => {
        Object.defineProperty(document, 'visibilityState', { get: () => s, configurable: true });
        document.dispatchEvent(new Event('visibilitychange'));
      }, state);
      const notices = () => log.messages.filter((m) => m.startsWith(notice)).length;
      for (let time = 0; time < 2; time++) {
        await setVisibility('hidden');
        await setVisibility('visible');
        await waitGameSeconds(page, 0.3);
      }
      assert.equal(notices(), 1, `not one notice '${notice}' in:\n  ${log.messages.join('\n  ')}`);
      assert.deepEqual(log.errors, []);
      await page.close();
    });
  }

  // Damaged progress found at the start: what can be read is written back, a copy of the damage
  // is kept beside it, only the newest few copies stay, and a NUL in the stored text is part
  // of it, not its end.
  const asidePrefix = PREFS_KEY + '.unreadable.';
  const damages = [
    ['a damaged value', JSON.stringify({ version: 1, values: {
      TUTORIAL: { int: 1 }, LastLevel: { int: 8 }, SoundOn: { bool: true },
      Name: { string: 'a\u0000b' } } }), { TUTORIAL: { int: 1 }, LastLevel: { int: 8 },
      Name: { string: 'a\u0000b' } }],
    ['a NUL and more after the document', '{"version":1,"values":{}}\u0000junk', null],
  ];
  for (const [damage, text, kept] of damages) {
    test(`keeps what can be read of ${damage}, and a few copies of the damage at most`,
         async () => {
      const page = await phone.context.newPage();
      await page.addInitScript(({ key, prefix, doc }) => {
        if (sessionStorage.getItem('tidynest.test.stored')) return;
        sessionStorage.setItem('tidynest.test.stored', '1');
        for (let n = 1; n <= 5; n++) localStorage.setItem(prefix + n, 'an older copy ' + n);
        localStorage.setItem(key, doc);
      }, { key: PREFS_KEY, prefix: asidePrefix, doc: text });
      const { log } = await openGame(phone, { reuse: page });
      const found = await page.evaluate(({ key, prefix }) => {
        const aside = Object.keys(localStorage).filter((k) => k.startsWith(prefix))
          .sort((a, b) => Number(a.slice(prefix.length)) - Number(b.slice(prefix.length)));
        const result = { main: localStorage.getItem(key), aside: aside.map((k) => localStorage.getItem(k)) };
        for (const k of aside) localStorage.removeItem(k);
        return result;
      }, { key: PREFS_KEY, prefix: asidePrefix });
      assert.equal(found.aside.length, 3, 'the newest three copies stay');
      assert.equal(found.aside[2], text, 'the newest is the damage, whole');
      if (kept) {
        const values = JSON.parse(found.main).values;
        for (const [k, v] of Object.entries(kept)) assert.deepEqual(values[k], v, k);
        assert.notDeepEqual(values.SoundOn, { bool: true }, 'the damaged value is dropped');
      }
      else assert.equal(found.main, null, 'nothing of use was there: moved aside');
      assert.deepEqual(log.errors, []);
      await page.close();
    });
  }

  // The settings pop-up by touch: the player's choices stored in the browser, alive after a
  // reload, and the phone's vibration driven from the game.
  const OPTIONS = 'Canvas/PopUps/PopUpSettings/AnimationHolder/Body/Options/';
  const openSettings = async (page, touch) => {
    await waitForObject(page, 'Canvas/ButtonSettings', 30000);
    await waitGameSeconds(page, 0.5);
    await touch.tap(await locate(page, 'Canvas/ButtonSettings'));
    await waitForObject(page, OPTIONS + 'TapToPlace');
    await waitGameSeconds(page, 0.5);  // its opening animation
  };

  test('keeps the settings\' choices across a reload and vibrates the phone on a task',
       async () => {
    const recordVibrations = () => {
      window.vibrations = [];
      navigator.vibrate = (pattern) => { window.vibrations.push(Array.from(pattern)); return true; };
    };
    const { page, log } = await openGame(phone, { stored: { TUTORIAL: { int: 1 } },
                                                  before: recordVibrations });
    let touch = await touchSession(page);
    await openSettings(page, touch);
    await shot(page, 'settings.png');
    await touch.tap(await locate(page, OPTIONS + 'Vibration'));
    await touch.tap(await locate(page, OPTIONS + 'RelaxedPlay'));
    await waitGameSeconds(page, 0.2);
    const stored = await page.evaluate((key) => JSON.parse(localStorage.getItem(key)), PREFS_KEY);
    assert.deepEqual(stored.values.Vibration, { int: 1 }, 'stored at once');
    assert.deepEqual(stored.values.RelaxedPlay, { int: 1 });

    await page.reload();
    await waitStarted(page);
    touch = await touchSession(page);
    await tapIntoRoom1(page, touch);
    assert.equal(await locate(page, 'Canvas/HUD/Timer'), null, 'relaxed play: no clock');
    await touch.tap(await locate(page, 'Picture1'));
    await page.waitForFunction(() => window.vibrations.some((p) => p.length === 1 && p[0] > 0),
                               null, { timeout: 10000 });
    assert.deepEqual(log.errors, []);
    await page.close();
  });

  test('with tap to place, a tap picks a thing up and a tap on its place puts it there',
       async () => {
    const { page, log } = await openGame(phone, { stored: { TUTORIAL: { int: 1 },
                                                            TapToPlace: { int: 1 } } });
    const touch = await touchSession(page);
    await tapIntoRoom1(page, touch);
    await touch.tap(await locate(page, 'Pillow_A'));
    await waitGameSeconds(page, 0.2);
    await touch.tap(await locate(page, 'RoomWorld/ImageBG/Room1/E2'));
    await waitUntilAt(page, 'Pillow_A', (p) => p === null);
    assert.deepEqual(log.errors, []);
    await page.close();
  });

  test('with a larger touch, a finger takes a thing beyond a fingertip\'s reach', async () => {
    const { page, log } = await openGame(phone, { stored: { TUTORIAL: { int: 1 },
                                                            LargerTouch: { int: 1 } }, seed: 7 });
    const touch = await touchSession(page);
    await tapIntoRoom1(page, touch);
    const monitor = await locate(page, 'BabyMonitor');
    const far = await carriedBy(page, touch, beyondAFingertip(monitor), 'BabyMonitor');
    assert.ok(far > 30, `the monitor follows the finger (moved ${far})`);
    assert.deepEqual(log.errors, []);
    await page.close();
  });

  test('offers no vibration where the browser cannot vibrate', async () => {
    const noVibration = () => { delete Navigator.prototype.vibrate; };
    const { page, log } = await openGame(phone, { stored: { Vibration: { int: 1 } },
                                                  before: noVibration });
    const touch = await touchSession(page);
    await openSettings(page, touch);
    assert.equal(await locate(page, OPTIONS + 'Vibration'), null, 'its switch is not there');
    assert.ok(await locate(page, OPTIONS + 'ReducedMotion'), 'the other switches are');
    assert.deepEqual(log.errors, []);
    await page.close();
  });

  test('draws at fewer pixels while the frames come late, and takes touches right there',
       async () => {
    // A phone too slow for its screen: every frame takes 30 ms of the page's time.
    const slow = () => {
      const next = window.requestAnimationFrame.bind(window);
      window.requestAnimationFrame = (step) => next((t) => {
        const start = performance.now();
        while (performance.now() - start < 30);
        step(t);
      });
    };
    const { page, log } = await openGame(phone, { stored: { TUTORIAL: { int: 1 } }, before: slow });
    await waitForObject(page, 'Canvas/ButtonPlay', 30000);
    await page.waitForFunction(() => window.tidyNest.stats.ratio < 3, null, { timeout: 10000 });
    const size = await page.evaluate(() => {
      const c = document.getElementById('game');
      return { ratio: window.tidyNest.stats.ratio, width: c.width, height: c.height,
               cssWidth: c.clientWidth, cssHeight: c.clientHeight };
    });
    assert.ok(size.ratio >= 1, `${size.ratio} canvas pixels per CSS pixel`);
    assert.equal(size.width, Math.round(size.cssWidth * size.ratio));
    assert.equal(size.height, Math.round(size.cssHeight * size.ratio));
    const touch = await touchSession(page);
    await waitGameSeconds(page, 0.5);
    await touch.tap(await locate(page, 'Canvas/ButtonPlay'));
    await waitForObject(page, 'Canvas/Rooms/Content/Room1/ButtonPlayRoom1');
    assert.deepEqual(log.errors, []);
    await page.close();
  });

  test('keeps a stored value across a reload, and starts offline once installed', async () => {
    // A value planted before the game starts must live through its loads and flushes.
    const { page, log } = await openGame(phone, { stored: { BrowserTestValue: { int: 41 } } });
    await page.reload();  // the page going away flushed what the game had read
    await waitStarted(page);
    const stored = await page.evaluate((key) => JSON.parse(localStorage.getItem(key)), PREFS_KEY);
    assert.deepEqual(stored.values.BrowserTestValue, { int: 41 });

    await page.evaluate(async () => {
      const ready = await navigator.serviceWorker.ready;
      if (!navigator.serviceWorker.controller)
        await new Promise((r) => navigator.serviceWorker.addEventListener('controllerchange', r));
      return ready.active.state;
    });
    const errorsBefore = log.errors.length;
    await phone.context.setOffline(true);
    try {
      await page.reload();
      await waitStarted(page);
      await waitFrames(page, 10);
      assert.deepEqual(log.errors.slice(errorsBefore), []);
    } finally {
      await phone.context.setOffline(false);
    }
    await page.close();
  });
});

describe('a first visit', () => {
  let phone;
  before(async () => { phone = await openPhone(); });
  after(async () => { if (phone) await phone.close(); });

  test('fetches each file once, the offline copy included', async () => {
    const { page, log } = await openGame(phone);
    await page.evaluate(async () => {
      await navigator.serviceWorker.ready;
      if (!navigator.serviceWorker.controller)
        await new Promise((r) => navigator.serviceWorker.addEventListener('controllerchange', r));
    });
    const sent = new Map();
    for (const a of phone.answers) {
      if (a.status !== 200) continue;
      sent.set(a.path, (sent.get(a.path) || 0) + 1);
    }
    const twice = [...sent].filter(([, n]) => n > 1);
    assert.deepEqual(twice, [], 'no file is sent twice');
    for (const name of ['.wasm', '.data', 'page.', 'tidynest-web.'])
      assert.ok([...sent.keys()].some((p) => p.includes(name)), `${name} was loaded`);
    assert.deepEqual(log.errors, []);
    await page.close();
  });
});

describe('a phone held upright from the start', () => {
  let phone;
  before(async () => { phone = await openPhone({ screen: { width: PHONE.height, height: PHONE.width } }); });
  after(async () => { if (phone) await phone.close(); });

  test('shows the "turn your phone" card while the game still loads', async () => {
    const page = await phone.context.newPage();
    const errors = [];
    page.on('pageerror', (e) => errors.push(String(e)));
    let release;
    const loaded = new Promise((r) => { release = r; });
    await page.route(/\.wasm$/, async (route) => {
      await loaded;
      await route.continue();
    });
    await page.goto(phone.url);
    await page.waitForFunction(() => !document.getElementById('turn').hidden, null, { timeout: 5000 });
    assert.equal(await page.evaluate(() => window.tidyNest.started), false, 'the game is still loading');
    release();
    await page.setViewportSize(PHONE);
    await waitStarted(page);
    assert.equal(await page.evaluate(() => document.getElementById('turn').hidden), true);
    assert.deepEqual(errors, []);
    await page.close();
  });
});
