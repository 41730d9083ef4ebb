// The wasm build's headless demo under node plays the same games as the native program: the same
// summary line (timing figures aside) and byte-identical save files, for a few seeds.
// Usage: node demo_matches_native.js NATIVE_GLOWGATE WASM_GLOWGATE_JS WORK_DIR
"use strict";
const {spawnSync} = require("child_process");
const fs = require("fs");
const path = require("path");

const [nativeProgram, wasmScript, work] = process.argv.slice(2);
const seeds = [3, 11, 42];

// "frame median 0.003 ms, p99 0.024 ms" differ from run to run; the rest must not.
function withoutTimings(line) {
  return line.replace(/, frame median [0-9.]+ ms, p99 [0-9.]+ ms/, "");
}

// The summary line without its timings, and the errors the run logged (a missing sound, say).
function play(command, args, dataDir) {
  fs.rmSync(dataDir, {recursive: true, force: true});
  const run = spawnSync(command, [...args, "--headless", "--data-dir", dataDir], {encoding: "utf8"});
  if (run.status !== 0) throw new Error(`${command}: exit status ${run.status}:\n${run.stdout}${run.stderr}`);
  const summary = run.stdout.split("\n").find((l) => l.startsWith("demo: "));
  if (!summary) throw new Error(`${command}: no summary line in:\n${run.stdout}`);
  const errors = (run.stdout + run.stderr).split("\n").filter((l) => l.startsWith("[error]"));
  return {line: withoutTimings(summary), errors};
}

function saves(dataDir) {
  return fs.readdirSync(dataDir).filter((n) => n.endsWith("_savedata")).sort();
}

let failures = 0;
for (const seed of seeds) {
  const nativeDir = path.join(work, `native-${seed}`);
  const wasmDir = path.join(work, `wasm-${seed}`);
  const native = play(nativeProgram, ["--seed", String(seed)], nativeDir);
  const wasm = play(process.execPath, ["--no-experimental-fetch", wasmScript, "--seed", String(seed)], wasmDir);
  const nativeLine = native.line, wasmLine = wasm.line;
  const problems = [];
  if (nativeLine !== wasmLine) problems.push(`summary differs:\n  native: ${nativeLine}\n  wasm:   ${wasmLine}`);
  for (const error of wasm.errors.filter((e) => !native.errors.includes(e))) problems.push(`wasm only: ${error}`);
  const nativeSaves = saves(nativeDir), wasmSaves = saves(wasmDir);
  if (nativeSaves.length === 0) problems.push("the native demo left no save files");
  if (nativeSaves.join() !== wasmSaves.join()) problems.push(`save files differ: ${nativeSaves} / ${wasmSaves}`);
  for (const name of nativeSaves.filter((n) => wasmSaves.includes(n))) {
    if (!fs.readFileSync(path.join(nativeDir, name)).equals(fs.readFileSync(path.join(wasmDir, name)))) {
      problems.push(`${name} differs`);
    }
  }
  console.log(`seed ${seed}: ${problems.length === 0 ? "same" : "DIFFERENT"}: ${nativeLine}`);
  for (const p of problems) console.log(`  ${p}`);
  failures += problems.length;
}
process.exit(failures === 0 ? 0 : 1);
