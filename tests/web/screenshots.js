// SPDX-License-Identifier: MIT
// screenshots.js - the README's pictures of the page, taken in headless
// Chromium: a desktop window and a phone 360 px wide, in Russian and English,
// in the light and the dark theme, the substances table with a limiting
// reactant found, practice with an answer checked, and a worksheet printed.
//
//   node screenshots.js SITE_DIR OUT_DIR
'use strict';
const path = require('path');
const { launch } = require('./support');

const [siteArg, outDir] = process.argv.slice(2);
const PAGE = 'file://' + path.join(path.resolve(siteArg), 'index.html');

async function shoot(browser, viewport, file, batch, fullPage, lang, theme) {
  const page = await browser.newPage();
  await page.emulateMediaFeatures([{ name: 'prefers-color-scheme', value: theme }]);
  await page.setViewport(viewport);
  await page.goto(PAGE + '?lang=' + lang);
  await page.waitForSelector('body[data-ready="true"]');
  await page.type('#equation', 'Cr₂O₇²⁻ + H⁺ + e → Cr³⁺ + H₂O');
  await page.keyboard.press('Enter');
  if (batch) {
    await page.$eval('#batch-text', (e, comment) => {
      e.value = comment + '\nKMnO4+HCl=KCl+MnCl2+Cl2+H2O\n' +
        'Cu+HNO3=Cu(NO3)2+NO+H2O\nCO=CO2\nFeO1.5+HCl=FeCl3+H2O\n';
    }, lang === 'ru' ? '; Окислительно-восстановительные реакции' : '; Redox reactions');
    await page.click('#batch-run');
    await page.waitForFunction(() => document.getElementById('batch-output').value !== '');
    await page.$eval('#batch-output', (e) => { e.rows = 6; });
  }
  await page.evaluate(() => document.activeElement.blur());
  await page.screenshot({ path: path.join(outDir, file), fullPage });
  await page.close();
}

(async () => {
  const browser = await launch();
  const phone = { width: 360, height: 640, isMobile: true, hasTouch: true, deviceScaleFactor: 2 };
  await shoot(browser, { width: 900, height: 700 }, 'web-desktop.png', true, true, 'ru', 'light');
  await shoot(browser, { width: 900, height: 700 }, 'web-desktop-en-dark.png', true, true, 'en', 'dark');
  await shoot(browser, phone, 'web-phone.png', false, false, 'ru', 'light');
  await shoot(browser, phone, 'web-phone-en-dark.png', false, false, 'en', 'dark');
  // The answer with its masses: 10 g of KMnO4 and 20 g of HCl, KMnO4 limiting.
  {
    const page = await browser.newPage();
    await page.setViewport({ width: 900, height: 700 });
    await page.goto(PAGE + '?lang=ru');
    await page.waitForSelector('body[data-ready="true"]');
    await page.type('#equation', 'KMnO4+HCl=KCl+MnCl2+Cl2+H2O');
    await page.keyboard.press('Enter');
    const fields = await page.$$('#substances input.quantity');
    await fields[0].type('10');
    await fields[1].type('20');
    await page.evaluate(() => document.activeElement.blur());
    const answer = await page.$('#answer');
    await answer.screenshot({ path: path.join(outDir, 'web-masses.png') });
    await page.close();
  }
  // Practice: an exercise checked wrong, with the atoms on each side; and a
  // worksheet as it prints, the exercises on one A4 page.
  {
    const page = await browser.newPage();
    await page.setViewport({ width: 900, height: 700 });
    await page.goto(PAGE + '?lang=ru&practice=2&topic=exchange&seed=3');
    await page.waitForSelector('body[data-ready="true"]');
    await page.$$eval('#practice-exercise input[data-coefficient]', (all) => all.forEach((f) => { f.value = '1'; }));
    await page.click('#practice-check');
    await page.evaluate(() => document.activeElement.blur());
    await (await page.$('#practice')).screenshot({ path: path.join(outDir, 'web-practice.png') });
    await page.goto(PAGE + '?lang=ru&worksheet=2&count=12&seed=2027');
    await page.waitForSelector('body[data-ready="true"]');
    await page.emulateMediaType('print');
    await page.setViewport({ width: 794, height: 1123 }); // A4 at 96 dpi
    await page.screenshot({ path: path.join(outDir, 'web-worksheet-print.png') });
    await page.close();
  }
  // The Help dialog on the phone, for a look at the rows' layout (not in the README).
  if (process.env.KMOLE_HELP_SHOT) {
    const page = await browser.newPage();
    await page.setViewport({ width: 360, height: 640, isMobile: true, hasTouch: true, deviceScaleFactor: 2 });
    await page.goto(PAGE);
    await page.waitForSelector('body[data-ready="true"]');
    await page.click('#help');
    await page.screenshot({ path: process.env.KMOLE_HELP_SHOT });
  }
  await browser.close();
})();
