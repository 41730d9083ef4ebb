// The page in Debian's chromium, as a phone shows it (390 × 844 CSS pixels, ratio 3, touch): the
// loading bar, then the main window; a tap starts a level; drags steer the player through the
// walls' doors while the score rises; an obstacle brings the defeat window; a reload keeps what
// was played; with the network off a reload still starts and plays; a file that fails to load is
// said. No page error and no console error all along. Reads only the screen.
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

// The main window: the loading overlay gone and a steady screen with the buttons along its
// bottom.
async function mainWindow(page) {
  if (await screen.loadingShown(page)) return null;
  const a = await screen.grab(page);
  await sleep(300);
  const b = await screen.grab(page);
  return screen.changed(a, b, 0.8, 1) < 0.02 && screen.busy(b, 0.87, 0.95) > 0.08 ? b : null;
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

// The row of the screen where the walls come from (the horizon of the level's perspective).
const kHorizon = 0.34;

// Plays with one finger held down: each look at the screen finds the nearest wall's door and
// moves the finger by the player's distance from it (`aim` true), or away from it (false), until
// `enough(scoreChanges, shot)` holds or `seconds` pass. Counts the changes of the score's text.
async function play(page, box, aim, seconds, enough) {
  const y = box.y + box.height * 0.8;
  let x = box.x + box.width / 2;
  await page.touchscreen.touchStart(x, y);
  let ink = null, changes = 0, doorsSeen = 0, met = false, lit = null;
  const end = Date.now() + seconds * 1000;
  while (Date.now() < end) {
    const shot = await screen.grab(page, 10);
    if ((met = enough(changes, shot))) break;
    // A window over the level (it dims it) ends the counting: its texts are no score.
    lit = lit === null ? screen.brightness(shot) : lit;
    if (screen.brightness(shot) < lit * 0.7) break;
    const now = screen.textOf(shot, 0.08, 0.2);
    if (ink !== null && !screen.sameText(now, ink)) ++changes;
    ink = now;
    const seen = screen.field(shot);
    if (seen.player !== null && seen.door !== null) {
      ++doorsSeen;
      // The door seen in perspective: where it will be when its wall reaches the player's row,
      // on the line from the vanishing point through it.
      const along = (seen.playerFoot - kHorizon) / Math.max(seen.wallRow - kHorizon, 0.02);
      const ahead = 0.5 + (seen.door - 0.5) * along;
      const goal = aim ? ahead : (ahead < 0.5 ? 0.95 : 0.05);
      x = Math.min(box.x + box.width - 1, Math.max(box.x + 1, x + (goal - seen.player) * box.width * 0.35));
      await page.touchscreen.touchMove(x, y);
    }
    await sleep(30);
  }
  await page.touchscreen.touchEnd();
  return {changes, doorsSeen, met};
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

    // An ad card may come first: the player closes it with its button in the top right corner.
    const backToMain = (seconds = 20) => until("main window", async () => {
      const shot = await screen.grab(page);
      const close = screen.brightSpot(shot, 0.7, 0, 1, 0.15);
      if (close) await page.touchscreen.tap(box.x + box.width * close.x, box.y + box.height * close.y);
      return mainWindow(page);
    }, seconds);
    const levelAndScore = (shot) => [screen.textOf(shot, 0.05, 0.14, true), screen.textOf(shot, 0.3, 0.56)];
    const same = (a, b) => screen.sameText(a[0], b[0]) && screen.sameText(a[1], b[1]);
    // The whole first level, steered door to door, until a window comes over it; a lost one is
    // started over (three tries), since a reload is to keep a level that was won.
    let played = {changes: 0}, played1 = null;
    for (let attempt = 0; attempt < 3 && !(played1 && !same(levelAndScore(played1), levelAndScore(main))); ++attempt) {
      if (attempt > 0) {
        await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height * 0.83);  // "start over"
        await backToMain();
        await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height * 0.55);
        await sleep(500);
      }
      const round = await play(page, box, true, 90, () => false);
      played = {changes: Math.max(played.changes, round.changes)};
      await sleep(1500);
      played1 = await backToMain(8);
    }
    check(played.changes >= 3, `drags steer the player through the doors: the score rose ${played.changes} times`);
    await shoot(page, "main-after");
    check(!!played1 && !same(levelAndScore(played1), levelAndScore(main)), "the main window shows the next level and the score");
    await page.reload({waitUntil: "domcontentloaded"});
    const reloaded = await until("main window", () => mainWindow(page), 20);
    check(!!played1 && !!reloaded && same(levelAndScore(played1), levelAndScore(reloaded)),
      "a reload keeps the level and the score");

    // The next level: a door or two, then steered into a wall; the defeat window dims the level.
    await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height * 0.55);
    const next = await until("level", async () => {
      const shot = await screen.grab(page);
      return reloaded && screen.changed(reloaded, shot, 0.75, 0.95) > 0.03 ? shot : null;
    }, 5);
    await play(page, box, true, 20, (changes) => changes >= 2);
    await shoot(page, "level");
    const playing = next ? screen.brightness(next) : 0;
    const crash = await play(page, box, false, 30, (_, shot) => screen.brightness(shot) < playing * 0.7);
    check(crash.met, "the defeat window appears after an obstacle");
    await sleep(800);
    await shoot(page, "defeat");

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
