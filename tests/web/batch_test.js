// SPDX-License-Identifier: MIT
// batch_test.js - the page's batch runner (web/batch.js) under node over the
// built module, with no page: the counts from the engine's reports, a
// comment that reads like a message kept as typed and counted as neither, a
// message of a numbered line in English on an English page and every other
// byte as the module wrote it, a file read a slice at a time, and the number
// of lines in words.
//
//   node tests/web/batch_test.js <site dir> <source dir>
'use strict';
const path = require('path');

const [siteDir, sourceDir] = process.argv.slice(2);
if (!siteDir || !sourceDir) {
  console.error('usage: batch_test.js <site dir> <source dir>');
  process.exit(2);
}
const KmoleModule = require(path.resolve(siteDir, 'kmole.js'));
global.KmoleFacts = require(path.resolve(siteDir, 'kmole-facts.js'));
global.KmoleBridge = require(path.resolve(siteDir, 'kmole-bridge.js'));
global.KmoleTexts = require(path.resolve(sourceDir, 'web/texts.js'));
const KmoleBatch = require(path.resolve(sourceDir, 'web/batch.js'));

const failures = [];
function equal(got, expected, what) {
  if (got !== expected) failures.push(`${what}: expected ${JSON.stringify(expected)}, got ${JSON.stringify(got)}`);
}

// The run's output as text and its counts as "lines/balanced/failed".
async function run(module, input, numbered, lang) {
  const done = await KmoleBatch.run(module, numbered, lang, KmoleBatch.source(input));
  equal(done.code, 0, `code for ${JSON.stringify(String(input))}`);
  const text = Buffer.concat(done.collected.blocks.map((b) => Buffer.from(b))).toString('utf8');
  equal(Buffer.byteLength(text), done.collected.total, 'bytes collected');
  const { lines, balanced, failed } = done.counts;
  return { text, counts: `${lines}/${balanced}/${failed}` };
}

async function main() {
  const module = await KmoleModule();

  // A comment that reads like a message: untouched on an English page, and
  // neither balanced nor failed.
  const comment = Buffer.from('H2+O2=H2O\n; note: Синтаксическая ошибка');
  const english = await run(module, comment, true, 'en');
  const russian = await run(module, comment, true, 'ru');
  equal(english.counts, '2/1/0', 'counts with a comment');
  equal(english.text, russian.text, 'a comment kept as typed');
  equal(english.text.includes('; note: Синтаксическая ошибка\n'), true, 'the comment in the output');

  // A message: in English on an English numbered page, and nowhere else.
  const message = Buffer.from('H{=H\nH2+O2=H2O\n');
  const translated = await run(module, message, true, 'en');
  const engines = await run(module, message, true, 'ru');
  equal(translated.counts, '2/1/1', 'counts with a message');
  equal(engines.text.includes(': Синтаксическая ошибка\n'), true, 'the engine\'s message');
  equal(translated.text, engines.text.replace(': Синтаксическая ошибка\n', ': Syntax error\n'),
    'the message in English, every other byte the module\'s');
  equal((await run(module, message, false, 'en')).text, (await run(module, message, false, 'ru')).text,
    'the brief mode as the module wrote it');

  // A file, read a slice at a time, as the same text.
  const many = Buffer.from('H2+O2=H2O\n'.repeat(120000));
  const fromFile = await run(module, new Blob([many]), true, 'en');
  equal(fromFile.counts, '120000/120000/0', 'counts of a file of more than one slice');
  equal(fromFile.text, (await run(module, many, true, 'en')).text, 'a file as its bytes');

  for (const [n, ru, en] of [[1, '1 строка', '1 line'], [3, '3 строки', '3 lines'], [11, '11 строк', '11 lines'],
    [21, '21 строка', '21 lines'], [112, '112 строк', '112 lines']]) {
    equal(KmoleBatch.linesText(n, 'ru', KmoleTexts.ru.lineWords), ru, `${n} in Russian`);
    equal(KmoleBatch.linesText(n, 'en', KmoleTexts.en.lineWords), en, `${n} in English`);
  }
}

main().then(() => {
  if (failures.length > 0) {
    console.error(failures.join('\n'));
    process.exit(1);
  }
  console.log('PASS: batch');
}, (error) => {
  console.error(error);
  process.exit(1);
});
