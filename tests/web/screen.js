// What a player sees, read from the page: the canvas's pixels and the loading overlay. Nothing
// here calls into the game.
"use strict";

// The canvas as a small grid of colours: every `step`-th backing pixel of each row and column.
async function grab(page, step = 6) {
  return page.evaluate((step) => {
    const canvas = document.getElementById("canvas");
    const context = canvas.getContext("2d");
    const w = canvas.width, h = canvas.height;
    const all = context.getImageData(0, 0, w, h).data;
    const cols = Math.floor(w / step), rows = Math.floor(h / step);
    const grid = new Array(cols * rows * 3);
    for (let r = 0; r < rows; ++r) {
      for (let c = 0; c < cols; ++c) {
        const at = ((r * step) * w + c * step) * 4, to = (r * cols + c) * 3;
        grid[to] = all[at];
        grid[to + 1] = all[at + 1];
        grid[to + 2] = all[at + 2];
      }
    }
    return {cols, rows, grid};
  }, step);
}

function pixel(shot, c, r) {
  const at = (r * shot.cols + c) * 3;
  return [shot.grid[at], shot.grid[at + 1], shot.grid[at + 2]];
}

// The colour most of the picture has: the background behind windows and the world.
function background(shot) {
  const counts = new Map();
  for (let i = 0; i < shot.grid.length; i += 3) {
    const key = (shot.grid[i] << 16) | (shot.grid[i + 1] << 8) | shot.grid[i + 2];
    counts.set(key, (counts.get(key) || 0) + 1);
  }
  let best = 0, key = 0;
  for (const [k, n] of counts) if (n > best) [best, key] = [n, k];
  return [key >> 16, (key >> 8) & 255, key & 255];
}

function far(a, b, tolerance = 24) {
  return Math.abs(a[0] - b[0]) + Math.abs(a[1] - b[1]) + Math.abs(a[2] - b[2]) > tolerance;
}

// Share of a band of rows (fractions of the height, top = 0) that is not the background.
function busy(shot, top, bottom, back = background(shot)) {
  const r0 = Math.floor(top * shot.rows), r1 = Math.ceil(bottom * shot.rows);
  let n = 0, total = 0;
  for (let r = r0; r < r1; ++r) {
    for (let c = 0; c < shot.cols; ++c, ++total) if (far(pixel(shot, c, r), back)) ++n;
  }
  return total > 0 ? n / total : 0;
}

// Share of the band's cells that differ between two pictures of the same size.
function changed(a, b, top = 0, bottom = 1) {
  const r0 = Math.floor(top * a.rows), r1 = Math.ceil(bottom * a.rows);
  let n = 0, total = 0;
  for (let r = r0; r < r1; ++r) {
    for (let c = 0; c < a.cols; ++c, ++total) if (far(pixel(a, c, r), pixel(b, c, r))) ++n;
  }
  return total > 0 ? n / total : 0;
}

function brightness(shot) {
  let sum = 0;
  for (const v of shot.grid) sum += v;
  return sum / shot.grid.length;
}

// The length of the brightest run along the row nearest `y` (a fraction of the height) in the
// band between `left` and `right`: how far a progress bar has filled.
function filled(shot, y, left = 0, right = 1) {
  const r = Math.min(shot.rows - 1, Math.round(y * shot.rows));
  const c0 = Math.floor(left * shot.cols), c1 = Math.ceil(right * shot.cols);
  let brightest = 0;
  for (let c = c0; c < c1; ++c) brightest = Math.max(brightest, pixel(shot, c, r).reduce((s, v) => s + v, 0));
  let n = 0;
  for (let c = c0; c < c1; ++c) if (pixel(shot, c, r).reduce((s, v) => s + v, 0) >= brightest - 30) ++n;
  return n / (c1 - c0);
}

async function loadingShown(page) {
  return page.evaluate(() => {
    const loading = document.getElementById("loading");
    return !!loading && !loading.classList.contains("hidden") && getComputedStyle(loading).display !== "none";
  });
}

async function loadingMessage(page) {
  return page.evaluate(() => document.getElementById("message").textContent);
}

module.exports = {grab, background, busy, changed, brightness, filled, loadingShown, loadingMessage};
