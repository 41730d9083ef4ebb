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

// The colour most of the screenshot has: the background behind windows and the world.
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

// The colour most of one row has.
function rowBackground(shot, r) {
  const counts = new Map();
  for (let c = 0; c < shot.cols; ++c) {
    const key = pixel(shot, c, r).map((v) => v >> 3).join();
    counts.set(key, (counts.get(key) || 0) + 1);
  }
  let best = 0, key = "0,0,0";
  for (const [k, n] of counts) if (n > best) [best, key] = [n, k];
  return key.split(",").map((v) => Number(v) * 8 + 4);
}

function far(a, b, tolerance = 24) {
  return Math.abs(a[0] - b[0]) + Math.abs(a[1] - b[1]) + Math.abs(a[2] - b[2]) > tolerance;
}

// Share of a band of rows (fractions of the height, top = 0) that is not its row's background.
function busy(shot, top, bottom) {
  const r0 = Math.floor(top * shot.rows), r1 = Math.ceil(bottom * shot.rows);
  let n = 0, total = 0;
  for (let r = r0; r < r1; ++r) {
    const back = rowBackground(shot, r);
    for (let c = 0; c < shot.cols; ++c, ++total) if (far(pixel(shot, c, r), back, 40)) ++n;
  }
  return total > 0 ? n / total : 0;
}

// Share of the band's cells that differ between two screenshots of the same size.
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

// Where the walls' doors and the player are: the player is the white spot in the lower middle
// band; the nearest wall is the widest shape above it, and its door the run of another colour
// inside it. Columns and rows as fractions of the screenshot (the wall's and the player's lowest
// rows, where they stand on the ground); null for what is not on screen.
function field(shot) {
  const spans = [];
  for (let r = Math.floor(shot.rows * 0.2); r < Math.floor(shot.rows * 0.75); ++r) {
    // Each row against its own background: the backdrop is a gradient from top to bottom.
    // The longest run of cells off the background (a gap of one cell bridged): a wall, not the
    // backdrop's scattered stars.
    const back = rowBackground(shot, r);
    let best = {first: -1, last: -1}, first = -1, last = -1;
    for (let c = 0; c <= shot.cols; ++c) {
      const on = c < shot.cols && far(pixel(shot, c, r), back, 40);
      if (on) {
        if (first < 0 || c > last + 2) first = c;
        last = c;
        if (last - first > best.last - best.first) best = {first, last};
      }
    }
    spans.push({r, first: best.first, last: best.last, width: best.first < 0 ? 0 : best.last - best.first + 1});
  }
  // The player is the white spot in the lower middle band (its trail and the walls are coloured).
  let player = null, playerRow = shot.rows, playerFoot = 0, sum = 0, n = 0;
  for (let r = Math.floor(shot.rows * 0.5); r < Math.floor(shot.rows * 0.75); ++r) {
    for (let c = 0; c < shot.cols; ++c) {
      if (!pixel(shot, c, r).every((v) => v > 215)) continue;
      sum += c + 0.5;
      ++n;
      playerRow = Math.min(playerRow, r);
      playerFoot = Math.max(playerFoot, r);
    }
  }
  if (n > 0) player = sum / n / shot.cols;
  let wall = null;
  for (const s of spans) {
    if (s.r < playerRow && s.width > shot.cols * 0.25 && (!wall || s.width >= wall.width)) wall = s;
  }
  let door = null;
  if (wall) {
    const counts = new Map();
    for (let c = wall.first; c <= wall.last; ++c) {
      const key = pixel(shot, c, wall.r).join();
      counts.set(key, (counts.get(key) || 0) + 1);
    }
    const main = [...counts.entries()].sort((a, b) => b[1] - a[1])[0][0].split(",").map(Number);
    let best = null, start = -1;
    for (let c = wall.first; c <= wall.last + 1; ++c) {
      const other = c <= wall.last && far(pixel(shot, c, wall.r), main, 60);
      if (other && start < 0) start = c;
      if (!other && start >= 0) {
        if (!best || c - start > best[1] - best[0]) best = [start, c];
        start = -1;
      }
    }
    if (best) door = (best[0] + best[1]) / 2 / shot.cols;
  }
  return {player, door, wallRow: wall ? (wall.r + 1) / shot.rows : null, playerFoot: (playerFoot + 1) / shot.rows};
}

// The cells of a band that are not the background, as one string: changes when its text does.
function inkOf(shot, top, bottom) {
  const back = background(shot);
  let ink = "";
  for (let r = Math.floor(top * shot.rows); r < Math.ceil(bottom * shot.rows); ++r) {
    for (let c = 0; c < shot.cols; ++c) ink += far(pixel(shot, c, r), back, 120) ? "#" : ".";
  }
  return ink;
}

// The centre of the near-white cells inside a box (fractions of the screenshot), or null: a button
// drawn in white, such as an ad card's close button.
function brightSpot(shot, left, top, right, bottom) {
  let n = 0, sx = 0, sy = 0;
  for (let r = Math.floor(top * shot.rows); r < Math.ceil(bottom * shot.rows); ++r) {
    for (let c = Math.floor(left * shot.cols); c < Math.ceil(right * shot.cols); ++c) {
      if (pixel(shot, c, r).every((v) => v > 200)) {
        ++n;
        sx += c + 0.5;
        sy += r + 0.5;
      }
    }
  }
  return n >= 4 ? {x: sx / n / shot.cols, y: sy / n / shot.rows} : null;
}

// The text of a band, cropped to its ink: white cells, or with `anyColour` every cell far from
// the background. About the same cells for the same text wherever it sits in the band.
function textOf(shot, top, bottom, anyColour = false) {
  const back = background(shot);
  const ink = anyColour ? (p) => far(p, back, 120) : (p) => p.every((v) => v > 215);
  const rows = [];
  for (let r = Math.floor(top * shot.rows); r < Math.ceil(bottom * shot.rows); ++r) {
    let line = "";
    for (let c = 0; c < shot.cols; ++c) line += ink(pixel(shot, c, r)) ? "#" : ".";
    if (line.includes("#")) rows.push(line);
  }
  if (rows.length === 0) return "";
  const first = Math.min(...rows.map((l) => l.indexOf("#"))), last = Math.max(...rows.map((l) => l.lastIndexOf("#")));
  return rows.map((l) => l.slice(first, last + 1)).join("\n");
}

// Two textOf results of one text: sizes within a cell, and few cells apart at the best of three
// row offsets (the grid falls on the glyphs a little differently from one screenshot to the next).
function sameText(a, b) {
  if (a === "" || b === "") return a === b;
  const ra = a.split("\n"), rb = b.split("\n");
  if (Math.abs(ra.length - rb.length) > 1 || Math.abs(ra[0].length - rb[0].length) > 1) return false;
  let best = 1;
  for (const shift of [-1, 0, 1]) {
    let differ = 0, total = 0;
    for (let r = Math.max(0, -shift); r < ra.length && r + shift < rb.length; ++r) {
      const x = ra[r], y = rb[r + shift];
      for (let c = 0; c < Math.min(x.length, y.length); ++c, ++total) if (x[c] !== y[c]) ++differ;
    }
    if (total > 0) best = Math.min(best, differ / total);
  }
  return best < 0.12;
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

module.exports = {grab, background, busy, changed, brightness, field, inkOf, textOf, sameText, brightSpot, loadingShown, loadingMessage};
