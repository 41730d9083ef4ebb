// Times the web build in headless chromium, from whole runs: navigation to the first frame of the
// main window (cold, then with the files cached, also at 4 × CPU slowdown); the time of a played
// frame (play and drawing) at 540 × 960 and at a phone's viewport; the frame rate; the size of
// every file raw and gzipped; and, beside them, the headless demo's frame time natively and in
// node. Usage: node bench/web/bench_web.js [BUILD_WEB_DIR] [NATIVE_GLOWGATE]
"use strict";
const fs = require("fs");
const os = require("os");
const path = require("path");
const zlib = require("zlib");
const {execFileSync} = require("child_process");
const root = path.join(__dirname, "..", "..");
const {launch} = require(path.join(root, "tests/web/chromium.js"));
const {serve} = require(path.join(root, "scripts/web-serve.js"));

const buildDir = path.resolve(process.argv[2] || path.join(root, "build-web"));
const nativeProgram = process.argv[3] || path.join(root, "build/app/glowgate");
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const median = (xs) => {
  const s = [...xs].sort((a, b) => a - b);
  return s.length ? s[Math.floor(s.length / 2)] : NaN;
};

// Installed before the page's own scripts: times every animation frame's work and notes the
// first frame that shows the main window's buttons along its bottom.
function probe() {
  const t = (window.glowgateBench = {frames: [], mainAt: null, firstAt: null});
  const raf = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (callback) => raf((now) => {
    const start = performance.now();
    callback(now);
    t.frames.push([start, performance.now() - start]);
  });
  const put = CanvasRenderingContext2D.prototype.putImageData;
  CanvasRenderingContext2D.prototype.putImageData = function (image, x, y) {
    put.call(this, image, x, y);
    const now = performance.now();
    if (t.firstAt === null) t.firstAt = now;
    if (t.mainAt !== null) return;
    const {width, height, data} = image;
    const back = [data[0], data[1], data[2]];
    let busy = 0, total = 0;
    for (let row = Math.floor(height * 0.8); row < height * 0.92; row += 8) {
      for (let col = 0; col < width; col += 8, ++total) {
        const i = (row * width + col) * 4;
        if (Math.abs(data[i] - back[0]) + Math.abs(data[i + 1] - back[1]) + Math.abs(data[i + 2] - back[2]) > 24) ++busy;
      }
    }
    if (busy / total > 0.05) t.mainAt = now;
  };
}

async function openPage(browser, viewport, slowdown) {
  const page = await browser.newPage();
  await page.emulate({viewport, userAgent: "Mozilla/5.0 (Linux; Android 14) Mobile glowgate-bench"});
  await page.evaluateOnNewDocument(probe);
  const cdp = await page.target().createCDPSession();
  await cdp.send("Emulation.setCPUThrottlingRate", {rate: slowdown});
  return page;
}

async function firstFrames(page, url) {
  await page.goto(url, {waitUntil: "domcontentloaded"});
  for (let i = 0; i < 400; ++i) {
    const t = await page.evaluate(() => window.glowgateBench);
    if (t && t.mainAt !== null) return t;
    await sleep(25);
  }
  throw new Error("the main window never appeared");
}

// Navigation to the main window's first frame, cold (a new profile: nothing cached, no service
// worker) and then cached (the service worker's copy), at the given CPU slowdown.
async function startTimes(url, slowdown) {
  const browser = await launch();
  try {
    const phone = {width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true};
    const page = await openPage(browser, phone, slowdown);
    const cold = await firstFrames(page, url);
    await page.evaluate(() => navigator.serviceWorker.ready.then(() => true));
    await sleep(300);
    const cached = await firstFrames(page, url);
    return {cold: cold.mainAt, coldFirst: cold.firstAt, cached: cached.mainAt, cachedFirst: cached.firstAt};
  } finally {
    await browser.close();
  }
}

// A level played with a finger sweeping from side to side; frames of the playing seconds only.
async function playedFrames(url, viewport, slowdown) {
  const browser = await launch();
  try {
    const page = await openPage(browser, viewport, slowdown);
    await firstFrames(page, url);
    await sleep(500);
    const box = await page.evaluate(() => {
      const r = document.getElementById("canvas").getBoundingClientRect();
      return {x: r.left, y: r.top, width: r.width, height: r.height, backing: [document.getElementById("canvas").width, document.getElementById("canvas").height]};
    });
    await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height * 0.55);
    await sleep(700);
    const from = await page.evaluate(() => performance.now());
    const y = box.y + box.height * 0.75;
    await page.touchscreen.touchStart(box.x + box.width / 2, y);
    for (let i = 0; i < 120; ++i) {
      await page.touchscreen.touchMove(box.x + box.width * (0.5 + 0.35 * Math.sin(i / 6)), y);
      await sleep(25);
    }
    await page.touchscreen.touchEnd();
    const to = await page.evaluate(() => performance.now());
    const frames = (await page.evaluate(() => window.glowgateBench.frames)).filter(([at]) => at >= from && at <= to);
    const work = frames.map(([, ms]) => ms);
    return {median: median(work), mean: work.reduce((a, b) => a + b, 0) / work.length,
      fps: frames.length / ((to - from) / 1000), backing: box.backing};
  } finally {
    await browser.close();
  }
}

function sizes() {
  const rows = [];
  for (const name of fs.readdirSync(buildDir).sort()) {
    const file = path.join(buildDir, name);
    if (!fs.statSync(file).isFile() || !/\.(html|js|wasm|data|webmanifest|png)$/.test(name)) continue;
    const bytes = fs.readFileSync(file);
    rows.push({name, raw: bytes.length, gzip: zlib.gzipSync(bytes, {level: 9}).length});
  }
  return rows;
}

function demoFrameTime(command, args) {
  const data = fs.mkdtempSync(path.join(os.tmpdir(), "glowgate-bench-"));
  try {
    const out = execFileSync(command, [...args, "--headless", "--seed", "3", "--data-dir", data], {encoding: "utf8"});
    const m = out.match(/frame median ([0-9.]+) ms, p99 ([0-9.]+) ms/);
    return m ? `median ${m[1]} ms, p99 ${m[2]} ms` : "no figures";
  } catch (e) {
    return `not run (${e.message.split("\n")[0]})`;
  } finally {
    fs.rmSync(data, {recursive: true, force: true});
  }
}

const ms = (v) => `${v.toFixed(1)} ms`;
const kb = (v) => `${(v / 1024).toFixed(1)} KiB`;

serve(buildDir, 0, async (server, url) => {
  let status = 0;
  try {
    console.log(`web build: ${buildDir}  (${os.cpus().length} cores, ${os.cpus()[0].model})`);
    for (const slowdown of [1, 4]) {
      const t = await startTimes(url, slowdown);
      const target = slowdown === 1 ? 300 : 1000;
      console.log(`start at ${slowdown} × CPU: main window's first frame ${ms(t.cold)} cold, ${ms(t.cached)} cached ` +
        `(first frame of any kind ${ms(t.coldFirst)} / ${ms(t.cachedFirst)}; target ${target} ms)`);
    }
    const views = [["540 × 960", {width: 540, height: 960, deviceScaleFactor: 1}],
      ["phone 390 × 844 @3", {width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true}]];
    for (const slowdown of [1, 4]) {
      for (const [label, viewport] of views) {
        const f = await playedFrames(url, viewport, slowdown);
        console.log(`played frame at ${label}, ${slowdown} × CPU (backing ${f.backing.join(" × ")}): median ${ms(f.median)}, ` +
          `mean ${ms(f.mean)}, ${f.fps.toFixed(1)} fps (target ${slowdown === 1 ? 4 : 8} ms at 60 fps)`);
      }
    }
    let raw = 0, gzip = 0;
    for (const s of sizes()) {
      raw += s.raw;
      gzip += s.gzip;
      console.log(`file ${s.name.padEnd(22)} ${kb(s.raw).padStart(12)} raw ${kb(s.gzip).padStart(12)} gzipped`);
    }
    console.log(`files in all ${kb(raw)} raw, ${kb(gzip)} gzipped (target 1536 KiB gzipped; .wasm 1228.8 KiB raw)`);
    console.log(`headless demo frame, native: ${demoFrameTime(nativeProgram, [])}`);
    console.log(`headless demo frame, wasm in node: ${demoFrameTime(process.execPath, ["--no-experimental-fetch", path.join(buildDir, "app/glowgate.js")])}`);
  } catch (error) {
    console.error(`bench-web: ${error.stack || error}`);
    status = 1;
  } finally {
    server.close();
    process.exit(status);
  }
});
