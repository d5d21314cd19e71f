// The page around the browser game: it loads the fonts and the game, drives its frames from
// requestAnimationFrame, turns touches, the mouse, Escape and the phone's back gesture into the
// game's input, pauses it while the page is hidden or the phone is held upright, and offers the
// services the game asks for (sound output, the screen wake lock, vibration, opening web
// addresses, the log on the console). window.tidyNest lets the browser tests and the curious look inside.
'use strict';

(function () {
  const PRESSED = 0, MOVED = 1, RELEASED = 2, CANCELLED = 3;
  const MOUSE = 0;
  const canvas = document.getElementById('game');
  const turnCard = document.getElementById('turn');
  const troubleCard = document.getElementById('trouble');
  const upright = window.matchMedia('(orientation: portrait) and (pointer: coarse)');

  // The canvas's pixels per CSS pixel: the device's, lowered while the frames come late.
  let resolution = new TidyNestResolution(window.devicePixelRatio || 1);
  // frames run, when the first was drawn, the game's cost of each recent frame (ms), the
  // canvas pixels each drew again (0 when nothing on screen changed), and the canvas's pixels
  // per CSS pixel now (ratio) and how often that changed.
  const stats = {
    frames: 0, firstFrameAt: 0, costs: [], lastCost: 0, pixels: [], lastPixels: 0,
    get ratio() { return resolution.ratio; },
    get ratioChanges() { return resolution.changes; },
  };
  let game = null;      // the Emscripten module
  let handle = 0;       // the game the module runs
  let running = false;  // frames are being requested
  let lastTime = 0;
  let audio = null;
  let wakeLock = null;
  let wantScreenOn = false;
  let firstTouchDone = false;

  function trouble(text) {
    document.getElementById('trouble-text').textContent = text;
    troubleCard.hidden = false;
    turnCard.hidden = true;
  }

  function openAudio() {
    const Output = window.AudioContext || window.webkitAudioContext;
    if (!Output) return null;
    try {
      return new Output({ latencyHint: 'interactive' });
    } catch (e) {
      return null;
    }
  }

  // --- services the game calls ---
  const services = {
    canvas: canvas,
    get audio() { return audio; },
    log(level, line) {
      if (level >= 2) console.error(line);
      else if (level === 1) console.warn(line);
      else console.log(line);
    },
    openUrl(url) {
      let parsed;
      try {
        parsed = new URL(url);
      } catch (e) {
        return;
      }
      if (parsed.protocol !== 'http:' && parsed.protocol !== 'https:') return;
      window.open(parsed.href, '_blank', 'noopener,noreferrer');
    },
    keepScreenOn(on) {
      wantScreenOn = on;
      updateWakeLock();
    },
    // The game offers its vibration option only where the browser can vibrate the phone.
    canVibrate() { return typeof navigator.vibrate === 'function'; },
    vibrate(pattern) {
      if (typeof navigator.vibrate === 'function') navigator.vibrate(pattern);
    },
  };

  function updateWakeLock() {
    const visible = document.visibilityState === 'visible';
    if (wantScreenOn && visible && !wakeLock && navigator.wakeLock) {
      navigator.wakeLock.request('screen').then((lock) => {
        wakeLock = lock;
        lock.addEventListener('release', () => { if (wakeLock === lock) wakeLock = null; });
        if (!wantScreenOn) lock.release();
      }).catch((e) => {
        console.log('The screen may dim while playing: ' + e.name);
      });
    } else if (!wantScreenOn && wakeLock) {
      wakeLock.release();
      wakeLock = null;
    }
  }

  // --- the canvas at the device's pixel ratio, or fewer pixels on a phone too slow for it ---
  // The page's safe area (a notch, rounded corners, a system bar), in CSS pixels: a hidden
  // element padded by env(safe-area-inset-*) measures it.
  const safeProbe = document.createElement('div');
  safeProbe.setAttribute('aria-hidden', 'true');
  safeProbe.style.cssText = 'position:fixed;left:0;top:0;width:0;height:0;visibility:hidden;' +
      'pointer-events:none;padding:env(safe-area-inset-top) env(safe-area-inset-right) ' +
      'env(safe-area-inset-bottom) env(safe-area-inset-left)';
  document.body.appendChild(safeProbe);
  function safeArea() {
    const s = getComputedStyle(safeProbe);
    const px = (v) => parseFloat(v) || 0;
    return { left: px(s.paddingLeft), right: px(s.paddingRight),
             top: px(s.paddingTop), bottom: px(s.paddingBottom) };
  }

  // The game's screen is the whole canvas, of any shape; it also learns how many of its pixels
  // make a CSS pixel (how wide a fingertip is, whatever the resolution) and where the safe
  // area lies.
  function fitCanvas() {
    const device = window.devicePixelRatio || 1;
    if (resolution.steps[0] !== device) resolution = new TidyNestResolution(device);
    const ratio = resolution.ratio;
    const w = Math.max(1, Math.round(canvas.clientWidth * ratio));
    const h = Math.max(1, Math.round(canvas.clientHeight * ratio));
    if (canvas.width !== w) canvas.width = w;
    if (canvas.height !== h) canvas.height = h;
    if (!handle) return;
    game._tn_web_resize(handle, w, h);
    const inset = safeArea();
    game._tn_web_screen_metrics(handle, w / Math.max(1, canvas.clientWidth),
                                inset.left, inset.right, inset.top, inset.bottom);
  }

  function canvasPoint(clientX, clientY) {
    const r = canvas.getBoundingClientRect();
    return [(clientX - r.left) * canvas.width / r.width,
            (clientY - r.top) * canvas.height / r.height];
  }

  // A finger (isTouch) takes what lies near when it misses; the mouse hits exactly.
  function pointer(id, phase, clientX, clientY, isTouch) {
    if (!handle) return;
    const p = canvasPoint(clientX, clientY);
    game._tn_web_pointer(handle, id, phase, p[0], p[1], isTouch ? 1 : 0);
  }

  // --- frames ---
  function frame(now) {
    if (!running) return;
    requestAnimationFrame(frame);
    const seconds = lastTime ? (now - lastTime) / 1000 : 0;
    // How late this frame came tells what drawing the last one cost, when it drew anything.
    if (seconds > 0 && stats.lastPixels > 0 && resolution.frame(now, now - lastTime)) fitCanvas();
    lastTime = now;
    const start = performance.now();
    const drawn = game._tn_web_frame(handle, seconds);
    const cost = performance.now() - start;
    stats.lastCost = cost;
    stats.costs.push(cost);
    if (stats.costs.length > 600) stats.costs.shift();
    stats.lastPixels = drawn;
    stats.pixels.push(drawn);
    if (stats.pixels.length > 600) stats.pixels.shift();
    if (++stats.frames === 1) {
      stats.firstFrameAt = performance.now();
      performance.mark('tidynest-first-frame');
      registerOfflineCopy();
    }
  }

  function shouldRun() {
    return handle !== 0 && document.visibilityState === 'visible' && !upright.matches;
  }

  // Hidden, held upright or gone: the game pauses (and stores what it must); back again, it
  // resumes where it was, the time away not counted. The "turn your phone" card shows while the
  // game still loads too, so a player turns the phone while waiting; not over a failed start.
  function updateRunning() {
    const run = shouldRun();
    turnCard.hidden = !(upright.matches && troubleCard.hidden);
    if (run === running) return;
    running = run;
    if (run) {
      lastTime = 0;
      game._tn_web_resume(handle);
      requestAnimationFrame(frame);
    } else if (handle) {
      game._tn_web_pause(handle);
    }
    updateWakeLock();
  }

  // --- input ---
  function firstTouch(isTouch) {
    if (audio && audio.state !== 'running') audio.resume().catch(() => {});
    if (firstTouchDone || !isTouch) return;
    firstTouchDone = true;
    // A phone plays full screen and sideways where the browser allows it.
    const root = document.documentElement;
    if (root.requestFullscreen && !document.fullscreenElement) {
      root.requestFullscreen({ navigationUI: 'hide' }).then(() => {
        if (screen.orientation && screen.orientation.lock)
          return screen.orientation.lock('landscape');
      }).catch(() => {});
    }
  }

  function touches(phase) {
    return (e) => {
      // No scrolling or zooming; a touchcancel (and a touch the browser already scrolls with)
      // cannot be held back, and trying it earns a console complaint.
      if (e.cancelable) e.preventDefault();
      if (phase === PRESSED) firstTouch(true);
      for (const t of e.changedTouches) {
        pointer(t.identifier + 1, phase, t.clientX, t.clientY, true);
      }
    };
  }

  let mouseDown = false;
  function listen() {
    const opts = { passive: false };
    canvas.addEventListener('touchstart', touches(PRESSED), opts);
    canvas.addEventListener('touchmove', touches(MOVED), opts);
    canvas.addEventListener('touchend', touches(RELEASED), opts);
    canvas.addEventListener('touchcancel', touches(CANCELLED), opts);
    canvas.addEventListener('mousedown', (e) => {
      if (e.button !== 0) return;
      e.preventDefault();
      firstTouch(false);
      mouseDown = true;
      pointer(MOUSE, PRESSED, e.clientX, e.clientY);
    });
    window.addEventListener('mousemove', (e) => {
      if (mouseDown) pointer(MOUSE, MOVED, e.clientX, e.clientY);
    });
    window.addEventListener('mouseup', (e) => {
      if (e.button !== 0 || !mouseDown) return;
      mouseDown = false;
      pointer(MOUSE, RELEASED, e.clientX, e.clientY);
    });
    window.addEventListener('blur', () => {
      if (!mouseDown) return;
      mouseDown = false;
      pointer(MOUSE, CANCELLED, 0, 0);
    });
    canvas.addEventListener('contextmenu', (e) => e.preventDefault());
    document.addEventListener('gesturestart', (e) => e.preventDefault());
    window.addEventListener('keydown', (e) => {
      firstTouch(false);
      if (e.key === 'Escape' && handle) {
        e.preventDefault();
        game._tn_web_back(handle);
      }
    });
    // The phone's back gesture or button: one history entry of our own is always kept, so
    // going back lands here and stays on the page.
    history.pushState({ tidyNest: true }, '');
    window.addEventListener('popstate', () => {
      history.pushState({ tidyNest: true }, '');
      if (handle) game._tn_web_back(handle);
    });
    document.addEventListener('visibilitychange', updateRunning);
    window.addEventListener('pagehide', () => {
      if (handle && running) {
        running = false;
        game._tn_web_pause(handle);
      }
    });
    window.addEventListener('pageshow', updateRunning);
    window.addEventListener('resize', fitCanvas);
    // A canvas the browser took away comes back blank: it is drawn whole again.
    canvas.addEventListener('contextrestored', () => { if (handle) game._tn_web_redraw(handle); });
  }

  function registerOfflineCopy() {
    if (!('serviceWorker' in navigator) || !window.isSecureContext) return;
    navigator.serviceWorker.register('service-worker.js').catch((e) => {
      console.log('The game is not kept for offline play: ' + e.message);
    });
  }

  // --- start ---
  async function start() {
    // The page is painted first (the card of a phone held upright, or the dark background),
    // then the fonts and the game load side by side; the game starts once both are there.
    await new Promise((painted) => requestAnimationFrame(() => setTimeout(painted, 0)));
    const fonts = Promise.all([
      document.fonts.load('24px Comfortaa'),
      document.fonts.load('bold 24px Comfortaa'),
    ]).catch(() => {});
    audio = openAudio();
    const options = { overlay: '', scene: '', seed: (Math.random() * 4294967296) >>> 0 };
    // The site names the game's files by their content (make-site.mjs); a page served
    // straight from the build folder finds them under their own names.
    let files = {};
    try {
      files = JSON.parse(document.getElementById('tidynest-files').textContent);
    } catch (e) {
      files = {};
    }
    const config = {
      canvas: canvas,
      locateFile: (name) => (name.endsWith('.wasm') && files.wasm) ||
                            (name.endsWith('.data') && files.data) || name,
      tnPage: services,
      print: (t) => console.log(t),
      printErr: (t) => console.warn(t),
      // Browser tests put scenes of their own into the game's files before it starts.
      preRun: [(m) => {
        if (window.tidyNestTestSetup) window.tidyNestTestSetup(m.FS, options);
      }],
    };
    game = await createTidyNest(config);
    await fonts;
    fitCanvas();
    handle = game.ccall('tn_web_start', 'number', ['string', 'string', 'number'],
                        [options.overlay, options.scene, options.seed]);
    if (!handle) {
      trouble('Tidy Nest could not start. Please reload the page.');
      return;
    }
    fitCanvas();
    listen();
    updateRunning();
  }

  window.tidyNest = {
    stats: stats,
    // Where a player would touch the object at `path`, in the page's CSS pixels; null when
    // it is not there or not active.
    locate(path) {
      if (!handle) return null;
      const out = game._malloc(8);
      try {
        const found = game.ccall('tn_web_locate', 'number', ['number', 'string', 'number'],
                                 [handle, path, out]);
        if (!found) return null;
        const x = game.getValue(out, 'float'), y = game.getValue(out + 4, 'float');
        const r = canvas.getBoundingClientRect();
        return { x: r.left + x * r.width / canvas.width, y: r.top + y * r.height / canvas.height };
      } finally {
        game._free(out);
      }
    },
    get started() { return handle !== 0 && stats.frames > 0; },
    // Draws the last frame again, whole: what the region redraws left must not change.
    drawWholeAgain() { if (handle) game._tn_web_draw_whole_again(handle); },
    // Seconds of game time so far: what the game's own waits count.
    gameTime() { return handle ? game._tn_web_game_time(handle) : 0; },
    // 'running' once the first touch has unlocked the sound; null with no WebAudio.
    get audioState() { return audio ? audio.state : null; },
  };

  upright.addEventListener('change', updateRunning);
  updateRunning();
  start().catch((e) => {
    console.error('Tidy Nest could not start: ' + (e && e.message ? e.message : e));
    trouble('Tidy Nest could not start. Please reload the page.');
  });
})();
