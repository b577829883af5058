// SPDX-License-Identifier: MIT
// opening_speed.js - how long the page takes to open, against an empty
// page, in headless Chromium. Measures, asserts nothing.
//
//   node opening_speed.js ROUNDS SITE_DIR [SITE_DIR...]
//
// Each round opens an empty page and every SITE_DIR's index.html (from
// disk, ?lang=ru) in fresh tabs of the same browser, each round starting
// with the next of them, so that none always goes first. A site's time is
// its ready moment (the module ready and the buttons enabled, the page's
// own kmoleTimings.ready), the empty page's the end of its load event, both
// on the clock that starts with the navigation. Prints the medians and each
// site's median less the empty page's; several SITE_DIRs (say a copy of the
// site before a change and the site after it) are compared side by side.
// speed.js takes the same measurement through openings().
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
// The browser launcher of the page's tests, which brings puppeteer-core from
// tests/web/node_modules (`npm ci` in tests/web).
const { launch } = require('../../tests/web/support');

const median = (values) => values.slice().sort((a, b) => a - b)[Math.floor(values.length / 2)];

// The medians of `rounds` openings of an empty page and of each site of
// `sites` in `browser`, taking turns: { empty, sites: [ms, ...] }.
async function openings(browser, rounds, sites) {
  const emptyDir = fs.mkdtempSync(path.join(os.tmpdir(), 'kmole-empty-'));
  const empty = path.join(emptyDir, 'index.html');
  fs.writeFileSync(empty, '<!doctype html><html lang="en"><title>empty</title><body></body></html>');
  const names = ['empty', ...sites];
  const times = names.map(() => []);
  try {
    for (let round = 0; round < rounds; round++) {
      for (let i = 0; i < names.length; i++) {
        const which = (i + round) % names.length;
        const tab = await browser.newPage();
        if (which === 0) {
          await tab.goto('file://' + empty, { waitUntil: 'load' });
          await tab.waitForFunction(() => performance.getEntriesByType('navigation')[0].loadEventEnd > 0);
          times[which].push(await tab.evaluate(() => performance.getEntriesByType('navigation')[0].loadEventEnd));
        } else {
          await tab.goto('file://' + path.join(path.resolve(names[which]), 'index.html') + '?lang=ru');
          await tab.waitForFunction(() => window.kmoleTimings && window.kmoleTimings.ready !== null);
          times[which].push(await tab.evaluate(() => window.kmoleTimings.ready));
        }
        await tab.close();
      }
    }
  } finally {
    fs.rmSync(emptyDir, { recursive: true, force: true });
  }
  return { empty: median(times[0]), sites: times.slice(1).map(median) };
}

async function main() {
  const [roundsArg, ...sites] = process.argv.slice(2);
  if (!roundsArg || sites.length === 0) {
    console.error('usage: node opening_speed.js ROUNDS SITE_DIR [SITE_DIR...]');
    process.exit(2);
  }
  const browser = await launch();
  let found;
  try {
    found = await openings(browser, Number(roundsArg), sites);
  } finally {
    await browser.close();
  }
  console.log(`median of ${roundsArg} rounds; load average (1 min) ${os.loadavg()[0].toFixed(2)}`);
  console.log('| page | ready | more than the empty page |');
  console.log('|---|---|---|');
  console.log(`| an empty page (its load event) | ${found.empty.toFixed(0)} ms | |`);
  sites.forEach((site, i) => {
    console.log(`| ${site} | ${found.sites[i].toFixed(0)} ms | ${(found.sites[i] - found.empty).toFixed(0)} ms |`);
  });
}

if (require.main === module) {
  main().catch((error) => {
    console.error(error);
    process.exit(1);
  });
}

module.exports = { openings };
