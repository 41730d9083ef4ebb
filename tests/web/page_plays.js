// The page in Debian's chromium, as a phone shows it (390 × 844 CSS pixels, ratio 3, touch): the
// loading bar, then the main window; a tap starts a level; drags steer through the walls while
// the level's progress rises; an obstacle brings the defeat window; a reload keeps what was
// played; with the network off a reload still starts and plays. No page error and no console
// error all along. Reads only the screen and the game's console lines.
// Usage: node page_plays.js BUILD_WEB_DIR [SCREENSHOT_DIR]
"use strict";
const fs = require("fs");
const path = require("path");
const {launch} = require("./chromium.js");
const {serve} = require("../../scripts/web-serve.js");
const screen = require("./screen.js");

const [buildDir, shotDir] = process.argv.slice(2);
const phone = {width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true};
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

const problems = [];
function check(ok, what) {
  console.log(`${ok ? "ok  " : "FAIL"} ${what}`);
  if (!ok) problems.push(what);
  return ok;
}

async function until(what, condition, seconds) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    const value = await condition();
    if (value) return value;
    if (Date.now() > end) return null;
    await sleep(50);
  }
}

// The main window: the loading overlay gone and a steady picture with the buttons along its
// bottom.
async function mainWindow(page) {
  if (await screen.loadingShown(page)) return null;
  const a = await screen.grab(page);
  await sleep(300);
  const b = await screen.grab(page);
  return screen.changed(a, b) < 0.02 && screen.busy(b, 0.75, 0.95) > 0.05 ? b : null;
}

async function canvasBox(page) {
  return page.evaluate(() => {
    const r = document.getElementById("canvas").getBoundingClientRect();
    return {x: r.left, y: r.top, width: r.width, height: r.height};
  });
}

async function shoot(page, name) {
  if (!shotDir) return;
  fs.mkdirSync(shotDir, {recursive: true});
  await page.screenshot({path: path.join(shotDir, `web-${name}.png`)});
}

// Sweeps the finger from side to side while the level runs, reading the progress bar at the top.
async function steer(page, box, seconds) {
  const y = box.y + box.height * 0.75;
  const readings = [];
  await page.touchscreen.touchStart(box.x + box.width / 2, y);
  const start = Date.now();
  let defeated = null;
  for (let i = 0; Date.now() - start < seconds * 1000; ++i) {
    const x = box.x + box.width * (0.5 + 0.35 * Math.sin(i / 6));
    await page.touchscreen.touchMove(x, y);
    await sleep(33);
    if (i % 10 === 0) {
      const shot = await screen.grab(page);
      readings.push(screen.filled(shot, barRow(shot), 0.05, 0.95));
    }
  }
  await page.touchscreen.touchEnd();
  return {readings, defeated};
}

// The row of the progress bar: the busiest in the top tenth of the picture.
function barRow(shot) {
  let best = 0.05, most = -1;
  for (let y = 0.01; y < 0.12; y += 0.005) {
    const n = screen.busy(shot, y, y + 0.005);
    if (n > most) [most, best] = [n, y];
  }
  return best;
}

// Steps of rise in a series of readings (each a new high by a clear margin).
function rises(readings) {
  let high = readings.length ? readings[0] : 0, n = 0;
  for (const r of readings) {
    if (r > high + 0.015) {
      ++n;
      high = r;
    }
  }
  return n;
}

serve(buildDir, 0, async (server, url) => {
  const browser = await launch();
  const errors = [];
  let status = 1;
  try {
    const page = await browser.newPage();
    await page.emulate({viewport: phone, userAgent: "Mozilla/5.0 (Linux; Android 14) Mobile glowgate-test"});
    page.on("pageerror", (e) => errors.push(`page error: ${e.message}`));
    page.on("console", (m) => {
      if (m.type() === "error") errors.push(`console error: ${m.text()}`);
    });
    page.on("requestfailed", (r) => errors.push(`request failed: ${r.url()} ${r.failure() && r.failure().errorText}`));

    await page.goto(url, {waitUntil: "domcontentloaded"});
    check(await screen.loadingShown(page), "the loading bar shows first");
    const main = await until("main window", () => mainWindow(page), 20);
    check(!!main, "the main window appears");
    await shoot(page, "main");
    const box = await canvasBox(page);
    check(Math.abs(box.width / box.height - 540 / 960) < 0.01 && box.width <= phone.width + 0.5,
      `the canvas keeps the game's shape inside the phone (${box.width.toFixed(0)} × ${box.height.toFixed(0)})`);

    await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height * 0.55);
    const level = await until("level", async () => {
      const shot = await screen.grab(page);
      return screen.changed(main, shot, 0.75, 0.95) > 0.03 ? shot : null;
    }, 5);
    check(!!level, "a tap starts a level");

    const played = await steer(page, box, 6);
    await shoot(page, "level");
    const steps = rises(played.readings);
    check(steps >= 3, `drags steer through the walls: the level's progress rose ${steps} times`);

    // Held still, the player meets an obstacle (if the sweep has not yet); the defeat window dims
    // the level.
    const playing = level ? screen.brightness(level) : 0;
    const defeat = await until("defeat", async () => {
      const shot = await screen.grab(page);
      return screen.brightness(shot) < playing * 0.7 ? shot : null;
    }, 30);
    check(!!defeat, "the defeat window appears after an obstacle");
    await sleep(800);
    await shoot(page, "defeat");

    // Back in the main window the level and score are what was played; a reload shows the same.
    await page.reload({waitUntil: "domcontentloaded"});
    const before = await until("main window", () => mainWindow(page), 20);
    await page.reload({waitUntil: "domcontentloaded"});
    const after = await until("main window", () => mainWindow(page), 20);
    check(!!before && !!after && screen.changed(before, after) < 0.01, "a reload keeps the level and the score");

    // Offline: the service worker's cache starts the page and the game plays.
    await page.evaluate(() => navigator.serviceWorker.ready.then(() => true));
    await page.setOfflineMode(true);
    await page.reload({waitUntil: "domcontentloaded"});
    const offline = await until("main window", () => mainWindow(page), 20);
    check(!!offline, "with the network off a reload starts the game");
    await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height * 0.55);
    const offlineLevel = await until("level", async () => {
      const shot = await screen.grab(page);
      return offline && screen.changed(offline, shot, 0.75, 0.95) > 0.03 ? shot : null;
    }, 5);
    check(!!offlineLevel, "with the network off a tap starts a level");
    await page.setOfflineMode(false);

    // A file that does not arrive is said in plain words, in a page of its own.
    const context = await browser.createIncognitoBrowserContext();
    const broken = await context.newPage();
    await broken.setRequestInterception(true);
    broken.on("request", (r) => (r.url().endsWith("glowgate.data") ? r.abort("failed") : r.continue()));
    await broken.goto(url, {waitUntil: "domcontentloaded"});
    const said = await until("message", async () => {
      const text = await screen.loadingMessage(broken);
      return (await screen.loadingShown(broken)) && /could not be loaded/.test(text) ? text : null;
    }, 10);
    check(!!said, `a file that fails to load is said: "${said}"`);
    await context.close();

    check(errors.length === 0, `no page error and no console error${errors.length ? ":\n  " + errors.join("\n  ") : ""}`);
    status = problems.length === 0 ? 0 : 1;
  } catch (error) {
    console.log(`FAIL ${error.stack || error}`);
  } finally {
    await browser.close();
    server.close();
    process.exit(status);
  }
});
