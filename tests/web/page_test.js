// SPDX-License-Identifier: MIT
// page_test.js - the page in headless Chromium, opened from disk (file://),
// driven as a user drives it, against the native kmolecon-utf8.
//
//   KMOLE_PRODUCT="K_MOLE 2.0" node page_test.js SITE_DIR KMOLECON_UTF8
//
// KMOLE_PRODUCT is the product's name (tests/web/support.js).
// KMOLE_CASES=TEXT in the environment runs only the cases whose name holds TEXT.
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const { PRODUCT, nativeBatch, nativeAnswer, practiceSeed, check, equal, runCases } = require('./support');
const { generator } = require('./lines');

const [siteArg, kmolecon] = process.argv.slice(2);
if (!siteArg || !kmolecon || !PRODUCT) {
  console.error('usage: KMOLE_PRODUCT=NAME node page_test.js SITE_DIR KMOLECON_UTF8');
  process.exit(2);
}
const site = path.resolve(siteArg);
const PAGE_FILE = 'file://' + path.join(site, 'index.html');
// Russian unless a case asks otherwise: the bytes compared are kmolecon-utf8's.
const PAGE = PAGE_FILE + '?lang=ru';
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'kmole-page-'));

async function open(page, viewport, query) {
  await page.setViewport(viewport || { width: 1100, height: 900 });
  await page.goto(query === undefined ? PAGE : PAGE_FILE + query);
  await page.waitForSelector('body[data-ready="true"]', { timeout: 15000 });
}

const value = (page, selector) => page.$eval(selector, (e) => e.value);
const focused = (page) => page.evaluate(() => document.activeElement && document.activeElement.id);

// The focus once a dialog has ended: its "close" event comes a moment after,
// and gives the focus back to the button that opened it.
async function focusAfterDialog(page, dialog, opener) {
  await page.waitForFunction((d) => !document.getElementById(d).open, {}, dialog);
  await page.waitForFunction((o) => document.activeElement && document.activeElement.id === o,
    { timeout: 2000 }, opener).catch(() => {});
  return focused(page);
}

// A clipboard that keeps what the page copies in window.kmoleCopied, set
// before the page's scripts run.
async function recordCopies(page) {
  await page.evaluateOnNewDocument(() => {
    window.kmoleCopied = [];
    Object.defineProperty(navigator, 'clipboard', { value: {
      writeText: (text) => {
        window.kmoleCopied.push(text);
        return Promise.resolve();
      },
      // a rich copy is recorded as its HTML and its plain text
      write: async (items) => {
        const item = items[0];
        const html = await (await item.getType('text/html')).text();
        const plain = await (await item.getType('text/plain')).text();
        window.kmoleCopied.push({ html, plain });
      },
    } });
  });
}

async function typeAndEnter(page, text) {
  await page.click('#equation', { clickCount: 3 });
  await page.keyboard.press('Backspace');
  // A long text is put in at once; what matters is what the field then holds.
  if (text.length > 40) await page.$eval('#equation', (e, t) => { e.value = t; e.dispatchEvent(new Event('input')); }, text);
  else await page.type('#equation', text);
  await page.focus('#equation');
  await page.keyboard.press('Enter');
  return value(page, '#result');
}

// Writes `bytes` to a file of its own and chooses it in the page.
let fileCount = 0;
async function chooseFile(page, bytes) {
  const file = path.join(work, `batch-${++fileCount}.txt`);
  fs.writeFileSync(file, bytes);
  const input = await page.$('#batch-file');
  await input.uploadFile(file);
  return file;
}

async function runBatchInPage(page, numbered) {
  await page.click(numbered ? '#batch-numbered' : '#batch-brief');
  await page.click('#batch-run');
  await page.waitForFunction(() => !document.getElementById('batch-run').disabled &&
    document.getElementById('batch-status').textContent !== 'Идёт обработка…', { timeout: 60000 });
  return page.$eval('#batch-status', (e) => e.textContent);
}

// The bytes the page offers for download, as the browser saves them.
async function downloaded(page) {
  const dir = fs.mkdtempSync(path.join(work, 'download-'));
  const session = await page.browser().target().createCDPSession();
  await session.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: dir, eventsEnabled: true });
  const done = new Promise((resolve) => session.on('Browser.downloadProgress', (e) => {
    if (e.state === 'completed' || e.state === 'canceled') resolve(e.state);
  }));
  await page.click('#batch-download');
  equal(await done, 'completed', 'the download');
  const files = fs.readdirSync(dir);
  equal(files.length, 1, 'files downloaded');
  return fs.readFileSync(path.join(dir, files[0]));
}

// The field's text set and balanced with the button; what the page then
// shows. `sent` is null when the page sent nothing.
async function answerInPage(page, text) {
  return page.evaluate((text) => {
    const $ = (id) => document.getElementById(id);
    $('equation').value = text;
    $('balance').click();
    const items = Array.from(document.querySelectorAll('#notice li'));
    return {
      sent: $('sent-line').hidden ? null : $('sent').textContent,
      result: $('result').value,
      notices: items.map((li) => li.textContent),
      noticeFormulas: items.map((li) => li.dataset.formula).filter((f) => f !== undefined),
      warnings: items.filter((li) => li.classList.contains('warning')).map((li) => li.textContent),
      rows: Array.from(document.querySelectorAll('#check tr[data-element]'))
        .map((r) => [r.dataset.element, r.dataset.left, r.dataset.right, r.classList.contains('differ')]),
      view: $('result-view').innerHTML,
      viewText: $('result-view').textContent,
      viewClass: $('result-view').className,
    };
  }, text);
}

// The substances table after balancing `equation` and filling quantity
// fields: `given` maps a formula to [text, unit]; the fields are filled as
// typing fills them, each with an input event. Returns every row's data-
// attributes, notes and shown cells, the sums of both sides, #limiting and
// the summary line.
async function amountsInPage(page, equation, given) {
  await answerInPage(page, equation);
  return page.evaluate((given) => {
    const rows = () => Array.from(document.querySelectorAll('#substances tbody tr'));
    for (const [formula, [text, unit]] of Object.entries(given)) {
      const row = rows().find((r) => r.dataset.formula === formula);
      row.querySelector('select.unit').value = unit;
      row.querySelector('select.unit').dispatchEvent(new Event('change', { bubbles: true }));
      const input = row.querySelector('input.quantity');
      input.value = text;
      input.dispatchEvent(new Event('input', { bubbles: true }));
    }
    const limiting = document.getElementById('limiting');
    return {
      rows: rows().map((r) => ({
        data: Object.assign({}, r.dataset),
        cells: Array.from(r.querySelectorAll('th, td')).map((c) => c.textContent),
        note: r.querySelector('.quantity-note').textContent,
        disabled: r.querySelector('input.quantity').disabled,
        units: Array.from(r.querySelectorAll('select.unit option')).map((o) => o.value).join(' '),
      })),
      sums: Array.from(document.querySelectorAll('#substances tfoot tr')).map((r) => [r.dataset.mass, r.cells[1].textContent]),
      limiting: limiting ? limiting.textContent : null,
      summary: document.getElementById('amounts-summary').textContent,
      footnote: Array.from(document.querySelectorAll('.masses .footnote')).map((p) => p.textContent).join(''),
    };
  }, given);
}

// Relative agreement of two numbers given as strings.
function near(got, expected, what) {
  const value = Number(got);
  check(Math.abs(value - expected) <= 1e-9 * Math.abs(expected), `${what}: ${got}, expected ${expected}`);
}

// The engine's facts (enum values, message ids), as the page has them.
const FACTS = require(path.join(site, 'kmole-facts.js'));
const SCALING = FACTS.SCALING;
const INFINITE_WAYS = FACTS.MESSAGE_IDS.indexOf('MSG_INFINITE_WAYS');

// The field's text balanced, and what #work or #family shows for it, with
// the library's described record of the same text from an instance of the
// module of its own (the coefficients as printed, and which substances the
// balance put on the other side from where they were typed).
async function workInPage(page, equation) {
  return page.evaluate(async (equation) => {
    if (!window.kmoleOwnEngine) {
      // started as the page starts its own: with fetch out of sight, the
      // loader decodes the embedded module in place (the page's policy
      // allows no fetch of a data: address)
      const fetchAtHand = window.fetch;
      window.fetch = undefined;
      try {
        window.kmoleOwnEngine = KmoleModule();
      } finally {
        window.fetch = fetchAtHand;
      }
    }
    const d = KmoleBridge.describe(await window.kmoleOwnEngine, new TextEncoder().encode(equation));
    const $ = (id) => document.getElementById(id);
    $('equation').value = equation;
    $('balance').click();
    const all = (root, selector) => Array.from(root.querySelectorAll(selector));
    const work = $('work');
    const family = $('family');
    const multiplier = work && work.querySelector('[data-multiplier]');
    const forcing = work && work.querySelector('[data-forcing-row]');
    const simplest = family && family.querySelector('[data-simplest]');
    return {
      result: $('result').value,
      described: { status: d.status, message: d.message, scaling: d.scaling, multiplier: d.multiplier,
        coefficients: d.substances.map((s) => String(s.coefficient)),
        moved: d.substances.map((s, i) => s.side !== (i < d.typedLeft ? KmoleBridge.SIDE.LEFT : KmoleBridge.SIDE.RIGHT)) },
      work: work && {
        open: work.open,
        summary: work.querySelector('summary').textContent,
        text: work.textContent,
        letters: all(work, '[data-letter][data-formula]').map((e) => e.dataset.letter + ' ' + e.dataset.formula).join(', '),
        rows: all(work, '[data-row]').map((e) => e.textContent).join(' | '),
        rowKeys: all(work, '[data-row]').map((e) => e.dataset.row).join(' '),
        fixed: (work.querySelector('[data-fixed]') || { dataset: {} }).dataset.fixed,
        inFree: all(work, 'li:not([data-letter]) > code').map((e) => e.textContent).join(' | '),
        values: all(work, '[data-letter][data-value]').map((e) => e.dataset.value).join(' '),
        multiplier: multiplier && multiplier.dataset.multiplier,
        rounded: multiplier !== null && multiplier.dataset.rounded === 'true',
        otherSide: all(work, '[data-other-side]').length,
        zero: work.querySelector('[data-zero]') !== null,
        forcingRow: forcing && forcing.dataset.forcingRow,
      },
      family: family && {
        dimension: Number(family.dataset.dimension),
        balances: all(family, '[data-balance]').map((e) => e.dataset.balance),
        elementary: all(family, '[data-elementary]').map((e) => e.dataset.elementary),
        simplest: simplest && simplest.dataset.simplest,
        text: family.textContent,
      },
    };
  }, equation);
}

// Typed, and the text the page sends to the engine for it.
const REWRITES = [
  ['CuSO4·5H2O=CuSO4+H2O', 'CuSO4*5H2O=CuSO4+H2O'],
  ['H₂+O₂=H₂O', 'H2+O2=H2O'],
  ['Sn{++}+Fe{3+}=Sn{4+}+Fe{2+}', 'Sn{2+}+Fe{3+}=Sn{4+}+Fe{2+}'],
  ['Н2+О2=Н2О', 'H2+O2=H2O'],
  ['H2+O2->H2O', 'H2+O2=H2O'],
  ['H2+O2→H2O', 'H2+O2=H2O'],
  ['H2+O2⇌H2O', 'H2+O2=H2O'],
  ['2H2+O2=2H2O', 'H2+O2=H2O'],
  ['Ca(OH)2(aq)+HCl(aq)=CaCl2(aq)+H2O(l)', 'Ca(OH)2+HCl=CaCl2+H2O'],
  ['Fe³⁺+e=Fe²⁺', 'Fe{3+}+e=Fe{2+}'],
  ['Na^++Cl^-=NaCl', 'Na{+}+Cl{-}=NaCl'],
  ['Fе+O2=Fе2O3', 'Fe+O2=Fe2O3'],
  ['H2＋O2＝H2O', 'H2+O2=H2O'],
];

// Input, and the engine's message for it in Russian and in English.
const MESSAGES = [
  ['H{=H', 'Синтаксическая ошибка', 'Syntax error'],
  [Array.from({ length: 21 }, (_, i) => 'H' + (i + 1)).join('+') + '=H', 'Слишком много соединений', 'Too many substances'],
  ['H2+O2', "Неверное использование '='", "Wrong use of '='"],
  ['+H2+O2=H2O', "Неверное использование '+'", "Wrong use of '+'"],
  ['((H2))+O2=H2O', 'Слишком много скобок', 'Too many brackets'],
  ['(H2+O2=H2O', 'Неправильное использование скобок', 'Wrong use of brackets'],
  ['HHeLiBeBCNOFNeNaMgAlSiPSClArKCaScTi=H', 'Слишком много элементов', 'Too many elements'],
  ['Fe+O2=Fe2O3+Cu', 'Элемент Cu не может быть уравнен', 'Element Cu cannot be balanced'],
  ['Fe{3+}+Cl=FeCl', 'Нарушен закон сохранения заряда', 'The conservation of charge is violated'],
  ['CO=CO2', 'Эту реакцию нельзя уравнять', 'This reaction cannot be balanced'],
  ['NO2+O3=N2O5+O2', 'Реакцию можно уравнять бесконечным числом способов', 'This reaction can be balanced in infinitely many ways'],
  ['C+O2=CO2+N2', 'Элемент N  не может быть уравнен', 'Element N cannot be balanced'],
];

const CASES = [
  { name: 'typing and Enter balance; the focus stays in the field', run: async (page) => {
    await open(page);
    equal(await typeAndEnter(page, 'FeO1.5+HCl=FeCl3+H2O'), '2 FeO1.5 + 6 HCl = 2 FeCl3 + 3 H2O', 'result');
    equal(await focused(page), 'equation', 'focus');
  } },
  { name: 'the button balances', run: async (page) => {
    await open(page);
    await page.type('#equation', 'Cr2O7{2-}+H{+}+e=Cr{3+}+H2O');
    await page.click('#balance');
    equal(await value(page, '#result'), 'Cr2O7{2-} + 14 H{+} + 6 e = 2 Cr{3+} + 7 H2O', 'result');
  } },
  { name: '"Очистить" empties the field and the result', run: async (page) => {
    await open(page);
    await typeAndEnter(page, 'H2+O2=H2O');
    await page.click('#clear');
    equal(await value(page, '#equation'), '', 'field');
    equal(await value(page, '#result'), '', 'result');
    equal(await focused(page), 'equation', 'focus');
  } },
  { name: 'the empty field gets a prompt with an example, not the engine\'s message', run: async (page) => {
    await open(page);
    for (const text of ['', '   ']) {
      const got = await answerInPage(page, text);
      equal(got.result, '', `result for ${JSON.stringify(text)}`);
      equal(got.notices.length, 1, 'notices');
      check(got.notices[0].includes('H2+O2=H2O'), `prompt: ${got.notices[0]}`);
    }
  } },
  { name: 'every message of the catalogue, as kmolecon-utf8 gives it', run: async (page) => {
    await open(page);
    for (const [input, message] of MESSAGES) {
      equal(nativeAnswer(kmolecon, input), message, `kmolecon-utf8 on ${input}`);
      equal(await typeAndEnter(page, input), message, `page on ${input}`);
    }
  } },
  { name: 'a long result is shown whole, wrapped', run: async (page) => {
    await open(page);
    const input = 'K4[Fe(CN)6]+KMnO4+H2SO4=KHSO4+Fe2(SO4)3+MnSO4+HNO3+CO2+H2O+' +
      'H1e300+O1e300=H1e300O1e300';
    const expected = nativeAnswer(kmolecon, input);
    equal(await typeAndEnter(page, input), expected, 'result');
    const box = await page.$eval('#result', (e) => ({
      scrollWidth: e.scrollWidth, clientWidth: e.clientWidth, scrollHeight: e.scrollHeight, clientHeight: e.clientHeight,
      text: e.innerText }));
    check(box.scrollWidth <= box.clientWidth && box.scrollHeight <= box.clientHeight,
      `the result box hides part of its text: ${JSON.stringify(box)}`);
    equal(box.text, expected, 'the text shown');
  } },
  { name: 'a negative count of atoms: no answer, and the page names the minus', run: async (page) => {
    await open(page);
    equal(await typeAndEnter(page, 'H2 + O2 = H-2O'), '', 'result');
    const refusal = await page.$eval('#result-view', (e) => ({ kind: e.dataset.refusal, text: e.textContent }));
    check(refusal.kind === 'negative' && refusal.text.includes('12') && refusal.text.includes('{2-}'),
      `refusal: ${JSON.stringify(refusal)}`);
    const selected = await page.$eval('#equation', (e) => e.value.slice(e.selectionStart, e.selectionEnd));
    equal(selected, '-', 'the minus selected');
  } },
  { name: 'over 254 bytes: no answer for the first 254 alone, and the page says so', run: async (page) => {
    await open(page);
    const input = 'H2+O2=H2O' + '+H2O'.repeat(70); // 289 bytes
    equal(await typeAndEnter(page, input), '', 'result');
    const refusal = await page.$eval('#result-view', (e) => ({ kind: e.dataset.refusal, text: e.textContent }));
    check(refusal.kind === 'length' && refusal.text.includes('254') && refusal.text.includes('289'),
      `refusal: ${JSON.stringify(refusal)}`);
    equal(await value(page, '#equation'), input, 'the field keeps the whole text');
    await page.type('#equation', ' ');
    const note = await page.$eval('#equation-note', (e) => ({ hidden: e.hidden, text: e.textContent }));
    check(!note.hidden && note.text.includes('254') && note.text.includes('290'), `note: ${JSON.stringify(note)}`);
    await typeAndEnter(page, 'H2+O2=H2O');
    check(await page.$eval('#equation-note', (e) => e.hidden), 'the note goes with a short text');
  } },
  { name: 'a character the engine would pass over: no answer, a note naming it and its place, the character selected in the field', run: async (page) => {
    for (const lang of ['ru', 'en']) {
      await open(page, null, `?lang=${lang}`);
      for (const [input, character, index] of [['C6H6 + O2 = CO2 + H«2O', '«', 19], ['H2Ж+O2=H2OЖ', 'Ж', 2],
        ['Naé+Cl=NaéCl', 'é', 2], ['Вода=H2O', 'В', 0], ['H2o + O2 = H2O', 'o', 2]]) {
        const got = await answerInPage(page, input);
        equal(got.result, '', `no answer for ${input}`);
        equal(got.rows.length, 0, `no check for ${input}`);
        check(got.viewText.includes(character) && got.viewText.includes(String(index + 1)),
          `${lang} note for ${input}: ${got.viewText}`);
        const selected = await page.$eval('#equation', (e) => [e.selectionStart, e.selectionEnd, e.getAttribute('aria-invalid')]);
        equal(JSON.stringify(selected), JSON.stringify([index, index + character.length, 'true']), `selection for ${input}`);
      }
      const hinted = await answerInPage(page, 'nacl + agno3 = agcl + nano3');
      check(hinted.notices.some((n) => n.includes('NaCl + AgNO3 = AgCl + NaNO3')), `case hint: ${hinted.notices}`);
      const moved = await answerInPage(page, 'H2O+O2=H2');
      check(moved.notices.some((n) => n.startsWith('O2 ')), `moved: ${moved.notices}`);
    }
  } },
  { name: 'what students paste is answered as the clean equation, with a note, in both languages', run: async (page) => {
    const PASTED = [
      ['MnO₄− + Fe²⁺ + H⁺ → Mn²⁺ + Fe³⁺ + H₂O', 'MnO4{-}+Fe{2+}+H{+}=Mn{2+}+Fe{3+}+H2O'],
      ['Cr₂O₇²– + Fe²⁺ + H⁺ → Cr³⁺ + Fe³⁺ + H₂O', 'Cr2O7{2-}+Fe{2+}+H{+}=Cr{3+}+Fe{3+}+H2O'],
      ['Cr2O7{2–} + Fe{2+} + H{+} = Cr{3+} + Fe{3+} + H2O', 'Cr2O7{2-}+Fe{2+}+H{+}=Cr{3+}+Fe{3+}+H2O'],
      ['CuSO₄×5H₂O → CuSO₄ + H₂O', 'CuSO4*5H2O=CuSO4+H2O'],
      ['CH4 + O2 --> CO2 + H2O', 'CH4+O2=CO2+H2O'],
      ['NH3 + O2 = NO + H2O(Р)', 'NH3+O2=NO+H2O'],
      ['Fe3+ + e- = Fe2+', 'Fe{3+}+e=Fe{2+}'],
    ];
    for (const lang of ['ru', 'en']) {
      await open(page, null, `?lang=${lang}`);
      for (const [typed, clean] of PASTED) {
        const got = await answerInPage(page, typed);
        equal(got.result.replace(/ /g, ''), nativeAnswer(kmolecon, clean).replace(/ /g, ''), `${lang} answer for ${typed}`);
        check(got.notices.length > 0, `${lang}: no note for ${typed}`);
        check(got.rows.length > 0 && got.rows.every((r) => !r[3]), `${lang} check for ${typed}`);
      }
    }
  } },
  { name: 'notations people type are rewritten, said so, and answered as kmolecon-utf8 answers the text sent', run: async (page) => {
    await open(page);
    for (const [typed, sent] of REWRITES) {
      const got = await answerInPage(page, typed);
      equal(got.sent, sent, `text sent for ${typed}`);
      equal(got.result, nativeAnswer(kmolecon, sent), `answer for ${typed}`);
      check(got.notices.length > 0, `no notice for ${typed}`);
    }
    for (const typed of ['FeO1.5+HCl=FeCl3+H2O', 'CuSO4*5H2O=CuSO4+H2O', 'Cr2O7{2-}+H{+}+e=Cr{3+}+H2O']) {
      const got = await answerInPage(page, typed);
      equal(got.sent, typed, `text sent for ${typed}`);
      equal(got.notices.length, 0, `notices for ${typed}`);
    }
    // what is left out altogether is named with its reason, not "written as" nothing
    const left = await answerInPage(page, 'CH4 + O2 = CO2 + H2O; ΔH = −890 кДж');
    equal(JSON.stringify(left.notices), JSON.stringify(['«; ΔH = −890 кДж»: тепловой эффект в уравнение не входит и убран.']),
      'a heat of reaction left out');
  } },
  { name: 'the check under every corpus reaction: every element and the charge equal on both sides', run: async (page) => {
    await open(page);
    const lines = ['examples/reactions.txt', 'bench/reactions.txt', 'bench/equations.txt']
      .flatMap((file) => fs.readFileSync(path.join(__dirname, '../..', file), 'utf8').split('\n'))
      .filter((line) => /^[A-Z(\[]/.test(line) && line.includes('='));
    const got = await page.evaluate((lines) => lines.map((line) => {
      document.getElementById('equation').value = line;
      document.getElementById('balance').click();
      const rows = Array.from(document.querySelectorAll('#check tr[data-element]'));
      const masses = Array.from(document.querySelectorAll('#substances tfoot tr')).map((r) => r.dataset.mass);
      return { line, result: document.getElementById('result').value, masses,
        rows: rows.map((r) => [r.dataset.element, r.dataset.left, r.dataset.right, r.classList.contains('differ')]) };
    }), lines);
    let balanced = 0;
    let weighed = 0;
    for (const { line, result, rows, masses } of got) {
      if (rows.length === 0) continue; // a message: the corpus' own examples of them
      balanced++;
      for (const [element, left, right, differ] of rows) {
        check(left === right && !differ, `${line} -> ${result}: ${element} ${left} against ${right}`);
      }
      // both sides weigh the same, where every substance has a molar mass
      if (masses[0] === undefined) continue;
      weighed++;
      const [left, right] = masses.map(Number);
      check(Math.abs(left - right) <= 1e-9 * Math.max(left, right), `${line} -> ${result}: mass ${left} against ${right}`);
    }
    check(balanced > 400, `only ${balanced} of ${lines.length} corpus lines balanced with a check`);
    check(weighed > 400, `only ${weighed} corpus lines weighed`);
    const ionic = await answerInPage(page, 'Cr2O7{2-}+H{+}+e=Cr{3+}+H2O');
    equal(JSON.stringify(ionic.rows), JSON.stringify([['Cr', '2', '2', false], ['O', '7', '7', false],
      ['H', '14', '14', false], ['charge', '6', '6', false]]), 'rows of the dichromate half-reaction');
    const hydrate = await answerInPage(page, 'CuSO4·5H2O=CuSO4+H2O');
    equal(JSON.stringify(hydrate.rows.find((r) => r[0] === 'H')), JSON.stringify(['H', '10', '10', false]), 'H of the hydrate');
  } },
  { name: 'coefficients printed rounded: a warning, and the check shows where it fails', run: async (page) => {
    await open(page);
    const got = await answerInPage(page, 'Fe+O2=FeO1.001');
    equal(got.result, nativeAnswer(kmolecon, 'Fe+O2=FeO1.001'), 'answer');
    check(got.warnings.some((w) => w.includes('приближённо')), `warnings: ${got.warnings}`);
    equal(JSON.stringify(got.rows.find((r) => r[0] === 'O')), JSON.stringify(['O', '2', '1.001', true]), 'the O row');
    const whole = await answerInPage(page, 'H2+O2=H2O');
    equal(whole.warnings.length, 0, 'no warning for a whole balance');
  } },
  { name: 'a symbol that is no element is named, with its likely meaning; the answer still shown', run: async (page) => {
    await open(page);
    const got = await answerInPage(page, 'NaCL+AgNO3=AgCL+NaNO3');
    equal(got.result, 'NaCL + AgNO3 = AgCL + NaNO3', 'answer');
    equal(got.warnings.length, 1, 'warnings');
    check(got.warnings[0].includes('«L»') && got.warnings[0].includes('Cl'), got.warnings[0]);
    const run = await answerInPage(page, 'Ch4+O2=CO2+H2O');
    check(run.warnings.some((w) => w.includes('«Ch»') && w.includes('CH')), `warnings: ${run.warnings}`);
    // a zero that may stand for O: the answer as read, named with what was read
    const zero = await answerInPage(page, 'CH4+O2=CO2+H20');
    equal(zero.result, nativeAnswer(kmolecon, 'CH4+O2=CO2+H20'), 'the answer as read');
    check(zero.warnings.length === 1 && zero.warnings[0].includes('20 атомов H') && zero.warnings[0].includes('H2O'),
      `warnings: ${zero.warnings}`);
    check(zero.noticeFormulas.includes('H20'), `formulas: ${zero.noticeFormulas}`);
    // a capital I or a 1 that may stand for a small l: after C as iodine or a
    // count, after A (no element) as Al
    const iodine = await answerInPage(page, 'HCI+NaOH=NaCI+H2O');
    check(iodine.warnings.length === 2 && iodine.warnings.every((w) => w.includes('иод')), `warnings: ${iodine.warnings}`);
    check(iodine.noticeFormulas.join() === 'HCI,NaCI', `formulas: ${iodine.noticeFormulas}`);
    const aluminium = await answerInPage(page, 'AICl3+NaOH=AI(OH)3+NaCl');
    check(aluminium.warnings.length === 1 && aluminium.warnings[0].includes('«A»') && aluminium.warnings[0].includes('Al'),
      `warnings: ${aluminium.warnings}`);
    const count = await answerInPage(page, 'HC1+NaOH=NaC1+H2O');
    check(count.warnings.length === 2 && count.warnings.every((w) => w.includes('цифра 1') && w.includes('Cl')),
      `warnings: ${count.warnings}`);
    const one = await answerInPage(page, 'A1+O2=A12O3');
    check(one.warnings.length === 1 && one.warnings[0].includes('«A»') && one.warnings[0].includes('Al'),
      `warnings: ${one.warnings}`);
    const none = await answerInPage(page, 'Xq+O2=XqO2');
    check(none.warnings.length === 1 && none.warnings[0].includes('«Xq»'), `warnings: ${none.warnings}`);
  } },
  { name: 'the answer with sub- and superscripts; a message looks unlike an answer; copy gives the exact text', run: async (page) => {
    await recordCopies(page);
    await open(page);
    const got = await answerInPage(page, 'Cr2O7{2-}+H{+}+e=Cr{3+}+H2O');
    equal(got.view.replace(/<\/?span[^>]*>/g, '').replace(/&nbsp;/g, ' '), 'Cr<sub>2</sub>O<sub>7</sub><sup>2−</sup> + 14 H<sup>+</sup> + 6 e<sup>−</sup> = ' +
      '2 Cr<sup>3+</sup> + 7 H<sub>2</sub>O', 'the view, tags kept');
    const terms = await page.$$eval('#result-view .term', (all) => all.map((t) => getComputedStyle(t).whiteSpace));
    check(terms.length === 5 && terms.every((w) => w === 'nowrap'), `terms: ${terms}`);
    await page.click('#copy');
    await page.waitForFunction(() => window.kmoleCopied.length === 1);
    equal(await page.evaluate(() => window.kmoleCopied[0]), got.result, 'copied');
    // for mhchem, as the library writes it; for documents, the view's tags and the exact text
    await page.click('#copy-latex');
    await page.waitForFunction(() => window.kmoleCopied.length === 2);
    equal(await page.evaluate(() => window.kmoleCopied[1]),
      '\\ce{Cr2O7^{2-} + 14 H^{+} + 6 e^{-} -> 2 Cr^{3+} + 7 H2O}', 'copied for LaTeX');
    await page.click('#copy-rich');
    await page.waitForFunction(() => window.kmoleCopied.length === 3);
    const rich = await page.evaluate(() => window.kmoleCopied[2]);
    equal(rich.plain, got.result, 'rich copy, plain text');
    equal(rich.html.replace(/&nbsp;/g, ' '), 'Cr<sub>2</sub>O<sub>7</sub><sup>2−</sup> + 14 H<sup>+</sup> + 6 e<sup>−</sup> = ' +
      '2 Cr<sup>3+</sup> + 7 H<sub>2</sub>O', 'rich copy, HTML');
    const message = await answerInPage(page, 'CO=CO2');
    check(message.viewClass.includes('message') && message.viewText.includes('⚠') &&
      message.viewText.includes('Не уравнено') && message.viewText.endsWith('Эту реакцию нельзя уравнять'),
    `message view: ${JSON.stringify(message)}`);
    equal(message.rows.length, 0, 'no check under a message');
    check(await page.$eval('#copy-latex', (b) => b.disabled) && await page.$eval('#copy-rich', (b) => b.disabled),
      'no LaTeX or document copy of a message');
    // numbers as the engine reads them: a scientific amount as the number it
    // means, an amount with a point braced for mhchem; the text answer as typed
    for (const [equation, view, latex] of [
      ['C1e2H202+O2=CO2+H2O', '2 C<sub>100</sub>H<sub>202</sub> + 301 O<sub>2</sub> = 200 CO<sub>2</sub> + 202 H<sub>2</sub>O',
        '\\ce{2 C_{100}H202 + 301 O2 -> 200 CO2 + 202 H2O}'],
      ['FeO1.5+HCl=FeCl3+H2O', '2 FeO<sub>1.5</sub> + 6 HCl = 2 FeCl<sub>3</sub> + 3 H<sub>2</sub>O',
        '\\ce{2 FeO_{1.5} + 6 HCl -> 2 FeCl3 + 3 H2O}'],
    ]) {
      const shown = await answerInPage(page, equation);
      equal(shown.view.replace(/<\/?span[^>]*>/g, '').replace(/&nbsp;/g, ' '), view, `the view of ${equation}`);
      equal(shown.result, nativeAnswer(kmolecon, equation), `the text answer of ${equation}`);
      const before = await page.evaluate(() => window.kmoleCopied.length);
      await page.click('#copy-latex');
      await page.waitForFunction((n) => window.kmoleCopied.length === n + 1, {}, before);
      equal(await page.evaluate(() => window.kmoleCopied[window.kmoleCopied.length - 1]), latex, `LaTeX of ${equation}`);
    }
    // an answer the half-reactions chose copies for LaTeX too
    await page.select('#medium', 'acid');
    await answerInPage(page, 'MnO4{-}+H2O2=Mn{2+}+O2');
    check(!(await page.$eval('#copy-latex', (b) => b.disabled)), 'LaTeX of the couples\' answer');
    const before = await page.evaluate(() => window.kmoleCopied.length);
    await page.click('#copy-latex');
    await page.waitForFunction((n) => window.kmoleCopied.length === n + 1, {}, before);
    equal(await page.evaluate(() => window.kmoleCopied[window.kmoleCopied.length - 1]),
      '\\ce{2 MnO4^{-} + 5 H2O2 + 6 H^{+} -> 2 Mn^{2+} + 5 O2 + 8 H2O}', 'LaTeX of the couples\' answer');
    await page.select('#medium', '');
  } },
  { name: 'random mixes of typed notations never break the page; the answer is kmolecon-utf8\'s for #sent', run: async (page) => {
    const errors = [];
    page.on('pageerror', (error) => errors.push(String(error)));
    await open(page);
    const PIECES = ['H2', 'O2', 'H2O', 'Fe', 'Cl', 'Na', 'SO4', 'Ca(OH)2', 'CuSO4', '(aq)', '(s)', '+', '=', ' ', '2', '3',
      '->', '→', '⇌', '<=>', '=>', '＝', '＋', '·', '•', '₂', '₄', '²⁺', '⁻', '^2+', '^-', '{++}', '{--}', '{3+}', 'e',
      'Н', 'О', 'Fе', 'вода', '{', '}', '(', ')', '*', '1/2', '0.5', 'L', '\t'];
    const g = generator(20261214);
    for (let n = 0; n < 250; n++) {
      let text = '';
      for (let i = 1 + g.below(10); i > 0; i--) text += g.pick(PIECES);
      const got = await answerInPage(page, text);
      if (got.sent === null) {
        check(got.result === '' && got.notices.length === 1, `blank ${JSON.stringify(text)}`);
        continue;
      }
      // a text the engine would not read whole gets no answer at all
      const refused = await page.$eval('#result-view', (e) => e.hasAttribute('data-refusal'));
      if (refused) {
        check(got.result === '' && got.rows.length === 0, `an answer beside a refusal for ${JSON.stringify(text)}`);
        continue;
      }
      // a line the batch file takes for a comment has no answer to compare with
      if (Buffer.byteLength(got.sent) <= 3 || /^[;/']/.test(got.sent)) continue;
      equal(got.result, nativeAnswer(kmolecon, got.sent), `answer for ${JSON.stringify(text)} sent as ${JSON.stringify(got.sent)}`);
    }
    equal(errors.join('\n'), '', 'errors in the page');
  } },
  { name: 'Help: the page\'s own text; OK, the close button, Esc and the backdrop end it, the focus back on its button', run: async (page) => {
    await open(page);
    for (const way of ['.ok', '.close', 'Escape', 'backdrop']) {
      await page.click('#help');
      check(await page.$eval('#help-dialog', (d) => d.open), 'the dialog opens');
      const help = await page.$eval('#help-text', (e) => e.textContent);
      for (const word of ['Cr2O7{2-}+H{+}+e=Cr{3+}+H2O', 'Много уравнений сразу', 'лимитирующий', '→']) {
        check(help.includes(word), `Help names ${word}`);
      }
      check(!help.includes('WIN32'), 'Help is not the window\'s');
      check(await page.$eval('#help-dialog', (d) => d.contains(document.activeElement)), 'focus in the dialog');
      if (way === 'Escape') await page.keyboard.press('Escape');
      else if (way === 'backdrop') await page.mouse.click(5, 5);
      else await page.click(`#help-dialog ${way}`);
      check(!(await page.$eval('#help-dialog', (d) => d.open)), `the dialog ends by ${way}`);
      equal(await focusAfterDialog(page, 'help-dialog', 'help'), 'help', `focus after ${way}`);
    }
    // a click inside the dialog keeps it open
    await page.click('#help');
    await page.click('#help-text');
    check(await page.$eval('#help-dialog', (d) => d.open), 'a click inside keeps the dialog');
    await page.keyboard.press('Escape');
    const label = await page.$eval('#help-dialog', (d) => d.getAttribute('aria-labelledby'));
    equal(await page.$eval('#' + label, (e) => e.textContent), `${PRODUCT} - справка`, 'the dialog\'s name');
  } },
  { name: 'About: icon, product, notice; OK, the close button and Esc end it', run: async (page) => {
    await open(page);
    for (const way of ['.ok', '.close', 'Escape', 'backdrop']) {
      await page.click('#about');
      const about = await page.$eval('#about-dialog', (d) => ({
        open: d.open, icon: d.querySelector('img').naturalWidth, text: d.textContent.replace(/\s+/g, ' ') }));
      check(about.open && about.icon === 192, `about: ${JSON.stringify(about)}`);
      check(about.text.includes(PRODUCT) && about.text.includes('(C) 2026 Команда K_MOLE'), about.text);
      if (way === 'Escape') await page.keyboard.press('Escape');
      else if (way === 'backdrop') await page.mouse.click(5, 5);
      else await page.click(`#about-dialog ${way}`);
      check(!(await page.$eval('#about-dialog', (d) => d.open)), `the dialog ends by ${way}`);
      equal(await focusAfterDialog(page, 'about-dialog', 'about'), 'about', `focus after ${way}`);
    }
  } },
  { name: 'labels are tied to their fields; a focus ring shows', run: async (page) => {
    await open(page);
    for (const id of ['equation', 'result', 'batch-text', 'batch-file', 'batch-numbered', 'batch-brief', 'batch-output']) {
      check(await page.$eval('#' + id, (e) => e.labels && e.labels.length > 0 && e.labels[0].textContent.trim() !== ''),
        `#${id} has a label`);
    }
    await page.focus('#equation');
    await page.keyboard.press('Tab');
    const ring = await page.evaluate(() => getComputedStyle(document.activeElement).outlineStyle);
    check(ring !== 'none', `the focused ${await focused(page)} shows no ring`);
  } },
  { name: 'batch from the text area, numbered and brief, as kmolecon-utf8 -p and -b', run: async (page) => {
    await open(page);
    const text = fs.readFileSync(path.join(__dirname, '../../examples/reactions.txt'), 'utf8') +
      'Вода=H2O\n  \nH2+O2=H2O';
    await page.$eval('#batch-text', (e, t) => { e.value = t; e.dispatchEvent(new Event('input')); }, text);
    for (const [numbered, option] of [[true, '-p'], [false, '-b']]) {
      await runBatchInPage(page, numbered);
      equal(await value(page, '#batch-output'), nativeBatch(kmolecon, Buffer.from(text), option).toString('utf8'),
        `output ${option}`);
    }
  } },
  { name: 'batch from a file with CR LF, 0x1A, NUL and a 600-byte line: shown and downloaded byte for byte', run: async (page) => {
    await open(page);
    const bytes = Buffer.concat([
      Buffer.from('; comment\r\nH2+O2=H2O\r\nFe+O2=Fe2O3\r\n'),
      Buffer.from('H2+O2=H2O\x1aCO=CO2\n'),
      Buffer.from('H2+O2=H2O\0after the NUL\n'),
      Buffer.from('H2+O2=H2O+' + 'H2O+'.repeat(148) + 'H2O\n'), // 605 bytes
      Buffer.from('Ж+O=ЖO\r\r\nlast line without a line end'),
    ]);
    await chooseFile(page, bytes);
    for (const [numbered, option] of [[true, '-p'], [false, '-b']]) {
      await runBatchInPage(page, numbered);
      const expected = nativeBatch(kmolecon, bytes, option);
      equal(await value(page, '#batch-output'), expected.toString('utf8'), `shown ${option}`);
      const got = await downloaded(page);
      check(got.equals(expected), `downloaded ${option}: ${got.length} bytes, expected ${expected.length}`);
    }
  } },
  { name: 'a dropped file is read like a chosen one', run: async (page) => {
    await open(page);
    const bytes = Buffer.from('H2+O2=H2O\nCO+O2=CO2\n');
    await page.evaluate((text) => {
      const data = new DataTransfer();
      data.items.add(new File([text], 'dropped.txt', { type: 'text/plain' }));
      document.getElementById('batch').dispatchEvent(new DragEvent('drop', { dataTransfer: data, bubbles: true, cancelable: true }));
    }, bytes.toString());
    check((await page.$eval('#batch-file-note', (e) => e.textContent)).includes('dropped.txt'), 'the note names the file');
    await runBatchInPage(page, true);
    equal(await value(page, '#batch-output'), nativeBatch(kmolecon, bytes, '-p').toString('utf8'), 'output');
  } },
  { name: 'markup in a batch file is shown as text', run: async (page) => {
    await open(page);
    const bytes = Buffer.from('; <script>document.title="hit"</script> <b>bold</b> &amp;\n<b>H2</b>+O2=H2O\n<img src=x onerror=alert(1)>\n');
    await chooseFile(page, bytes);
    await runBatchInPage(page, true);
    const shown = await value(page, '#batch-output');
    equal(shown, nativeBatch(kmolecon, bytes, '-p').toString('utf8'), 'output');
    check(shown.includes('<script>') && shown.includes('<b>bold</b>') && shown.includes('&amp;'), shown);
    const page_ = await page.evaluate(() => ({ title: document.title, b: document.querySelectorAll('b, img:not([src="icon-192.png"])').length }));
    check(page_.title !== 'hit' && page_.b === 0, `markup took effect: ${JSON.stringify(page_)}`);
  } },
  { name: 'a binary file follows the console\'s byte rules without holding the page', run: async (page) => {
    await open(page);
    const bytes = Buffer.alloc(3 << 20);
    let state = 7;
    for (let i = 0; i < bytes.length; i++) {
      state = (Math.imul(state, 1664525) + 1013904223) >>> 0;
      bytes[i] = state >>> 24;
      if (bytes[i] === 0x1a) bytes[i] = 0x0a; // keep the end-of-file mark from ending it early
    }
    await chooseFile(page, bytes);
    await page.click('#batch-numbered');
    await page.click('#batch-run');
    // While it runs, the page still answers a click.
    await page.type('#equation', 'H2+O2=H2O');
    await page.click('#balance');
    equal(await value(page, '#result'), '2 H2 + O2 = 2 H2O', 'a click during the run');
    await page.waitForFunction(() => !document.getElementById('batch-run').disabled, { timeout: 60000 });
    const got = await downloaded(page);
    check(got.equals(nativeBatch(kmolecon, bytes, '-p')), 'downloaded output differs from kmolecon-utf8 -p');
  } },
  { name: 'a file that cannot be read gives a message and no output', run: async (page) => {
    await open(page);
    const file = await chooseFile(page, Buffer.from('H2+O2=H2O\n'.repeat(1000)));
    fs.writeFileSync(file, 'changed after it was chosen\n');
    const status = await runBatchInPage(page, true);
    check(status.includes('не удалось прочитать'), `status: ${status}`);
    equal(await value(page, '#batch-output'), '', 'output');
    check(await page.$eval('#batch-download', (e) => e.hidden), 'no download is offered');
  } },
  { name: 'a file that stops being readable halfway gives a message and no output', run: async (page) => {
    // The third slice of the file fails as a file removed from under the
    // browser fails: the first two have gone through the loop by then.
    await page.evaluateOnNewDocument(() => {
      const read = Blob.prototype.arrayBuffer;
      let calls = 0;
      Blob.prototype.arrayBuffer = function () {
        if (++calls === 3) return Promise.reject(new DOMException('gone', 'NotReadableError'));
        return read.call(this);
      };
    });
    await open(page);
    await chooseFile(page, Buffer.from('H2+O2=H2O\n'.repeat(500000))); // 5 MB: five slices
    const status = await runBatchInPage(page, true);
    check(status.includes('не удалось прочитать до конца'), `status: ${status}`);
    equal(await value(page, '#batch-output'), '', 'output');
    check(await page.$eval('#batch-download', (e) => e.hidden && !e.getAttribute('href')), 'no download is offered');
  } },
  { name: 'a phone, 360 px wide: no sideways scrolling, buttons big enough to touch', run: async (page) => {
    await open(page, { width: 360, height: 740, isMobile: true, hasTouch: true, deviceScaleFactor: 2 });
    await typeAndEnter(page, 'K4[Fe(CN)6]+KMnO4+H2SO4=KHSO4+Fe2(SO4)3+MnSO4+HNO3+CO2+H2O');
    // the substances table with quantities, a limiting reactant and a note
    const fields = await page.$$('#substances input.quantity');
    await fields[0].type('12,5');
    await fields[1].type('100');
    await fields[2].type('-3');
    check(await page.$('#limiting') !== null, 'no limiting reactant on the phone');
    for (const dialog of ['', '#help']) {
      if (dialog) await page.click(dialog);
      const sizes = await page.evaluate(() => ({
        scroll: document.documentElement.scrollWidth, width: window.innerWidth,
        small: Array.from(document.querySelectorAll('button, .button')).filter((b) => b.offsetParent !== null)
          .map((b) => b.getBoundingClientRect()).filter((r) => r.height < 44 || r.width < 44).length,
      }));
      check(sizes.scroll <= sizes.width, `page ${sizes.scroll} px wide in a ${sizes.width} px window`);
      const beyond = await page.evaluate(() => Array.from(document.querySelectorAll('main *'))
        .filter((e) => e.offsetParent !== null && e.getBoundingClientRect().right > window.innerWidth + 0.5)
        .map((e) => e.tagName + (e.id ? '#' + e.id : '') + '.' + e.className));
      equal(beyond.join(' '), '', 'parts of the page beyond its right edge');
      equal(sizes.small, 0, 'buttons smaller than 44 px');
    }
  } },
  { name: 'molar masses in the answer\'s order, the mass per reaction, and both sides weighing the same', run: async (page) => {
    await open(page);
    // the answer is MnO2 + K2MnO4 + O2 = 2 KMnO4: KMnO4 moves to the right
    const got = await amountsInPage(page, 'MnO2+KMnO4=K2MnO4+O2', {});
    equal(JSON.stringify(got.rows.map((r) => r.data)), JSON.stringify([
      { formula: 'MnO2', side: 'left', coefficient: '1', states: 'Mn:+4 O:-2', molarMass: '86.936' },
      { formula: 'K2MnO4', side: 'left', coefficient: '1', states: 'K:+1 Mn:+6 O:-2', molarMass: '197.13' },
      { formula: 'O2', side: 'left', coefficient: '1', states: 'O:0', molarMass: '31.998' },
      { formula: 'KMnO4', side: 'right', coefficient: '2', states: 'K:+1 Mn:+7 O:-2', molarMass: '158.032' }]), 'rows');
    equal(JSON.stringify(got.rows[3].cells.slice(0, 4)), JSON.stringify(['KMnO4', '2', '158.032', '316.064']), 'the KMnO4 row as shown');
    equal(JSON.stringify(got.sums.map((s) => s[1])), JSON.stringify(['316.064', '316.064']), 'the sums shown');
    equal(got.rows[0].units, 'g mg kg mol mmol', 'units');
    equal(got.footnote, '', 'no footnote without mass numbers');
    // Electrons weigh: the half-reaction conserves mass as well.
    const half = await amountsInPage(page, 'Cr2O7{2-}+H{+}+e=Cr{3+}+H2O', {});
    const masses = Object.fromEntries(half.rows.map((r) => [r.data.formula, Number(r.data.molarMass)]));
    near(masses['e'], 0.000548579909, 'e');
    near(masses['Cr2O7{2-}'], 215.985 + 2 * 0.000548579909, 'Cr2O7{2-}');
    near(masses['H{+}'], 1.008 - 0.000548579909, 'H{+}');
    near(masses['Cr{3+}'], 51.996 - 3 * 0.000548579909, 'Cr{3+}');
    near(half.sums[0][0], Number(half.sums[1][0]), 'the half-reaction\'s sides');
    // A mass number stands for technetium: marked, with a footnote.
    const tc = await amountsInPage(page, 'TcO4{-}+H{+}+e=TcO2+H2O', {});
    check(tc.rows[0].cells[2].endsWith('*') && tc.footnote.startsWith('*'), `technetium: ${JSON.stringify(tc)}`);
    // A symbol that is no element: a dash, no molar mass, no field, and the warning.
    const unknown = await amountsInPage(page, 'NaCL+AgNO3=AgCL+NaNO3', {});
    const row = unknown.rows.find((r) => r.data.formula === 'NaCL');
    check(!('molarMass' in row.data) && row.cells[2] === '—' && row.cells[3] === '—' && row.disabled, `NaCL: ${JSON.stringify(row)}`);
    equal(JSON.stringify(unknown.sums.map((s) => s[1])), JSON.stringify(['—', '—']), 'sums with a substance unweighed');
    check((await answerInPage(page, 'NaCL+AgNO3=AgCL+NaNO3')).warnings[0].includes('«L»'), 'the warning');
    // Nothing for a message.
    await answerInPage(page, 'CO=CO2');
    equal(await page.$('#substances'), null, 'a table under a message');
  } },
  { name: 'amounts: the limiting reactant, what forms and what is left; a product alone; a decimal comma', run: async (page) => {
    await open(page);
    const got = await amountsInPage(page, 'H2+O2=H2O', { H2: ['4', 'g'], O2: ['16', 'g'] });
    equal(got.limiting, 'O2', '#limiting');
    const [h2, o2, water] = got.rows;
    near(water.data.grams, 2 * (16 / 31.998) * 18.015, 'water formed');
    check(water.cells[5].includes('18.016 г'), `water shown: ${water.cells[5]}`);
    near(h2.data.leftOver, 4 - 2 * (16 / 31.998) * 2.016, 'H2 left over');
    check(h2.cells[5].includes('остаток 1.984 г'), `H2 shown: ${h2.cells[5]}`);
    near(o2.data.grams, 16, 'O2 used');
    check(!('leftOver' in o2.data) && !('leftOver' in water.data), 'left over only of the reactant in excess');
    near(h2.data.moles, 2 * 16 / 31.998, 'H2 moles');
    // In moles and millimoles: 3 mol H2 against 1000 mmol O2, so O2 limits again.
    const mixed = await amountsInPage(page, 'H2+O2=H2O', { H2: ['3', 'mol'], O2: ['1000', 'mmol'] });
    equal(mixed.limiting, 'O2', '#limiting in moles');
    near(mixed.rows[0].data.leftOver, 2.016, 'one mole of H2 left');
    // Only a product: 0.03603 kg of water needs 2 mol H2 and 1 mol O2.
    const product = await amountsInPage(page, 'H2+O2=H2O', { H2O: ['0,03603', 'kg'] });
    equal(product.limiting, null, '#limiting with only a product');
    near(product.rows[0].data.grams, 4.032, 'H2 needed');
    near(product.rows[1].data.moles, 1, 'O2 needed');
    check(product.rows[0].cells[5].startsWith('нужно') && product.summary.includes('только продукт'), JSON.stringify(product));
    // A decimal comma, with mg: 2,5 mg of KMnO4 gives 2.5 / 158.032 mmol.
    const comma = await amountsInPage(page, 'KMnO4=K2MnO4+MnO2+O2', { KMnO4: ['2,5', 'mg'] });
    equal(comma.rows[0].data.side, 'left', 'KMnO4 on the left');
    equal(comma.limiting, 'KMnO4', '#limiting');
    near(comma.rows[3].data.moles, 0.0025 / 158.032 / 2, 'O2 from 2,5 mg');
    equal(comma.rows[0].note, '', 'no note for 2,5');
    // Rounded coefficients conserve no mass: no amounts are worked out from them.
    const rounded = await page.evaluate(() => {
      document.getElementById('equation').value = 'Fe0.947O+O2=Fe2O3';
      document.getElementById('balance').click();
      return { disabled: Array.from(document.querySelectorAll('#substances input.quantity')).map((i) => i.disabled),
        summary: document.getElementById('amounts-summary').textContent };
    });
    check(rounded.disabled.length === 3 && rounded.disabled.every(Boolean) && rounded.summary.includes('округлены'),
      `amounts under a rounded answer: ${JSON.stringify(rounded)}`);
  } },
  { name: 'amounts: empty, zero, negative and unreadable quantities get a note and take no part', run: async (page) => {
    await open(page);
    const bad = [[' ', 'Пусто'], ['0', 'Ноль'], ['-2', 'Отрицательное'], ['abc', 'Не число'], ['1,2,3', 'Не число'], ['1e400', 'Не число']];
    for (const [text, note] of bad) {
      const got = await amountsInPage(page, 'H2+O2=H2O', { H2: [text, 'g'] });
      check(got.rows[0].note.startsWith(note), `note for ${JSON.stringify(text)}: ${got.rows[0].note}`);
      check(got.rows.every((r) => !('moles' in r.data) && !('grams' in r.data)), `computed for ${JSON.stringify(text)}`);
      check(got.limiting === null && got.summary.startsWith('Введите'), `summary for ${JSON.stringify(text)}: ${got.summary}`);
    }
    // A bad field beside a good one: the good one decides alone.
    const mixed = await amountsInPage(page, 'H2+O2=H2O', { H2: ['-1', 'g'], O2: ['32', 'g'], H2O: ['5', 'g'] });
    equal(mixed.limiting, 'O2', '#limiting');
    check(mixed.rows[0].note !== '' && !('leftOver' in mixed.rows[0].data), 'the negative H2');
    check(mixed.rows[2].note.startsWith('Не учтено'), `the product beside a reactant: ${mixed.rows[2].note}`);
    near(mixed.rows[2].data.grams, 2 * (32 / 31.998) * 18.015, 'water formed');
    // Enter in a field keeps the table (it would otherwise submit the equation).
    await answerInPage(page, 'H2+O2=H2O');
    await page.type('#substances input.quantity', '4');
    await page.keyboard.press('Enter');
    equal(await page.$eval('#substances input.quantity', (e) => e.value), '4', 'the field after Enter');
    equal(await page.$eval('#limiting', (e) => e.textContent), 'H2', '#limiting after Enter');
  } },

  // ---- English and the choice of language ------------------------------------
  { name: 'English: every message for a single answer and in a batch, numbered and brief, with the status in lines', run: async (page) => {
    await open(page, null, '?lang=en');
    for (const [input, russian, english] of MESSAGES) {
      equal(nativeAnswer(kmolecon, input), russian, `kmolecon-utf8 on ${input}`);
      const got = await answerInPage(page, input);
      equal(got.result, english, `page on ${input}`);
      check(got.viewText.endsWith(english) && got.viewText.includes('Not balanced'), `view: ${got.viewText}`);
    }
    // a batch: a comment, a balanced line and every message
    const text = '; all messages\nH2+O2=H2O\n' + MESSAGES.map((m) => m[0]).join('\n') + '\n';
    await page.$eval('#batch-text', (e, t) => { e.value = t; e.dispatchEvent(new Event('input')); }, text);
    let expected = nativeBatch(kmolecon, Buffer.from(text), '-p').toString('utf8');
    for (const [, russian, english] of MESSAGES) expected = expected.split(': ' + russian + '\n').join(': ' + english + '\n');
    check(!/[А-Яа-я]/.test(expected), 'every message replaced in the expected output');
    const status = await runBatchInPage(page, true);
    equal(await value(page, '#batch-output'), expected, 'numbered output in English');
    equal((await downloaded(page)).toString('utf8'), expected, 'numbered download in English');
    const n = MESSAGES.length;
    check(status.startsWith(`Done: ${n + 2} lines, 1 balanced, ${n} not balanced;`), `status: ${status}`);
    const brief = await runBatchInPage(page, false);
    equal(await value(page, '#batch-output'), nativeBatch(kmolecon, Buffer.from(text), '-b').toString('utf8'), 'brief output');
    check(brief.startsWith(`Done: ${n + 2} lines, 1 balanced, ${n} not balanced;`), `status: ${brief}`);
    // a comment that reads like a message stays as typed and is no failure;
    // a Ctrl-Z and random bytes count alike in both modes
    const comment = 'H2+O2=H2O\n; note: Синтаксическая ошибка';
    await page.$eval('#batch-text', (e, t) => { e.value = t; e.dispatchEvent(new Event('input')); }, comment);
    const commented = await runBatchInPage(page, true);
    equal(await value(page, '#batch-output'), nativeBatch(kmolecon, Buffer.from(comment), '-p').toString('utf8'),
      'a comment kept as typed');
    check(commented.startsWith('Done: 2 lines, 1 balanced, 0 not balanced;'), `status: ${commented}`);
    const noise = Buffer.concat([Buffer.from('H2+O2=H2O\nCO=CO2\n\x1aH2+O2=H2O\n'), Buffer.from([0xff, 0x00, 0x41, 0x0a])]);
    const random = Buffer.alloc(3000);
    for (let i = 0; i < random.length; i++) random[i] = (i * 7919 + 13) % 251;
    for (const file of [noise, random]) {
      await chooseFile(page, file);
      const both = [];
      for (const numbered of [true, false]) {
        both.push((await runBatchInPage(page, numbered)).replace(/;.*/, ''));
      }
      equal(both[0], both[1], 'counts in both modes');
    }
  } },
  { name: 'English: the page\'s texts, the notices of the notation helper and the substances table', run: async (page) => {
    await open(page, null, '?lang=en');
    const texts = await page.evaluate(() => ({
      lang: document.documentElement.lang,
      body: document.body.innerText,
      help: document.getElementById('help-text').textContent,
      labels: Array.from(document.querySelectorAll('[aria-label]')).map((e) => e.getAttribute('aria-label')),
      placeholder: document.getElementById('equation').placeholder,
    }));
    equal(texts.lang, 'en', 'html lang');
    // no Russian left but the switch's name for Russian
    equal(texts.body.replace('Русский', '').match(/[А-Яа-яЁё]+/g), null, 'Russian words on the English page');
    equal(texts.help.match(/[А-Яа-яЁё]+/g), null, 'Russian words in the English Help');
    check(texts.placeholder.includes('='), `placeholder: ${texts.placeholder}`);
    const rewritten = await answerInPage(page, 'H₂+O₂→H₂O');
    check(rewritten.notices.length > 0 && rewritten.notices.every((n) => !/[А-Яа-я]/.test(n) && n.includes('was written as')),
      `notices: ${rewritten.notices}`);
    const unknown = await answerInPage(page, 'NaCL+AgNO3=AgCL+NaNO3');
    check(unknown.warnings[0].includes('no chemical element') && unknown.warnings[0].includes('Cl'), unknown.warnings[0]);
    const amounts = await amountsInPage(page, 'H2+O2=H2O', { H2: ['4', 'g'], O2: ['16', 'g'] });
    check(amounts.summary.startsWith('Limiting reactant') && amounts.rows[0].cells[5].includes('left over'), JSON.stringify(amounts));
    const check_ = await page.$eval('#check caption', (e) => e.textContent);
    equal(check_, 'Check: atoms on the left and on the right', 'check caption');
  } },
  { name: 'language: the browser\'s, then ?lang=, then the switch, remembered', run: async (page) => {
    await open(page, null, '');
    await page.evaluate(() => localStorage.removeItem('kmole-lang'));
    // headless Chromium prefers en-US
    const rows = [
      ['', 'en', null], ['?lang=ru', 'ru', null], ['?lang=en', 'en', null],
      ['', 'ru', 'ru'], ['?lang=en', 'en', 'ru'], ['', 'en', 'en'], ['?lang=ru', 'ru', 'en'],
    ];
    for (const [query, expected, kept] of rows) {
      await page.evaluate((k) => (k ? localStorage.setItem('kmole-lang', k) : localStorage.removeItem('kmole-lang')), kept);
      await open(page, null, query);
      equal(await page.evaluate(() => document.documentElement.lang), expected, `language for "${query}" with ${kept} kept`);
    }
    await page.evaluate(() => localStorage.removeItem('kmole-lang'));
    await open(page, null, '');
    await page.type('#equation', 'CO=CO2');
    await page.keyboard.press('Enter');
    await page.click('#lang');
    equal(await page.evaluate(() => document.documentElement.lang), 'ru', 'after the switch');
    equal(await value(page, '#result'), 'Эту реакцию нельзя уравнять', 'the answer in the new language');
    equal(await page.$eval('#balance', (e) => e.textContent), 'Уравнять', 'button');
    await open(page, null, '');
    equal(await page.evaluate(() => document.documentElement.lang), 'ru', 'the switch remembered');
    await page.click('#lang');
    equal(await page.evaluate(() => localStorage.getItem('kmole-lang')), 'en', 'kept');
    await page.evaluate(() => localStorage.removeItem('kmole-lang'));
  } },

  // ---- the batch area: cleared output, status in lines, Ctrl+Enter -----------
  { name: 'batch: output and download go when the input or the mode changes; status in lines; Ctrl+Enter runs it', run: async (page) => {
    await open(page);
    const text = '; c\nH2+O2=H2O\nCO=CO2\nFe+O2=Fe2O3';
    const changes = [
      ['typing', async () => { await page.focus('#batch-text'); await page.keyboard.type('x'); }],
      ['the mode', async () => { await page.click('#batch-brief'); }],
      ['a file', async () => { await chooseFile(page, Buffer.from('H2+O2=H2O\n')); }],
      ['the language', async () => { await page.click('#lang'); await page.click('#lang'); }],
    ];
    for (const [what, change] of changes) {
      await page.$eval('#batch-text', (e, t) => { e.value = t; e.dispatchEvent(new Event('input')); }, text);
      await page.click('#batch-numbered');
      await page.focus('#batch-text');
      await page.keyboard.down('Control');
      await page.keyboard.press('Enter');
      await page.keyboard.up('Control');
      await page.waitForFunction(() => document.getElementById('batch-status').textContent.startsWith('Готово'), { timeout: 60000 });
      equal(await value(page, '#batch-text'), text, 'Ctrl+Enter adds no line');
      const status = await page.$eval('#batch-status', (e) => e.textContent);
      check(status.startsWith('Готово: 4 строки, уравнено 2, не уравнено 1;'), `status: ${status}`);
      check(!(await page.$eval('#batch-download', (e) => e.hidden)), 'download offered');
      await change();
      const after = await page.evaluate(() => ({ output: document.getElementById('batch-output').value,
        download: document.getElementById('batch-download').hidden, status: document.getElementById('batch-status').textContent }));
      equal(JSON.stringify(after), JSON.stringify({ output: '', download: true, status: '' }), `after changing ${what}`);
    }
  } },

  // ---- phones ------------------------------------------------------------------
  { name: 'phone, 360 px: long batch lines wrap, long formulas too; no sideways scroll; a coefficient stays with its substance', run: async (page) => {
    const phone = { width: 360, height: 740, isMobile: true, hasTouch: true, deviceScaleFactor: 2 };
    const rows = [
      ['?lang=ru', 'K4[Fe(CN)6]+KMnO4+H2SO4=KHSO4+Fe2(SO4)3+MnSO4+HNO3+CO2+H2O'],
      ['?lang=en', 'Ca10(PO4)6(OH)2C12H22O11Fe2O3Al2O3SiO2+HCl=CaCl2+H3PO4+H2O+FeCl3+AlCl3+SiCl4+CO2'],
      ['?lang=en', 'HHeLiBeBCNOFNeNaMgAlSiPSClArKCaScTi=H'],
    ];
    for (const [query, equation] of rows) {
      await open(page, phone, query);
      await typeAndEnter(page, equation);
      const long = 'H2+O2=H2O+' + 'H2O+'.repeat(60) + 'H2O\nCO=CO2\n' + equation + '\n';
      await page.$eval('#batch-text', (e, t) => { e.value = t; e.dispatchEvent(new Event('input')); }, long);
      await runBatchInPage(page, true);
      const got = await page.evaluate(() => {
        const out = document.getElementById('batch-output');
        const parted = Array.from(document.querySelectorAll('#result-view .coefficient')).filter((c) => {
          const first = c.nextElementSibling.getClientRects()[0];
          return Math.abs(first.top - c.getBoundingClientRect().top) > 2;
        }).length;
        return { scroll: document.documentElement.scrollWidth, width: window.innerWidth, parted,
          terms: document.querySelectorAll('#result-view .term').length,
          output: [out.scrollWidth, out.clientWidth],
          beyond: Array.from(document.querySelectorAll('main *')).filter((e) => e.offsetParent !== null &&
            e.getBoundingClientRect().right > window.innerWidth + 0.5).map((e) => e.tagName + '#' + e.id + '.' + e.className) };
      });
      check(got.scroll <= got.width, `${equation}: page ${got.scroll} px wide in ${got.width}`);
      check(got.output[0] <= got.output[1], `${equation}: batch output scrolls sideways ${got.output}`);
      equal(got.beyond.join(' '), '', `${equation}: parts beyond the right edge`);
      equal(got.parted, 0, `${equation}: coefficients parted from their substance`);
    }
  } },

  // ---- a first visit: placeholder, focus, examples, Help ---------------------
  { name: 'first visit: placeholder, focus in the field, examples that balance, Help in both languages growing with the font', run: async (page) => {
    for (const [query, helpWords] of [['?lang=ru', ['Как записать уравнение', 'Много уравнений сразу', 'Проверка и массы', '→']],
      ['?lang=en', ['How to write an equation', 'Many equations at once', 'The check and the masses', '→']]]) {
      await open(page, null, query);
      equal(await focused(page), 'equation', `focus on load ${query}`);
      check((await page.$eval('#equation', (e) => e.placeholder)).includes('='), 'placeholder');
      const examples = await page.$$eval('#examples button', (all) => all.map((b) => b.textContent));
      check(examples.length >= 6 && examples.length <= 8, `examples: ${examples.length}`);
      for (let i = 0; i < examples.length; i++) {
        await page.click(`#examples li:nth-child(${i + 1}) button`);
        const got = await page.evaluate(() => ({ field: document.getElementById('equation').value,
          result: document.getElementById('result').value, rows: document.querySelectorAll('#check tr.differ').length,
          check: document.querySelectorAll('#check tr').length }));
        check(examples[i].endsWith(got.field), `example ${examples[i]} put ${got.field}`);
        equal(got.result, nativeAnswer(kmolecon, got.field), `answer to example ${got.field}`);
        check(got.check > 0 && got.rows === 0, `example ${got.field} balances: ${JSON.stringify(got)}`);
      }
      await page.click('#help');
      const help = await page.$eval('#help-text', (e) => e.textContent);
      for (const word of helpWords) check(help.includes(word), `Help ${query} names ${word}`);
      // Help's font follows the reader's font size
      const sizes = await page.evaluate(() => {
        const size = () => getComputedStyle(document.getElementById('help-text')).fontSize;
        const before = size();
        document.documentElement.style.fontSize = '24px';
        const after = size();
        document.documentElement.style.fontSize = '';
        return [before, after];
      });
      equal(sizes.join(' '), '16px 24px', 'Help\'s font size at 16 px and 24 px');
      await page.keyboard.press('Escape');
    }
  } },

  // ---- links and the history -------------------------------------------------
  { name: 'links: ?eq= opens an equation balanced; #share copies its link; #history keeps the last 20 across a reload', run: async (page) => {
    await recordCopies(page);
    const links = [
      ['H2+O2=H2O', '2 H2 + O2 = 2 H2O'],
      ['Cr2O7{2-}+H{+}+e=Cr{3+}+H2O', 'Cr2O7{2-} + 14 H{+} + 6 e = 2 Cr{3+} + 7 H2O'],
      ['CuSO4*5H2O=CuSO4+H2O', 'CuSO4*5H2O = CuSO4 + 5 H2O'],
      ['Fe + O2 = Fe2O3 & x#y?', ''],
    ];
    for (const [equation, expected] of links) {
      await open(page, null, '?lang=ru&eq=' + encodeURIComponent(equation));
      equal(await value(page, '#equation'), equation, 'field from ?eq=');
      equal(await value(page, '#result'), expected, `answer to ?eq=${equation}`);
      await page.click('#share');
      await page.waitForFunction(() => window.kmoleCopied.length > 0);
      const link = await page.evaluate(() => window.kmoleCopied.pop());
      check(link.startsWith('file://') && !link.includes('#'), `link: ${link}`);
      await page.goto(link);
      await page.waitForSelector('body[data-ready="true"]');
      equal(await value(page, '#equation'), equation, `the shared link of ${equation}`);
    }
    // links typed by hand: a "+" stays "+"; a link made with "+" for blanks
    // and "%2B" for signs still reads; a control character is refused, not cut
    for (const [query, field, expected] of [
      ['?lang=ru&eq=H2+O2=H2O', 'H2+O2=H2O', '2 H2 + O2 = 2 H2O'],
      ['?lang=ru&eq=H2+%2B+O2+%3D+H2O', 'H2 + O2 = H2O', '2 H2 + O2 = 2 H2O'],
      ['?lang=ru&eq=H2%2BO2%3DH2O%00%2BCl2', 'H2+O2=H2O\u0000+Cl2', ''],
    ]) {
      await open(page, null, query);
      equal(await value(page, '#equation'), field, `field from ${query}`);
      equal(await value(page, '#result'), expected, `answer to ${query}`);
    }
    const control = await page.$eval('#result-view', (e) => [e.dataset.refusal, e.textContent]);
    check(control[0] === 'control' && control[1].includes('U+0000'), `control: ${control}`);
    // the history shows 20 entries even when the storage holds more
    await page.evaluate(() => localStorage.setItem('kmole-history',
      JSON.stringify(Array.from({ length: 25 }, (_, i) => `C${i + 1}H${2 * i + 4}+O2=CO2+H2O`))));
    await page.reload();
    await page.waitForSelector('body[data-ready="true"]');
    equal(await page.$$eval('#history li', (all) => all.length), 20, 'entries shown from a long storage');
    // history: 22 equations balanced, the last 20 kept, newest first; a message is not kept
    await page.click('#history-clear').catch(() => {});
    await page.evaluate(() => localStorage.removeItem('kmole-history'));
    await open(page);
    check(await page.$eval('#history-place', (e) => e.hidden), 'no history at first');
    const balanced = Array.from({ length: 22 }, (_, i) => `C${i + 1}H${2 * i + 4}+O2=CO2+H2O`);
    for (const equation of balanced) await answerInPage(page, equation);
    await answerInPage(page, 'CO=CO2');
    await answerInPage(page, balanced[21]);
    await page.reload();
    await page.waitForSelector('body[data-ready="true"]');
    const kept = await page.$$eval('#history button', (all) => all.map((b) => b.textContent));
    equal(JSON.stringify(kept), JSON.stringify(balanced.slice(2).reverse()), 'history after a reload');
    await page.click('#history li:nth-child(3) button');
    equal(await value(page, '#result'), nativeAnswer(kmolecon, balanced[19]), 'a history entry balances');
    await page.click('#history-clear');
    await page.reload();
    await page.waitForSelector('body[data-ready="true"]');
    equal(await page.$$eval('#history li', (all) => all.length), 0, 'history after clearing');
    check(await page.$eval('#history-place', (e) => e.hidden), 'the emptied history is hidden');
  } },

  // ---- how the answer was found: #work and #family -----------------------------
  { name: 'work: the method step by step under a balanced answer, in both languages', run: async (page) => {
    // letters as typed, the rows as a student writes them ("charge" is the
    // page's word for the charge row), the fixed letter, the values, the
    // multiplier, and the substances the balance puts on the other side
    const STEPS = [
      { equation: 'FeO1.5+HCl=FeCl3+H2O', letters: 'a FeO1.5, b HCl, c FeCl3, d H2O',
        rows: 'Fe: a = c | O: 3/2 a = d | H: b = 2 d | Cl: b = 3 c', fixed: 'd',
        inFree: 'a = 2/3 d | b = 2 d | c = 2/3 d', values: '2/3 2 2/3 1', multiplier: '3', moved: 0 },
      { equation: 'KMnO4+HCl=KCl+MnCl2+Cl2+H2O', letters: 'a KMnO4, b HCl, c KCl, d MnCl2, f Cl2, g H2O',
        rows: 'K: a = c | Mn: a = d | O: 4 a = g | H: b = 2 g | Cl: b = c + 2 d + 2 f', fixed: 'g',
        inFree: 'a = 1/4 g | b = 2 g | c = 1/4 g | d = 1/4 g | f = 5/8 g', values: '1/4 2 1/4 1/4 5/8 1', multiplier: '8', moved: 0 },
      // no letter e beside the electron e
      { equation: 'Cr2O7{2-}+H{+}+e=Cr{3+}+H2O', letters: 'a Cr2O7{2-}, b H{+}, c e, d Cr{3+}, f H2O',
        rows: 'Cr: 2 a = d | O: 7 a = f | H: b = 2 f | charge: −2 a + b − c = 3 d', fixed: 'f',
        inFree: 'a = 1/7 f | b = 2 f | c = 6/7 f | d = 2/7 f', values: '1/7 2 6/7 2/7 1', multiplier: '7', moved: 0 },
      { equation: 'Cu+HNO3+H2O=Cu(NO3)2+NO', letters: 'a Cu, b HNO3, c H2O, d Cu(NO3)2, f NO',
        rows: 'Cu: a = d | H: b + 2 c = 0 | N: b = 2 d + f | O: 3 b + c = 6 d + f', fixed: 'f',
        inFree: 'a = 3/2 f | b = 4 f | c = −2 f | d = 3/2 f', values: '3/2 4 -2 3/2 1', multiplier: '2', moved: 1 },
    ];
    const CHARGE = { ru: 'заряд', en: 'charge' };
    const SUMMARY = { ru: 'Как найдены коэффициенты', en: 'How the coefficients were found' };
    for (const lang of ['ru', 'en']) {
      await open(page, null, '?lang=' + lang);
      for (const c of STEPS) {
        const got = await workInPage(page, c.equation);
        const what = `${lang} ${c.equation}`;
        check(got.work && !got.work.open && got.family === null, `${what}: #work closed, no #family: ${JSON.stringify(got)}`);
        equal(got.work.summary, SUMMARY[lang], `${what}: summary`);
        equal(got.work.letters, c.letters, `${what}: letters`);
        equal(got.work.rows, c.rows.replace('charge:', CHARGE[lang] + ':'), `${what}: rows`);
        equal(got.work.rowKeys, c.rows.split(' | ').map((r) => r.split(':')[0]).join(' '), `${what}: data-row`);
        equal(got.work.fixed, c.fixed, `${what}: fixed letter`);
        check(got.work.inFree.includes(c.inFree), `${what}: elimination ${got.work.inFree}`);
        equal(got.work.values, c.values, `${what}: values`);
        equal(got.work.multiplier, c.multiplier, `${what}: multiplier`);
        equal(got.work.multiplier, String(got.described.multiplier), `${what}: the answer's multiplier`);
        equal(got.work.otherSide, c.moved, `${what}: substances on the other side`);
      }
      // coefficients the engine rounded: said so, with the exact values
      const rounded = await workInPage(page, 'Fe+O2=FeO1.001');
      check(rounded.work.rounded && rounded.work.text.includes('2000'), `${lang} rounded: ${rounded.work.text}`);
      equal(rounded.work.values, '1 1001/2000 1', `${lang} rounded: exact values`);
    }
  } },
  { name: 'work: multiplier times each value is the answer\'s coefficient, over every corpus reaction', run: async (page) => {
    await open(page);
    const lines = ['examples/reactions.txt', 'bench/reactions.txt', 'bench/equations.txt']
      .flatMap((file) => fs.readFileSync(path.join(__dirname, '../..', file), 'utf8').split('\n'))
      .filter((line) => /^[A-Z(\[]/.test(line) && line.includes('='));
    let shown = 0;
    for (const line of lines) {
      const got = await workInPage(page, line);
      const d = got.described;
      if (d.status !== 0) continue; // a message: the cases below
      check(got.work !== null, `${line}: no #work under ${got.result}`);
      shown++;
      if (d.scaling === SCALING.ROUNDED) {
        check(got.work.rounded, `${line}: rounded coefficients not said`);
        continue;
      }
      const m = BigInt(got.work.multiplier);
      const values = got.work.values.split(' ');
      const turned = values[0].startsWith('-');
      equal(values.length, d.coefficients.length, `${line}: values`);
      values.forEach((value, s) => {
        const [n, q] = (value + '/1').split('/').map(BigInt);
        check((m * n) % q === 0n, `${line}: ${m} × ${value} is not whole`);
        const whole = m * n / q;
        equal(String(whole < 0n ? -whole : whole), d.coefficients[s], `${line}: ${m} × ${value}`);
        equal((whole < 0n) !== turned, d.moved[s], `${line}: the side of substance ${s}`);
      });
    }
    check(shown > 400, `only ${shown} of ${lines.length} lines showed #work`);
  } },
  { name: 'work: after "cannot be balanced" the rows, only the zero solution, and the forcing row', run: async (page) => {
    const ZERO = [
      ['H2+Cl2=NaCl', 'H: 2 a = 0 | Cl: 2 b = c | Na: 0 = c', 'H', 'a = b = c = 0'],
      ['CO=CO2', 'C: a = b | O: a = 2 b', null, 'a = b = 0'],
    ];
    for (const lang of ['ru', 'en']) {
      await open(page, null, '?lang=' + lang);
      for (const [equation, rows, forcing, zeros] of ZERO) {
        const got = await workInPage(page, equation);
        if (lang === 'ru') equal(got.result, nativeAnswer(kmolecon, equation), `${equation}: the answer`);
        check(got.described.status !== 0 && got.work && got.family === null, `${lang} ${equation}: ${JSON.stringify(got)}`);
        equal(got.work.rows, rows, `${lang} ${equation}: rows`);
        equal(got.work.forcingRow, forcing, `${lang} ${equation}: forcing row`);
        check(got.work.zero && got.work.text.includes(zeros), `${lang} ${equation}: ${got.work.text}`);
        equal(got.work.values, '', `${lang} ${equation}: no values`);
      }
    }
  } },
  { name: 'family: after "infinitely many ways" the basis, the elementary reactions and the simplest balance, each a balance of its own', run: async (page) => {
    // the elementary reactions the typed equation mixes, the simplest
    // balance and how it was chosen; each basis balance and each elementary
    // reaction is kmolecon-utf8's answer for its own substances
    const FAMILIES = [
      ['MnO4{-}+H2O2+H{+}=Mn{2+}+O2+H2O', '2 MnO4{-} + 5 H2O2 + 6 H{+} = 2 Mn{2+} + 5 O2 + 8 H2O', 'couples',
        ['2 H2O2 = O2 + 2 H2O', '4 MnO4{-} + 12 H{+} = 4 Mn{2+} + 5 O2 + 6 H2O']],
      ['Na2O2+KMnO4+H2SO4=O2+MnSO4+Na2SO4+K2SO4+H2O',
        '5 Na2O2 + 2 KMnO4 + 8 H2SO4 = 5 O2 + 2 MnSO4 + 5 Na2SO4 + K2SO4 + 8 H2O', 'couples',
        ['4 KMnO4 + 6 H2SO4 = 5 O2 + 4 MnSO4 + 2 K2SO4 + 6 H2O', '2 Na2O2 + 2 H2SO4 = O2 + 2 Na2SO4 + 2 H2O']],
      ['H2O2=H2O+O2+H2', '3 H2O2 = 2 H2O + 2 O2 + H2', 'sum', ['H2O2 = O2 + H2', '2 H2O2 = 2 H2O + O2']],
      ['NO2+O3=N2O5+O2', '2 NO2 + O3 = N2O5 + O2', 'sum', ['2 O3 = 3 O2', '6 NO2 + O3 = 3 N2O5']],
      ['H2+O2=H2O+H2O2', '3 H2 + 2 O2 = 2 H2O + H2O2', 'sum', ['H2 + O2 = H2O2', '2 H2 + O2 = 2 H2O']],
      ['C+O2=CO+CO2', '3 C + 2 O2 = 2 CO + CO2', 'sum', ['C + O2 = CO2', '2 C + O2 = 2 CO']],
      ['KClO3=KCl+KClO4+O2', '2 KClO3 = KCl + KClO4 + O2', 'sum', ['2 KClO3 = 2 KCl + 3 O2', '4 KClO3 = KCl + 3 KClO4']],
      ['Fe2O3+C=Fe+CO+CO2', 'Fe2O3 + 2 C = 2 Fe + CO + CO2', 'sum', null],
    ];
    const CHOSEN = { ru: { couples: 'полуреакциям', sum: 'не значит, что реакция идёт именно так' },
      en: { couples: 'half-reactions', sum: 'not necessarily the reaction that happens' } };
    const bare = (text) => text.split(' = ').map((side) => side.split(' + ').map((t) => t.replace(/^\d+ /, '')).join('+')).join('=');
    for (const lang of ['ru', 'en']) {
      await open(page, null, '?lang=' + lang);
      for (const [equation, simplest, chosen, elementary] of FAMILIES) {
        const got = await workInPage(page, equation);
        const what = `${lang} ${equation}`;
        equal(got.described.message, INFINITE_WAYS, `${what}: the message`);
        check(got.family && got.work === null, `${what}: ${JSON.stringify(got)}`);
        equal(got.family.balances.length, got.family.dimension, `${what}: balances against the dimension`);
        check(got.family.dimension >= 2, `${what}: dimension ${got.family.dimension}`);
        for (const balance of got.family.balances) equal(balance, nativeAnswer(kmolecon, bare(balance)), `${what}: basis`);
        if (elementary) equal(JSON.stringify(got.family.elementary), JSON.stringify(elementary), `${what}: elementary reactions`);
        check(got.family.elementary.length >= 2, `${what}: ${got.family.elementary.length} elementary reactions`);
        for (const reaction of got.family.elementary) equal(reaction, nativeAnswer(kmolecon, bare(reaction)), `${what}: elementary`);
        equal(got.family.simplest, simplest, `${what}: simplest`);
        equal(bare(simplest), equation, `${what}: every substance where it was written`);
        check(got.family.text.includes(CHOSEN[lang][chosen]), `${what}: how chosen: ${got.family.text}`);
      }
    }
  } },
  { name: 'work and family on a 360 px phone: no sideways scroll with #work open', run: async (page) => {
    await open(page, { width: 360, height: 740, isMobile: true, hasTouch: true, deviceScaleFactor: 2 }, '?lang=en');
    for (const equation of ['[Cu(NH3)4]SO4*H2O=CuO+SO3+NH3+H2O', 'Cr2O7{2-}+H{+}+e=Cr{3+}+H2O',
      'MnO4{-}+H2O2+H{+}=Mn{2+}+O2+H2O', 'K4[Fe(CN)6]+KMnO4+H2SO4=KHSO4+Fe2(SO4)3+MnSO4+HNO3+CO2+H2O']) {
      await workInPage(page, equation);
      const got = await page.evaluate(() => {
        const work = document.getElementById('work');
        if (work) work.open = true;
        const shown = work || document.getElementById('family');
        return { shown: shown !== null, scroll: document.documentElement.scrollWidth, width: window.innerWidth,
          right: shown ? shown.getBoundingClientRect().right : 0 };
      });
      check(got.shown && got.scroll <= got.width && got.right <= got.width, `${equation}: ${JSON.stringify(got)}`);
    }
  } },
];


// ---- redox: the card of a formula, states, the electron balance, the medium --

// A formula typed alone: its molar mass, and each element's atoms and state
// (data-state, "" where none is decided) with words the reason must hold.
// Where an element's atoms stand at several states, the reason lists them
// (count and group) and names the state as their average only.
const COMPOUNDS = [
  ['Fe3O4', 3 * 55.845 + 4 * 15.999, [['Fe', '3', '+8/3'], ['O', '4', '-2']], ['+2 ×1', '+3 ×2']],
  ['K4[Fe(CN)6]', 4 * 39.098 + 55.845 + 6 * 12.011 + 6 * 14.007,
    [['K', '4', '+1'], ['Fe', '1', '+2'], ['C', '6', '+2'], ['N', '6', '-3']], ['CN']],
  ['NH4NO3', 2 * 14.007 + 4 * 1.008 + 3 * 15.999, [['N', '2', '+1'], ['H', '4', '+1'], ['O', '3', '-2']],
    ['−3 ×1', 'NH4+', '+5 ×1', 'NO3−']],
  ['FeS2', 55.845 + 2 * 32.06, [['Fe', '1', '+2'], ['S', '2', '-1']], ['S22−']],
  ['CrO5', 51.996 + 5 * 15.999, [['Cr', '1', '+6'], ['O', '5', '-6/5']], ['−2 ×1', '−1 ×4', 'O22−']],
  ['CaOCl2', 40.078 + 15.999 + 2 * 35.45, [['Ca', '1', '+2'], ['O', '1', '-2'], ['Cl', '2', '0']],
    ['+1 ×1', 'OCl−', '−1 ×1']],
  ['FeCr2O4', 55.845 + 2 * 51.996 + 4 * 15.999, [['Fe', '1', '+2'], ['Cr', '2', '+3'], ['O', '4', '-2']], []],
  // an ion: its mass fractions add up to 100 % over its atoms
  ['SO4{2-}', 32.06 + 4 * 15.999 + 2 * 0.000548579909, [['S', '1', '+6'], ['O', '4', '-2']], []],
  ['MnO5', 54.938 + 5 * 15.999, [['Mn', '1', ''], ['O', '5', '-2']], ['+10', 'Mn']],
];

// Typed, the medium, the text then sent, the answer, and whether the
// half-reactions chose it (the engine alone finds infinitely many balances).
const COMPLETIONS = [
  ['MnO4{-}+Fe{2+}=Mn{2+}+Fe{3+}', 'acid', 'MnO4{-}+Fe{2+}+H{+}=Mn{2+}+Fe{3+}+H2O',
    'MnO4{-} + 5 Fe{2+} + 8 H{+} = Mn{2+} + 5 Fe{3+} + 4 H2O', false],
  ['MnO4{-}+I{-}=MnO2+I2', 'base', 'MnO4{-}+I{-}+H2O=MnO2+I2+OH{-}',
    '2 MnO4{-} + 6 I{-} + 4 H2O = 2 MnO2 + 3 I2 + 8 OH{-}', false],
  ['Cl2=Cl{-}+ClO3{-}', 'base', 'Cl2+OH{-}=Cl{-}+ClO3{-}+H2O', '3 Cl2 + 6 OH{-} = 5 Cl{-} + ClO3{-} + 3 H2O', false],
  ['MnO4{-}+Fe{2+}+H2O=Mn{2+}+Fe{3+}', 'acid', 'MnO4{-}+Fe{2+}+H{+}=Mn{2+}+Fe{3+}+H2O',
    'MnO4{-} + 5 Fe{2+} + 8 H{+} = Mn{2+} + 5 Fe{3+} + 4 H2O', false],
  ['Zn+Cu{2+}=Zn{2+}+Cu', 'acid', 'Zn+Cu{2+}=Zn{2+}+Cu', 'Zn + Cu{2+} = Zn{2+} + Cu', false],
  ['MnO4{-}+H2O2=Mn{2+}+O2', 'acid', 'MnO4{-}+H2O2+H{+}=Mn{2+}+O2+H2O',
    '2 MnO4{-} + 5 H2O2 + 6 H{+} = 2 Mn{2+} + 5 O2 + 8 H2O', true],
  ['Na2O2+MnO4{-}=O2+Mn{2+}+Na{+}', 'acid', 'Na2O2+MnO4{-}+H{+}=O2+Mn{2+}+Na{+}+H2O',
    '5 Na2O2 + 2 MnO4{-} + 16 H{+} = 5 O2 + 2 Mn{2+} + 10 Na{+} + 8 H2O', true],
];

// The electron balance of the couples' answers: the oxide O keeps -2, only
// the peroxide's O moves; the rows, then the oxidants and reductants.
const COUPLES_ELECTRONS = {
  'MnO4{-}+H2O2=Mn{2+}+O2': [[['Mn', '+7', '+2', '10'], ['O', '-1', '0', '-10']], 'MnO4{-} / H2O2'],
  'Na2O2+MnO4{-}=O2+Mn{2+}+Na{+}': [[['O', '-1', '0', '-10'], ['Mn', '+7', '+2', '10']], 'MnO4{-} / Na2O2'],
};

// Equations with their electron-balance rows (element, from, to, electrons)
// and the oxidants and reductants, as a textbook writes them: an element's
// atoms keep their state where they can, and a substance may be both.
const ELECTRON_ROWS = [
  ['Na2O2+CO2=Na2CO3+O2', [['O', '-1', '-2', '2'], ['O', '-1', '0', '-2']], 'Na2O2', 'Na2O2'],
  ['KO2+CO2=K2CO3+O2', [['O', '-1/2', '-2', '3'], ['O', '-1/2', '0', '-3']], 'KO2', 'KO2'],
  ['CaOCl2+HCl=CaCl2+Cl2+H2O', [['Cl', '+1', '0', '1'], ['Cl', '-1', '0', '-1']], 'CaOCl2', 'HCl'],
  ['FeS2+O2=Fe2O3+SO2', [['Fe', '+2', '+3', '-4'], ['S', '-1', '+4', '-40'], ['O', '0', '-2', '44']], 'O2', 'FeS2'],
  ['Cl2+KOH=KCl+KClO3+H2O', [['Cl', '0', '-1', '5'], ['Cl', '0', '+5', '-5']], 'Cl2', 'Cl2'],
  ['NH4NO3=N2O+H2O', [['N', '-3', '+1', '-4'], ['N', '+5', '+1', '4']], 'NH4NO3', 'NH4NO3'],
  ['FeCr2O4+K2CO3+O2=K2CrO4+Fe2O3+CO2', [['Fe', '+2', '+3', '-4'], ['Cr', '+3', '+6', '-24'], ['O', '0', '-2', '28']],
    'O2', 'FeCr2O4'],
];

// What the page shows of the redox parts after an answer.
async function redoxInPage(page) {
  return page.evaluate(() => {
    const card = document.getElementById('compound');
    const summary = document.getElementById('electrons-summary');
    const undecided = document.getElementById('electrons-undecided');
    return {
      card: card && { formula: card.dataset.formula, mass: card.dataset.molarMass,
        rows: Array.from(card.querySelectorAll('tbody tr')).map((r) => ({ element: r.dataset.element,
          count: r.dataset.count, state: r.dataset.state, percent: r.dataset.massPercent, why: r.cells[4].textContent })) },
      states: Array.from(document.querySelectorAll('#substances tbody tr')).map((r) => [r.dataset.formula, r.dataset.states]),
      electrons: Array.from(document.querySelectorAll('table#electrons tbody tr'))
        .map((r) => [r.dataset.element, r.dataset.from, r.dataset.to, r.dataset.electrons]),
      summary: summary && { lost: summary.dataset.lost, gained: summary.dataset.gained,
        balanced: summary.dataset.balanced, text: summary.textContent,
        oxidants: summary.dataset.oxidants, reductants: summary.dataset.reductants },
      undecided: undecided && undecided.textContent,
      refusal: document.getElementById('result-view').dataset.refusal || null,
      completion: document.getElementById('result-view').dataset.completion || null,
      statesView: document.getElementById('states-view').hidden ? null
        : Array.from(document.querySelectorAll('#states-view rt')).map((rt) => rt.textContent).join(' '),
    };
  });
}

CASES.push(
  { name: 'redox: a formula typed alone gets its card: molar mass, mass fractions, states and why, in both languages', run: async (page) => {
    for (const lang of ['ru', 'en']) {
      await open(page, null, `?lang=${lang}`);
      for (const [formula, mass, rows, words] of COMPOUNDS) {
        const got = await answerInPage(page, formula);
        const redox = await redoxInPage(page);
        // the text answer stays the engine's; the card takes the message's place in the view
        if (lang === 'ru') equal(got.result, nativeAnswer(kmolecon, formula), `text answer for ${formula}`);
        check(!got.viewText.includes('⚠') && got.viewClass === 'result-view', `${formula}: a message in the view`);
        equal(redox.card.formula, formula, 'data-formula');
        check(await page.$eval('#result-line', (e) => e.offsetParent === null), `${formula}: the engine's message out of sight`);
        near(redox.card.mass, mass, `molar mass of ${formula}`);
        equal(JSON.stringify(redox.card.rows.map((r) => [r.element, r.count, r.state])), JSON.stringify(rows), `${lang} rows of ${formula}`);
        near(redox.card.rows.reduce((sum, r) => sum + Number(r.percent), 0), 100, `mass fractions of ${formula}`);
        const why = redox.card.rows.map((r) => r.why).join(' | ');
        for (const word of words) check(why.includes(word), `${lang} ${formula}: "${word}" not in ${why}`);
      }
      const mn = (await redoxInPage(page)).card.rows[0].why;
      check(lang === 'ru' ? mn.startsWith('не определена') : mn.startsWith('not decided'), `${lang} MnO5: ${mn}`);
      // the rest over two or more atoms is named as their average, one atom's rest is not
      await answerInPage(page, 'CH3COOH');
      const acid = (await redoxInPage(page)).card.rows;
      check(acid[0].why.includes(lang === 'ru' ? 'средняя' : 'average') && acid[0].why.includes('2'),
        `${lang} CH3COOH: ${acid[0].why}`);
      await answerInPage(page, 'FeO1.5');
      const oxide = (await redoxInPage(page)).card.rows[0].why;
      check(!oxide.includes(lang === 'ru' ? 'средняя' : 'average'), `${lang} FeO1.5: ${oxide}`);
      // NH4NO3's average +1 is named as an average, never as the state in NH4
      await answerInPage(page, 'NH4NO3');
      const n = (await redoxInPage(page)).card.rows[0].why;
      check(/только среднее|only their average/.test(n) && !/группе NH|NH4 group/.test(n), `${lang} NH4NO3: ${n}`);
      // two formulas without "=" are no formula: the engine's message as before
      const two = await answerInPage(page, 'H2+O2');
      check(two.viewText.includes('⚠') && (await redoxInPage(page)).card === null, 'H2+O2 gets no card');
      check(await page.$eval('#result-line', (e) => e.offsetParent !== null), 'the text answer in sight again');
    }
    await open(page, null, '?lang=ru&eq=Fe3O4');
    equal((await redoxInPage(page)).card.rows[0].state, '+8/3', 'the card from ?eq=Fe3O4');
  } },
  { name: 'redox: states of every substance, above the symbols on request, and the electron balance, in both languages', run: async (page) => {
    const equation = 'KMnO4+HCl=KCl+MnCl2+Cl2+H2O';
    for (const [lang, holds, oxidant] of [['ru', 'Баланс сходится', 'Окислитель: KMnO4'], ['en', 'The balance holds', 'Oxidant: KMnO4']]) {
      await open(page, null, `?lang=${lang}`);
      const got = await answerInPage(page, equation);
      let redox = await redoxInPage(page);
      equal(JSON.stringify(redox.states), JSON.stringify([['KMnO4', 'K:+1 Mn:+7 O:-2'], ['HCl', 'H:+1 Cl:-1'],
        ['KCl', 'K:+1 Cl:-1'], ['MnCl2', 'Mn:+2 Cl:-1'], ['Cl2', 'Cl:0'], ['H2O', 'H:+1 O:-2']]), 'data-states');
      equal(JSON.stringify(redox.electrons), JSON.stringify([['Mn', '+7', '+2', '10'], ['Cl', '-1', '0', '-10']]), 'electron rows');
      check(redox.summary.lost === '10' && redox.summary.gained === '10' && redox.summary.balanced === '1' &&
        redox.summary.text.includes(holds) && redox.summary.text.includes(oxidant) && redox.summary.text.includes('HCl'),
      `${lang} summary: ${JSON.stringify(redox.summary)}`);
      equal(redox.statesView, null, 'no states above the symbols until asked');
      await page.click('#show-states');
      redox = await redoxInPage(page);
      equal(redox.statesView, '+1 +7 −2 +1 −1 +1 −1 +2 −1 0 +1 −2', 'the states above the symbols');
      equal(await value(page, '#result'), got.result, 'the text answer unchanged');
      if (lang === 'ru') equal(got.result, nativeAnswer(kmolecon, equation), 'the answer');
      // the switch stays on for the next answer, with a fraction and a state kept
      await answerInPage(page, 'Fe3O4+CO=Fe+CO2');
      redox = await redoxInPage(page);
      equal(redox.statesView, '+8/3 −2 +2 −2 0 +4 −2', 'the states above Fe3O4 + CO');
      // carbon's average over a molecule's atoms is said to be one
      await answerInPage(page, 'C2H5OH+CH3COOH=CH3COOC2H5+H2O');
      const note = await page.$eval('#states-note', (e) => (e.hidden ? null : e.textContent));
      check(note !== null && note.includes('C') && note.includes(lang === 'ru' ? 'средняя' : 'average'),
        `${lang} the note under the states of an ester: ${note}`);
      await answerInPage(page, 'KMnO4+HCl=KCl+MnCl2+Cl2+H2O');
      check(await page.$eval('#states-note', (e) => e.hidden), `${lang} no note under KMnO4 + HCl`);
      // atoms of one element at different states in groups written apart:
      // each symbol's own state, never their average over both
      for (const [equation, states] of [['NH4NO3=N2O+H2O', '−3 +1 +5 −2 +1 −2 +1 −2'],
        ['NH4N3=N2+H2', '−3 +1 −1/3 0 0']]) {
        await answerInPage(page, equation);
        equal((await redoxInPage(page)).statesView, states, `the states above ${equation}`);
      }
      equal(JSON.stringify(redox.electrons), JSON.stringify([['Fe', '+2', '0', '2'], ['Fe', '+3', '0', '6'], ['C', '+2', '+4', '-8']]), 'Fe3O4 rows');
      await page.click('#show-states');
      // no change of state: no table; a state not decided: named, with its substance
      await answerInPage(page, 'H2SO4+NaOH=Na2SO4+H2O');
      redox = await redoxInPage(page);
      check(redox.electrons.length === 0 && redox.summary === null && redox.undecided === null, `no change: ${JSON.stringify(redox)}`);
      await answerInPage(page, 'Na+NaCl2=NaCl');
      redox = await redoxInPage(page);
      check(redox.electrons.length === 0 && redox.undecided.includes('Na') && redox.undecided.includes('NaCl2'),
        `${lang} undecided: ${redox.undecided}`);
      equal(JSON.stringify(redox.states[1]), JSON.stringify(['NaCl2', 'Na:? Cl:?']), 'an undecided state in data-states');
    }
  } },
  { name: 'redox words: the medium is named so in English, and the electrons e of a half-reaction are taken up or given off', run: async (page) => {
    for (const [lang, label, taken, given] of [['ru', 'Среда', 'принято 5', 'отдано 2'], ['en', 'Medium', '5 taken up', '2 given off']]) {
      await open(page, null, `?lang=${lang}`);
      equal(await page.$eval('label[for="medium"]', (e) => e.textContent), label, `${lang} the medium's label`);
      await answerInPage(page, 'MnO4{-}+H{+}+e=Mn{2+}+H2O');
      let redox = await redoxInPage(page);
      check(redox.summary.text.includes(taken) && !/-5/.test(redox.summary.text), `${lang} taken: ${redox.summary.text}`);
      await answerInPage(page, 'H2O2=O2+H{+}+e');
      redox = await redoxInPage(page);
      check(redox.summary.text.includes(given) && !/-2/.test(redox.summary.text), `${lang} given: ${redox.summary.text}`);
    }
  } },
  { name: 'redox: rows by the atoms that change and the agents, as textbooks write them, in both languages', run: async (page) => {
    for (const lang of ['ru', 'en']) {
      await open(page, null, `?lang=${lang}`);
      for (const [equation, rows, oxidants, reductants] of ELECTRON_ROWS) {
        await answerInPage(page, equation);
        const redox = await redoxInPage(page);
        equal(JSON.stringify(redox.electrons), JSON.stringify(rows), `${lang} rows of ${equation}`);
        check(redox.summary && redox.summary.oxidants === oxidants && redox.summary.reductants === reductants &&
          redox.summary.balanced === '1', `${lang} agents of ${equation}: ${JSON.stringify(redox.summary)}`);
      }
      await answerInPage(page, 'Mn3O4=MnO2+Mn');
      const redox = await redoxInPage(page);
      check(redox.electrons.length === 0 && redox.summary === null && redox.undecided.includes('Mn'),
        `${lang} Mn3O4: ${JSON.stringify(redox)}`);
      // an esterification: carbon alone changing at averages over its atoms
      // is no redox shown, and the substance at an average is named
      await answerInPage(page, 'C2H5OH+CH3COOH=CH3COOC2H5+H2O');
      const ester = await redoxInPage(page);
      check(ester.electrons.length === 0 && ester.summary === null && ester.undecided.includes('C2H5OH') &&
        ester.undecided.includes(lang === 'ru' ? 'этерификации' : 'esterification'), `${lang} esterification: ${JSON.stringify(ester)}`);
    }
  } },
  { name: 'redox: the medium completes the equation; #result is kmolecon-utf8\'s for #sent; refusals; ?medium= and the share link', run: async (page) => {
    await recordCopies(page);
    for (const lang of ['ru', 'en']) {
      await open(page, null, `?lang=${lang}`);
      for (const [typed, medium, sent, expected, byCouples] of COMPLETIONS) {
        await page.select('#medium', medium);
        const got = await answerInPage(page, typed);
        equal(got.sent, sent, `${lang} #sent for ${typed} in ${medium}`);
        equal(got.result, expected, `${lang} answer for ${typed} in ${medium}`);
        check(got.rows.length > 0 && got.rows.every((r) => !r[3]), `${lang} check of ${typed}`);
        const engine = nativeAnswer(kmolecon, sent);
        const notices = got.notices.join(' | ');
        if (byCouples) {
          equal(engine, 'Реакцию можно уравнять бесконечным числом способов', `kmolecon-utf8 on ${sent}`);
          check(/полуреакц|half-reactions/.test(notices), `${lang} byCouples notice: ${notices}`);
          // the electron balance of the couples' answer, read by the library:
          // the oxide O of MnO4{-} keeps -2 in H2O, only the peroxide's O moves
          const redox = await redoxInPage(page);
          const [rows, agents] = COUPLES_ELECTRONS[typed];
          equal(JSON.stringify(redox.electrons), JSON.stringify(rows), `${lang} electrons of ${typed}`);
          equal(redox.summary.oxidants + ' / ' + redox.summary.reductants, agents, `${lang} agents of ${typed}`);
          check(redox.electrons.length > 0 && redox.summary && redox.summary.balanced === '1',
            `${lang} electron balance of ${typed}: ${JSON.stringify(redox.summary)}`);
        } else {
          equal(engine, expected, `kmolecon-utf8 on ${sent}`);
        }
        if (sent === typed) check(/ничего не нужно|nothing needed/.test(notices), `${lang} nothing added: ${notices}`);
        else check(got.noticeFormulas.includes('H2O') && got.noticeFormulas.includes(medium === 'acid' ? 'H{+}' : 'OH{-}') &&
          notices.includes(medium === 'acid' ? 'H+' : 'OH−'), `${lang} notices: ${notices} ${got.noticeFormulas}`);
        if (/(^|[+=])H2O([+=]|$)/.test(typed)) check(/было в уравнении|was typed/.test(notices), `${lang} typed water: ${notices}`);
      }
      for (const [typed, kind] of [['NO2+O3=N2O5+O2', 'ambiguous'], ['CO=CO2', 'cannot']]) {
        await page.select('#medium', 'acid');
        const got = await answerInPage(page, typed);
        const redox = await redoxInPage(page);
        check(got.result === '' && got.rows.length === 0 && redox.refusal === 'completion' && redox.completion === kind &&
          got.viewText.length > 20, `${lang} ${typed}: ${JSON.stringify([got, redox])}`);
      }
      await page.select('#medium', '');
      equal(await value(page, '#result'), nativeAnswer(kmolecon, 'CO=CO2').replace('Эту реакцию нельзя уравнять',
        lang === 'ru' ? 'Эту реакцию нельзя уравнять' : 'This reaction cannot be balanced'), 'no medium: the answer as typed');
    }
    // a link names the medium, and the share link keeps it
    const [typed, , , expected] = COMPLETIONS[1];
    await open(page, null, '?lang=en&medium=base&eq=' + encodeURIComponent(typed));
    equal(await value(page, '#medium'), 'base', '#medium from ?medium=base');
    equal(await value(page, '#result'), expected, 'the answer of the link');
    await page.click('#share');
    await page.waitForFunction(() => window.kmoleCopied.length > 0);
    const link = await page.evaluate(() => window.kmoleCopied.pop());
    check(link.includes('medium=base'), `share link: ${link}`);
    await page.goto(link);
    await page.waitForSelector('body[data-ready="true"]');
    equal(await value(page, '#result'), expected, 'the answer of the shared link');
    await open(page, null, '?lang=en&medium=salty&eq=' + encodeURIComponent(typed));
    equal(await value(page, '#medium'), '', 'an unknown medium is none');
  } },
  { name: 'redox: phone, 360 px: the medium, the card, the states and the electron balance without sideways scroll', run: async (page) => {
    const phone = { width: 360, height: 740, isMobile: true, hasTouch: true, deviceScaleFactor: 2 };
    for (const lang of ['ru', 'en']) {
      await open(page, phone, `?lang=${lang}`);
      for (const [medium, text, states] of [['', 'CrO5', false], ['', 'NH4NO3', false], ['', 'H2+O2=H2O', false],
        ['', 'K4[Fe(CN)6]+KMnO4+H2SO4=KHSO4+Fe2(SO4)3+MnSO4+HNO3+CO2+H2O', true],
        ['', 'KO2+CO2=K2CO3+O2', true], ['', 'KMnO4+HCl=KCl+MnCl2+Cl2+H2O', true],
        ['acid', 'MnO4{-}+H2O2=Mn{2+}+O2', true]]) {
        await page.select('#medium', medium);
        await typeAndEnter(page, text);
        if (states !== await page.$eval('#show-states', (e) => e.checked)) await page.click('#show-states');
        const got = await page.evaluate(() => ({
          // 360, not innerWidth: a phone widens its layout to what overflows
          scroll: document.documentElement.scrollWidth, width: 360,
          parts: ['compound', 'electrons', 'states-view', 'medium'].filter((id) => {
            const e = document.getElementById(id);
            return e && !e.hidden;
          }),
          beyond: Array.from(document.querySelectorAll('main *')).filter((e) => e.offsetParent !== null &&
            e.getBoundingClientRect().right > 360.5).map((e) => e.tagName + '#' + e.id + '.' + e.className),
          // the electron table within its section, and no word of it broken
          // across two lines: each word's text has one box
          table: (() => {
            const table = document.getElementById('electrons');
            if (!table) return null;
            const broken = [];
            table.querySelectorAll('th, td').forEach((cell) => {
              const node = cell.firstChild;
              if (!node || node.nodeType !== Node.TEXT_NODE) return;
              const text = node.textContent;
              for (const match of text.matchAll(/\S+/g)) {
                const range = document.createRange();
                range.setStart(node, match.index);
                range.setEnd(node, match.index + match[0].length);
                if (range.getClientRects().length > 1) broken.push(match[0]);
              }
            });
            return { over: table.getBoundingClientRect().width - table.parentElement.getBoundingClientRect().width, broken };
          })(),
          // the states above the symbols apart: each state's box clear of the next one's on its line
          touching: Array.from(document.querySelectorAll('#states-view:not([hidden]) rt')).map((rt) => rt.getBoundingClientRect())
            .filter((box, i, all) => i + 1 < all.length && Math.abs(all[i + 1].top - box.top) < 1 && all[i + 1].left - box.right < 1).length,
        }));
        check(got.parts.length >= 2, `${lang} ${text}: parts shown ${got.parts}`);
        if (got.table) {
          check(got.table.over <= 0.5, `${lang} ${text}: the electron table ${got.table.over} px past its section`);
          equal(got.table.broken.join(' '), '', `${lang} ${text}: words of the electron table broken across lines`);
        }
        equal(got.touching, 0, `${lang} ${text}: states above the symbols touching`);
        check(got.scroll <= got.width, `${lang} ${text}: page ${got.scroll} px wide in ${got.width}`);
        equal(got.beyond.join(' '), '', `${lang} ${text}: parts beyond the right edge`);
      }
    }
  } },
);

// ---- practice and worksheets --------------------------------------------------

const seedFor = (level, topic, skeleton) => practiceSeed(site, level, topic, skeleton);

// Types `values` into the exercise's fields, presses `button` and reads the verdict.
async function practise(page, values, button) {
  const fields = await page.$$('#practice-exercise input[data-coefficient]');
  equal(fields.length, values.length, 'fields of the exercise');
  for (let i = 0; i < fields.length; i++) {
    await fields[i].focus();
    await page.keyboard.down('Control');
    await page.keyboard.press('a');
    await page.keyboard.up('Control');
    await page.keyboard.press('Backspace');
    if (values[i] !== '') await page.keyboard.type(values[i]);
  }
  await page.click(button || '#practice-check');
  return page.evaluate(() => ({
    verdict: document.getElementById('practice').getAttribute('data-verdict'),
    text: document.getElementById('practice-verdict').textContent,
    rows: Array.from(document.querySelectorAll('#practice-counts tr[data-element]')).map((tr) =>
      [tr.dataset.element, tr.dataset.left, tr.dataset.right, tr.classList.contains('differ')].join(' ')),
    invalid: Array.from(document.querySelectorAll('#practice-exercise input[aria-invalid="true"]'))
      .map((f) => f.getAttribute('data-coefficient')).join(' '),
    score: document.getElementById('practice-score').textContent,
  }));
}

CASES.push(
  { name: 'practice: right, a multiple with its note, wrong with the counts on each side, every bad field named, in both languages', run: async (page) => {
    const words = {
      ru: { multiple: 'можно разделить на 2', wrong: 'Не уравнено', problems: ['не заполнено', 'ноль', 'отрицательное', 'не целое число'] },
      en: { multiple: 'divided by 2', wrong: 'Not balanced', problems: ['empty', 'zero', 'negative', 'not a whole number'] },
    };
    for (const lang of ['ru', 'en']) {
      await open(page, null, `?lang=${lang}`);
      await page.evaluate(() => localStorage.removeItem('kmole-practice'));
      await open(page, null, `?lang=${lang}&practice=1&topic=synthesis&seed=${seedFor(1, 'synthesis', 'H2+O2=H2O')}`);
      equal(await page.$eval('#practice', (e) => e.hidden), false, `${lang}: practice open from the link`);
      equal(await page.$eval('#practice-exercise', (e) => e.dataset.exercise), 'H2+O2=H2O', `${lang}: the exercise of the seed`);
      let got = await practise(page, ['2', '1', '2']);
      equal(got.verdict, 'right', `${lang}: 2 1 2`);
      got = await practise(page, ['4', '2', '4']);
      equal(got.verdict, 'multiple', `${lang}: 4 2 4`);
      check(got.text.includes(words[lang].multiple), `${lang}: the multiple's note: ${got.text}`);
      // counts worked out by hand: H 2 and 2, O 2 and 1, no charge
      got = await practise(page, ['1', '1', '1']);
      equal(got.verdict, 'wrong', `${lang}: 1 1 1`);
      check(got.text.startsWith(words[lang].wrong), `${lang}: the wrong verdict: ${got.text}`);
      equal(got.rows.join(', '), 'H 2 2 false, O 2 1 true, charge 0 0 false', `${lang}: counts of 1 1 1`);
      got = await practise(page, ['', '0', '-2']);
      equal(got.verdict, 'invalid', `${lang}: empty, 0, -2`);
      equal(got.invalid, '0 1 2', `${lang}: the fields marked`);
      for (const word of words[lang].problems.slice(0, 3)) check(got.text.includes(word), `${lang}: "${word}" in ${got.text}`);
      got = await practise(page, ['abc', '1e9', '1000']);
      equal(got.verdict, 'invalid', `${lang}: abc, 1e9, 1000`);
      check(got.text.includes(words[lang].problems[3]) && got.text.includes('999'), `${lang}: letters and too large: ${got.text}`);
      check(/H.*2/.test(got.text), `${lang}: the field named by its formula: ${got.text}`);
      // the score of the level: three answers checked, two of them solved,
      // none in a row since the wrong one (fields that hold no answer count for nothing)
      check(/2\D+3\D+0/.test(got.score), `${lang}: score: ${got.score}`);
    }
    // a redox exercise of level 3: each element's atoms, worked out by hand for all ones
    await open(page, null, `?lang=ru&practice=3&topic=redox&seed=${seedFor(3, 'redox', 'KMnO4+HCl=KCl+MnCl2+Cl2+H2O')}`);
    let got = await practise(page, ['1', '1', '1', '1', '1', '1']);
    equal(got.rows.join(', '), 'K 1 1 false, Mn 1 1 false, O 4 1 true, H 1 2 true, Cl 1 5 true, charge 0 0 false', 'KMnO4 + HCl with ones');
    got = await practise(page, ['1', '1', '1', '1', '1', '1'], '#practice-hint');
    check(got.text.includes('O') && got.text.includes('4') && got.text.includes('1'), `the hint names O: ${got.text}`);
    got = await practise(page, ['2', '16', '2', '2', '5', '8']);
    equal(got.verdict, 'right', 'KMnO4 + HCl right');
    // the second step: the electron balance, the rows as textbooks give them
    // (Mn +7 to +2, 2 atoms taking up 10; Cl -1 to 0, 10 atoms giving off 10)
    const electrons = async (rows) => {
      for (const [i, from, to, count] of rows) {
        for (const [part, text] of [['from', from], ['to', to], ['electrons', count]]) {
          await page.$eval(`#practice-electrons tr[data-row="${i}"] input[data-part="${part}"]`, (f, t) => { f.value = t; }, text);
        }
      }
      await page.click('#practice-electrons-check');
      return page.evaluate(() => ({
        verdict: document.getElementById('practice-electrons').getAttribute('data-verdict'),
        rows: Array.from(document.querySelectorAll('#practice-electrons tr[data-row] th')).map((th) => th.textContent).join(' '),
        invalid: Array.from(document.querySelectorAll('#practice-electrons input[aria-invalid="true"]'))
          .map((f) => f.closest('tr').dataset.row + f.dataset.part).join(' '),
      }));
    };
    let step = await electrons([[0, '+7', '+2', '+10'], [1, '-1', '0', '-10']]);
    equal(step.rows, 'Mn Cl', 'the rows of the electron balance');
    equal(step.verdict, 'right', 'the electron balance typed as the library gives it');
    step = await electrons([[0, '+7', '+4', '+10'], [1, '\u22121', '0', '10']]);
    equal(step.verdict, 'wrong', 'a wrong state and a wrong sign');
    equal(step.invalid, '0to 1electrons', 'the wrong fields marked');
    // an ionic one: the charge row
    await open(page, null, `?lang=en&practice=3&topic=ionic&seed=${seedFor(3, 'ionic', 'Cr2O7{2-}+H{+}+e=Cr{3+}+H2O')}`);
    got = await practise(page, ['1', '14', '1', '2', '7']);
    check(got.rows.includes('charge 11 6 true'), `the charge of Cr2O7{2-} + 14 H{+} + e: ${got.rows}`);
    await page.click('#practice-show');
    await page.waitForFunction(() => document.getElementById('result').value !== '');
    equal(await value(page, '#result'), nativeAnswer(kmolecon, 'Cr2O7{2-}+H{+}+e=Cr{3+}+H2O'), 'the answer shown is the engine\'s');
    check((await page.$eval('#practice-verdict', (e) => e.textContent)).includes('Cr2O7{2-} + 14 H{+} + 6 e'), 'the answer in practice');
  } },
  { name: 'practice: a new exercise is none of the last ten; the level\'s score is kept across a reload', run: async (page) => {
    await open(page, null, '?lang=ru');
    await page.evaluate(() => localStorage.removeItem('kmole-practice'));
    await page.click('#practice-open');
    const seen = [];
    for (let i = 0; i < 11; i++) {
      seen.push(await page.$eval('#practice-exercise', (e) => e.dataset.exercise));
      await page.click('#practice-new');
    }
    const last = seen.slice(-10);
    equal(new Set(last).size, 10, `ten in a row all different: ${last}`);
    await practise(page, new Array(await page.$$eval('#practice-exercise input', (f) => f.length)).fill('1'));
    const before = await page.$eval('#practice-score', (e) => e.textContent);
    await open(page, null, '?lang=ru&practice=1');
    const after = await page.$eval('#practice-score', (e) => e.textContent);
    check(/1/.test(before) && after === before, `score kept: ${before} / ${after}`);
  } },
  { name: 'worksheet: the same link gives the same exercises; the answer key is kmolecon-utf8\'s; twenty on one A4 page, the key on the next', run: async (page) => {
    const sheet = async (query) => {
      await open(page, null, query);
      return page.evaluate(() => ({
        exercises: Array.from(document.querySelectorAll('#worksheet-list li')).map((li) => li.dataset.exercise),
        answers: Array.from(document.querySelectorAll('#worksheet-answers li')).map((li) => li.dataset.answer),
        blanks: document.querySelectorAll('#worksheet-list .blank').length,
        title: document.getElementById('worksheet-title').textContent,
      }));
    };
    for (const lang of ['ru', 'en']) {
      const first = await sheet(`?lang=${lang}&worksheet=2&count=20&seed=4242`);
      const again = await sheet(`?lang=${lang}&worksheet=2&count=20&seed=4242`);
      equal(first.exercises.length, 20, `${lang}: twenty exercises`);
      equal(JSON.stringify(again.exercises), JSON.stringify(first.exercises), `${lang}: the same link, the same sheet`);
      const other = await sheet(`?lang=${lang}&worksheet=2&count=20&seed=4243`);
      check(JSON.stringify(other.exercises) !== JSON.stringify(first.exercises), `${lang}: another seed, another sheet`);
      check(first.title.includes('4242'), `${lang}: the variant named: ${first.title}`);
      const native = nativeBatch(kmolecon, Buffer.from(first.exercises.join('\n') + '\n'), '-b').toString('utf8').split('\n').slice(0, -1);
      equal(JSON.stringify(first.answers), JSON.stringify(native), `${lang}: the answer key`);
      check(first.blanks >= 40, `${lang}: a blank for every coefficient (${first.blanks})`);
    }
    // printed: the twenty exercises on one A4 page, the answers on the next
    await sheet('?lang=ru&worksheet=3&count=20&seed=99');
    const pdf = Buffer.from(await page.pdf({ format: 'A4' })).toString('latin1');
    equal((pdf.match(/\/Type\s*\/Page[^s]/g) || []).length, 2, 'pages of the printed worksheet');
    await page.emulateMediaType('print');
    await page.screenshot({ path: path.join(process.env.KMOLE_SHOTS || work, 'worksheet-print.png'), fullPage: true });
    await page.emulateMediaType(null);
  } },
  { name: 'practice and worksheet on a 360 px phone: no sideways scroll, fields big enough to touch', run: async (page) => {
    const phone = { width: 360, height: 740, isMobile: true, hasTouch: true, deviceScaleFactor: 2 };
    for (const query of [`?lang=ru&practice=3&topic=redox&seed=${seedFor(3, 'redox', 'KMnO4+FeSO4+H2SO4=Fe2(SO4)3+MnSO4+K2SO4+H2O')}`,
      '?lang=en&worksheet=3&count=20&seed=5']) {
      await open(page, phone, query);
      if (query.includes('practice')) {
        // wrong first (the counts' table), then right (the electron balance's)
        await practise(page, ['1', '1', '1', '1', '1', '1', '1']);
        equal((await practise(page, ['2', '10', '8', '5', '2', '1', '8'])).verdict, 'right', 'KMnO4 + FeSO4 right');
        check(await page.$('#practice-electrons input[data-part]') !== null, 'the electron balance asked');
      }
      const got = await page.evaluate(() => ({
        scroll: document.documentElement.scrollWidth,
        beyond: Array.from(document.querySelectorAll('main *')).filter((e) => e.offsetParent !== null &&
          e.getBoundingClientRect().right > 360.5).map((e) => e.tagName + '#' + e.id + '.' + e.className),
        small: Array.from(document.querySelectorAll('#practice:not([hidden]) input, #practice:not([hidden]) button'))
          .filter((e) => e.getBoundingClientRect().height < 43.5).map((e) => e.id || e.getAttribute('data-coefficient')),
      }));
      check(got.scroll <= 360, `${query}: page ${got.scroll} px wide`);
      equal(got.beyond.join(' '), '', `${query}: parts beyond the right edge`);
      equal(got.small.join(' '), '', `${query}: targets smaller than a finger`);
    }
  } },
);

const only = process.env.KMOLE_CASES ? CASES.filter((c) => c.name.includes(process.env.KMOLE_CASES)) : CASES;
runCases('page', only, async () => ({})).then((code) => {
  fs.rmSync(work, { recursive: true, force: true });
  process.exit(code);
});
