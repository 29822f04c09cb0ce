// A touch screen for the magazine. One finger is the pointer, and acts only
// where it means to: on the page text it moves the text with it (the line
// under the finger stays under it) and a quick swipe carries on and slows to
// a stop, which the next touch stops dead; a tap (lifted soon and close to
// where it went down) is a click there, on the control it went down on or,
// off every control, on the nearest one whose target it lies in (each at
// least kTargetCss square about its middle); a finger held on an arrow
// presses it while it stays there, one on the scrollbar's track drags the
// thumb; any other slide does nothing, whatever it crosses. Once it lifts no
// pointer is left over the picture. The browser's own gestures (pull to
// refresh, double-tap zoom) are off over the picture (reader.css).
//
// Also the keys: while the magazine does not run, or the text view is open,
// the magazine's key handler (registered later, on the same window) does not
// see a key going down, so the page's own keys (Tab, Enter, scrolling) work;
// nor does it ever see one going down with Ctrl, Alt or Meta, which are the
// browser's (find, the address bar, reload, back ...): the magazine uses none.
(function () {
  "use strict";
  var canvas = document.getElementById("screen");
  var touchScreen = (window.matchMedia && matchMedia("(pointer: coarse)").matches) ||
                    navigator.maxTouchPoints > 0;
  window.vortellaTouch = touchScreen;
  if (touchScreen) {
    document.documentElement.classList.add("touch");
    var keys = document.getElementById("keys-text");
    if (keys) keys.textContent = "tap to choose, move the text with a finger \u00b7 the text button shows the page as text";
  }

  function running() {
    return document.body.classList.contains("running") &&
           !document.body.classList.contains("textview") && typeof Module._VortellaTouchMove === "function";
  }

  // Keys the magazine takes only while it runs on its own.
  window.addEventListener("keydown", function (e) {
    if (!running() || e.ctrlKey || e.altKey || e.metaKey) e.stopImmediatePropagation();
  });

  // A point of the page in picture pixels (fractions kept).
  function pictureAt(t) {
    var r = canvas.getBoundingClientRect();
    return { x: (t.clientX - r.left) * 800 / r.width, y: (t.clientY - r.top) * 600 / r.height };
  }
  function clamp(v, low, high) { return Math.max(low, Math.min(high, Math.floor(v))); }
  // Picture pixels a CSS pixel.
  function pictureScale() { return 800 / canvas.getBoundingClientRect().width; }

  var kTapCss = 10;    // CSS pixels a tap may wander from where it went down
  var kTapMs = 500;    // a tap lifts within this
  var kTargetCss = 24; // the least touch target, CSS pixels a side

  // The magazine's controls (web_main.cpp): boxes in picture pixels, each
  // covering x..x+w and y..y+h, and what a finger held on it does.
  function controls() {
    var list = [];
    for (var i = 0, n = Module._VortellaControlCount(); i < n; ++i)
      list.push({ index: i, x: Module._VortellaControl(i, 0), y: Module._VortellaControl(i, 1),
                  w: Module._VortellaControl(i, 2) + 1, h: Module._VortellaControl(i, 3) + 1,
                  held: Module._VortellaControl(i, 4) });
    return list;
  }
  // The control a finger at p is on: the one under it, else the nearest
  // whose target holds it (no two controls share a pixel).
  function controlAt(p) {
    var least = kTargetCss * pictureScale() / 2, best = null, bestFar = Infinity;
    controls().forEach(function (c) {
      var dx = Math.abs(p.x - (c.x + c.w / 2)), dy = Math.abs(p.y - (c.y + c.h / 2));
      if (dx > Math.max(c.w / 2, least) || dy > Math.max(c.h / 2, least)) return;
      var far = Math.hypot(Math.max(0, dx - c.w / 2), Math.max(0, dy - c.h / 2));
      if (far < bestFar) { best = c; bestFar = far; }
    });
    return best;
  }
  function on(c, p) {
    return p.x >= c.x && p.x < c.x + c.w && p.y >= c.y && p.y < c.y + c.h;
  }
  // The pointer at p, on control c when there is one.
  function pointAt(c, p) {
    if (c) Module._VortellaTouchMove(clamp(p.x, c.x, c.x + c.w - 1), clamp(p.y, c.y, c.y + c.h - 1));
    else Module._VortellaTouchMove(clamp(p.x, 0, 799), clamp(p.y, 0, 599));
  }

  // The finger in use (one at a time) and the fling after a swipe.
  var finger = null;
  var fling = null;
  var sent = 0;            // the text scrolling handed in, counted as the magazine counts it
  var kFlingStart = 0.25;  // picture pixels a millisecond, the least speed that flings
  var kFlingStop = 0.02;   // slower than this, the fling ends
  var kFlingDecay = 0.996; // speed kept per millisecond
  var kTrackMs = 150;      // the moves the speed is taken from
  var kStoppedMs = 100;    // no move for this long before the lift: no fling

  // The text moves by whole pixels; the fractions gather.
  function scrollBy(f, pixels) {
    f.moved += pixels;
    var whole = Math.round(f.moved) - f.sent;
    if (whole) {
      f.sent += whole;
      sent += whole;
      Module._VortellaTouchScroll(whole);
    }
  }

  // A fling stops where the text is: what it sent that is not yet taken in
  // is taken back.
  function stopFling() {
    if (!fling) return;
    cancelAnimationFrame(fling.frame);
    fling = null;
    var queued = sent - Module._VortellaTouchScrollTaken();
    if (queued) {
      sent -= queued;
      Module._VortellaTouchScroll(-queued);
    }
  }

  function flingStep(now) {
    if (!fling) return;
    var dt = Math.min(50, now - fling.last);
    fling.last = now;
    scrollBy(fling, fling.speed * dt);
    fling.speed *= Math.pow(kFlingDecay, dt);
    if (Math.abs(fling.speed) < kFlingStop || !running()) fling = null;
    else fling.frame = requestAnimationFrame(flingStep);
  }

  function ours(e) {
    if (!finger) return null;
    for (var i = 0; i < e.changedTouches.length; ++i)
      if (e.changedTouches[i].identifier === finger.id) return e.changedTouches[i];
    return null;
  }

  // Modes of a finger: "scrolling" the text, "held" on an arrow or the
  // track (the button down), "waiting" to be a tap, "done" (nothing more).
  canvas.addEventListener("touchstart", function (e) {
    e.preventDefault(); // no mouse events made up from the touch, no zoom
    if (!running()) return;
    if (fling) stopFling();
    else if (!finger) sent = Module._VortellaTouchScrollTaken();
    if (finger) return;
    var t = e.changedTouches[0];
    var p = pictureAt(t);
    var c = controlAt(p);
    var text = Module._VortellaTouchScrolls(clamp(p.x, 0, 799), clamp(p.y, 0, 599)) === 1;
    var mode = c && c.held && (on(c, p) || !text) ? "held" : text ? "scrolling" : "waiting";
    finger = { id: t.identifier, mode: mode, control: c, start: p, time: e.timeStamp, wandered: false,
               y: p.y, moved: 0, sent: 0, track: [[e.timeStamp, p.y]] };
    if (mode === "held") {
      pointAt(c, p);
      Module._VortellaTouchButton(1);
    }
  }, { passive: false });

  canvas.addEventListener("touchmove", function (e) {
    e.preventDefault();
    var t = ours(e);
    if (!t || !running()) return;
    var p = pictureAt(t), f = finger;
    if (Math.hypot(p.x - f.start.x, p.y - f.start.y) > kTapCss * pictureScale()) f.wandered = true;
    if (f.mode === "scrolling") {
      scrollBy(f, f.y - p.y); // the finger going up moves the text up
      f.y = p.y;
      f.track.push([e.timeStamp, p.y]);
      while (f.track.length > 2 && e.timeStamp - f.track[0][0] > kTrackMs) f.track.shift();
    } else if (f.mode === "held" && f.control.held === 2) {
      pointAt(f.control, p); // the thumb follows along the track
    } else if (f.mode === "held") {
      var still = controlAt(p);
      if (!still || still.index !== f.control.index) { // off the arrow: let go
        Module._VortellaTouchButton(0);
        Module._VortellaTouchLifted();
        f.mode = "done";
      }
    }
  }, { passive: false });

  function lift(e) {
    var t = ours(e);
    if (!t) return;
    e.preventDefault();
    var f = finger;
    finger = null;
    if (!running()) return;
    if (f.mode === "held") Module._VortellaTouchButton(0);
    var tap = e.type === "touchend" && !f.wandered && e.timeStamp - f.time <= kTapMs && f.mode !== "held";
    var c = tap ? controlAt(f.start) : null;
    if (tap && (c || f.mode === "waiting")) { // a click where it went down
      pointAt(c, f.start);
      Module._VortellaTouchButton(1);
      Module._VortellaTouchButton(0);
    }
    Module._VortellaTouchLifted();
    if (f.mode !== "scrolling" || tap) return;
    // The speed of the finger's last moves carries on, unless it had stopped.
    var first = f.track[0], lastSeen = f.track[f.track.length - 1];
    var dt = lastSeen[0] - first[0];
    var speed = dt > 0 ? (first[1] - lastSeen[1]) / dt : 0;
    if (e.timeStamp - lastSeen[0] > kStoppedMs) speed = 0;
    if (Math.abs(speed) < kFlingStart) return;
    fling = { speed: speed, last: performance.now(), moved: 0, sent: 0, frame: 0 };
    fling.frame = requestAnimationFrame(flingStep);
  }
  canvas.addEventListener("touchend", lift, { passive: false });
  canvas.addEventListener("touchcancel", lift, { passive: false });
})();
