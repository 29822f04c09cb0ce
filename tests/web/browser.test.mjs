// The browser edition in headless Chromium, used as a reader would: the start
// overlay, the intro after a click, the reader after a click in the intro, a
// page change from the menu, the frame rate, Esc back to the overlay and a new
// start with the intro; the picture and the pointer at other window sizes and
// pixel ratios; the page's answers to a badly set up host; and the capture
// tool built for node against the Linux one on the same script.
//
//   VORTELLA_WEB_DIST       the built site (dist/PACKAGE-web)
//   VORTELLA_NATIVE_CAPTURE the Linux capture tool
//   VORTELLA_NODE_CAPTURE   the capture tool built for node (its .js)
//   VORTELLA_WEB_SHOTS      where the screenshots go
//   VORTELLA_WEB_BUILD      the browser build folder (build/web), for the
//                           modules its build composed
import { after, before, describe, it } from "node:test";
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import fs from "node:fs";
import http from "node:http";
import os from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";
import puppeteer from "puppeteer-core";

const here = path.dirname(fileURLToPath(import.meta.url));
const repo = path.resolve(here, "../..");
if (!process.env.VORTELLA_WEB_DIST) throw new Error("VORTELLA_WEB_DIST names the built site (scripts/test-web.sh sets it)");
const dist = path.resolve(process.env.VORTELLA_WEB_DIST);
const shots = path.resolve(process.env.VORTELLA_WEB_SHOTS || path.join(repo, "build/web-shots"));
const music = path.join(path.resolve(process.env.VORTELLA_WEB_BUILD || path.join(repo, "build/web")),
                        "generated/content/music");
fs.mkdirSync(shots, { recursive: true });

const types = { ".html": "text/html", ".js": "text/javascript", ".css": "text/css", ".wasm": "application/wasm",
                ".data": "application/octet-stream", ".png": "image/png" };

// A static server on the loopback: the site at /, the repository's reference
// pictures at /docs/, scratch pictures at /scratch/, the modules the build
// composed at /music/; and the site as badly set-up hosts serve it: /no-js/
// and /no-wasm/ without that file, /no-tunes/ without the tunes' worker,
// /no-composer/ without the worker's .wasm,
// /plain-type/ with the .wasm as application/octet-stream; and /late-tunes/,
// whose answer for the worker's composer waits in `heldTunes` until
// releaseTunes(). `requests` counts what was asked for, by path.
const scratch = fs.mkdtempSync(path.join(os.tmpdir(), "vortella-web-"));
const requests = {};
const heldTunes = [];
const releaseTunes = () => { while (heldTunes.length) heldTunes.shift()(); };
function serve() {
  const roots = { "/docs/": path.join(repo, "docs"), "/scratch/": scratch, "/music/": music, "/no-js/": dist,
                  "/no-wasm/": dist, "/no-tunes/": dist, "/no-composer/": dist,
                  "/late-tunes/": dist, "/plain-type/": dist, "/": dist };
  const server = http.createServer((req, res) => {
    const url = decodeURIComponent(new URL(req.url, "http://localhost").pathname);
    requests[url] = (requests[url] || 0) + 1;
    const prefix = Object.keys(roots).find((p) => url.startsWith(p));
    const file = path.join(roots[prefix], url.slice(prefix.length) || "index.html");
    const missing = (prefix === "/no-js/" && file.endsWith(".js")) || (prefix === "/no-wasm/" && file.endsWith(".wasm")) ||
      (prefix === "/no-tunes/" && file.endsWith("vortella-tunes.js")) ||
      (prefix === "/no-composer/" && file.endsWith("vortella-tunes.wasm"));
    if (missing || !file.startsWith(roots[prefix]) || !fs.existsSync(file) || fs.statSync(file).isDirectory()) {
      res.writeHead(404).end();
      return;
    }
    const type = prefix === "/plain-type/" && file.endsWith(".wasm") ? "application/octet-stream"
                                                                     : types[path.extname(file)];
    const answer = () => {
      res.writeHead(200, { "Content-Type": type || "application/octet-stream" });
      fs.createReadStream(file).pipe(res);
    };
    if (prefix === "/late-tunes/" && file.endsWith("vortella-tunes.wasm")) heldTunes.push(answer);
    else answer();
  });
  return new Promise((resolve) => server.listen(0, "127.0.0.1", () => resolve(server)));
}

let server, browser, page, origin;
const problems = [];  // console errors and uncaught exceptions

before(async () => {
  server = await serve();
  origin = `http://127.0.0.1:${server.address().port}`;
  browser = await launch([]);
  page = await browser.newPage();
  // Not the picture's aspect, twice its size: the clicks go through the
  // scaling, and the canvas holds the picture's own pixels.
  await page.setViewport({ width: 1700, height: 1200 });
  page.on("console", (m) => { if (m.type() === "error") problems.push(m.text()); });
  page.on("pageerror", (e) => problems.push(String(e)));
  page.on("requestfailed", (r) => problems.push(`${r.url()}: ${r.failure()?.errorText}`));
  await watch(page);
});

function launch(extra) {
  const args = ["--autoplay-policy=no-user-gesture-required", "--window-size=1000,700", ...extra];
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
  return puppeteer.launch({ executablePath: process.env.CHROMIUM || "/usr/bin/chromium", headless: true, args });
}

// What the tests read from a page besides its canvas: the presents the
// program counts, and the sound.
async function watch(page) {
  await page.evaluateOnNewDocument(() => {
    window.presents = () => window.Module?.vortellaPresents ?? 0;
    // A picture's size and RGBA pixels.
    window.pixelsOf = async (src) => {
      const img = new Image();
      img.src = src;
      await img.decode();
      const c = new OffscreenCanvas(img.width, img.height).getContext("2d");
      c.drawImage(img, 0, 0);
      return { w: img.width, h: img.height, d: c.getImageData(0, 0, img.width, img.height).data };
    };
    // The sound: the loudest sample written to the Web Audio output since
    // the last look (each buffer is read when the next is asked for).
    window.loudest = 0;
    let last = null;
    const channel = AudioBuffer.prototype.getChannelData;
    AudioBuffer.prototype.getChannelData = function (...a) {
      if (last) for (let i = 0; i < last.length; ++i) window.loudest = Math.max(window.loudest, Math.abs(last[i]));
      last = channel.apply(this, a);
      return last;
    };
  });
}

after(async () => {
  await browser?.close();
  server?.close();
  fs.rmSync(scratch, { recursive: true, force: true });
});

// --- what the canvas shows --------------------------------------------------

const overlayShown = () => page.$eval("#overlay", (o) => !o.hidden && getComputedStyle(o).display !== "none");

// Rows whose pixels from x 60 to 740 are all one colour other than black: the
// intro's raster bars and its band (text is centred within x 50..750).
const barRows = () => page.evaluate(() => {
  const c = document.getElementById("screen");
  const d = c.getContext("2d").getImageData(0, 0, 800, 600).data;
  let rows = 0;
  for (let y = 0; y < 600; ++y) {
    const o = (y * 800 + 60) * 4;
    if (d[o] + d[o + 1] + d[o + 2] === 0) continue;
    let same = true;
    for (let x = 61; x <= 740 && same; ++x) {
      const p = (y * 800 + x) * 4;
      same = d[p] === d[o] && d[p + 1] === d[o + 1] && d[p + 2] === d[o + 2];
    }
    if (same) ++rows;
  }
  return rows;
});

// The share of the canvas's pixels in a box equal to a reference picture's.
const likeness = (picture, box, on = page) => on.evaluate(async (src, [bx, by, bw, bh]) => {
  const img = new Image();
  img.src = src;
  await img.decode();
  const ref = new OffscreenCanvas(800, 600).getContext("2d");
  ref.drawImage(img, 0, 0);
  const a = ref.getImageData(bx, by, bw, bh).data;
  const b = document.getElementById("screen").getContext("2d").getImageData(bx, by, bw, bh).data;
  let same = 0;
  for (let i = 0; i < a.length; i += 4) same += a[i] === b[i] && a[i + 1] === b[i + 1] && a[i + 2] === b[i + 2];
  return same / (a.length / 4);
}, picture, box);

// Where picture pixel (x, y) is on the page.
async function pagePoint(x, y) {
  const r = await page.$eval("#screen", (c) => { const b = c.getBoundingClientRect(); return [b.x, b.y, b.width, b.height]; });
  return [r[0] + (x + 0.5) * r[2] / 800, r[1] + (y + 0.5) * r[3] / 600];
}
const clickAt = async (x, y) => page.mouse.click(...await pagePoint(x, y));

// The loudest sample written in the next `ms` milliseconds.
const loudestWithin = async (ms, on = page) => {
  await on.evaluate(() => { window.loudest = 0; });
  await new Promise((r) => setTimeout(r, ms));
  return on.evaluate(() => window.loudest);
};

const framesLater = (n) => page.evaluate((n) => new Promise((done) => {
  const step = () => (--n <= 0 ? done() : requestAnimationFrame(step));
  requestAnimationFrame(step);
}), n);

const top = [0, 0, 800, 160];        // tabs, menu, status panel
const pageView = [24, 169, 728, 386];

// --- the page, start to end ---------------------------------------------------

describe("the magazine in headless Chromium", () => {
  it("loads with no console error and the overlay offers the start", async () => {
    const wasm = [];
    page.on("response", (r) => { if (r.url().endsWith("/vortella.wasm")) wasm.push(r.headers()["content-type"]); });
    await page.goto(`${origin}/index.html`, { waitUntil: "load" });
    await page.waitForFunction(() => document.getElementById("start-text").textContent === "click to start",
                               { timeout: 30000 });
    assert.ok(await overlayShown(), "the overlay shows before a click");
    const box = await page.$eval("#screen", (c) => {
      const b = c.getBoundingClientRect();
      const r = (v) => Math.round(v);
      return { x: r(b.x), y: r(b.y), w: r(b.width), h: r(b.height), look: getComputedStyle(c).imageRendering };
    });
    assert.deepEqual(box, { x: 50, y: 0, w: 1600, h: 1200, look: "pixelated" },
                     "the largest 4:3 box, centred, pixels kept sharp");
    assert.deepEqual(wasm, ["application/wasm"]);
    assert.equal(await page.evaluate(() => window.presents()), 0, "nothing runs before the click");
    assert.notEqual(await page.evaluate(() => Module.SDL2?.audioContext?.state), "running",
                    "no sound before the click");
    assert.deepEqual(problems, []);
  });

  it("shows the intro's bars after a click on the overlay", async () => {
    await page.click("#overlay");
    await framesLater(30);
    assert.ok(!(await overlayShown()));
    assert.ok(await barRows() >= 8, "raster bars on the canvas");
    assert.ok(await page.$eval("#screen", (c) => getComputedStyle(c).cursor) === "none",
              "no system cursor over the canvas");
    assert.equal(await page.$eval("body", (b) => getComputedStyle(b).cursor), "auto",
                 "the cursor is hidden over the canvas only");
    assert.deepEqual(await page.$eval("#screen", (c) => [c.width, c.height]), [800, 600],
                     "at twice the size the canvas holds the picture's own pixels");
    await page.screenshot({ path: path.join(shots, "intro.png") });
    assert.equal(await page.evaluate(() => Module.SDL2?.audioContext?.state), "running", "the sound opened");
    assert.ok(await loudestWithin(500) > 0.01, "the intro tune plays");
  });

  it("opens the reader on a click in the intro", async () => {
    const introLike = await likeness("/docs/reader.png", top);
    await clickAt(400, 350);  // the page text: nothing to click there in the reader
    await framesLater(40);
    // The menu and the tabs glow in time with the frames, the clock shows the
    // browser's time: the top is only mostly the same, the page view nearly all.
    const readerLike = await likeness("/docs/reader.png", top);
    const pageLike = await likeness("/docs/reader.png", pageView);
    await page.screenshot({ path: path.join(shots, "reader.png") });
    assert.ok(introLike < 0.2 && readerLike > 0.6, `reader's top: ${introLike} before, ${readerLike} after`);
    assert.ok(pageLike > 0.97, `the editorial in the page view: ${pageLike}`);
    assert.ok(await loudestWithin(500) > 0.01, "the first magazine tune plays");
  });

  it("changes the page on a click in the menu", async () => {
    const before = await likeness("/docs/chart.png", pageView);
    await clickAt(150, 85);   // Monthly Chart
    await page.mouse.move(700, 590);
    await framesLater(160);   // the wipe closes and opens again
    const chart = await likeness("/docs/chart.png", pageView);
    assert.ok(chart > 0.97 && before < 0.9, `page view like the chart: ${before} before, ${chart} after`);
    await page.screenshot({ path: path.join(shots, "chart.png") });
  });

  it("scrolls by wheel notches, a trackpad's small steps gathered into one", async () => {
    const [bx, by, bw, bh] = pageView;
    const keep = () => page.evaluate((b) => {
      window.kept = document.getElementById("screen").getContext("2d").getImageData(...b).data;
    }, pageView);
    // The share of the page view's rows that moved up by dy since keep().
    const movedBy = (dy) => page.evaluate((b, dy) => {
      const now = document.getElementById("screen").getContext("2d").getImageData(...b).data;
      const [w, h] = [b[2], b[3]];
      let same = 0;
      for (let y = Math.max(0, -dy); y < Math.min(h, h - dy); ++y)
        for (let x = 0; x < w; ++x) {
          const p = (y * w + x) * 4, q = ((y + dy) * w + x) * 4;
          same += now[p] === window.kept[q] && now[p + 1] === window.kept[q + 1] && now[p + 2] === window.kept[q + 2];
        }
      return same / (w * (h - Math.abs(dy)));
    }, pageView, dy);
    await page.mouse.move(...await pagePoint(400, 360));
    await framesLater(5);
    await keep();
    await page.evaluate(() => {
      window.wheels = 0;
      document.getElementById("screen").addEventListener("wheel", () => ++window.wheels);
    });
    for (let i = 0; i < 10; ++i) await page.mouse.wheel({ deltaY: 10 });
    await framesLater(5);
    assert.ok(await page.evaluate(() => window.wheels) >= 5, "the small steps arrive as events of their own");
    const down = await movedBy(36);  // a notch is 3 lines of 12 pixels
    assert.ok(down > 0.95, `moved up 36 pixels: ${down}`);
    await keep();
    await page.mouse.wheel({ deltaY: -100 });
    await framesLater(5);
    const back = await movedBy(-36);
    assert.ok(back > 0.95, `moved back 36 pixels: ${back}`);
  });

  it("presents about 60 frames a second", async () => {
    const n0 = await page.evaluate(() => window.presents());
    const t0 = Date.now();
    await new Promise((r) => setTimeout(r, 2000));
    const rate = (await page.evaluate(() => window.presents()) - n0) * 1000 / (Date.now() - t0);
    console.log(`# presents per second in headless Chromium: ${rate.toFixed(1)}`);
    assert.ok(rate > 50 && rate < 70, `${rate} presents a second`);
  });

  it("keeps its place while the tab is in the background", async () => {
    const shown = () => page.evaluate((b) => Array.from(
      document.getElementById("screen").getContext("2d").getImageData(...b).data), pageView);
    const before = await shown();
    const other = await browser.newPage();
    await other.bringToFront();
    await new Promise((r) => setTimeout(r, 1500));
    await other.close();
    await page.bringToFront();
    await framesLater(10);
    const after = await shown();
    let same = 0;
    for (let i = 0; i < before.length; i += 4) same += before[i] === after[i] && before[i + 1] === after[i + 1];
    assert.ok(same / (before.length / 4) > 0.97, `the same page view: ${same / (before.length / 4)}`);
    assert.deepEqual(problems, []);
  });

  it("goes back to the overlay on a held Esc, and starts again with the intro", async () => {
    await page.keyboard.down("Escape");
    await framesLater(10);
    await page.keyboard.up("Escape");
    await framesLater(5);
    assert.ok(await overlayShown(), "the overlay is back");
    assert.equal(await loudestWithin(300), 0, "the music stopped");
    await page.waitForFunction(() => Module.SDL2.audioContext.state === "suspended");
    const n = await page.evaluate(() => window.presents());
    await framesLater(10);
    assert.equal(await page.evaluate(() => window.presents()), n, "nothing runs behind the overlay");
    await page.click("#overlay");
    await framesLater(30);
    assert.ok(await barRows() >= 8, "the intro again");
    assert.equal(await page.evaluate(() => Module.SDL2.audioContext.state), "running", "the sound again");
    assert.deepEqual(problems, []);
  });

  it("goes back to the overlay from the close tab too", async () => {
    await clickAt(400, 350);
    await framesLater(30);
    assert.ok(await likeness("/docs/reader.png", pageView) > 0.97, "the reader, from page 1 again");
    await page.mouse.move(...await pagePoint(38, 67));
    await framesLater(30);  // the pointer has left the page text, so the press is a click
    await clickAt(38, 67);  // the close tab
    await framesLater(10);
    assert.ok(await overlayShown(), "the overlay is back");
    assert.deepEqual(problems, []);
  });
});

// --- other windows -------------------------------------------------------------

// A page of its own at w x h CSS pixels and the device pixel ratio, the
// magazine started from its overlay.
async function startAt(w, h, ratio) {
  const p = await browser.newPage();
  await watch(p);
  await p.setViewport({ width: w, height: h, deviceScaleFactor: ratio });
  await p.goto(`${origin}/index.html`, { waitUntil: "load" });
  await p.waitForFunction(() => document.getElementById("start-text").textContent === "click to start",
                          { timeout: 30000 });
  await p.click("#overlay");
  await p.waitForFunction(() => window.presents() > 5);
  return p;
}
const boxOf = (p) => p.$eval("#screen", (c) => {
  const b = c.getBoundingClientRect();
  return { x: b.x, y: b.y, w: b.width, h: b.height };
});
// Where the centre of picture pixel (x, y) is on the page, in fractional CSS pixels.
const pointOn = (box, x, y) => [box.x + (x + 0.5) * box.w / 800, box.y + (y + 0.5) * box.h / 600];
const framesOn = (p, n) => p.evaluate((n) => new Promise((done) => {
  const step = () => (--n <= 0 ? done() : requestAnimationFrame(step));
  requestAnimationFrame(step);
}), n);
// From the intro into the reader, the pointer left over the tabs' row.
async function toReader(p) {
  const box = await boxOf(p);
  await p.mouse.click(...pointOn(box, 400, 350));
  await framesOn(p, 40);
  await p.mouse.move(...pointOn(box, 600, 4));
  await framesOn(p, 5);
  return box;
}

describe("the picture and the pointer in other windows", () => {
  // Each device pixel of the shown canvas against the reference picture
  // shrunk by an exact area filter to the same size: the mean difference of
  // a channel over the page view (0..255).
  it("shrinks the picture with an area filter, no row dropped", async () => {
    for (const [w, h, ratio] of [[640, 480, 1], [375, 667, 2]]) {
      const p = await startAt(w, h, ratio);
      const box = await toReader(p);
      const name = `reader-${w}x${h}@${ratio}.png`;
      const shot = await p.screenshot({ clip: { x: box.x, y: box.y, width: box.w, height: box.h },
                                         path: path.join(shots, name) });
      fs.copyFileSync(path.join(shots, name), path.join(scratch, name));
      const error = await p.evaluate(async (shotSrc, refSrc, [vx, vy, vw, vh]) => {
        const [shown, ref] = [await pixelsOf(shotSrc), await pixelsOf(refSrc)];
        // Output pixel i of n covers [i s / n, (i + 1) s / n) of the source's s.
        const taps = (s, n) => Array.from({ length: n }, (_, i) => {
          const a = i * s / n, b = (i + 1) * s / n, t = [];
          for (let j = Math.floor(a); j < b; ++j) t.push([j, (Math.min(b, j + 1) - Math.max(a, j)) * n / s]);
          return t;
        });
        const across = taps(ref.w, shown.w), down = taps(ref.h, shown.h);
        const x0 = Math.ceil(vx * shown.w / 800), x1 = Math.floor((vx + vw) * shown.w / 800);
        const y0 = Math.ceil(vy * shown.h / 600), y1 = Math.floor((vy + vh) * shown.h / 600);
        let sum = 0;
        for (let y = y0; y < y1; ++y)
          for (let x = x0; x < x1; ++x)
            for (let ch = 0; ch < 3; ++ch) {
              let v = 0;
              for (const [j, wy] of down[y]) for (const [i, wx] of across[x]) v += wy * wx * ref.d[(j * ref.w + i) * 4 + ch];
              sum += Math.abs(v - shown.d[(y * shown.w + x) * 4 + ch]);
            }
        return sum / ((y1 - y0) * (x1 - x0) * 3);
      }, `/scratch/${name}`, "/docs/reader.png", pageView);
      console.log(`# ${w}x${h} at ${ratio}: mean difference from the area-filtered picture ${error.toFixed(2)}`);
      assert.ok(error < 2, `${w}x${h} at ${ratio}: mean difference ${error}`);
      await p.close();
    }
  });

  // A menu entry glows while the pointer is on it: the glow's light over the
  // entry's right half, away from the pointer.
  it("maps the pointer exactly: each menu entry answers 1 px inside its edges", async () => {
    const issue = fs.readFileSync(path.join(process.env.VORTELLA_WEB_BUILD || path.join(repo, "build/web"),
      "issue-folder.txt"), "utf8").trim();
    const entries = fs.readFileSync(path.join(issue, "records.txt"), "utf8").split("\n")
      .map((l) => l.match(/^\s*(\d+)\s+(\d+)\s+(\d+)\s+(\d+)(\s+\d+){3}\s+page\s+\d+\s+entry\b/))
      .filter(Boolean).map((m) => m.slice(1, 5).map(Number));
    assert.equal(entries.length, 10);
    // Both canvases sit at fractional CSS offsets; at the second a CSS pixel
    // is two picture pixels.
    for (const [w, h, ratio] of [[1000, 700, 1], [390, 844, 3]]) {
    const p = await startAt(w, h, ratio);
    const box = await toReader(p);
    const light = (p, [x, y, , h]) => p.evaluate(([x, y, h]) => {
      const c = document.getElementById("screen");
      const k = c.width / 800;
      const d = c.getContext("2d").getImageData(Math.round((x + 80) * k), Math.round((y + 4) * k),
                                                Math.round(80 * k), Math.round((h - 8) * k)).data;
      let sum = 0;
      for (let i = 0; i < d.length; i += 4) sum += d[i] + d[i + 1] + d[i + 2];
      return sum / (d.length / 4);
    }, [x, y, h]);
    // The glows of the start fade away first.
    for (let last = -1, now = 0; now !== last; await framesOn(p, 10)) [last, now] = [now, await light(p, entries[0])];
    const missed = [];
    for (const edge of ["top", "bottom"])
      for (const [n, entry] of entries.entries()) {
        const [x, y, , h] = entry;
        const before = await light(p, entry);
        await p.mouse.move(...pointOn(box, x + 5, edge === "top" ? y + 1 : y + h - 1));
        let lit = false;
        for (let i = 0; i < 30 && !lit; ++i) {
          await framesOn(p, 1);
          lit = await light(p, entry) > before + 4;
        }
        if (!lit) missed.push(`entry ${n + 1} ${edge}`);
      }
    assert.deepEqual(missed, [], `${w}x${h} at ${ratio}`);
    await p.close();
    }
  });

  // Every control that takes a click, shown or not, against the canvas's box.
  const overCanvas = (p) => p.evaluate(() => {
    const c = document.getElementById("screen").getBoundingClientRect();
    return [...document.querySelectorAll("button, a, input, [role=button]")].filter((e) => {
      const b = e.getBoundingClientRect(), st = getComputedStyle(e);
      return st.display !== "none" && st.visibility !== "hidden" && b.width > 0 && !e.closest("[hidden]") &&
        b.x < c.right && c.x < b.right && b.y < c.bottom && c.y < b.bottom;
    }).map((e) => e.id || e.tagName);
  });
  const buttonShown = (p) => p.$eval("#fullscreen", (b) => getComputedStyle(b).display !== "none");

  it("keeps the full-screen button off the picture", async () => {
    const p = await startAt(800, 600, 1);
    assert.deepEqual(await overCanvas(p), [], "800x600: nothing over the running magazine");
    for (let i = 0; i < 2; ++i) {  // into the magazine, and out
      await p.keyboard.down("Escape");
      await framesOn(p, 10);
      await p.keyboard.up("Escape");
      await framesOn(p, 5);
    }
    await p.waitForFunction(() => !document.getElementById("overlay").hidden);
    assert.ok(await buttonShown(p), "800x600: the button on the start overlay");
    await p.close();
    const wide = await startAt(1280, 720, 1);
    assert.deepEqual(await overCanvas(wide), [], "1280x720: nothing over the running magazine");
    assert.ok(await buttonShown(wide), "1280x720: the button in the margin");
    await wide.close();
  });
});

// --- animation frames faster than 60 a second -----------------------------------

describe("the pace with the browser's frame limit off", () => {
  it("presents 60 times a second and scrolls 3 pixels a pass", async () => {
    // This Chromium keeps its animation frames at 60 a second headless even
    // with the limit off; where it does, the page's own frames come every
    // 4 ms (about 240 a second) in their place.
    const fast = await launch(["--disable-frame-rate-limit", "--disable-gpu-vsync"]);
    const p = await fast.newPage();
    await watch(p);
    await p.evaluateOnNewDocument(() => {
      window.requestAnimationFrame = (f) => setTimeout(() => f(performance.now()), 4);
    });
    await p.setViewport({ width: 800, height: 600 });
    await p.goto(`${origin}/index.html`, { waitUntil: "load" });
    await p.waitForFunction(() => document.getElementById("start-text").textContent === "click to start",
                            { timeout: 30000 });
    const frameRate = await p.evaluate(() => new Promise((done) => {
      let n = 0;
      const t0 = performance.now();
      const step = () => (++n === 200 ? done(n * 1000 / (performance.now() - t0)) : requestAnimationFrame(step));
      requestAnimationFrame(step);
    }));
    await p.click("#overlay");
    await p.waitForFunction(() => window.presents() > 5);
    const [n0, t0] = await p.evaluate(() => [window.presents(), performance.now()]);
    await new Promise((r) => setTimeout(r, 2000));
    const [n1, t1] = await p.evaluate(() => [window.presents(), performance.now()]);
    const rate = (n1 - n0) * 1000 / (t1 - t0);
    console.log(`# ${frameRate.toFixed(0)} animation frames a second: ${rate.toFixed(1)} presents a second`);
    assert.ok(frameRate > 150, `animation frames at ${frameRate} a second`);
    assert.ok(Math.abs(rate - 60) <= 2, `${rate} presents a second`);

    // Down held for about a second in the reader, timed by the page.
    await toReader(p);
    await p.evaluate((b) => {
      window.kept = document.getElementById("screen").getContext("2d").getImageData(...b).data;
      window.held = [];
      addEventListener("keydown", (e) => { if (e.code === "ArrowDown" && !e.repeat) held.push(performance.now()); });
      addEventListener("keyup", (e) => { if (e.code === "ArrowDown") held.push(performance.now()); });
    }, pageView);
    await p.keyboard.down("ArrowDown");
    await new Promise((r) => setTimeout(r, 1000));
    await p.keyboard.up("ArrowDown");
    await framesOn(p, 10);
    // The distance the page view's text moved up: the offset that matches best.
    const [moved, heldMs] = await p.evaluate((b) => {
      const now = document.getElementById("screen").getContext("2d").getImageData(...b).data;
      const [w, h] = [b[2], b[3]];
      let best = [0, -1];
      for (let dy = 60; dy <= 300; ++dy) {
        let same = 0, all = 0;
        for (let y = 0; y + dy < h; ++y)
          for (let x = 0; x < w; x += 3, ++all) {
            const q = (y * w + x) * 4, r = ((y + dy) * w + x) * 4;
            same += now[q] === window.kept[r] && now[q + 1] === window.kept[r + 1] && now[q + 2] === window.kept[r + 2];
          }
        if (same / all > best[1]) best = [dy, same / all];
      }
      return [best[0], window.held[1] - window.held[0]];
    }, pageView);
    console.log(`# Down held ${heldMs.toFixed(0)} ms: the page moved ${moved} pixels`);
    assert.ok(Math.abs(moved - 180 * heldMs / 1000) <= 9, `${moved} pixels in ${heldMs} ms`);
    await fast.close();
  });
});

// --- the tunes, composed in a worker ---------------------------------------------

describe("the tunes from the page's worker", () => {
  // A page of its own at 800x600, loaded from `site`, its console errors
  // kept; `before` runs in it ahead of the page's scripts.
  const open = async (site, problems, before = () => {}) => {
    const p = await browser.newPage();
    await watch(p);
    await p.evaluateOnNewDocument(before);
    p.on("console", (m) => { if (m.type() === "error") problems.push(m.text()); });
    p.on("pageerror", (e) => problems.push(String(e)));
    await p.setViewport({ width: 800, height: 600 });
    await p.goto(`${origin}${site}index.html`, { waitUntil: "load" });
    await p.waitForFunction(() => document.getElementById("start-text").textContent === "click to start",
                            { timeout: 30000 });
    return p;
  };
  // A click on the overlay, and Esc as soon as the intro's first frame is up
  // (held over a few frames: the intro looks at the key once a pass).
  const skipIntro = async (p) => {
    await p.click("#overlay");
    await p.waitForFunction(() => window.presents() > 0);
    await p.keyboard.down("Escape");
    await framesOn(p, 5);
    await p.keyboard.up("Escape");
  };

  it("offers the start before any tune is composed; Esc at once opens the magazine when tune 1 comes", async () => {
    const seen = [];
    const p = await open("/late-tunes/", seen);
    // The worker has asked for its composer, which the server holds back.
    for (let i = 0; i < 1500 && !heldTunes.length; ++i) await new Promise((r) => setTimeout(r, 20));
    assert.ok(heldTunes.length > 0, "the worker asked for its composer");
    assert.deepEqual(await p.evaluate(() => Module.vortellaTunes), [], "clickable with no tune composed");
    await skipIntro(p);
    await framesOn(p, 20);
    const waiting = await p.evaluate(() => window.presents());
    await framesOn(p, 10);
    assert.equal(await p.evaluate(() => window.presents()), waiting, "the hand-over waits for tune 1");
    assert.equal(await loudestWithin(200, p), 0, "the intro tune stopped");
    releaseTunes();
    await p.waitForFunction(() => Module.vortellaTunes.includes(1), { timeout: 30000 });
    await p.waitForFunction((n) => window.presents() > n + 30, {}, waiting);
    assert.ok(await likeness("/docs/reader.png", pageView, p) > 0.97, "the magazine on its first page");
    assert.ok(await loudestWithin(500, p) > 0.01, "tune 1 plays");
    assert.deepEqual(seen, []);
    await p.close();
  });

  it("starts a tune chosen before its module came when it comes", async () => {
    const seen = [];
    // The page's worker as it is, but for tune 2's module, held back till
    // window.releaseTune2().
    const p = await open("/", seen, () => {
      const Real = Worker;
      window.Worker = function (url) {
        const worker = new Real(url);
        let take = null;
        Object.defineProperty(worker, "onmessage", { set: (f) => { take = f; }, get: () => take });
        worker.addEventListener("message", (e) => {
          if (e.data.tune === 2) window.releaseTune2 = () => take(e);
          else take(e);
        });
        return worker;
      };
    });
    await p.waitForFunction(() => Module.vortellaTunes.length === 3 && window.releaseTune2, { timeout: 30000 });
    await skipIntro(p);
    await p.waitForFunction(() => window.presents() > 10);
    assert.ok(await loudestWithin(300, p) > 0.01, "tune 1 plays");
    await p.keyboard.down("2");
    await framesOn(p, 5);
    await p.keyboard.up("2");
    await framesOn(p, 10);
    assert.equal(await loudestWithin(300, p), 0, "tune 1 stopped, tune 2 not there yet");
    await p.evaluate(() => window.releaseTune2());
    assert.ok(await loudestWithin(500, p) > 0.01, "tune 2 plays once it came");
    assert.deepEqual(await p.evaluate(() => Module.vortellaTunes), [1, 4, 3, 2]);
    assert.deepEqual(seen, []);
    await p.close();
  });

  it("says when it cannot compose them, and the magazine runs without music", async () => {
    const seen = [];
    const p = await open("/no-tunes/", seen);
    await p.waitForFunction(() => !document.getElementById("tunes-note").hidden, { timeout: 30000 });
    assert.match(await p.$eval("#tunes-note", (n) => n.textContent), /^no music: vortella-tunes\.js could not/);
    assert.ok(seen.some((t) => /the tunes could not be composed/.test(t)), "the console says so too");
    await skipIntro(p);
    await p.waitForFunction(() => window.presents() > 40);
    assert.ok(await likeness("/docs/reader.png", pageView, p) > 0.97, "the magazine on its first page");
    await p.close();
  });

  it("fetches the composer once, and says in words when the server has none", async () => {
    const seen = [];
    const p = await open("/no-composer/", seen);
    await p.waitForFunction(() => !document.getElementById("tunes-note").hidden, { timeout: 30000 });
    await new Promise((r) => setTimeout(r, 500)); // any second try comes at once
    assert.equal(await p.$eval("#tunes-note", (n) => n.textContent),
                 "no music: vortella-tunes.wasm: the server answered 404 (check that it is in the folder beside index.html)");
    assert.equal(requests["/no-composer/vortella-tunes.wasm"], 1);
    await p.close();
  });

  it("composes the build's modules byte for byte", async () => {
    const p = await browser.newPage();
    await p.goto(`${origin}/issue.html`, { waitUntil: "load" });
    // The tunes the build listed, one name a line (tune n the n-th).
    const count = fs.readFileSync(path.join(music, "tunes.txt"), "utf8").trim().split("\n").length;
    const same = await p.evaluate(async (count) => {
      const worker = new Worker("/vortella-tunes.js");
      const got = await new Promise((done, fail) => {
        const modules = {};
        worker.onmessage = (e) => {
          if (e.data.failed) fail(e.data.failed);
          modules[e.data.tune] = new Uint8Array(e.data.module);
          if (Object.keys(modules).length === count) done(modules);
        };
        worker.onerror = () => fail("the worker did not start");
      });
      worker.terminate();
      const same = [];
      for (let n = 1; n <= count; ++n) {
        const built = new Uint8Array(await (await fetch(`/music/tune${n}.xm`)).arrayBuffer());
        same.push(built.length > 0 && built.length === got[n].length && built.every((v, i) => v === got[n][i]));
      }
      return same;
    }, count);
    await p.close();
    assert.deepEqual(same, new Array(count).fill(true));
  });
});

// --- a host set up badly ---------------------------------------------------------

describe("the page on a badly set-up host", () => {
  const startText = async (site, wanted) => {
    const p = await browser.newPage();
    await p.goto(`${origin}${site}index.html`, { waitUntil: "load" });
    await p.waitForFunction((w) => new RegExp(w).test(document.getElementById("start-text").textContent),
                            { timeout: 30000 }, wanted);
    const text = await p.$eval("#start-text", (t) => t.textContent);
    await p.close();
    return text;
  };
  it("names the file that failed and what to check", async () => {
    for (const [site, file] of [["/no-js/", "vortella.js"], ["/no-wasm/", "vortella.wasm"]]) {
      const text = await startText(site, file.replace(".", "\\."));
      assert.match(text, /check that it is in the folder beside index\.html/, text);
    }
  });
  it("fetches a .wasm of the wrong type once, and runs it", async () => {
    assert.equal(await startText("/plain-type/", "click to start"), "click to start");
    assert.equal(requests["/plain-type/vortella.wasm"], 1);
  });
});

// --- the capture tool built for node -----------------------------------------

describe("the capture tool built for node", () => {
  const nativeTool = process.env.VORTELLA_NATIVE_CAPTURE;
  const nodeTool = process.env.VORTELLA_NODE_CAPTURE;
  it("writes the same pictures as the Linux capture tool", { skip: !nativeTool || !nodeTool }, async () => {
    const script = path.join(repo, "docs/screens.script");
    for (const [name, cmd, args] of [["linux", nativeTool, []], ["node", process.execPath, [nodeTool]]]) {
      fs.mkdirSync(path.join(scratch, name));
      const run = spawnSync(cmd, [...args, script, "--out", path.join(scratch, name)], { encoding: "utf8" });
      assert.equal(run.status, 0, `${name} capture: ${run.stderr.slice(-400)}`);
    }
    const pictures = fs.readdirSync(path.join(scratch, "linux")).filter((f) => f.endsWith(".png")).sort();
    assert.deepEqual(fs.readdirSync(path.join(scratch, "node")).sort(), pictures);
    assert.ok(pictures.length >= 4);
    for (const f of pictures) {
      const differ = await page.evaluate(async (a, b) => {
        const [pa, pb] = [(await pixelsOf(a)).d, (await pixelsOf(b)).d];
        if (pa.length !== pb.length) return -1;
        let n = 0;
        for (let i = 0; i < pa.length; i += 4) n += pa[i] !== pb[i] || pa[i + 1] !== pb[i + 1] || pa[i + 2] !== pb[i + 2];
        return n;
      }, `/scratch/linux/${f}`, `/scratch/node/${f}`);
      assert.equal(differ, 0, `${f}: ${differ} pixels differ`);
    }
  });
});

// --- links, the place kept, a screen reader's view --------------------------------

describe("a link to every page, the place kept, and what a screen reader hears", () => {
  const openAt = async (address) => {
    const p = await browser.newPage();
    await watch(p);
    await p.setViewport({ width: 800, height: 600 });
    await p.goto(`${origin}/${address}`, { waitUntil: "load" });
    await p.waitForFunction(() => document.getElementById("start-text").textContent === "click to start",
                            { timeout: 30000 });
    return p;
  };
  const intoMagazine = async (p, how = "#overlay") => {
    await p.click(how);
    await p.waitForFunction(() => window.presents() > 0);
    await p.keyboard.down("Escape");
    await framesOn(p, 5);
    await p.keyboard.up("Escape");
  };
  const onPage = (p, n) => p.waitForFunction((n) => Module._VortellaPage() === n, { timeout: 10000 }, n);

  it("opens the page the address names, names it in the title and the live region, and Back goes to the page before", async () => {
    const p = await openAt("index.html#page-5");
    const start = await p.accessibility.snapshot({ root: await p.$("#start") });
    assert.equal(start.name, "click to start", "the start button is named by its text");
    await intoMagazine(p);
    await onPage(p, 5);
    await p.waitForFunction(() => / \u00b7 /.test(document.title), { timeout: 5000 });
    const title5 = await p.evaluate(() => document.title);
    assert.match(title5, /^VORTELLA .+ \u00b7 \S/);
    await p.waitForFunction(() => /Page 5: /.test(document.getElementById("announce").textContent), { timeout: 5000 });
    await p.evaluate(() => Module._VortellaOpenPage(2));
    await onPage(p, 2);
    await p.waitForFunction(() => location.hash === "#page-2", { timeout: 5000 });
    assert.notEqual(await p.evaluate(() => document.title), title5);
    await p.goBack();
    await onPage(p, 5);
    assert.equal(await p.evaluate(() => location.hash), "#page-5");
    await framesOn(p, 150);  // the place is kept every 2 s and at each page
    await p.close();
  });

  it("offers the place last read, and goes on reading there", async () => {
    const p = await openAt("index.html");
    const offer = await p.$eval("#resume", (b) => (b.hidden ? "" : b.textContent));
    assert.match(offer, /^go on reading: \S/);
    await intoMagazine(p, "#resume");
    await onPage(p, 5);
    await p.close();
  });

  it("finds a group of the chart on its pages, and shows a hit in the magazine at its line", { skip: !process.env.VORTELLA_NATIVE_CAPTURE }, async () => {
    const issueTxt = fs.readFileSync(path.join(dist, "issue.txt"), "utf8");
    const first = /Page 2: [^\n]*\n[\s\S]*?\n\s+1\.\s+(.+?) \.{3}/.exec(issueTxt)[1];
    const p = await openAt("index.html");
    await intoMagazine(p);
    await onPage(p, 1);
    await p.keyboard.press("/");
    await p.waitForFunction(() => document.activeElement?.classList.contains("tv-find"), { timeout: 5000 });
    await p.keyboard.type(first.toLowerCase().normalize("NFD").replace(/[\u0300-\u036f]/g, ""));
    await p.keyboard.press("Enter");
    await p.waitForFunction(() => document.querySelectorAll("#textview .tv-hit").length > 0, { timeout: 5000 });
    const hits = await p.$$eval("#textview .tv-hit", (b) => b.map((x) => [Number(x.dataset.page), x.textContent]));
    assert.ok(hits.some(([page]) => page === 2), `a hit on the monthly chart (${hits.map((h) => h[1]).join(" | ")})`);
    assert.ok(hits.every(([, text]) => text.toLowerCase().includes(first.toLowerCase())), "each hit holds the name");
    await p.$$eval("#textview .tv-hit", (b) => b.find((x) => x.dataset.page === "2").nextElementSibling.click());
    assert.equal(await p.$eval("#textview", (v) => v.hidden), true);
    await onPage(p, 2);
    const line = await p.evaluate(() => Module._VortellaFirstLine());
    await p.mouse.move(5, 595);
    await framesOn(p, 20);
    // The capture tool's picture of that page from that line.
    const out = path.join(scratch, "hit");
    fs.mkdirSync(out, { recursive: true });
    fs.writeFileSync(path.join(out, "hit.script"),
                     `at 215 click 400 300\nat 250 open 2\nat 330 line ${line}\nat 331 move 5 595\nat 345 capture hit.png\nlimit 350\n`);
    const run = spawnSync(process.env.VORTELLA_NATIVE_CAPTURE, [path.join(out, "hit.script"), "--out", out], { encoding: "utf8" });
    assert.equal(run.status, 0, run.stderr);
    assert.ok(await likeness("/scratch/hit/hit.png", pageView, p) > 0.97, "the page from the hit's line, as the capture tool shows it");
    await p.close();
  });

  it("keeps the focus in the text view over 20 Tabs, and Esc gives it back", async () => {
    const p = await openAt("index.html");
    await intoMagazine(p);
    await onPage(p, 1);
    await p.keyboard.press("F2");
    await p.waitForFunction(() => document.querySelector("#textview .tv-page h2"), { timeout: 5000 });
    for (let i = 0; i < 20; ++i) {
      if (i % 5 === 4) await p.keyboard.down("Shift");
      await p.keyboard.press("Tab");
      if (i % 5 === 4) await p.keyboard.up("Shift");
      const inside = await p.evaluate(() => document.getElementById("textview").contains(document.activeElement));
      assert.ok(inside, `Tab ${i + 1} left the text view`);
    }
    await p.keyboard.press("Escape");
    assert.equal(await p.$eval("#textview", (v) => v.hidden), true);
    await p.close();
  });
});

// --- kept for reading offline ----------------------------------------------------

describe("the site offline", () => {
  it("after a first start, a reload with the network gone starts the magazine and its music", async () => {
    // A context of its own: what it keeps is gone with it.
    const context = await browser.createBrowserContext();
    const p = await context.newPage();
    await watch(p);
    const seen = [];
    p.on("pageerror", (e) => seen.push(String(e)));
    await p.setViewport({ width: 800, height: 600 });
    const ready = () => p.waitForFunction(() => document.getElementById("start-text").textContent === "click to start",
                                          { timeout: 30000 });
    await p.goto(`${origin}/index.html`, { waitUntil: "load" });
    await ready();
    assert.equal(await p.evaluate(() => navigator.serviceWorker.getRegistrations().then((r) => r.length)), 0,
                 "nothing is kept before the magazine is started");
    await p.click("#overlay");
    // The worker kept every file of the site and took the page over.
    await p.waitForFunction(() => navigator.serviceWorker.controller !== null, { timeout: 30000 });
    const kept = await p.evaluate(async () => {
      const names = await caches.keys();
      const cache = await caches.open(names.find((n) => n.startsWith("vortella-")));
      return (await cache.keys()).map((r) => new URL(r.url).pathname);
    });
    for (const f of ["/index.html", "/vortella.wasm", "/vortella-tunes.wasm", "/issue.html", "/manifest.webmanifest"])
      assert.ok(kept.includes(f), `${f} is kept (${kept.join(" ")})`);
    const manifest = await p.evaluate(() => fetch("manifest.webmanifest").then((r) => r.json()));
    assert.equal(manifest.display, "fullscreen");
    assert.ok(manifest.icons.some((i) => i.sizes === "512x512"), "an icon of 512 px");

    await p.setOfflineMode(true);
    await p.reload({ waitUntil: "load" });
    await ready();
    await p.click("#overlay");
    await p.waitForFunction(() => window.presents() > 0, { timeout: 30000 });
    await p.keyboard.down("Escape");
    await framesOn(p, 5);
    await p.keyboard.up("Escape");
    await p.waitForFunction(() => Module.vortellaTunes.includes(1), { timeout: 30000 });
    await framesOn(p, 60);
    assert.ok(await loudestWithin(500, p) > 0.01, "the first tune plays offline");
    assert.deepEqual(seen, []);
    await context.close();
  });
});
