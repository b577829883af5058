// SPDX-License-Identifier: MIT
// speed.js - the page's speed in headless Chromium, beside the native
// kmolecon-utf8 on the same file. Measures, asserts nothing.
//
//   node speed.js SITE_DIR KMOLECON_UTF8 BATCH_FILE [RUNS]
//
// Reports: time from opening the page (file://) to the module being ready
// and to the answer of a click made at that moment, and the page's opening
// against an empty page's, taking turns; the time of one click (balance and
// show), averaged over 2000 clicks; the batch run of BATCH_FILE in brief and
// numbered mode in the page (best of RUNS), and `kmolecon-utf8 -b` and `-p`
// over the same file with the output to /dev/null (best of RUNS). Wall times
// suffer from other work on the machine; so the CPU time of the module alone
// under node and of kmolecon-utf8 (/usr/bin/time) is shown beside them.
'use strict';
const fs = require('fs');
const path = require('path');
const { spawnSync } = require('child_process');
// The browser launcher of the page's tests, which brings puppeteer-core from
// tests/web/node_modules (`npm ci` in tests/web).
const { launch } = require('../../tests/web/support');
const { openings } = require('./opening_speed');

const [siteArg, kmolecon, batchFile, runsArg] = process.argv.slice(2);
if (!siteArg || !kmolecon || !batchFile) {
  console.error('usage: node speed.js SITE_DIR KMOLECON_UTF8 BATCH_FILE [RUNS]');
  process.exit(2);
}
const RUNS = Number(runsArg || 3);
const PAGE = 'file://' + path.join(path.resolve(siteArg), 'index.html');
const bytes = fs.statSync(batchFile).size;
const lines = fs.readFileSync(batchFile).reduce((n, b) => n + (b === 10 ? 1 : 0), 0);

// The best wall time and the best CPU time (user and system) of
// `kmolecon-utf8 OPTION` over the file, through /usr/bin/time.
function nativeRun(option) {
  let wall = Infinity;
  let cpu = Infinity;
  for (let r = 0; r < RUNS; r++) {
    const out = fs.openSync('/dev/null', 'w');
    const run = spawnSync('/usr/bin/time', ['-f', '%e %U %S', kmolecon, option + batchFile],
      { stdio: ['ignore', out, 'pipe'] });
    fs.closeSync(out);
    const [e, u, s] = run.stderr.toString().trim().split('\n').pop().split(' ').map(Number);
    wall = Math.min(wall, e);
    cpu = Math.min(cpu, u + s);
  }
  return { wall, cpu };
}

// The best CPU time of the module alone under node (no page), reading the
// file in slices of 1 MiB as the page does.
async function moduleCpu(numbered) {
  const KmoleModule = require(path.resolve(siteArg, 'kmole.js'));
  const KmoleBridge = require(path.resolve(siteArg, 'kmole-bridge.js'));
  const module = await KmoleModule();
  const bytes = fs.readFileSync(batchFile);
  let best = Infinity;
  for (let r = 0; r < RUNS; r++) {
    let at = 0;
    const started = process.cpuUsage();
    await KmoleBridge.runBatch(module, numbered, async () => {
      const slice = bytes.subarray(at, at + (1 << 20));
      at += slice.length;
      return slice;
    }, () => {});
    const used = process.cpuUsage(started);
    best = Math.min(best, (used.user + used.system) / 1e6);
  }
  return best;
}


async function main() {
  const browser = await launch();
  const opened = await openings(browser, 11, [siteArg]);
  const page = await browser.newPage();
  await page.setViewport({ width: 1100, height: 900 });

  // Opening to the first answer: the times are the page's own clock, which
  // starts when the navigation starts, and the first click is made by the
  // page itself the moment it is ready.
  await page.evaluateOnNewDocument(() => {
    document.addEventListener('DOMContentLoaded', () => {
      new MutationObserver((changes, observer) => {
        if (document.body.getAttribute('data-ready') !== 'true') return;
        observer.disconnect();
        document.getElementById('equation').value = 'FeO1.5+HCl=FeCl3+H2O';
        document.getElementById('balance').click();
      }).observe(document.body, { attributes: true });
    });
  });
  await page.goto(PAGE);
  await page.waitForFunction(() => window.kmoleTimings && window.kmoleTimings.firstAnswer !== null);
  const opening = await page.evaluate(() => window.kmoleTimings);

  const perClick = await page.evaluate(() => {
    const field = document.getElementById('equation');
    const button = document.getElementById('balance');
    const inputs = ['K4[Fe(CN)6]+KMnO4+H2SO4=KHSO4+Fe2(SO4)3+MnSO4+HNO3+CO2+H2O', 'H2+O2=H2O', 'CO=CO2'];
    const count = 2000;
    const started = performance.now();
    for (let i = 0; i < count; i++) {
      field.value = inputs[i % inputs.length];
      button.click();
    }
    return (performance.now() - started) / count;
  });

  const input = await page.$('#batch-file');
  await input.uploadFile(path.resolve(batchFile));
  const batch = {};
  for (const mode of ['brief', 'numbered']) {
    let best = Infinity;
    for (let r = 0; r < RUNS; r++) {
      await page.click(`#batch-${mode}`);
      await page.evaluate(() => { window.kmoleLastBatch = null; });
      await page.click('#batch-run');
      await page.waitForFunction(() => window.kmoleLastBatch !== null &&
        !document.getElementById('batch-run').disabled, { timeout: 600000, polling: 200 });
      best = Math.min(best, await page.evaluate(() => window.kmoleLastBatch.seconds));
    }
    batch[mode] = best;
  }
  await browser.close();

  const native = { brief: nativeRun('-b'), numbered: nativeRun('-p') };
  const alone = { brief: await moduleCpu(false), numbered: await moduleCpu(true) };
  const rate = (s) => Math.round(lines / s).toLocaleString('en-US');
  console.log(`Chromium ${spawnSync(process.env.KMOLE_CHROMIUM || '/usr/bin/chromium', ['--version']).stdout.toString().trim()}`);
  console.log(`opening to the page being ready: ${opening.ready.toFixed(0)} ms; to the answer of a click made at that moment: ${opening.firstAnswer.toFixed(0)} ms`);
  console.log(`opening, median of 11 taking turns: the page ready at ${opened.sites[0].toFixed(0)} ms, an empty page loaded at ${opened.empty.toFixed(0)} ms (${(opened.sites[0] - opened.empty).toFixed(0)} ms more); load average ${require('os').loadavg()[0].toFixed(2)}`);
  console.log(`one click, balance and show: ${(perClick * 1000).toFixed(1)} µs (average of 2000)`);
  console.log(`batch file: ${lines} lines, ${bytes} bytes; best of ${RUNS}`);
  console.log('| mode | page in Chromium, wall | lines/s | kmolecon-utf8, wall | lines/s | page / native | module under node, CPU | kmolecon-utf8, CPU | module / native, CPU |');
  console.log('|---|---|---|---|---|---|---|---|---|');
  for (const mode of ['brief', 'numbered']) {
    console.log(`| ${mode} | ${batch[mode].toFixed(2)} s | ${rate(batch[mode])} | ${native[mode].wall.toFixed(2)} s | ` +
      `${rate(native[mode].wall)} | ${(batch[mode] / native[mode].wall).toFixed(2)} | ${alone[mode].toFixed(2)} s | ` +
      `${native[mode].cpu.toFixed(2)} s | ${(alone[mode] / native[mode].cpu).toFixed(2)} |`);
  }
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
