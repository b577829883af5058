// SPDX-License-Identifier: MIT
// audit_test.js - the page served over http://127.0.0.1 and audited by
// axe-core against the WCAG 2.2 A and AA rules, and 7:1 text contrast
// (color-contrast-enhanced): in Russian and English, in the light and the
// dark theme, 1280 and 360 px wide; after a balance and a batch run, after a
// refused text, with Help and About open, with the card of a formula, and
// with an equation completed in acid, its states and electron balance shown;
// with the steps of a balance open (#work), and the family of an equation
// balanced in infinitely many ways (#family). No violation may remain.
//
//   node audit_test.js SITE_DIR
'use strict';
const path = require('path');
const { AxePuppeteer } = require('@axe-core/puppeteer');
const { serve, practiceSeed, check, equal, runCases } = require('./support');

const [siteArg] = process.argv.slice(2);
if (!siteArg) {
  console.error('usage: node audit_test.js SITE_DIR');
  process.exit(2);
}
const site = path.resolve(siteArg);

const TAGS = ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa', 'wcag22a', 'wcag22aa'];

// The violations axe finds in the page as it is, one line each.
async function audit(page) {
  const results = await new AxePuppeteer(page).withTags(TAGS)
    .options({ rules: { 'color-contrast-enhanced': { enabled: true } } }).analyze();
  const ran = results.passes.concat(results.violations, results.incomplete).map((r) => r.id);
  check(ran.includes('color-contrast-enhanced'), 'the 7:1 contrast rule did not run');
  return results.violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`);
}

// Background and text colour of the page.
const colours = (page) => page.evaluate(() => {
  const style = getComputedStyle(document.body);
  const root = getComputedStyle(document.documentElement);
  return [root.backgroundColor, style.color];
});

const THEMES = [['light', ['rgb(251, 251, 248)', 'rgb(27, 27, 27)']], ['dark', ['rgb(18, 21, 20)', 'rgb(236, 236, 236)']]];
const CASES = [];
for (const lang of ['ru', 'en']) {
  for (const [theme, expected] of THEMES) {
    for (const width of [1280, 360]) {
      CASES.push({ name: `${lang}, ${theme} theme, ${width} px: no violation after a balance and a batch, with Help and About open, in practice and a worksheet`,
        run: async (page, context) => {
          await page.setBypassCSP(true); // axe is put into the page as a script
          await page.emulateMediaFeatures([{ name: 'prefers-color-scheme', value: theme }]);
          await page.setViewport(width === 360 ? { width, height: 740, isMobile: true, hasTouch: true } : { width, height: 900 });
          await page.goto(`${context.origin}/index.html?lang=${lang}`);
          await page.waitForSelector('body[data-ready="true"]', { timeout: 15000 });
          equal((await colours(page)).join(' / '), expected.join(' / '), `${theme} colours`);
          await page.type('#equation', 'H2+O2=H2O');
          await page.keyboard.press('Enter');
          await page.$$eval('#substances input.quantity', (all) => {
            all[0].value = '4';
            all[0].dispatchEvent(new Event('input', { bubbles: true }));
            all[1].value = '-1';
            all[1].dispatchEvent(new Event('input', { bubbles: true }));
          });
          await page.$eval('#batch-text', (e) => { e.value = 'H2+O2=H2O\nCO=CO2\n; comment\n'; e.dispatchEvent(new Event('input')); });
          await page.click('#batch-run');
          await page.waitForFunction(() => document.getElementById('batch-output').value !== '', { timeout: 15000 });
          const found = [];
          found.push(...await audit(page));
          for (const dialog of ['help', 'about']) {
            await page.click('#' + dialog);
            found.push(...(await audit(page)).map((v) => `${dialog}: ${v}`));
            await page.keyboard.press('Escape');
          }
          // a refused text, with its note, the hints and the field marked invalid
          await page.$eval('#equation', (e) => { e.value = 'nacl + agno3 = agcl + nano3'; });
          await page.click('#balance');
          found.push(...(await audit(page)).map((v) => `refusal: ${v}`));
          // the card of a formula typed alone, with a state not decided
          await page.$eval('#equation', (e) => { e.value = 'CrO5'; });
          await page.click('#balance');
          await page.waitForSelector('#compound');
          found.push(...(await audit(page)).map((v) => `card: ${v}`));
          // an equation completed in acid, its states above the symbols and its electron balance
          await page.select('#medium', 'acid');
          await page.$eval('#equation', (e) => { e.value = 'MnO4{-}+Fe{2+}=Mn{2+}+Fe{3+}'; });
          await page.click('#balance');
          await page.click('#show-states');
          await page.waitForSelector('table#electrons');
          found.push(...(await audit(page)).map((v) => `redox: ${v}`));
          // how the answer was found, with no medium: #work opened, then #family shown
          await page.select('#medium', '');
          await page.$eval('#equation', (e) => { e.value = 'Cr2O7{2-}+H{+}+e=Cr{3+}+H2O'; });
          await page.click('#balance');
          await page.click('#work summary');
          found.push(...(await audit(page)).map((v) => `work: ${v}`));
          await page.$eval('#equation', (e) => { e.value = 'MnO4{-}+H2O2+H{+}=Mn{2+}+O2+H2O'; });
          await page.click('#balance');
          await page.waitForSelector('#family [data-simplest]');
          found.push(...(await audit(page)).map((v) => `family: ${v}`));
          // practice with a wrong answer checked and its counts, then bad fields
          await page.click('#practice-open');
          await page.$$eval('#practice-exercise input[data-coefficient]', (all) => all.forEach((f) => { f.value = '1'; }));
          await page.click('#practice-check');
          found.push(...(await audit(page)).map((v) => `practice: ${v}`));
          await page.$$eval('#practice-exercise input[data-coefficient]', (all) => all.forEach((f) => { f.value = '0'; }));
          await page.click('#practice-check');
          found.push(...(await audit(page)).map((v) => `practice, fields refused: ${v}`));
          // a redox exercise answered right, and its electron balance asked for
          const seed = practiceSeed(site, 3, 'redox', 'KMnO4+HCl=KCl+MnCl2+Cl2+H2O');
          await page.goto(`${context.origin}/index.html?lang=${lang}&practice=3&topic=redox&seed=${seed}`);
          await page.waitForSelector('body[data-ready="true"]', { timeout: 15000 });
          await page.$$eval('#practice-exercise input[data-coefficient]', (all) =>
            [2, 16, 2, 2, 5, 8].forEach((n, i) => { all[i].value = String(n); }));
          await page.click('#practice-check');
          await page.waitForSelector('#practice-electrons input');
          await page.$eval('#practice-electrons input[data-part="from"]', (f) => { f.value = '+6'; });
          await page.click('#practice-electrons-check');
          found.push(...(await audit(page)).map((v) => `practice, electron balance: ${v}`));
          // a worksheet with its answer key
          await page.click('#worksheet-open');
          await page.waitForSelector('#worksheet-list li');
          found.push(...(await audit(page)).map((v) => `worksheet: ${v}`));
          equal(found.join('\n    '), '', 'violations');
        } });
    }
  }
}

runCases('audit', CASES, async () => {
  const { server, origin } = await serve(site);
  return { origin, close: () => new Promise((resolve) => server.close(() => resolve())) };
}).then((code) => process.exit(code));
