// The browser edition in headless Chromium, used as a reader would: the start
// overlay, the intro after a click, the reader after a click in the intro, a
// page change from the menu, the frame rate, Esc back to the overlay and a new
// start with the intro; and the capture tool built for node against the Linux
// one on the same script.
//
//   VORTELLA_WEB_DIST       the built site (dist/web)
//   VORTELLA_NATIVE_CAPTURE the Linux capture tool
//   VORTELLA_NODE_CAPTURE   the capture tool built for node (its .js)
//   VORTELLA_WEB_SHOTS      where the screenshots go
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
const dist = path.resolve(process.env.VORTELLA_WEB_DIST || path.join(repo, "dist/web"));
const shots = path.resolve(process.env.VORTELLA_WEB_SHOTS || path.join(repo, "build/web-shots"));
fs.mkdirSync(shots, { recursive: true });

const types = { ".html": "text/html", ".js": "text/javascript", ".css": "text/css", ".wasm": "application/wasm",
                ".data": "application/octet-stream", ".png": "image/png" };

// A static server on the loopback: the site at /, the repository's reference
// pictures at /docs/, scratch pictures at /scratch/.
const scratch = fs.mkdtempSync(path.join(os.tmpdir(), "vortella-web-"));
function serve() {
  const roots = { "/docs/": path.join(repo, "docs"), "/scratch/": scratch, "/": dist };
  const server = http.createServer((req, res) => {
    const url = decodeURIComponent(new URL(req.url, "http://localhost").pathname);
    const prefix = Object.keys(roots).find((p) => url.startsWith(p));
    const file = path.join(roots[prefix], url.slice(prefix.length) || "index.html");
    if (!file.startsWith(roots[prefix]) || !fs.existsSync(file) || fs.statSync(file).isDirectory()) {
      res.writeHead(404).end();
      return;
    }
    res.writeHead(200, { "Content-Type": types[path.extname(file)] || "application/octet-stream" });
    fs.createReadStream(file).pipe(res);
  });
  return new Promise((resolve) => server.listen(0, "127.0.0.1", () => resolve(server)));
}

let server, browser, page, origin;
const problems = [];  // console errors and uncaught exceptions

before(async () => {
  server = await serve();
  origin = `http://127.0.0.1:${server.address().port}`;
  const args = ["--autoplay-policy=no-user-gesture-required", "--window-size=1000,700"];
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
  browser = await puppeteer.launch({ executablePath: process.env.CHROMIUM || "/usr/bin/chromium",
                                     headless: true, args });
  page = await browser.newPage();
  // Not the picture's size nor its aspect: the clicks go through the scaling.
  await page.setViewport({ width: 1000, height: 700 });
  page.on("console", (m) => { if (m.type() === "error") problems.push(m.text()); });
  page.on("pageerror", (e) => problems.push(String(e)));
  page.on("requestfailed", (r) => problems.push(`${r.url()}: ${r.failure()?.errorText}`));
  // Every picture the program shows goes through putImageData: count them.
  await page.evaluateOnNewDocument(() => {
    window.presents = 0;
    const put = CanvasRenderingContext2D.prototype.putImageData;
    CanvasRenderingContext2D.prototype.putImageData = function (...a) {
      window.presents++;
      return put.apply(this, a);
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
});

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
const likeness = (picture, box) => page.evaluate(async (src, [bx, by, bw, bh]) => {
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
const loudestWithin = async (ms) => {
  await page.evaluate(() => { window.loudest = 0; });
  await new Promise((r) => setTimeout(r, ms));
  return page.evaluate(() => window.loudest);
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
    page.on("response", (r) => { if (r.url().endsWith(".wasm")) wasm.push(r.headers()["content-type"]); });
    await page.goto(`${origin}/index.html`, { waitUntil: "load" });
    await page.waitForFunction(() => document.getElementById("start-text").textContent === "click to start",
                               { timeout: 30000 });
    assert.ok(await overlayShown(), "the overlay shows before a click");
    const box = await page.$eval("#screen", (c) => {
      const b = c.getBoundingClientRect();
      const r = (v) => Math.round(v);
      return { x: r(b.x), y: r(b.y), w: r(b.width), h: r(b.height), look: getComputedStyle(c).imageRendering };
    });
    assert.deepEqual(box, { x: 33, y: 0, w: 933, h: 700, look: "pixelated" },
                     "the largest 4:3 box, centred, pixels kept sharp");
    assert.deepEqual(wasm, ["application/wasm"]);
    assert.equal(await page.evaluate(() => window.presents), 0, "nothing runs before the click");
    assert.equal(await page.evaluate(() => typeof Module.SDL2?.audioContext), "undefined",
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
    const n0 = await page.evaluate(() => window.presents);
    const t0 = Date.now();
    await new Promise((r) => setTimeout(r, 2000));
    const rate = (await page.evaluate(() => window.presents) - n0) * 1000 / (Date.now() - t0);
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
    const n = await page.evaluate(() => window.presents);
    await framesLater(10);
    assert.equal(await page.evaluate(() => window.presents), n, "nothing runs behind the overlay");
    await page.click("#overlay");
    await framesLater(30);
    assert.ok(await barRows() >= 8, "the intro again");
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
        const pixels = async (src) => {
          const img = new Image();
          img.src = src;
          await img.decode();
          const c = new OffscreenCanvas(img.width, img.height).getContext("2d");
          c.drawImage(img, 0, 0);
          return c.getImageData(0, 0, img.width, img.height).data;
        };
        const [pa, pb] = [await pixels(a), await pixels(b)];
        if (pa.length !== pb.length) return -1;
        let n = 0;
        for (let i = 0; i < pa.length; i += 4) n += pa[i] !== pb[i] || pa[i + 1] !== pb[i + 1] || pa[i + 2] !== pb[i + 2];
        return n;
      }, `/scratch/linux/${f}`, `/scratch/node/${f}`);
      assert.equal(differ, 0, `${f}: ${differ} pixels differ`);
    }
  });
});
