// Every reader in headless Chromium: a landscape phone (touch, 844x390 at
// three device pixels per CSS pixel) taps through the start, the intro and
// the menu, moves the text with a finger and flings it, holds the down arrow
// and lifts without leaving a glow, and cannot pull the page to refresh; the
// text view shows the page as text from the same data and hands the page it
// ends on back to the magazine; on a desktop the start is reachable by the
// keyboard, the page is described for those who cannot see it, and the keys
// stay the magazine's while it runs. Screenshots go to VORTELLA_WEB_SHOTS.
//
//   VORTELLA_WEB_DIST   the built site (dist/PACKAGE-web)
//   VORTELLA_WEB_SHOTS  where the screenshots go
import { after, before, describe, it } from "node:test";
import assert from "node:assert/strict";
import fs from "node:fs";
import http from "node:http";
import path from "node:path";
import { fileURLToPath } from "node:url";
import puppeteer from "puppeteer-core";

const here = path.dirname(fileURLToPath(import.meta.url));
const repo = path.resolve(here, "../..");
if (!process.env.VORTELLA_WEB_DIST) throw new Error("VORTELLA_WEB_DIST names the built site (scripts/test-web.sh sets it)");
const dist = path.resolve(process.env.VORTELLA_WEB_DIST);
const shots = path.resolve(process.env.VORTELLA_WEB_SHOTS || path.join(repo, "build/web-shots"));
fs.mkdirSync(shots, { recursive: true });

const types = { ".html": "text/html; charset=utf-8", ".js": "text/javascript", ".css": "text/css",
                ".wasm": "application/wasm", ".txt": "text/plain; charset=utf-8" };
function serve() {
  const server = http.createServer((req, res) => {
    const name = decodeURIComponent(new URL(req.url, "http://localhost").pathname).slice(1) || "index.html";
    const file = path.join(dist, name);
    if (!file.startsWith(dist) || !fs.existsSync(file) || fs.statSync(file).isDirectory()) {
      res.writeHead(404).end();
      return;
    }
    res.writeHead(200, { "Content-Type": types[path.extname(file)] || "application/octet-stream" });
    fs.createReadStream(file).pipe(res);
  });
  return new Promise((resolve) => server.listen(0, "127.0.0.1", () => resolve(server)));
}

// issue.txt's page p: its lines between the page's heading and the next.
const issueText = fs.readFileSync(path.join(dist, "issue.txt"), "utf8");
function textPage(p) {
  const lines = issueText.split("\n");
  const start = lines.findIndex((l) => l.startsWith(`Page ${p}: `));
  const end = lines.findIndex((l, i) => i > start + 1 && /^={80}$/.test(l));
  return lines.slice(start + 2, end).filter((l) => !/^(\u2500{80}|\u2550{80})$/.test(l)); // rules
}
const words = (s) => s.split(/\s+/).filter(Boolean);

let server, browser, origin;
const problems = [];

async function openPage(viewport) {
  const page = await browser.newPage();
  await page.setViewport(viewport);
  page.on("console", (m) => { if (m.type() === "error") problems.push(m.text()); });
  page.on("pageerror", (e) => problems.push(String(e)));
  await page.goto(`${origin}/index.html`, { waitUntil: "load" });
  await page.waitForFunction(() => typeof Module._VortellaStart === "function", { timeout: 30000 });
  return page;
}

const framesLater = (page, n) => page.evaluate((n) => new Promise((done) => {
  const step = () => (--n <= 0 ? done() : requestAnimationFrame(step));
  requestAnimationFrame(step);
}), n);
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// Picture pixel (x, y) on the page, in CSS pixels; and CSS pixels to picture pixels.
async function pagePoint(page, x, y) {
  const r = await page.$eval("#screen", (c) => { const b = c.getBoundingClientRect(); return [b.x, b.y, b.width, b.height]; });
  return [r[0] + (x + 0.5) * r[2] / 800, r[1] + (y + 0.5) * r[3] / 600];
}
const pictureScale = (page) => page.$eval("#screen", (c) => 600 / c.getBoundingClientRect().height);
const scrollPosition = (page) => page.evaluate(() => Module._VortellaScrollPosition());
const magazinePage = (page) => page.evaluate(() => Module._VortellaPage());

// A finger from picture point (x, y) moving dy CSS pixels in `steps` moves,
// `gap` ms apart, resting `rest` ms before it lifts.
async function swipe(page, x, y, dy, { steps = 20, gap = 30, rest = 300 } = {}) {
  const [px, py] = await pagePoint(page, x, y);
  await page.touchscreen.touchStart(px, py);
  for (let i = 1; i <= steps; ++i) {
    await page.touchscreen.touchMove(px, py + dy * i / steps);
    await sleep(gap);
  }
  await sleep(rest);
  await page.touchscreen.touchEnd();
}

// A finger from picture point `from` to `to` in `steps` moves 30 ms apart,
// lifted at once.
async function slide(page, from, to, steps = 12) {
  const [x0, y0] = await pagePoint(page, ...from);
  const [x1, y1] = await pagePoint(page, ...to);
  await page.touchscreen.touchStart(x0, y0);
  for (let i = 1; i <= steps; ++i) {
    await page.touchscreen.touchMove(x0 + (x1 - x0) * i / steps, y0 + (y1 - y0) * i / steps);
    await sleep(30);
  }
  await page.touchscreen.touchEnd();
}

// Pixels of boxes of the canvas.
const boxes = (page, list) => page.evaluate((list) => {
  const c = document.getElementById("screen").getContext("2d");
  return list.map((b) => Array.from(c.getImageData(...b).data));
}, list);

before(async () => {
  server = await serve();
  origin = `http://127.0.0.1:${server.address().port}`;
  const args = ["--autoplay-policy=no-user-gesture-required"];
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
  browser = await puppeteer.launch({ executablePath: process.env.CHROMIUM || "/usr/bin/chromium",
                                     headless: true, args });
});

after(async () => {
  await browser?.close();
  server?.close();
});

describe("a landscape phone, by touch", () => {
  let page;
  const phone = { width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true };

  it("says tap to start, and a tap starts the intro", async () => {
    page = await openPage(phone);
    await page.evaluate(() => { window.stillThisPage = true; });
    await page.waitForFunction(() => document.getElementById("start-text").textContent === "tap to start");
    assert.equal(await page.$eval("#screen", (c) => getComputedStyle(c).touchAction), "none");
    assert.equal(await page.$eval("html", (h) => getComputedStyle(h).overscrollBehaviorY), "none");
    await page.tap("#start");
    await page.waitForFunction(() => document.getElementById("overlay").hidden);
    await framesLater(page, 20);
    assert.equal(await magazinePage(page), 0, "the intro, not yet the magazine");
  });

  it("a tap in the intro opens the reader", async () => {
    await page.touchscreen.tap(...await pagePoint(page, 400, 350));
    await page.waitForFunction(() => Module._VortellaPage() === 1, { timeout: 5000 });
    await framesLater(page, 20);
  });

  it("a slide acts on nothing it crosses", async () => {
    const tune = await page.evaluate(() => Module._VortellaTune());
    for (const [what, from, to] of [["across the menu", [150, 62], [150, 150]],
                                    ["across the right column of the menu", [620, 150], [620, 62]],
                                    ["along the tune tabs", [345, 24], [430, 24]],
                                    ["from the status panel over the close tab to the left edge", [400, 100], [0, 66]]]) {
      await slide(page, from, to);
      await framesLater(page, 20);
      assert.deepEqual(await page.evaluate(() => [Module._VortellaPage(), Module._VortellaTune(),
                                                  document.getElementById("overlay").hidden]),
                       [1, tune, true], `a slide ${what}: page, tune, still running`);
    }
  });

  it("a tap just off a tune tab, within its target, chooses that tune", async () => {
    const [x, y] = await pagePoint(page, 400, 17); // tune 3's top edge, in the middle
    await page.touchscreen.tap(x, y - 6);
    await page.waitForFunction(() => Module._VortellaTune() === 3, { timeout: 5000 });
  });

  it("a touch stops a fling dead", async () => {
    await page.keyboard.press("Home");
    await framesLater(page, 15);
    await swipe(page, 400, 450, -100, { steps: 5, gap: 16, rest: 0 });
    await framesLater(page, 10);
    const flying = await scrollPosition(page);
    await framesLater(page, 2);
    assert.ok(await scrollPosition(page) > flying, "the fling runs");
    // Where the text is as the touch goes down, read beside touch.js's own handler.
    await page.$eval("#screen", (c) => c.addEventListener("touchstart", () => {
      window.atTouch = Module._VortellaScrollPosition();
    }, { once: true }));
    await page.touchscreen.touchStart(...await pagePoint(page, 400, 450));
    await framesLater(page, 20);
    const after = await scrollPosition(page);
    await page.touchscreen.touchEnd();
    assert.equal(after - await page.evaluate(() => window.atTouch), 0, "pixels moved after the touch");
  });

  it("a finger moves the text with it, and a quick swipe carries it further", async () => {
    const before = await scrollPosition(page);
    await swipe(page, 400, 450, -200);
    await framesLater(page, 5);
    const moved = await scrollPosition(page) - before;
    const expected = 200 * await pictureScale(page);
    console.log(`# a 200 CSS px swipe: the finger ${expected.toFixed(1)} picture px, the text ${moved} px`);
    assert.ok(Math.abs(moved - expected) <= 12, `200 CSS px up moved the text ${moved} px, the finger ${expected}`);

    const start = await scrollPosition(page);
    await swipe(page, 400, 450, -100, { steps: 5, gap: 16, rest: 0 });
    await framesLater(page, 90);
    const flung = await scrollPosition(page) - start;
    console.log(`# a quick 100 CSS px swipe (${(100 * await pictureScale(page)).toFixed(1)} picture px): the text ${flung} px`);
    assert.ok(flung > 100 * await pictureScale(page) * 1.5, `a quick 100 CSS px swipe moved it ${flung} px`);
    assert.deepEqual(problems, []);
  });

  it("a finger held on the down arrow scrolls as the held button does", async () => {
    await page.keyboard.press("Home");
    await framesLater(page, 15);
    assert.equal(await scrollPosition(page), 0, "Home: the top");
    const [ax, ay] = await pagePoint(page, 772, 561);
    await page.touchscreen.touchStart(ax, ay);
    await sleep(1000);
    await page.touchscreen.touchEnd();
    await framesLater(page, 5);
    const steps = await scrollPosition(page) / 3;
    console.log(`# a finger 1 s on the down arrow: ${steps} steps`);
    assert.ok(Math.abs(steps - 60) <= 3, `1 s on the arrow: ${steps} steps of 3 px`);
  });

  it("a finger on the scrollbar drags the thumb, down to the end", async () => {
    await page.keyboard.press("End");
    await framesLater(page, 15);
    const end = await scrollPosition(page);
    await page.keyboard.press("Home");
    await framesLater(page, 15);
    const [x, y] = await pagePoint(page, 771, 200);
    const [, bottom] = await pagePoint(page, 771, 599);
    await page.touchscreen.touchStart(x, y);
    for (let i = 1; i <= 10; ++i) {
      await page.touchscreen.touchMove(x + 40, y + (bottom - y) * i / 10); // off the track and below it
      await sleep(30);
    }
    await framesLater(page, 5);
    const dragged = await scrollPosition(page);
    await page.touchscreen.touchEnd();
    assert.ok(end > 0, "the page scrolls");
    // The thumb moves by lines; End comes to rest where a held Down stops,
    // a few pixels within the same last line.
    assert.ok(Math.abs(dragged - end) < 12, `the thumb dragged to the track's end (${dragged}, End ${end})`);
  });

  it("leaves no glow or pointer once the finger lifts", async () => {
    const places = [[0, 40, 260, 120], [520, 40, 280, 120], [756, 160, 30, 420]];
    await framesLater(page, 90);
    const lifted = await boxes(page, places);
    await page.mouse.move(...await pagePoint(page, 795, 595));
    await framesLater(page, 90);
    const mouseAway = await boxes(page, places);
    places.forEach((b, i) => assert.deepEqual(lifted[i], mouseAway[i], `box ${b}: as with the pointer away`));
  });

  it("cannot pull the page to refresh", async () => {
    await swipe(page, 400, 200, 250);
    await swipe(page, 300, 30, 300); // from the top of the screen, down past no menu entry or tab
    await framesLater(page, 10);
    assert.equal(await page.evaluate(() => window.scrollY + document.scrollingElement.scrollTop), 0);
    assert.equal(await page.evaluate(() => window.stillThisPage), true, "not reloaded");
  });

  it("a tap on a menu entry opens that page", async () => {
    await page.touchscreen.tap(...await pagePoint(page, 150, 85)); // Monthly Chart
    await page.waitForFunction(() => Module._VortellaPage() === 2, { timeout: 5000 });
    await framesLater(page, 110); // the wipe
    await page.screenshot({ path: path.join(shots, "phone-chart.png") });
  });

  it("the text view shows the chart as text, the first group's name among it", async () => {
    const first = textPage(2).map((l) => /^\s+1\.\s+(.+?) \.{3}/.exec(l)).find(Boolean)[1];
    await page.tap("#textview-open");
    await page.waitForFunction(() => document.querySelector("#textview .tv-page h2"), { timeout: 5000 });
    const seen = await page.$eval("#textview .tv-page", (m) => ({
      title: m.querySelector("h2").textContent,
      table: Array.from(m.querySelectorAll("table td")).map((c) => c.textContent).join("\n"),
      headers: Array.from(m.querySelectorAll("table th")).map((c) => c.textContent),
      headings: m.querySelectorAll("h3").length,
    }));
    assert.equal(seen.title, "Monthly Chart.");
    assert.ok(seen.table.includes(first), `"${first}" in the chart's table`);
    assert.ok(seen.headers.includes("Group"), `the chart's columns have headers (${seen.headers.join(", ")})`);
    assert.ok(seen.headings >= 1, "the heading line is a heading");
    await page.screenshot({ path: path.join(shots, "textview-phone.png") });
  });

  it("its page list has every page, and page 1 is the editorial as packed", async () => {
    const titles = await page.$$eval("#textview .tv-pages button", (b) => b.map((x) => x.textContent));
    assert.equal(titles.length, 13);
    for (let p = 1; p <= 13; ++p) assert.ok(issueText.includes(`Page ${p}: ${titles[p - 1]}`), titles[p - 1]);
    await page.tap('#textview .tv-pages button[data-page="1"]');
    const shown = await page.$eval("#textview .tv-page section", (s) => {
      const copy = s.cloneNode(true);
      copy.querySelector("h2").remove();
      return copy.textContent;
    });
    assert.deepEqual(words(shown), words(textPage(1).join("\n")));
  });

  it("a page chosen there is the magazine's page once the view closes", async () => {
    await page.tap('#textview .tv-pages button[data-page="4"]');
    await page.keyboard.press("Escape");
    assert.equal(await page.$eval("#textview", (v) => v.hidden), true);
    assert.equal(await page.evaluate(() => document.getElementById("overlay").hidden), true,
                 "Esc closed the view, not the magazine");
    await page.waitForFunction(() => Module._VortellaPage() === 4, { timeout: 5000 });
    assert.deepEqual(problems, []);
    await page.close();
  });

  it("in portrait, asks to turn the device where the picture would be small", async () => {
    for (const [width, height, shown] of [[768, 1024, "none"], [1024, 768, "none"]]) {
      const tablet = await openPage({ ...phone, width, height, deviceScaleFactor: 2 });
      assert.equal(await tablet.$eval("#portrait-hint", (h) => getComputedStyle(h).display), shown,
                   `the hint at ${width}x${height}`);
      await tablet.close();
    }
    const tall = await openPage({ ...phone, width: 390, height: 844 });
    assert.equal(await tall.$eval("#portrait-hint", (h) => getComputedStyle(h).display), "block");
    await tall.screenshot({ path: path.join(shots, "phone-portrait.png") });
    // The text view from the overlay: the editorial, its prose wrapping.
    await tall.tap("#overlay .textview-open");
    await tall.waitForFunction(() => document.querySelector("#textview .tv-page h2")?.textContent === "Editorial.",
                               { timeout: 5000 });
    const wide = await tall.$eval("#textview .tv-page", (m) => m.scrollWidth <= m.clientWidth + 1 ||
                                  Array.from(m.querySelectorAll("p")).every((p) => p.scrollWidth <= m.clientWidth));
    assert.ok(wide, "the paragraphs wrap to the width");
    await tall.screenshot({ path: path.join(shots, "textview-portrait.png") });
    await tall.close();
  });
});

describe("the text view on the smallest phones", () => {
  // A phone of width x height CSS pixels, started by taps and on the magazine's first page.
  const phoneInMagazine = async (width, height) => {
    const page = await openPage({ width, height, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
    await page.waitForFunction(() => document.getElementById("start-text").textContent === "tap to start");
    await page.tap("#start");
    await page.waitForFunction(() => document.getElementById("overlay").hidden);
    await framesLater(page, 20);
    await page.touchscreen.tap(...await pagePoint(page, 400, 350));
    await page.waitForFunction(() => Module._VortellaPage() === 1, { timeout: 5000 });
    return page;
  };
  for (const [width, height] of [[568, 320], [640, 360], [667, 375], [844, 390]]) {
    it(`at ${width}x${height} its control shows beside the running picture and opens it`, async () => {
      const page = await phoneInMagazine(width, height);
      const box = await page.$eval("#textview-open", (b) => {
        const r = b.getBoundingClientRect(), c = document.getElementById("screen").getBoundingClientRect();
        return { shown: r.width > 0 && getComputedStyle(b).display !== "none", w: r.width, h: r.height,
                 clear: r.right <= c.left || r.left >= c.right || r.bottom <= c.top || r.top >= c.bottom };
      });
      assert.ok(box.shown && box.clear, `shown beside the picture: ${JSON.stringify(box)}`);
      assert.ok(box.w >= 24 && box.h >= 24, `a finger's target: ${JSON.stringify(box)}`);
      await page.tap("#textview-open");
      await page.waitForFunction(() => document.getElementById("textview")?.hidden === false, { timeout: 5000 });
      await page.close();
    });
  }

  it("a pinch in the text view is undone on the way back to the magazine", async () => {
    const page = await phoneInMagazine(844, 390);
    await page.tap("#textview-open");
    await page.waitForFunction(() => document.querySelector("#textview .tv-page h2"), { timeout: 5000 });
    const cdp = await page.createCDPSession();
    await cdp.send("Input.synthesizePinchGesture", { x: 500, y: 250, scaleFactor: 2.5, gestureSourceType: "default" });
    await page.waitForFunction(() => window.visualViewport.scale > 1.5, { timeout: 5000 });
    // Its close button, wherever the zoom has put it.
    await page.$eval("#textview .tv-close", (b) => b.click());
    assert.equal(await page.$eval("#textview", (v) => v.hidden), true);
    await page.waitForFunction(() => window.visualViewport.scale === 1, { timeout: 5000 });
    await sleep(500);
    assert.equal(await page.evaluate(() => window.visualViewport.scale), 1, "the magazine fits the screen again");
    await page.close();
  });
});

describe("a desktop, by keyboard", () => {
  let page;

  it("names its start and its picture, and says what it needs", async () => {
    page = await openPage({ width: 1280, height: 800 });
    const a11y = await page.evaluate(() => ({
      // Named by its visible text, which says what a start needs.
      start: document.getElementById("start").getAttribute("aria-label") === null &&
        /start/.test(document.getElementById("start").textContent),
      focused: document.activeElement.id,
      canvas: document.getElementById("screen").getAttribute("aria-label"),
      fallback: document.getElementById("screen").textContent.trim().length > 0,
      noscript: document.querySelector("noscript")?.textContent.includes("JavaScript"),
      description: document.querySelector('meta[name="description"]')?.content.length > 20,
      textLink: !!document.querySelector('#overlay a[href="issue.html"]'),
    }));
    assert.deepEqual(a11y, { start: true, focused: "start", canvas: a11y.canvas, fallback: true,
                             noscript: true, description: true, textLink: true });
    assert.ok(a11y.canvas.length > 10, "the canvas has a label");
  });

  it("Enter starts, and while the magazine runs Tab is its own", async () => {
    await page.waitForFunction(() => document.getElementById("start-text").textContent === "click to start");
    await page.keyboard.press("Enter");
    await page.waitForFunction(() => document.getElementById("overlay").hidden);
    await page.keyboard.down("Escape"); // the intro reads Esc down in a frame
    await framesLater(page, 5);
    await page.keyboard.up("Escape");
    await page.waitForFunction(() => Module._VortellaPage() === 1, { timeout: 5000 });
    await page.keyboard.press("Tab");
    await page.waitForFunction(() => Module._VortellaPage() === 2, { timeout: 5000 });
    assert.equal(await page.evaluate(() => document.activeElement === document.body ||
                                            document.activeElement.id === "start"), true, "no focus moved");
    await framesLater(page, 110);
  });

  it("F2 shows the page as text over the picture", async () => {
    await page.keyboard.press("F2");
    await page.waitForFunction(() => document.querySelector("#textview .tv-page h2")?.textContent === "Monthly Chart.",
                               { timeout: 5000 });
    await page.screenshot({ path: path.join(shots, "textview-desktop.png") });
    await page.keyboard.press("F2");
    assert.equal(await page.$eval("#textview", (v) => v.hidden), true);
    assert.equal(await magazinePage(page), 2);
    assert.deepEqual(problems, []);
  });

  it("leaves keys with Ctrl, Alt or Meta to the browser; Shift+Space and Shift+Tab stay its own", async () => {
    const taken = await page.evaluate(() => [
      ["KeyF", "f", { ctrlKey: true }], ["KeyL", "l", { ctrlKey: true }], ["KeyR", "r", { ctrlKey: true }],
      ["KeyT", "t", { ctrlKey: true }], ["Digit0", "0", { ctrlKey: true }], ["ArrowLeft", "ArrowLeft", { altKey: true }],
      ["KeyL", "l", { metaKey: true }], ["Space", " ", { shiftKey: true }], ["Tab", "Tab", { shiftKey: true }],
    ].map(([code, key, mods]) => {
      const name = Object.keys(mods)[0].replace("Key", "") + "+" + code;
      const down = !window.dispatchEvent(new KeyboardEvent("keydown", { code, key, ...mods, cancelable: true }));
      window.dispatchEvent(new KeyboardEvent("keyup", { code, key, ...mods, cancelable: true }));
      return `${name} ${down ? "taken" : "left"}`;
    }));
    assert.deepEqual(taken, ["ctrl+KeyF left", "ctrl+KeyL left", "ctrl+KeyR left", "ctrl+KeyT left",
                             "ctrl+Digit0 left", "alt+ArrowLeft left", "meta+KeyL left", "shift+Space taken",
                             "shift+Tab taken"]);
  });
});
