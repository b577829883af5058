// SPDX-License-Identifier: MIT
// module_speed.js - the WebAssembly module's speed under node beside the
// native program, measured side by side. Measures, asserts nothing.
//
//   node module_speed.js KMOLECON_UTF8 BATCH_FILE ROUNDS SITE_DIR [SITE_DIR...]
//
// Each round runs, taking turns: `kmolecon-utf8 -b` and `-p` over BATCH_FILE
// (output to /dev/null, CPU time from /usr/bin/time), then each site's
// module over the same file as the page runs it (web/batch.js: KmoleBatch.run
// with its slices of 1 MiB, its line reader and its collector of the
// output), in brief and numbered mode on a Russian page and numbered on an
// English one (CPU time of this process), then the same module
// balancing the file's first 2000 lines one at a time through the bridge,
// 100 passes (CPU time per equation). Each round starts with the next
// module, so that none always runs first or last. Every module is run once
// before the first round, so that the figures are of code that node's engine
// has compiled fully. Prints the median of the rounds for each and the
// median of each round's ratio to the native run of the same round (on a
// machine whose speed drifts from second to second, runs made moments apart
// compare better than medians taken over minutes); several SITE_DIRs (say
// the build before and after a change) are compared under the same load.
// With KMOLE_BENCH set to the native kmole_bench, each round also times the
// native engine's own call over the real reactions (reactions/all), which
// the one-equation figures are divided by.
'use strict';
const fs = require('fs');
const path = require('path');
const { spawnSync } = require('child_process');

const [kmolecon, batchFile, roundsArg, ...sites] = process.argv.slice(2);
if (!kmolecon || !batchFile || !roundsArg || sites.length === 0) {
  console.error('usage: node module_speed.js KMOLECON_UTF8 BATCH_FILE ROUNDS SITE_DIR [SITE_DIR...]');
  process.exit(2);
}
const ROUNDS = Number(roundsArg);
const input = fs.readFileSync(batchFile);
const lines = input.reduce((n, b) => n + (b === 10 ? 1 : 0), 0);
const SINGLE_LINES = 2000;
const SINGLE_PASSES = 100;
const singles = input.toString('latin1').split('\n').slice(0, SINGLE_LINES)
  .map((line) => Buffer.from(line.replace(/\r$/, ''), 'latin1'));

function median(values) {
  const sorted = values.slice().sort((a, b) => a - b);
  const middle = sorted.length >> 1;
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
}

// CPU seconds (user and system) of `kmolecon-utf8 OPTION` over the file.
function nativeCpu(option) {
  const out = fs.openSync('/dev/null', 'w');
  const run = spawnSync('/usr/bin/time', ['-f', '%U %S', kmolecon, option + batchFile],
    { stdio: ['ignore', out, 'pipe'] });
  fs.closeSync(out);
  const [u, s] = run.stderr.toString().trim().split('\n').pop().split(' ').map(Number);
  return u + s;
}

// Nanoseconds per equation of the native engine's own call over the real
// reactions (kmole_bench reactions/all), or null without KMOLE_BENCH.
function nativeSingleNs() {
  if (!process.env.KMOLE_BENCH) return null;
  const run = spawnSync(process.env.KMOLE_BENCH,
    ['--benchmark_filter=^reactions/all$', '--benchmark_min_time=0.5'], { encoding: 'utf8' });
  const found = /per_equation=([0-9.]+)(n|u)s/.exec(run.stdout);
  return found ? Number(found[1]) * (found[2] === 'u' ? 1000 : 1) : null;
}

// The page's batch runner, over whichever site's bridge is global when it runs.
const KmoleBatch = require('../../web/batch.js');

// CPU seconds of one batch run of the module in this process, on a page in
// `lang`, as the page runs it.
async function moduleCpu(site, numbered, lang) {
  global.KmoleBridge = site.bridge;
  const started = process.cpuUsage();
  const done = await KmoleBatch.run(site.module, numbered, lang, KmoleBatch.source(input));
  const used = process.cpuUsage(started);
  if (done.code !== 0 || done.counts.lines !== lines) throw new Error(`${site.dir}: the batch run did not end whole`);
  return (used.user + used.system) / 1e6;
}

// Microseconds of CPU per equation balanced through the bridge.
function singleMicros(site) {
  const started = process.cpuUsage();
  for (let pass = 0; pass < SINGLE_PASSES; pass++)
    for (const bytes of singles) site.bridge.balance(site.module, bytes);
  const used = process.cpuUsage(started);
  return (used.user + used.system) / (SINGLE_PASSES * singles.length);
}

async function main() {
  const loaded = [];
  for (const dir of sites) {
    // each site's own copies, not node's cache of another site's files
    const load = (file) => {
      const name = path.resolve(dir, file);
      delete require.cache[name];
      return require(name);
    };
    const KmoleModule = load('kmole.js');
    const bridge = load('kmole-bridge.js');
    const site = { dir, bridge, module: await KmoleModule(), brief: [], numbered: [], english: [], single: [] };
    await moduleCpu(site, false, 'ru');
    singleMicros(site);
    loaded.push(site);
  }
  const native = { brief: [], numbered: [], single: [] };
  const loads = [];
  for (let round = 0; round < ROUNDS; round++) {
    loads.push(fs.readFileSync('/proc/loadavg', 'utf8').split(' ')[0]);
    native.brief.push(nativeCpu('-b'));
    native.numbered.push(nativeCpu('-p'));
    native.single.push(nativeSingleNs());
    // each round starts with another module, so that none always runs
    // first or last
    for (let i = 0; i < loaded.length; i++) {
      const site = loaded[(i + round) % loaded.length];
      site.brief.push(await moduleCpu(site, false, 'ru'));
      site.numbered.push(await moduleCpu(site, true, 'ru'));
      site.english.push(await moduleCpu(site, true, 'en'));
      site.single.push(singleMicros(site));
    }
  }
  const nb = median(native.brief);
  const nn = median(native.numbered);
  const hasSingle = native.single.every((ns) => ns !== null);
  // the median of a round-by-round ratio to the native run of that round
  const ratio = (values, nativeValues, scale) =>
    median(values.map((v, i) => v * scale / nativeValues[i])).toFixed(2);
  console.log(`${path.basename(batchFile)}: ${lines} lines; median of ${ROUNDS} rounds; ` +
    `load average (1 min) at each round: ${loads.join(' ')}`);
  console.log(`kmolecon-utf8 CPU: brief ${nb.toFixed(3)} s, numbered ${nn.toFixed(3)} s` +
    (hasSingle ? `; native engine, one equation of the real reactions: ${median(native.single).toFixed(0)} ns` : ''));
  console.log('| module | brief CPU | ÷ native | numbered CPU | ÷ native | numbered in English | ÷ native |' +
    ' one equation through the bridge |' + (hasSingle ? ' ÷ native engine |' : ''));
  console.log('|---|---|---|---|---|---|---|---|' + (hasSingle ? '---|' : ''));
  for (const site of loaded) {
    console.log(`| ${site.dir} | ${median(site.brief).toFixed(3)} s | ${ratio(site.brief, native.brief, 1)} | ` +
      `${median(site.numbered).toFixed(3)} s | ${ratio(site.numbered, native.numbered, 1)} | ` +
      `${median(site.english).toFixed(3)} s | ${ratio(site.english, native.numbered, 1)} | ` +
      `${median(site.single).toFixed(2)} µs |` +
      (hasSingle ? ` ${ratio(site.single, native.single, 1000)} |` : ''));
  }
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
