// SPDX-License-Identifier: MIT
// npm_check.js KMOLECON_UTF8 SOURCE_DIR: run in a project where the npm
// package kmole is installed: require('kmole') answers every line of the
// corpora as kmolecon-utf8 does, and its calls give what the library gives.
'use strict';

const assert = require('assert');
const fs = require('fs');
const path = require('path');
const { execFileSync } = require('child_process');
const kmole = require('kmole');

const [kmolecon, source] = process.argv.slice(2);

function corpus() {
  const lines = [];
  for (const name of ['bench/equations.txt', 'bench/reactions.txt', 'examples/reactions.txt']) {
    for (const line of fs.readFileSync(path.join(source, name), 'utf8').split(/\r?\n/)) {
      if (line.length > 2 && !';/\'#'.includes(line[0]) && /^[\x20-\x7e]+$/.test(line)) lines.push(line);
    }
  }
  return lines;
}

(async () => {
  await kmole.ready;
  const lines = corpus();
  const file = path.join(process.cwd(), 'lines.txt');
  fs.writeFileSync(file, lines.join('\n') + '\n');
  const rows = execFileSync(kmolecon, ['-p' + file]).toString('utf8').split('\n').slice(2)
    .filter((row) => row.includes(') ')).map((row) => row.slice(row.indexOf(') ') + 2));
  assert.strictEqual(rows.length, lines.length);
  // Russian and not strict: the console's own behaviour
  const lax = { language: 'ru', strict: false };
  const console_ = (answer, i) => {
    if (answer instanceof kmole.Reaction) {
      assert.strictEqual(answer.text, rows[i], lines[i]);
    } else {
      if (!(answer instanceof kmole.BalanceError)) throw answer;
      // numbered batch mode writes a message after the line it answers
      assert.ok(rows[i] === answer.message || rows[i].endsWith(' : ' + answer.message), lines[i]);
    }
  };
  lines.forEach((line, i) => {
    let answer;
    try { answer = kmole.balance(line, lax); } catch (error) { answer = error; }
    console_(answer, i);
  });
  // a tab or another control character in a line is a blank to the
  // console: read whole, and answered with the console's bytes
  const controls = ['H2+O2=H2\tO', 'H2 +\tO2 = H2O', '\tKMnO4+HCl=KCl+MnCl2+Cl2+H2O', 'H2+O2\v=H2O',
    'Fe+O2=Fe2O3\x1b', 'Cu+HNO3=Cu(NO3)2+NO+H2O\f', 'Ee10+\t='];
  fs.writeFileSync(file, controls.join('\n') + '\n');
  const controlRows = execFileSync(kmolecon, ['-p' + file]).toString('utf8').split('\n').slice(2)
    .filter((row) => row.includes(') ')).map((row) => row.slice(row.indexOf(') ') + 2));
  const controlStrict = kmole.balanceMany(controls);
  kmole.balanceMany(controls, lax).forEach((item, i) => {
    const got = item instanceof kmole.Reaction ? item.text : item.message;
    assert.ok(controlRows[i] === got || controlRows[i].endsWith(' : ' + got), controls[i]);
    assert.strictEqual(controlStrict[i].constructor, item.constructor, controls[i]);
    if (item instanceof kmole.Reaction) {
      assert.ok(controlStrict[i].left.concat(controlStrict[i].right).every(([f]) => !/\s/.test(f)), controls[i]);
    }
  });
  // and all at once, in slices of many lines each
  const repeated = [];
  while (repeated.length < 3000) repeated.push(...lines);
  kmole.balanceMany(repeated, lax).forEach((answer, i) => console_(answer, i % lines.length));

  // never an answer for a text other than the one given
  for (const [text, character, position] of [['CuSO4·5H2O=CuSO4+H2O', '·', 5], ['H₂+O₂=H₂O', '₂', 1], ['Hé+O2=H2O', 'é', 1]]) {
    assert.throws(() => kmole.balance(text), (error) => error instanceof kmole.NotReadError &&
      error.character === character && error.codePoint === character.codePointAt(0) && error.position === position, text);
    assert.ok(kmole.balanceMany([text])[0] instanceof kmole.NotReadError, text);
    assert.strictEqual(typeof kmole.balance(text, { strict: false }).text, 'string', text);
  }
  // a minus read as the sign of a count of atoms: minus two atoms of H
  for (const [text, formula, substance] of [['H2+O2=H-2O', 'H-2O', 2], ['Cl-2+e=Cl{-}', 'Cl-2', 0]]) {
    assert.throws(() => kmole.balance(text), (error) => error instanceof kmole.NegativeCountError &&
      error.formula === formula && error.substance === substance, text);
    for (const [item] of [kmole.balanceMany([text]), kmole.balanceTexts([text])]) {
      assert.ok(item instanceof kmole.NegativeCountError && item.formula === formula, text);
    }
    assert.strictEqual(typeof kmole.balance(text, { strict: false }).text, 'string', text);
  }
  assert.ok(!(kmole.balanceMany(['C1e-2H4+O2=CO2+H2O'])[0] instanceof kmole.NegativeCountError));
  assert.throws(() => kmole.balance('Fe0.947O+O2=Fe2O3'), kmole.RoundedError);
  assert.ok(kmole.balance('Fe0.947O+O2=Fe2O3', { allowRounded: true }).rounded);
  for (const end of ['\n', '\r\n', '\r']) assert.strictEqual(kmole.balance('H2+O2=H2O' + end).text, '2 H2 + O2 = 2 H2O');
  assert.throws(() => kmole.balance('H2+O2=H2O', { language: 'de' }), RangeError);
  assert.throws(() => kmole.complete('H2+O2=H2O', { medium: 'toString' }), RangeError);
  assert.throws(() => kmole.balance('H2\uD800+O2=H2O'), RangeError);
  assert.throws(() => kmole.balance('Fe+O2=NaCl'), (error) => error.message === 'Element Fe cannot be balanced');

  assert.strictEqual(new kmole.Reaction('H2+O2=H2O').text, '2 H2 + O2 = 2 H2O');
  assert.deepStrictEqual(kmole.family('H2+O2=H2O'), { dimension: 1, basis: ['2 H2 + O2 = 2 H2O'],
    elementary: ['2 H2 + O2 = 2 H2O'], simplest: '2 H2 + O2 = 2 H2O' });
  assert.deepStrictEqual(kmole.atoms('CuSO4*5H2O'), { Cu: '1', S: '1', O: '9', H: '10' });
  assert.strictEqual(kmole.atoms('FeO1.5').O, '3/2');
  assert.throws(() => kmole.molarMass('Tc2O7'), /mass number/);
  assert.ok(Math.abs(kmole.molarMass('Tc2O7', { approximate: true }) - (2 * 97 + 7 * 15.999)) < 1e-9);

  const r = kmole.balance('FeO1.5+HCl=FeCl3+H2O');
  assert.deepStrictEqual(r.left, [['FeO1.5', 2], ['HCl', 6]]);
  assert.deepStrictEqual(r.coefficients, { 'FeO1.5': 2, HCl: 6, FeCl3: 2, H2O: 3 });
  assert.strictEqual(r.multiplier, 3);
  assert.deepStrictEqual(r.check().Fe, [2, 2]);
  assert.strictEqual(r.latex(), '\\ce{2 FeO_{1.5} + 6 HCl -> 2 FeCl3 + 3 H2O}');
  assert.throws(() => kmole.balance('Fe+O2=NaCl', { language: 'en' }),
    (e) => e.id === kmole.Message.ELEMENT_UNBALANCEABLE && e.symbol === 'Fe' &&
      e.message === 'Element Fe cannot be balanced');
  // long texts as the library answers them (so does the Python package):
  // blanks do not count towards the engine's 255 characters, more than 255
  // others are its syntax message, and past 4095 bytes the package refuses
  assert.strictEqual(kmole.balance('H2 + O2' + ' '.repeat(288) + '= H2O').text, '2 H2 + O2 = 2 H2O');
  assert.throws(() => kmole.balance('H'.repeat(300)), (e) => e.id === kmole.Message.SYNTAX);
  assert.throws(() => kmole.balance('H2+O2=H2O' + ' '.repeat(4087)), RangeError);
  assert.strictEqual(kmole.balance('H2+O2=H2O' + ' '.repeat(4086)).text, '2 H2 + O2 = 2 H2O');
  assert.deepStrictEqual(kmole.oxidationStates('Fe3O4'), { Fe: '+8/3', O: '-2' });
  assert.deepStrictEqual(kmole.oxidationStateParts('NH4NO3').N,
    [{ state: '-3', count: '1', group: 'NH4{+}' }, { state: '+5', count: '1', group: 'NO3{-}' }]);
  // the electron balance as a teacher writes it: only the peroxide's O moves
  const couples = kmole.complete('MnO4{-}+H2O2=Mn{2+}+O2').electronBalance();
  assert.deepStrictEqual(couples.rows.map((r) => [r.symbol, r.from, r.to, r.electrons]),
    [['Mn', '+7', '+2', '10'], ['O', '-1', '0', '-10']]);
  assert.deepStrictEqual([couples.oxidants, couples.reductants, couples.balanced], [['MnO4{-}'], ['H2O2'], true]);
  const soda = kmole.balance('Na2O2+CO2=Na2CO3+O2').electronBalance();
  assert.deepStrictEqual([soda.oxidants, soda.reductants], [['Na2O2'], ['Na2O2']]);
  assert.throws(() => kmole.balance('Mn3O4=MnO2+Mn').electronBalance(), /Mn/);
  assert.throws(() => kmole.balance('C2H5OH+CH3COOH=CH3COOC2H5+H2O').electronBalance(), /C2H5OH is an average/);
  assert.ok(Math.abs(kmole.molarMass('H2O') - 18.015) < 1e-9);
  assert.strictEqual(kmole.complete('MnO4{-}+H2O2=Mn{2+}+O2').text,
    '2 MnO4{-} + 5 H2O2 + 6 H{+} = 2 Mn{2+} + 5 O2 + 8 H2O');
  assert.strictEqual(kmole.complete('MnO4{-}+H2O2=Mn{2+}+O2').latex(),
    '\\ce{2 MnO4^{-} + 5 H2O2 + 6 H^{+} -> 2 Mn^{2+} + 5 O2 + 8 H2O}');
  assert.strictEqual(kmole.complete('MnO4{-}+I{-}=MnO2+I2', { medium: 'base' }).text,
    '2 MnO4{-} + 6 I{-} + 4 H2O = 2 MnO2 + 3 I2 + 8 OH{-}');
  assert.strictEqual(kmole.family('NO2+O3=N2O5+O2').simplest, '2 NO2 + O3 = N2O5 + O2');
  assert.deepStrictEqual(kmole.family('NO2+O3=N2O5+O2').elementary, ['2 O3 = 3 O2', '6 NO2 + O3 = 3 N2O5']);
  const many = kmole.balanceMany(['H2+O2=H2O', 'H2+O2']);
  assert.ok(many[0] instanceof kmole.Reaction && many[1] instanceof kmole.BalanceError);
  // balanceMany answers in slices inside the module: over more lines than a
  // slice holds, with long and non-ASCII answers among them, every answer is
  // balance()'s, strict or not
  const mixed = ['Hé+O2=H2O', 'H2+O2=H-2O', 'Fe+O2=NaCl', 'Fe0.947O+O2=Fe2O3', 'H2+O2=H2O\r\n', 'KMnO4+HCl=KCl+MnCl2+Cl2+H2O\n',
    'H2 + O2' + ' '.repeat(288) + '= H2O', 'CuSO4·5H2O=CuSO4+H2O', 'H'.repeat(300), ''];
  const batch = [];
  for (let k = 0; batch.length < 5000; k++) batch.push(k % 3 ? lines[k % lines.length] : mixed[k % mixed.length]);
  const same = (answer, line, options) => {
    let expected;
    try { expected = kmole.balance(line, options); } catch (error) { expected = error; }
    assert.strictEqual(answer.constructor, expected.constructor, line);
    assert.strictEqual(answer.text, expected.text, line);
    assert.strictEqual(answer.message, expected.message, line);
    assert.strictEqual(answer.symbol, expected.symbol, line);
    assert.strictEqual(answer.multiplier, expected.multiplier, line);
    assert.strictEqual(answer.rounded, expected.rounded, line);
    assert.strictEqual(answer.position, expected.position, line);
    if (answer.reaction) assert.strictEqual(answer.reaction.text, expected.reaction.text, line);
  };
  for (const options of [undefined, lax, { language: 'en', allowRounded: true }]) {
    const answers = kmole.balanceMany(batch, options);
    assert.strictEqual(answers.length, batch.length);
    answers.forEach((answer, i) => same(answer, batch[i], options));
    // balanceTexts: a reaction's text alone, the errors as they are
    const texts = kmole.balanceTexts(batch, options);
    assert.strictEqual(texts.length, batch.length);
    texts.forEach((text, i) => {
      if (answers[i] instanceof kmole.Reaction) assert.strictEqual(text, answers[i].text, batch[i]);
      else same(text, batch[i], options);
    });
  }
  assert.strictEqual(kmole.balanceMany(new Set(['H2+O2=H2O']))[0].text, '2 H2 + O2 = 2 H2O');
  assert.deepStrictEqual(kmole.balanceMany([]), []);
  // a line balance() does not take is thrown, wherever it stands
  assert.throws(() => kmole.balanceMany(batch.concat(['H2+O2=H2O' + ' '.repeat(4087)])), RangeError);
  assert.throws(() => kmole.balanceMany(lines.concat(['H2+O2=H2O' + ' '.repeat(4087)])), RangeError);
  assert.throws(() => kmole.balanceMany(['H2+O2=H2O', 'H2+O2=H2O' + 'é'.repeat(2044)]), RangeError);
  assert.throws(() => kmole.balanceMany(['H2+O2=H2O', 'H2\0']), RangeError);
  assert.throws(() => kmole.balanceMany(['H2+O2=H2O', 7]), TypeError);
  console.log('require(\'kmole\'): ' + lines.length + ' lines as kmolecon-utf8 answers them');
})().catch((error) => {
  console.error(error);
  process.exit(1);
});
