// What the browser edition costs, in headless Chromium at 1280x720, each
// figure beside a plain baseline measured in the same run:
//  - the page's main thread (its task time from the DevTools Protocol's
//    Performance.getMetrics, as a share of one core) in the intro and in
//    the reader at rest, against a page whose animation frames each put one
//    800x600 picture and do nothing else; and, when VORTELLA_NATIVE_PROGRAM
//    names the desktop program and Xvfb is there, against the desktop
//    edition's CPU share (all its threads) in a 1280x720 Xvfb;
//  - the time from the start click to the first intro frame (the median of
//    five page loads), against one animation frame of the baseline page;
//  - the download: each file's size as served plain, gzipped and with brotli.
//
//   node bench.mjs [SECONDS]      (default 10 s per measurement)
//   VORTELLA_WEB_DIST       the built site (dist/PACKAGE-web)
//   VORTELLA_WEB_BEFORE     another build of the site (a copy of dist/PACKAGE-web made
//                           before a change), measured in the same run
//   VORTELLA_NATIVE_PROGRAM the desktop program, to measure beside it
import { spawn, spawnSync } from "node:child_process";
import fs from "node:fs";
import http from "node:http";
import os from "node:os";
import path from "node:path";
import zlib from "node:zlib";
import { fileURLToPath } from "node:url";
import puppeteer from "puppeteer-core";

const here = path.dirname(fileURLToPath(import.meta.url));
if (!process.env.VORTELLA_WEB_DIST) throw new Error("VORTELLA_WEB_DIST names the built site (scripts/test-web.sh sets it)");
const dist = path.resolve(process.env.VORTELLA_WEB_DIST);
const before = process.env.VORTELLA_WEB_BEFORE ? path.resolve(process.env.VORTELLA_WEB_BEFORE) : null;
const seconds = Number(process.argv[2] || 10);
if (!(seconds > 0 && seconds <= 600)) {
  console.error("bench.mjs: the measuring time is a number of seconds from 0 to 600");
  process.exit(2);
}
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// The yardstick: an 800x600 canvas laid out as the magazine's, one whole
// picture put per animation frame.
const baselinePage = `<!doctype html><html><body style="margin:0;background:#000">
<canvas id="screen" width="800" height="600" style="position:fixed;left:160px;top:0;width:960px;height:720px"></canvas>
<script>
  const c = document.getElementById("screen").getContext("2d", { alpha: false });
  const img = new ImageData(800, 600);
  let n = 0;
  window.frames = [];
  function frame(t) {
    img.data[(n++ % 480000) * 4] = n & 255;
    c.putImageData(img, 0, 0);
    if (window.frames.length < 2) window.frames.push(t);
    requestAnimationFrame(frame);
  }
  requestAnimationFrame(frame);
</script></body></html>`;

const types = { ".html": "text/html", ".css": "text/css", ".js": "text/javascript", ".wasm": "application/wasm" };
const server = http.createServer((req, res) => {
  const name = new URL(req.url, "http://localhost").pathname.slice(1) || "index.html";
  if (name === "baseline.html") return res.writeHead(200, { "Content-Type": "text/html" }).end(baselinePage);
  const site = before && name.startsWith("before/") ? before : dist;
  const file = path.join(site, path.basename(name));
  fs.readFile(file, (err, data) => {
    if (err) return res.writeHead(404).end();
    res.writeHead(200, { "Content-Type": types[path.extname(file)] || "application/octet-stream" }).end(data);
  });
});
await new Promise((r) => server.listen(0, "127.0.0.1", r));
const origin = `http://127.0.0.1:${server.address().port}`;

const args = ["--autoplay-policy=no-user-gesture-required", "--window-size=1280,720"];
if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
const browser = await puppeteer.launch({ executablePath: process.env.CHROMIUM || "/usr/bin/chromium",
                                         headless: true, args });

// The main thread's busy share of one core over the measuring time.
async function mainThreadShare(page) {
  const cdp = await page.createCDPSession();
  await cdp.send("Performance.enable");
  const task = async () => {
    const m = (await cdp.send("Performance.getMetrics")).metrics;
    return [m.find((x) => x.name === "TaskDuration").value, m.find((x) => x.name === "Timestamp").value];
  };
  const [b0, t0] = await task();
  await sleep(seconds * 1000);
  const [b1, t1] = await task();
  await cdp.detach();
  return (b1 - b0) / (t1 - t0);
}

async function newPage(url) {
  const page = await browser.newPage();
  await page.setViewport({ width: 1280, height: 720 });
  await page.goto(`${origin}/${url}`, { waitUntil: "load" });
  return page;
}

// The baseline page.
const base = await newPage("baseline.html");
await sleep(1000);
const baseShare = await mainThreadShare(base);
const baseFrame = await base.evaluate(() => window.frames[1] - window.frames[0]);
await base.close();

// The time from the start click to the first present after it, on a page
// just loaded: "click to start" clicked as soon as it shows.
async function firstFrameAfterClick(url) {
  const page = await newPage(url);
  await page.waitForFunction(() => document.getElementById("start-text").textContent === "click to start",
                             { timeout: 60000 });
  // The program counts its presents in Module.vortellaPresents; a build that
  // does not is taken to show its first frame with its second put after the
  // click (the first is the black of the opened screen).
  await page.evaluate(() => {
    let shown = 0, puts = 0;
    Object.defineProperty(Module, "vortellaPresents", {
      get: () => shown,
      set: (v) => {
        if (v > 0 && !window.firstFrameAt) window.firstFrameAt = performance.now();
        shown = v;
        window.counted = true;
      },
    });
    const put = CanvasRenderingContext2D.prototype.putImageData;
    CanvasRenderingContext2D.prototype.putImageData = function (...a) {
      if (++puts === 2 && !window.counted) window.firstFrameAt = performance.now();
      return put.apply(this, a);
    };
    document.getElementById("overlay").addEventListener("click", (e) => { window.clickAt = e.timeStamp; }, true);
  });
  await page.click("#overlay");
  await page.waitForFunction(() => window.firstFrameAt > 0);
  return { page, ms: await page.evaluate(() => window.firstFrameAt - window.clickAt) };
}

// The magazine: the start click's time to the first intro frame (the median
// of five page loads, one click alone says little on a busy machine), then
// on the last page the main thread in the intro and in the reader at rest.
async function magazine(url) {
  const clicks = [];
  let page;
  for (let n = 0; n < 5; ++n) {
    if (page) await page.close();
    let ms;
    ({ page, ms } = await firstFrameAfterClick(url));
    clicks.push(ms);
  }
  clicks.sort((a, b) => a - b);
  const firstFrame = clicks[2], firstFrameRange = [clicks[0], clicks[4]];
  await sleep(1000);
  const introShare = await mainThreadShare(page);
  await page.mouse.click(640, 400);      // leave the intro
  await page.mouse.move(1275, 5);        // beside the picture: nothing glows
  await sleep(2000);
  const readerShare = await mainThreadShare(page);
  await page.close();
  return { firstFrame, firstFrameRange, introShare, readerShare };
}
const { firstFrame, firstFrameRange, introShare, readerShare } = await magazine("index.html");
const old = before && (await magazine("before/index.html"));
await browser.close();
server.close();

// The desktop edition in the same run, as figures.sh measures it.
async function desktopShares(program) {
  if (!program || spawnSync("sh", ["-c", "command -v Xvfb && command -v xdotool"]).status !== 0) return null;
  const work = fs.mkdtempSync(path.join(os.tmpdir(), "vortella-bench-"));
  const xvfb = spawn("Xvfb", ["-displayfd", "3", "-screen", "0", "1280x720x24", "-nolisten", "tcp"],
                     { stdio: ["ignore", "ignore", "ignore", "pipe"] });
  const display = await new Promise((resolve) => {
    let got = "";
    xvfb.stdio[3].on("data", (d) => { got += d; if (got.includes("\n")) resolve(`:${got.trim()}`); });
    setTimeout(() => resolve(null), 10000);
  });
  if (!display) { xvfb.kill(); return null; }
  const env = { ...process.env, DISPLAY: display, SDL_AUDIODRIVER: "dummy", VORTELLA_FRAME_COUNTER: path.join(work, "frames") };
  const prog = spawn(program, [], { env, stdio: "ignore" });
  const hz = Number(spawnSync("getconf", ["CLK_TCK"], { encoding: "utf8" }).stdout) || 100;
  const ticks = () => {
    const f = fs.readFileSync(`/proc/${prog.pid}/stat`, "utf8").split(") ")[1].split(" ");
    return Number(f[11]) + Number(f[12]);
  };
  const share = async () => {
    const [c0, t0] = [ticks(), performance.now()];
    await sleep(seconds * 1000);
    return (ticks() - c0) / hz / ((performance.now() - t0) / 1000);
  };
  const xdo = (...a) => spawnSync("xdotool", a, { env });
  for (let i = 0; i < 200 && !(fs.existsSync(env.VORTELLA_FRAME_COUNTER) && fs.statSync(env.VORTELLA_FRAME_COUNTER).size); ++i)
    await sleep(50);
  await sleep(1000);
  const intro = await share();
  xdo("mousemove", "640", "400", "click", "1");
  xdo("mousemove", "1279", "5");
  await sleep(2000);
  const reader = await share();
  prog.kill("SIGKILL");
  xvfb.kill();
  fs.rmSync(work, { recursive: true, force: true });
  return { intro, reader };
}
const desktop = await desktopShares(process.env.VORTELLA_NATIVE_PROGRAM);

const pct = (v) => `${(100 * v).toFixed(1)}%`;
const row = (what, v, b, unit = pct) => console.log(`| ${what} | ${unit(v)} | ${unit(b)} | ${(v / b).toFixed(2)} |`);
console.log(`Headless Chromium, 1280x720, ${os.cpus().length} cores, ${seconds} s a measurement:\n`);
console.log("| | the magazine | baseline | ratio |\n|---|---|---|---|");
row("main thread, intro (baseline: one 800x600 put a frame)", introShare, baseShare);
row("main thread, reader at rest (the same baseline)", readerShare, baseShare);
if (old) {
  row("main thread, intro, the build before (the same baseline)", old.introShare, baseShare);
  row("main thread, reader at rest, the build before (the same baseline)", old.readerShare, baseShare);
}
if (desktop) {
  row("main thread, intro (baseline: the desktop edition, all threads)", introShare, desktop.intro);
  row("main thread, reader at rest (the desktop edition)", readerShare, desktop.reader);
  if (old) {
    row("main thread, intro, the build before (the desktop edition)", old.introShare, desktop.intro);
    row("main thread, reader at rest, the build before (the desktop edition)", old.readerShare, desktop.reader);
  }
}
const ms = (v) => `${v.toFixed(1)} ms`;
const range = (r) => `, ${r[0].toFixed(1)}..${r[1].toFixed(1)} ms`;
row(`start click to the first intro frame, median of 5${range(firstFrameRange)} (baseline: one animation frame)`,
    firstFrame, baseFrame, ms);
if (old) row(`start click to the first intro frame, the build before${range(old.firstFrameRange)} (the same)`,
             old.firstFrame, baseFrame, ms);
console.log("\n| file | plain | gzip -9 | brotli | gzip / plain |\n|---|---|---|---|---|");
for (const f of fs.readdirSync(dist).filter((f) => /\.(html|js|wasm)$/.test(f)).sort()) {
  const data = fs.readFileSync(path.join(dist, f));
  const gz = zlib.gzipSync(data, { level: 9 }).length;
  const br = zlib.brotliCompressSync(data).length;
  const mb = (n) => `${(n / 1e6).toFixed(3)} MB`;
  console.log(`| ${f} | ${mb(data.length)} | ${mb(gz)} | ${mb(br)} | ${(gz / data.length).toFixed(2)} |`);
}
