// Starts Debian's chromium headless through puppeteer-core for the web tests and the benchmark:
// no browser is downloaded, a fresh empty profile each time, nothing talks to the network but
// the page. GLOWGATE_CHROMIUM names another binary; otherwise chromium is found on PATH.
"use strict";
const fs = require("fs");
const os = require("os");
const path = require("path");
const puppeteer = require("puppeteer-core");

function findChromium() {
  if (process.env.GLOWGATE_CHROMIUM) return process.env.GLOWGATE_CHROMIUM;
  for (const dir of (process.env.PATH || "").split(path.delimiter)) {
    for (const name of ["chromium", "chromium-browser"]) {
      const file = path.join(dir, name);
      try {
        fs.accessSync(file, fs.constants.X_OK);
        return file;
      } catch (_) {}
    }
  }
  throw new Error("chromium not found on PATH (scripts/install-deps installs it)");
}

async function launch() {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "glowgate-chromium-"));
  const args = ["--headless=new", "--disable-gpu", "--no-first-run", "--disable-background-networking",
    "--disable-component-update", "--disable-sync", `--user-data-dir=${profile}`];
  // Chromium's sandbox refuses to start as root; anyone else keeps it.
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
  const browser = await puppeteer.launch({executablePath: findChromium(), headless: false, args, ignoreDefaultArgs: ["--user-data-dir"]});
  const close = browser.close.bind(browser);
  browser.close = async () => {
    await close();
    fs.rmSync(profile, {recursive: true, force: true});
  };
  return browser;
}

module.exports = {launch};
