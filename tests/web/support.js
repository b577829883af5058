// SPDX-License-Identifier: MIT
// support.js - what the browser tests share: headless Chromium through
// puppeteer-core, a small static server for the site, the native
// kmolecon-utf8 to compare with, the product's name, and a runner for a
// table of cases.
'use strict';
const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');
const { spawnSync } = require('child_process');
const puppeteer = require('puppeteer-core');

const CHROMIUM = process.env.KMOLE_CHROMIUM || '/usr/bin/chromium';

// The product's name ("K_MOLE 2.0"), which heads kmolecon-utf8's batch
// output and the page's dialogs: the environment variable KMOLE_PRODUCT,
// which the build sets from cmake/KmoleVersion.cmake for the tests that
// compare with it ('' when not set).
const PRODUCT = process.env.KMOLE_PRODUCT || '';

function launch() {
  return puppeteer.launch({
    executablePath: CHROMIUM,
    headless: true,
    args: ['--no-sandbox', '--disable-gpu', '--disable-background-networking',
      '--disable-component-update', '--disable-sync', '--no-first-run',
      '--disable-default-apps', '--disable-domain-reliability'],
  });
}

// Serves `dir` on 127.0.0.1 at a free port; GET and HEAD only.
const TYPES = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8', '.png': 'image/png',
  '.webmanifest': 'application/manifest+json; charset=utf-8',
};
function serve(dir) {
  return new Promise((resolve) => {
    const server = http.createServer((request, response) => {
      const url = new URL(request.url, 'http://127.0.0.1');
      let name = decodeURIComponent(url.pathname);
      if (name.endsWith('/')) name += 'index.html';
      const file = path.join(dir, path.normalize(name));
      if (!file.startsWith(dir) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
        response.writeHead(404);
        response.end();
        return;
      }
      response.writeHead(200, { 'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream' });
      response.end(request.method === 'HEAD' ? undefined : fs.readFileSync(file));
    });
    server.listen(0, '127.0.0.1', () => resolve({ server, origin: `http://127.0.0.1:${server.address().port}` }));
  });
}

// What `kmolecon-utf8 OPTION` prints after its two header lines for `bytes`.
function nativeBatch(kmolecon, bytes, option) {
  if (!PRODUCT) throw new Error('set KMOLE_PRODUCT to the product name');
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'kmole-native-'));
  const file = path.join(dir, 'batch.txt');
  fs.writeFileSync(file, bytes);
  const run = spawnSync(kmolecon, [option + file], { maxBuffer: 1 << 30 });
  fs.rmSync(dir, { recursive: true, force: true });
  const header = Buffer.from(`${PRODUCT}\nINPUT FILE:${file}\n`);
  if (run.status !== 0 || !run.stdout.subarray(0, header.length).equals(header)) {
    throw new Error(`${kmolecon} ${option} did not run as expected`);
  }
  return run.stdout.subarray(header.length);
}

// The engine's answer to one line as kmolecon-utf8 gives it: the numbered
// output of a one-line file without a line end, less "1) " and, for a
// message, less the echoed line and " : "... or ": " when nothing follows.
function nativeAnswer(kmolecon, line) {
  const out = nativeBatch(kmolecon, Buffer.from(line, 'utf8'), '-p').toString('utf8');
  const text = out.slice(3, -1); // "1) " ... "\n"
  const echoed = line + ': ';
  return text.startsWith(echoed) ? text.slice(echoed.length) : text;
}

class Failure extends Error {}
function check(condition, message) {
  if (!condition) throw new Failure(message);
}
function equal(got, expected, what) {
  if (got !== expected) {
    throw new Failure(`${what}:\n    expected ${JSON.stringify(expected)}\n    got      ${JSON.stringify(got)}`);
  }
}

// Runs the table `cases` ({ name, run(page, context) }) each on a fresh page;
// every page must log no error and ask no host but its own.
async function runCases(title, cases, makeContext) {
  const browser = await launch();
  const context = await makeContext(browser);
  let failed = 0;
  for (const c of cases) {
    const page = await browser.newPage();
    const problems = [];
    page.on('console', (m) => { if (m.type() === 'error' || m.type() === 'warning') problems.push(`console ${m.type()}: ${m.text()}`); });
    page.on('pageerror', (e) => problems.push(`page error: ${e.message}`));
    page.on('request', (r) => {
      const url = r.url();
      if (!(url.startsWith('file://') || url.startsWith('data:') || url.startsWith('blob:') ||
            (context.origin && url.startsWith(context.origin + '/')))) {
        problems.push(`request to another host: ${url}`);
      }
    });
    const started = Date.now();
    try {
      await c.run(page, context);
      if (problems.length > 0) throw new Failure(problems.join('\n    '));
      console.log(`ok   ${c.name} (${Date.now() - started} ms)`);
    } catch (error) {
      failed++;
      console.log(`FAIL ${c.name}\n    ${error instanceof Failure ? error.message : error.stack}`);
    }
    await page.close();
  }
  await browser.close();
  if (context.close) await context.close();
  console.log(failed === 0 ? `${title}: all ${cases.length} cases passed` : `${title}: ${failed} of ${cases.length} cases FAILED`);
  return failed === 0 ? 0 : 1;
}

// The seed with which the page's practice (web/practice.js over the bank
// the build made in `site`) sets `skeleton` at `level` in `topic`, so that
// a case opens the exercise it needs.
function practiceSeed(site, level, topic, skeleton) {
  global.KmolePracticeBank = require(path.join(site, 'kmole-practice-bank.js'));
  const KmolePractice = require('../../web/practice.js');
  const list = KmolePractice.exercises(level, topic);
  for (let seed = 1; seed < 100000; seed++) {
    if (KmolePractice.pick(list, KmolePractice.random(seed), []).skeleton === skeleton) return seed;
  }
  throw new Error(`no seed sets ${skeleton}`);
}

module.exports = { PRODUCT, launch, serve, nativeBatch, nativeAnswer, practiceSeed, check, equal, runCases, Failure };
