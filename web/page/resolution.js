// The canvas's backing resolution as a safety net for a slow phone: when the frames keep coming
// late for about a second the canvas steps down to fewer pixels per CSS pixel (never below one),
// and once they have come on time for a while it steps back up. A step up that brings the late
// frames back is undone, and the next try waits twice as long, so the picture never flickers
// between two resolutions.
//   const r = new TidyNestResolution(devicePixelRatio);
//   r.frame(now, interval) after each frame; r.ratio is the ratio to draw at.
// A plain script (no module), so that page.js finds it by name.
'use strict';

// The frames of the last `span` ms: how many came, how many late, and since when.
class TidyNestFrameSpan {
  constructor(span) {
    this.span = span;
    this.times = [];
    this.lates = [];
    this.head = 0;
    this.late = 0;
  }

  push(now, late) {
    this.times.push(now);
    this.lates.push(late);
    if (late) this.late++;
    while (this.head < this.times.length && now - this.times[this.head] > this.span) {
      if (this.lates[this.head]) this.late--;
      this.head++;
    }
    if (this.head > 1024) {
      this.times.splice(0, this.head);
      this.lates.splice(0, this.head);
      this.head = 0;
    }
  }

  clear() {
    this.times.length = 0;
    this.lates.length = 0;
    this.head = 0;
    this.late = 0;
  }

  get count() { return this.times.length - this.head; }

  // The share of late frames, once the frames kept reach back over most of the span.
  lateShare(now) {
    if (this.count < 2 || now - this.times[this.head] < this.span * 0.9) return null;
    return this.late / this.count;
  }
}

class TidyNestResolution {
  // `full` is the device's pixel ratio; the steps go down from there by half a pixel to 1.
  constructor(full, settings = {}) {
    const s = Object.assign({}, TidyNestResolution.SETTINGS, settings);
    this.settings = s;
    this.steps = [];
    for (let r = full; r > 1; r -= s.step) this.steps.push(r);
    this.steps.push(Math.min(1, full));
    this.level = 0;
    this.since = null;  // when the ratio last changed (or the first frame came)
    this.raisedAt = -Infinity;
    this.recent = new TidyNestFrameSpan(s.lowerAfter);
    this.calm = new TidyNestFrameSpan(s.raiseWait);
    this.changes = 0;
  }

  get ratio() { return this.steps[this.level]; }

  // A frame drawn at `now` (ms), `interval` ms after the one before it. Returns true when the
  // ratio changed.
  frame(now, interval) {
    const s = this.settings;
    if (this.since === null) this.since = now;
    if (now - this.since < s.settle) return false;
    const late = interval > s.late;
    this.recent.push(now, late);
    this.calm.push(now, late);
    const recent = this.recent.lateShare(now);
    if (recent !== null && recent >= s.lowerShare && this.level < this.steps.length - 1) {
      // A step up that did not hold: back down, and wait longer before the next try.
      if (now - this.raisedAt < this.calm.span)
        this.calm.span = Math.min(s.raiseWaitMost, this.calm.span * 2);
      return this.change(this.level + 1, now);
    }
    const calm = this.calm.lateShare(now);
    if (calm !== null && calm <= s.raiseShare && this.level > 0) {
      this.raisedAt = now;
      return this.change(this.level - 1, now);
    }
    return false;
  }

  change(level, now) {
    this.level = level;
    this.since = now;
    this.recent.clear();
    this.calm.clear();
    this.changes++;
    return true;
  }
}

// Times in ms. A frame is late past 1.25 frames of 60 Hz; three frames in four of a second
// late step down; a step up takes 5 s with nearly every frame on time (doubling to a minute each
// time one did not hold). The frame right after a change draws everything again: it and the
// next quarter second are not judged.
TidyNestResolution.SETTINGS = {
  step: 0.5,
  late: 1000 / 60 * 1.25,
  lowerAfter: 1000,
  lowerShare: 0.75,
  raiseWait: 5000,
  raiseWaitMost: 60000,
  raiseShare: 0.05,
  settle: 250,
};

