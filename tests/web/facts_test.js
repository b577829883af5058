// SPDX-License-Identifier: MIT
// facts_test.js - kmole-facts.js, which the build reads from the C headers,
// against the built module under node, and the page's texts against it:
// the module cuts an equation where the facts say, its catalogue has as many
// messages as MESSAGE_IDS names, its answers carry the SIDE, SCALING and
// MASS values the facts give and its batch loop the PIECE values, and the
// library gives every message in both languages.
//
//   node tests/web/facts_test.js <site dir> <source dir>
'use strict';
const path = require('path');

const [siteDir, sourceDir] = process.argv.slice(2);
if (!siteDir || !sourceDir) {
  console.error('usage: facts_test.js <site dir> <source dir>');
  process.exit(2);
}
const KmoleModule = require(path.resolve(siteDir, 'kmole.js'));
const KmoleFacts = require(path.resolve(siteDir, 'kmole-facts.js'));
const KmoleBridge = require(path.resolve(siteDir, 'kmole-bridge.js'));
global.KmoleFacts = KmoleFacts;

const failures = [];
function equal(got, expected, what) {
  if (got !== expected) failures.push(`${what}: expected ${JSON.stringify(expected)}, got ${JSON.stringify(got)}`);
}
function check(condition, what) {
  if (!condition) failures.push(what);
}

async function main() {
  const module = await KmoleModule();
  const facts = KmoleFacts;

  // The bridge's enum values are the facts'.
  for (const name of ['SIDE', 'SCALING', 'MASS', 'PIECE']) equal(KmoleBridge[name], facts[name], `KmoleBridge.${name}`);

  // The limit the page cuts at is the module's.
  equal(module._kmole_equation_limit(), facts.EQUATION_LIMIT, 'EQUATION_LIMIT');
  const long = new Uint8Array(facts.EQUATION_LIMIT + 1).fill(0x48); // "HHH..."
  equal(KmoleBridge.balance(module, long.subarray(0, facts.EQUATION_LIMIT)).cut, false, 'a text of the limit is not cut');
  equal(KmoleBridge.balance(module, long).cut, true, 'a longer text is cut');

  // One message text for every id, none past the last.
  const ids = facts.MESSAGE_IDS;
  check(ids.length > 0 && ids.every((id) => /^MSG_[A-Z_]+$/.test(id)), `MESSAGE_IDS: ${ids}`);
  ids.forEach((id, index) => check(KmoleBridge.message(module, index, 'N', 'ru') !== '', `no engine text for ${id}`));
  equal(KmoleBridge.message(module, ids.length, 'N', 'ru'), '', 'the engine text after the last id');

  // Answers carry the facts' values.
  const water = KmoleBridge.describe(module, Buffer.from('H2+O2=H2O'));
  equal(water.scaling, facts.SCALING.WHOLE, 'scaling of H2+O2=H2O');
  equal(water.substances.map((s) => s.side).join(), [facts.SIDE.LEFT, facts.SIDE.LEFT, facts.SIDE.RIGHT].join(),
    'sides of H2+O2=H2O');
  equal(water.substances[2].fromMassNumber, false, 'H2O weighs by standard atomic weights');
  check(water.substances[2].molarMass > 18 && water.substances[2].molarMass < 18.1, `molar mass of H2O: ${water.substances[2].molarMass}`);
  const technetium = KmoleBridge.describe(module, Buffer.from('Tc+O2=Tc2O7'));
  equal(module._kmole_described_mass_kind(0), facts.MASS.FROM_MASS_NUMBER, 'the mass kind of Tc');
  equal(technetium.substances[0].fromMassNumber, true, 'Tc weighs by its mass number');
  const unknown = KmoleBridge.describe(module, Buffer.from('Xx+O2=XxO2'));
  equal(module._kmole_described_mass_kind(0), facts.MASS.NONE, 'the mass kind of Xx');
  equal(unknown.substances[0].molarMass, null, 'Xx has no molar mass');
  const none = KmoleBridge.describe(module, Buffer.from('CO=CO2'));
  equal(none.scaling, facts.SCALING.NONE, 'scaling of CO=CO2');
  equal(none.message, ids.indexOf('MSG_CANNOT_BALANCE'), 'the message of CO=CO2');

  // What a batch run counts of its pieces, and the messages of its numbered
  // lines in each language: in Russian the console's bytes, in English the
  // library's English text in their place.
  const input = Buffer.from('; a comment\nH2+O2=H2O\nCO=CO2\nFe+O2=NaCl\n');
  const runIn = async (lang) => {
    let given = false;
    const out = [];
    await KmoleBridge.runBatch(module, true, async () => {
      if (given) return new Uint8Array(0);
      given = true;
      return new Uint8Array(input);
    }, (bytes) => out.push(Buffer.from(bytes)), lang);
    return Buffer.concat(out).toString('utf8');
  };
  const russian = await runIn('ru');
  equal(JSON.stringify(KmoleBridge.batchCounts(module)), JSON.stringify({ comments: 1, balanced: 1, messages: 2 }),
    'the pieces of a batch counted');
  const english = await runIn('en');
  equal(JSON.stringify(KmoleBridge.batchCounts(module)), JSON.stringify({ comments: 1, balanced: 1, messages: 2 }),
    'the pieces of an English batch counted');
  const messageIn = (name, symbol, lang) => KmoleBridge.message(module, ids.indexOf(name), symbol, lang);
  equal(english, russian
    .replace(': ' + messageIn('MSG_CANNOT_BALANCE', '', 'ru'), ': ' + messageIn('MSG_CANNOT_BALANCE', '', 'en'))
    .replace(': ' + messageIn('MSG_ELEMENT_UNBALANCEABLE', 'Fe', 'ru'), ': ' + messageIn('MSG_ELEMENT_UNBALANCEABLE', 'Fe', 'en')),
  'an English batch: the messages in English, every other byte the Russian run\'s');
  equal(english.split('\n')[3], '4) Fe+O2=NaCl : Element Fe cannot be balanced', 'the English line of a message');

  // the library's messages in both languages, through the bridge: the
  // Russian as the engine's answer writes it, an English text for every id
  ids.forEach((id, index) => {
    const english = KmoleBridge.message(module, index, 'N', 'en');
    check(english !== '' && /^[\x20-\x7e]+$/.test(english), `no English text for ${id}: ${english}`);
  });
  equal(KmoleBridge.message(module, ids.indexOf('MSG_ELEMENT_UNBALANCEABLE'), 'N', 'en'),
    'Element N cannot be balanced', 'the English text naming its element');
  equal(KmoleBridge.message(module, ids.indexOf('MSG_ELEMENT_UNBALANCEABLE'), 'N', 'ru'),
    'Элемент N  не может быть уравнен', 'the Russian text as the answer writes it');
  equal(KmoleBridge.message(module, ids.length, 'N', 'en'), '', 'no text after the last id');

  if (failures.length > 0) {
    console.error(`facts_test: ${failures.length} failed`);
    for (const failure of failures) console.error(`  ${failure}`);
    process.exit(1);
  }
  console.log(`facts_test: ${ids.length} messages, the limits and the enum values agree with the module`);
}

main().catch((error) => {
  console.error(error && error.stack);
  process.exit(1);
});
