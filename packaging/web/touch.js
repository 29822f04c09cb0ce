// A touch screen for the magazine. One finger is the pointer: on the page
// text it moves the text with it (the line under the finger stays under it)
// and a quick swipe carries on and slows to a stop; anywhere else it presses
// and releases as the mouse button does, so a tap is a click, a finger held
// on an arrow scrolls and a finger on the scrollbar drags the thumb. Once it
// lifts no pointer is left over the picture. The browser's own gestures
// (pull to refresh, double-tap zoom) are off over the picture (reader.css).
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
  function clampX(v) { return Math.max(0, Math.min(799, Math.floor(v))); }
  function clampY(v) { return Math.max(0, Math.min(599, Math.floor(v))); }

  // The finger in use (one at a time) and the fling after a swipe.
  var finger = null;
  var fling = null;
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
      Module._VortellaTouchScroll(whole);
    }
  }

  function stopFling() {
    if (fling) cancelAnimationFrame(fling.frame);
    fling = null;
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

  canvas.addEventListener("touchstart", function (e) {
    e.preventDefault(); // no mouse events made up from the touch, no zoom
    stopFling();
    if (finger || !running()) return;
    var t = e.changedTouches[0];
    var p = pictureAt(t);
    var x = clampX(p.x), y = clampY(p.y);
    finger = { id: t.identifier, scrolling: Module._VortellaTouchScrolls(x, y) === 1, y: p.y,
               moved: 0, sent: 0, track: [[e.timeStamp, p.y]] };
    if (!finger.scrolling) {
      Module._VortellaTouchMove(x, y);
      Module._VortellaTouchButton(1);
    }
  }, { passive: false });

  canvas.addEventListener("touchmove", function (e) {
    e.preventDefault();
    var t = ours(e);
    if (!t || !running()) return;
    var p = pictureAt(t);
    if (finger.scrolling) {
      scrollBy(finger, finger.y - p.y); // the finger going up moves the text up
      finger.y = p.y;
      finger.track.push([e.timeStamp, p.y]);
      while (finger.track.length > 2 && e.timeStamp - finger.track[0][0] > kTrackMs) finger.track.shift();
    } else {
      Module._VortellaTouchMove(clampX(p.x), clampY(p.y));
    }
  }, { passive: false });

  function lift(e) {
    var t = ours(e);
    if (!t) return;
    e.preventDefault();
    var f = finger;
    finger = null;
    if (!running()) return;
    if (!f.scrolling) Module._VortellaTouchButton(0);
    Module._VortellaTouchLifted();
    if (!f.scrolling) return;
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
