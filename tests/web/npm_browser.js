// SPDX-License-Identifier: MIT
// npm_browser.js PROJECT ESBUILD: the npm package kmole, installed in
// PROJECT, bundled for the browser with esbuild (--platform=browser: no
// node module may be needed) and run in headless Chromium, where it must
// balance as it does under node.
'use strict';
const fs = require('fs');
const path = require('path');
const { execFileSync } = require('child_process');
const { launch, serve, equal } = require('./support.js');

const [project, esbuild] = process.argv.slice(2);

(async () => {
  const site = path.join(project, 'site');
  fs.mkdirSync(site, { recursive: true });
  fs.writeFileSync(path.join(project, 'entry.mjs'),
    "import kmole from 'kmole';\n" +
    "kmole.ready.then(() => { document.body.dataset.answer = kmole.balance('FeO1.5+HCl=FeCl3+H2O').text; },\n" +
    '  (error) => { document.body.dataset.answer = String(error); });\n');
  execFileSync(esbuild, ['entry.mjs', '--bundle', '--platform=browser', '--format=iife',
    '--outfile=' + path.join(site, 'bundle.js'), '--log-level=warning'], { cwd: project, stdio: 'inherit' });
  fs.writeFileSync(path.join(site, 'index.html'),
    '<!doctype html><meta charset="utf-8"><title>kmole</title><body><script src="bundle.js"></script>');
  const { server, origin } = await serve(site);
  const browser = await launch();
  try {
    const page = await browser.newPage();
    await page.goto(origin + '/index.html');
    await page.waitForFunction(() => document.body.dataset.answer !== undefined, { timeout: 20000 });
    equal(await page.evaluate(() => document.body.dataset.answer), '2 FeO1.5 + 6 HCl = 2 FeCl3 + 3 H2O',
      'the bundle balances in the browser');
    console.log('npm package in a browser bundle: ok');
  } finally {
    await browser.close();
    server.close();
  }
})().catch((error) => {
  console.error('FAIL: ' + (error && error.message ? error.message : error));
  process.exit(1);
});
