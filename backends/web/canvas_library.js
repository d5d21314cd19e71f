// The page's side of backends/web/browser_imports.h: the 2D canvas that rasterises pictures and
// texts into offscreen canvases and draws a frame's commands, local storage, the local time,
// WebAudio and the page's services. The page (web/page/page.js) hands its canvas, audio output
// and services over as Module.tnPage before the game starts.

mergeInto(LibraryManager.library, {
  // The library's objects are written out as literals, so the maps are made when it starts.
  $TN__postset: 'TN.images = new Map(); TN.tinted = new Map(); TN.spareCanvases = [];' +
      ' TN.spareBuffers = new Map();',
  $TN: {
    // Comfortaa is the game's text font (the page loads it as a web font); emoji and anything
    // else it lacks come from the browser's own fonts.
    families: 'Comfortaa, "Noto Color Emoji", "Apple Color Emoji", "Segoe UI Emoji", sans-serif',
    images: null,  // image id -> canvas
    tinted: null,  // 'id|r,g,b' -> canvas, oldest first
    maxTinted: 256,
    // Canvases of dropped images, their pixels let go, kept for the next new images: a busy
    // room makes and drops images by the thousand, and each new canvas is an object more for
    // the browser's garbage collector.
    spareCanvases: null,
    maxSpareCanvases: 64,
    // Sample count -> sound buffers whose chunk has played, kept for the next chunks.
    spareBuffers: null,
    maxSpareBuffers: 8,
    measureContext: null,
    lastFont: '',
    queuedUntil: 0,

    page: function() { return Module['tnPage']; },
    // A blank canvas of w × h pixels. Setting a canvas's size clears it and resets its
    // context's state, so a spare one is as good as a new one.
    newCanvas: function(w, h) {
      var c = TN.spareCanvases.pop() || document.createElement('canvas');
      c.width = Math.max(1, w);
      c.height = Math.max(1, h);
      return c;
    },
    // A canvas no longer drawn from: its pixels go now, the canvas itself to the spares.
    releaseCanvas: function(c) {
      if (TN.spareCanvases.length >= TN.maxSpareCanvases) return;
      c.width = 1;
      c.height = 1;
      TN.spareCanvases.push(c);
    },
    // A chunk's source has played: its buffer can carry a later chunk of the same length.
    chunkPlayed: function(event) {
      var buffer = event.target.buffer;
      var spare = TN.spareBuffers.get(buffer.length);
      if (!spare) TN.spareBuffers.set(buffer.length, spare = []);
      if (spare.length < TN.maxSpareBuffers) spare.push(buffer);
    },
    font: function(px, bold, italic) {
      return (italic ? 'italic ' : '') + (bold ? 'bold ' : '') + px + 'px ' + TN.families;
    },
    css: function(r, g, b, a) {
      return 'rgba(' + Math.round(r * 255) + ',' + Math.round(g * 255) + ',' +
          Math.round(b * 255) + ',' + a + ')';
    },
    measurer: function(font) {
      if (!TN.measureContext) TN.measureContext = TN.newCanvas(1, 1).getContext('2d');
      if (TN.lastFont !== font) {
        TN.measureContext.font = font;
        TN.lastFont = font;
      }
      return TN.measureContext;
    },
    // Ascent and descent of the text font at `px`, as a line of text places its baseline.
    fontHeight: function(px, bold, italic) {
      var m = TN.measurer(TN.font(px, bold, italic)).measureText('Hg');
      var ascent = m.fontBoundingBoxAscent, descent = m.fontBoundingBoxDescent;
      if (!(ascent >= 0) || !(descent >= 0)) return [0.8 * px, 0.2 * px];
      return [ascent, descent];
    },
    // Every pixel's colour and alpha multiplied by (r, g, b, a), as the desktop multiplies.
    multiply: function(canvas, r, g, b, a) {
      var context = canvas.getContext('2d');
      var image = context.getImageData(0, 0, canvas.width, canvas.height);
      var d = image.data;
      for (var i = 0; i < d.length; i += 4) {
        d[i] *= r;
        d[i + 1] *= g;
        d[i + 2] *= b;
        d[i + 3] *= a;
      }
      context.putImageData(image, 0, 0);
    },
    // A glyph shape: its text on one line, the line box (advance by 1.2 × the size) scaled
    // evenly into the shape's box and centred; drawn in white, then multiplied by the colour.
    glyph: function(g, s) {
      var px = 100;
      var m = TN.measurer(TN.font(px, 0, 0)).measureText(s.t);
      var w = m.width, h = 1.2 * px;
      if (!(w > 0) || !(s.s[0] > 0) || !(s.s[1] > 0)) return;
      var k = Math.min(s.s[0] / w, s.s[1] / h);
      var fh = TN.fontHeight(px, 0, 0);
      var baseline = -0.5 * h + 0.5 * (h - (fh[0] + fh[1])) + fh[0];
      var c = s.c;
      var white = c[0] >= 1 && c[1] >= 1 && c[2] >= 1 && c[3] >= 1;
      var target = g;
      if (!white) {
        var layer = TN.newCanvas(g.canvas.width, g.canvas.height);
        target = layer.getContext('2d');
        target.setTransform(g.getTransform());
      }
      target.scale(k, -k);
      target.font = TN.font(px, 0, 0);
      target.textBaseline = 'alphabetic';
      target.textAlign = 'left';
      target.fillStyle = '#ffffff';
      target.fillText(s.t, -0.5 * w, baseline);
      if (!white) {
        TN.multiply(target.canvas, c[0], c[1], c[2], c[3]);
        g.save();
        g.setTransform(1, 0, 0, 1, 0, 0);
        g.drawImage(target.canvas, 0, 0);
        g.restore();
        TN.releaseCanvas(target.canvas);
      }
    },
    shape: function(g, s) {
      g.translate(s.at[0], s.at[1]);
      g.rotate(s.rot * Math.PI / 180);
      g.fillStyle = g.strokeStyle = TN.css(s.c[0], s.c[1], s.c[2], s.c[3]);
      var w = s.s[0], h = s.s[1], p = s.p, i;
      g.beginPath();
      switch (s.k) {
        case 'rect':
          g.rect(-0.5 * w, -0.5 * h, w, h);
          g.fill();
          break;
        case 'roundedRect':
          var r = Math.max(0, Math.min(s.r, 0.5 * Math.min(w, h)));
          var x0 = -0.5 * w, y0 = -0.5 * h, x1 = 0.5 * w, y1 = 0.5 * h;
          g.arc(x1 - r, y0 + r, r, -0.5 * Math.PI, 0);
          g.arc(x1 - r, y1 - r, r, 0, 0.5 * Math.PI);
          g.arc(x0 + r, y1 - r, r, 0.5 * Math.PI, Math.PI);
          g.arc(x0 + r, y0 + r, r, Math.PI, 1.5 * Math.PI);
          g.closePath();
          g.fill();
          break;
        case 'ellipse':
          if (w > 0 && h > 0) {
            g.ellipse(0, 0, 0.5 * w, 0.5 * h, 0, 0, 2 * Math.PI);
            g.fill();
          }
          break;
        case 'polygon':
          for (i = 0; i < p.length; i += 2) g.lineTo(p[i], p[i + 1]);
          g.closePath();
          g.fill('nonzero');
          break;
        case 'line':
          for (i = 0; i < p.length; i += 2) g.lineTo(p[i], p[i + 1]);
          g.lineWidth = s.w;
          g.lineCap = 'round';
          g.lineJoin = 'round';
          g.stroke();
          break;
        case 'glyph':
          TN.glyph(g, s);
          break;
      }
    },
    // The image multiplied by a colour, kept for the next frames that draw it so.
    tint: function(id, image, r, g, b) {
      var key = id + '|' + Math.round(r * 255) + ',' + Math.round(g * 255) + ',' +
          Math.round(b * 255);
      var found = TN.tinted.get(key);
      if (found) {
        TN.tinted.delete(key);
        TN.tinted.set(key, found);
        return found;
      }
      var c = TN.newCanvas(image.width, image.height);
      c.getContext('2d').drawImage(image, 0, 0);
      TN.multiply(c, r, g, b, 1);
      TN.tinted.set(key, c);
      if (TN.tinted.size > TN.maxTinted) {
        var oldest = TN.tinted.keys().next().value;
        TN.releaseCanvas(TN.tinted.get(oldest));
        TN.tinted.delete(oldest);
      }
      return c;
    },
    newText: function(s) {
      var n = lengthBytesUTF8(s) + 1;
      var p = _malloc(n);
      stringToUTF8(s, p, n);
      return p;
    },
    // The bars, the field's clear colour and the commands that meet `region` (all of them
    // when it is null), in order. A command is 26 four-byte fields (canvas_port.h).
    drawField: function(g, canvas, commands, count, r, gr, b, a, fx, fy, fw, fh, region) {
      g.fillStyle = '#000000';
      g.fillRect(0, 0, canvas.width, canvas.height);
      g.save();
      g.beginPath();
      g.rect(fx, fy, fw, fh);
      g.clip();
      g.fillStyle = TN.css(r, gr, b, a);
      g.fillRect(fx, fy, fw, fh);
      var F = HEAPF32, I = HEAP32;
      for (var n = 0, o = commands >> 2; n < count; n++, o += 26) {
        if (region !== null && (F[o + 22] >= region[2] || region[0] >= F[o + 24] ||
                                F[o + 23] >= region[3] || region[1] >= F[o + 25]))
          continue;
        TN.drawCommand(g, F, I, o);
      }
      g.restore();
    },
    drawCommand: function(g, F, I, o) {
      var id = I[o];
      var image = null;
      if (id !== 0) {
        image = TN.images.get(id);
        if (!image) return;
      }
      g.save();
      if (F[o + 13] >= F[o + 11]) {
        g.beginPath();
        g.rect(F[o + 11], F[o + 12], F[o + 13] - F[o + 11], F[o + 14] - F[o + 12]);
        g.clip();
      }
      g.setTransform(F[o + 1], F[o + 2], F[o + 3], F[o + 4], F[o + 5], F[o + 6]);
      var bw = F[o + 16], bh = F[o + 17], fill = F[o + 15];
      if (fill < 1) {
        g.beginPath();
        g.rect(-0.5 * bw, -0.5 * bh, fill * bw, bh);
        g.clip();
      }
      var red = F[o + 7], green = F[o + 8], blue = F[o + 9], alpha = F[o + 10];
      if (image === null) {
        g.fillStyle = TN.css(red, green, blue, alpha);
        g.fillRect(-0.5 * bw, -0.5 * bh, bw, bh);
      } else {
        if (red < 1 || green < 1 || blue < 1) image = TN.tint(id, image, red, green, blue);
        var x0 = F[o + 18], y0 = F[o + 19], x1 = F[o + 20], y1 = F[o + 21];
        g.globalAlpha = alpha;
        g.translate(x0, y1);
        g.scale((x1 - x0) / image.width, -(y1 - y0) / image.height);
        g.drawImage(image, 0, 0);
      }
      g.restore();
    },
    // A text of any bytes, NUL included: its length goes to *length.
    newBytes: function(s, length) {
      var n = lengthBytesUTF8(s);
      var p = _malloc(n + 1);
      stringToUTF8(s, p, n + 1);
      HEAP32[length >> 2] = n;
      return p;
    },
    // `length` bytes at `p` as a string; unlike UTF8ToString it does not stop at a NUL.
    bytesToString: function(p, length) {
      return new TextDecoder().decode(HEAPU8.subarray(p, p + length));
    },
    storageKey: 'tidynest.preferences',
    // Copies of unreadable preferences are kept under this prefix and a number, the newest
    // few only, so that repeated damage cannot fill the site's storage.
    asidePrefix: 'tidynest.preferences.unreadable.',
    maxAside: 3,
    // Makes room for one more copy aside and returns the key it goes under.
    nextAsideKey: function(s) {
      var kept = [];
      for (var i = 0; i < s.length; i++) {
        var key = s.key(i);
        if (key !== null && key.indexOf(TN.asidePrefix) === 0) kept.push(key);
      }
      var number = function(key) { return Number(key.slice(TN.asidePrefix.length)) || 0; };
      kept.sort(function(a, b) { return number(a) - number(b); });
      while (kept.length >= TN.maxAside) s.removeItem(kept.shift());
      var next = Date.now();
      if (kept.length > 0) next = Math.max(next, number(kept[kept.length - 1]) + 1);
      return TN.asidePrefix + next;
    },
    reason: function(e) {
      return 'the browser refused (' + ((e && e.name) || String(e)) + ')';
    },
  },

  tn_canvas_picture__deps: ['$TN'],
  tn_canvas_picture: function(id, json, w, h) {
    var doc = JSON.parse(UTF8ToString(json));
    var c = TN.newCanvas(w, h);
    var g = c.getContext('2d');
    var base = [w / doc.size[0], 0, 0, -h / doc.size[1], 0.5 * w, 0.5 * h];
    for (var i = 0; i < doc.shapes.length; i++) {
      g.setTransform(base[0], base[1], base[2], base[3], base[4], base[5]);
      TN.shape(g, doc.shapes[i]);
    }
    TN.images.set(id, c);
  },

  tn_canvas_text__deps: ['$TN'],
  tn_canvas_text: function(id, json, w, h) {
    var pieces = JSON.parse(UTF8ToString(json));
    var c = TN.newCanvas(w, h);
    var g = c.getContext('2d');
    g.textBaseline = 'alphabetic';
    g.textAlign = 'left';
    for (var i = 0; i < pieces.length; i++) {
      var p = pieces[i];
      g.font = TN.font(p.px, p.b, p.i);
      g.fillStyle = TN.css(p.c[0], p.c[1], p.c[2], p.c[3]);
      g.fillText(p.t, p.x, p.y);
    }
    TN.images.set(id, c);
  },

  tn_canvas_drop__deps: ['$TN'],
  tn_canvas_drop: function(id) {
    var image = TN.images.get(id);
    if (image) TN.releaseCanvas(image);
    TN.images.delete(id);
    var prefix = id + '|';
    TN.tinted.forEach(function(value, key) {
      if (key.startsWith(prefix)) {
        TN.releaseCanvas(value);
        TN.tinted.delete(key);
      }
    });
  },

  tn_canvas_measure__deps: ['$TN'],
  tn_canvas_measure: function(px, bold, italic, text, out) {
    var m = TN.measurer(TN.font(px, bold, italic)).measureText(UTF8ToString(text));
    var o = out >> 2;
    HEAPF32[o] = m.width;
    HEAPF32[o + 1] = -(m.actualBoundingBoxLeft || 0);
    HEAPF32[o + 2] = m.actualBoundingBoxRight || m.width;
    HEAPF32[o + 3] = -(m.actualBoundingBoxAscent || 0);
    HEAPF32[o + 4] = m.actualBoundingBoxDescent || 0;
  },

  tn_canvas_font_height__deps: ['$TN'],
  tn_canvas_font_height: function(px, bold, italic, out) {
    var h = TN.fontHeight(px, bold, italic);
    HEAPF32[out >> 2] = h[0];
    HEAPF32[(out >> 2) + 1] = h[1];
  },

  tn_canvas_draw__deps: ['$TN'],
  tn_canvas_draw: function(commands, count, r, gr, b, a, fx, fy, fw, fh, regions, regionCount) {
    var canvas = TN.page().canvas;
    var g = canvas.getContext('2d');
    g.setTransform(1, 0, 0, 1, 0, 0);
    g.globalAlpha = 1;
    if (regionCount === 0) {
      TN.drawField(g, canvas, commands, count, r, gr, b, a, fx, fy, fw, fh, null);
      return;
    }
    // Each region on its own, clipped to one rectangle of whole pixels: the pixels in it are
    // those of the whole frame.
    for (var k = 0, q = regions >> 2; k < regionCount; k++, q += 4) {
      var region = [HEAP32[q], HEAP32[q + 1], HEAP32[q + 2], HEAP32[q + 3]];
      g.save();
      g.beginPath();
      g.rect(region[0], region[1], region[2] - region[0], region[3] - region[1]);
      g.clip();
      TN.drawField(g, canvas, commands, count, r, gr, b, a, fx, fy, fw, fh, region);
      g.restore();
    }
  },

  tn_storage_available__deps: ['$TN'],
  tn_storage_available: function() {
    try {
      window.localStorage.getItem(TN.storageKey);
      return 1;
    } catch (e) {
      return 0;
    }
  },

  tn_storage_read__deps: ['$TN', 'malloc'],
  tn_storage_read: function(out, length) {
    try {
      var text = window.localStorage.getItem(TN.storageKey);
      if (text === null) return 0;
      HEAP32[out >> 2] = TN.newBytes(text, length);
      return 1;
    } catch (e) {
      HEAP32[out >> 2] = TN.newText(TN.reason(e));
      return -1;
    }
  },

  tn_storage_write__deps: ['$TN', 'malloc'],
  tn_storage_write: function(bytes, length) {
    try {
      window.localStorage.setItem(TN.storageKey, TN.bytesToString(bytes, length));
      return 0;
    } catch (e) {
      return TN.newText(TN.reason(e));
    }
  },

  tn_storage_keep_copy__deps: ['$TN', 'malloc'],
  tn_storage_keep_copy: function(bytes, length, keptAt) {
    try {
      var s = window.localStorage;
      var aside = TN.nextAsideKey(s);
      s.setItem(aside, TN.bytesToString(bytes, length));
      HEAP32[keptAt >> 2] = TN.newText('the key ' + aside);
      return 0;
    } catch (e) {
      return TN.newText(TN.reason(e));
    }
  },

  tn_storage_move_aside__deps: ['$TN', 'malloc'],
  tn_storage_move_aside: function(movedTo) {
    try {
      var s = window.localStorage;
      var aside = TN.nextAsideKey(s);
      s.setItem(aside, s.getItem(TN.storageKey) || '');  // the copy first, then the removal
      s.removeItem(TN.storageKey);
      HEAP32[movedTo >> 2] = TN.newText('the key ' + aside);
      return 0;
    } catch (e) {
      return TN.newText(TN.reason(e));
    }
  },

  tn_local_time: function(out) {
    var d = new Date();
    var o = out >> 2;
    HEAP32[o] = d.getFullYear();
    HEAP32[o + 1] = d.getMonth() + 1;
    HEAP32[o + 2] = d.getDate();
    HEAP32[o + 3] = d.getHours();
    HEAP32[o + 4] = d.getMinutes();
    HEAP32[o + 5] = Math.min(59, d.getSeconds());
  },

  tn_audio_open__deps: ['$TN'],
  tn_audio_open: function() {
    var output = TN.page().audio;
    return output ? output.sampleRate | 0 : 0;
  },

  tn_audio_queued__deps: ['$TN'],
  tn_audio_queued: function() {
    var output = TN.page().audio;
    if (!output || output.state !== 'running') return -1;
    return Math.max(0, TN.queuedUntil - output.currentTime);
  },

  tn_audio_queue__deps: ['$TN'],
  tn_audio_queue: function(samples, frames) {
    var output = TN.page().audio;
    var spare = TN.spareBuffers.get(frames);
    var buffer = (spare && spare.pop()) || output.createBuffer(1, frames, output.sampleRate);
    buffer.copyToChannel(HEAPF32.subarray(samples >> 2, (samples >> 2) + frames), 0);
    var source = output.createBufferSource();
    source.buffer = buffer;
    source.onended = TN.chunkPlayed;
    source.connect(output.destination);
    var start = Math.max(TN.queuedUntil, output.currentTime + 0.01);
    source.start(start);
    TN.queuedUntil = start + frames / output.sampleRate;
  },

  tn_open_url__deps: ['$TN'],
  tn_open_url: function(url) {
    TN.page().openUrl(UTF8ToString(url));
  },

  tn_keep_screen_on__deps: ['$TN'],
  tn_keep_screen_on: function(on) {
    TN.page().keepScreenOn(on !== 0);
  },

  tn_can_vibrate__deps: ['$TN'],
  tn_can_vibrate: function() {
    var page = TN.page();
    return page && page.canVibrate && page.canVibrate() ? 1 : 0;
  },

  tn_vibrate__deps: ['$TN'],
  tn_vibrate: function(pattern, count) {
    var ms = [];
    for (var i = 0; i < count; ++i) ms.push(HEAP32[(pattern >> 2) + i]);
    TN.page().vibrate(ms);
  },

  tn_log__deps: ['$TN'],
  tn_log: function(level, line) {
    TN.page().log(level, UTF8ToString(line));
  },
});
