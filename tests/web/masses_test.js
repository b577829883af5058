// SPDX-License-Identifier: MIT
// masses_test.js - the arithmetic of the substances table and the amounts
// (web/masses.js) under node, with the molar masses of the built module: a
// quantity as typed, units, the sums of both sides, the limiting reactant
// and what is left over, a product alone, and the products left aside.
//
//   node tests/web/masses_test.js <site dir> <source dir>
'use strict';
const path = require('path');

const [siteDir, sourceDir] = process.argv.slice(2);
if (!siteDir || !sourceDir) {
  console.error('usage: masses_test.js <site dir> <source dir>');
  process.exit(2);
}
const KmoleModule = require(path.resolve(siteDir, 'kmole.js'));
global.KmoleBridge = require(path.resolve(siteDir, 'kmole-bridge.js'));
const KmoleMasses = require(path.resolve(sourceDir, 'web/masses.js'));

const failures = [];
function equal(got, expected, what) {
  if (got !== expected) failures.push(`${what}: expected ${JSON.stringify(expected)}, got ${JSON.stringify(got)}`);
}
function near(got, expected, what) {
  if (!(Math.abs(got - expected) < 1e-9 * Math.max(1, Math.abs(expected)))) {
    failures.push(`${what}: expected ${expected}, got ${got}`);
  }
}

// The rows of an answer, each given `quantities[formula]` ([value, unit]).
function rows(answer, quantities) {
  return KmoleMasses.answerOrder(answer).map((s) => {
    const formula = Buffer.from(s.bytes).toString('utf8');
    const given = quantities[formula];
    return { formula, side: s.side, coefficient: s.coefficient, molar: s.molarMass,
      given: given ? KmoleMasses.givenAmount(given[0], given[1], s.molarMass) : null };
  });
}

async function main() {
  const module = await KmoleModule();

  // What a quantity field holds.
  for (const [text, state, value] of [['', 'none'], ['  ', 'blank'], ['2,5', 'ok', 2.5], ['1e-3', 'ok', 0.001],
    ['0', 'zero'], ['-1', 'negative'], ['2 g', 'unreadable'], ['1e999', 'unreadable']]) {
    const got = KmoleMasses.readQuantity(text);
    equal(got.state, state, `state of ${JSON.stringify(text)}`);
    if (value !== undefined) equal(got.value, value, `value of ${JSON.stringify(text)}`);
  }
  equal(KmoleMasses.figure(18.0159), '18.016', 'three decimals from 1 up');
  equal(KmoleMasses.figure(0.5), '0.5000', 'four significant digits below 1');

  // 4 g of H2 and 16 g of O2: O2 limits, 18.016 g of water, 1.984 g of H2 left.
  const water = KmoleBridge.describe(module, Buffer.from('H2+O2=H2O'));
  const [h2, o2, h2o] = rows(water, { H2: [4, 'g'], O2: [16, 'g'] });
  const found = KmoleMasses.amounts([h2, o2, h2o]);
  equal(found.basis, 'reactants', 'basis with reactants given');
  equal(found.limiting, 1, 'O2 limits');
  near(found.amounts[2].grams, h2o.coefficient * 16 / o2.molar * h2o.molar, 'grams of water');
  equal(KmoleMasses.figure(found.amounts[2].grams), '18.016', 'water shown');
  equal(KmoleMasses.figure(found.amounts[0].leftOver), '1.984', 'H2 left over');
  equal(found.amounts[1].leftOver, null, 'nothing left of the limiting reactant');
  const sums = KmoleMasses.sideSums(KmoleMasses.answerOrder(water));
  near(sums.left, sums.right, 'both sides weigh the same');
  equal(sums.every, true, 'every substance has a molar mass');

  // Moles and millimoles; equal shares: the first limits.
  const even = KmoleMasses.amounts(rows(water, { H2: [2, 'mol'], O2: [1000, 'mmol'] }));
  equal(even.limiting, 0, 'the first of equal shares limits');
  equal(even.amounts[0].leftOver, null, 'no left-over at equal shares');

  // A product alone, in kg, and a later product left aside; with a reactant
  // given, every product is left aside.
  const burn = KmoleBridge.describe(module, Buffer.from('CH4+O2=CO2+H2O'));
  const alone = KmoleMasses.amounts(rows(burn, { CO2: [1, 'kg'], H2O: [1, 'g'] }));
  equal(alone.basis, 'product', 'basis with products given');
  equal(alone.ignored.join(), '3', 'the later product left aside');
  const co2 = rows(burn, {})[2];
  near(alone.amounts[0].moles, 1000 / co2.molar, 'moles of CH4 for 1 kg of CO2');
  equal(KmoleMasses.amounts(rows(burn, { CH4: [1, 'g'], CO2: [1, 'g'] })).ignored.join(), '2',
    'products left aside when a reactant is given');
  equal(KmoleMasses.amounts(rows(burn, {})).basis, 'none', 'nothing given');
}

main().then(() => {
  if (failures.length > 0) {
    console.error(failures.join('\n'));
    process.exit(1);
  }
  console.log('PASS: masses');
}, (error) => {
  console.error(error);
  process.exit(1);
});
