// SPDX-License-Identifier: MIT
// reading_test.js - KmoleReading (web/reading.js) over the built module under
// node: the single-equation field never gets a balance for a text other
// than the one typed.
//
//   node tests/web/reading_test.js <site dir> <source dir> [cases]
//
// A table of what students paste (the answer must be the clean equation's,
// with a note) and of texts that must be refused (no answer, a note naming
// the character and its place). Then the property: real reactions of the
// corpora with characters that mean nothing in chemistry (symbols,
// punctuation, emoji, invisible characters) inserted anywhere get the clean
// answer with a note, or no balanced answer at all; never another balance.
'use strict';
const fs = require('fs');
const path = require('path');

const [siteDir, sourceDir, casesArg] = process.argv.slice(2);
if (!siteDir || !sourceDir) {
  console.error('usage: reading_test.js <site dir> <source dir> [cases]');
  process.exit(2);
}
const KmoleModule = require(path.resolve(siteDir, 'kmole.js'));
global.KmoleBridge = require(path.resolve(siteDir, 'kmole-bridge.js'));
global.KmoleNotation = require(path.resolve(sourceDir, 'web/notation.js'));
const KmoleReading = require(path.resolve(sourceDir, 'web/reading.js'));
const CASES = Number(casesArg || 20000);

const failures = [];
function fail(what, message) {
  if (failures.length < 30) failures.push(`${JSON.stringify(what)}: ${message}`);
}

// Pasted forms and the clean equation each means.
const MEANT = [
  ['MnO₄− + Fe²⁺ + H⁺ → Mn²⁺ + Fe³⁺ + H₂O', 'MnO4{-}+Fe{2+}+H{+}=Mn{2+}+Fe{3+}+H2O'],
  ['Cr₂O₇²– + Fe²⁺ + H⁺ → Cr³⁺ + Fe³⁺ + H₂O', 'Cr2O7{2-}+Fe{2+}+H{+}=Cr{3+}+Fe{3+}+H2O'],
  ['Cr2O7{2–} + Fe{2+} + H{+} = Cr{3+} + Fe{3+} + H2O', 'Cr2O7{2-}+Fe{2+}+H{+}=Cr{3+}+Fe{3+}+H2O'],
  ['CuSO₄×5H₂O → CuSO₄ + H₂O', 'CuSO4*5H2O=CuSO4+H2O'],
  ['CuSO4 x 5H2O = CuSO4 + H2O', 'CuSO4*5H2O=CuSO4+H2O'],
  ['CuSO4∗5H2O = CuSO4 + H2O', 'CuSO4*5H2O=CuSO4+H2O'],
  ['CuSO4＊5H2O = CuSO4 + H2O', 'CuSO4*5H2O=CuSO4+H2O'],
  ['CH4 + O2 --> CO2 + H2O', 'CH4+O2=CO2+H2O'],
  ['NH3 + O2 = NO + H2O(Р)', 'NH3+O2=NO+H2O'],
  ['NH3(ТВ) + HCl(г) = NH4Cl(тв)', 'NH3+HCl=NH4Cl'],
  ['NaCl(aq) + AgNO3(aq) = AgCl(s) + NaNO3(aq)', 'NaCl+AgNO3=AgCl+NaNO3'],
  ['Fe3+ + e- = Fe2+', 'Fe{3+}+e=Fe{2+}'],
  ['Cu2+ + 2e- → Cu', 'Cu{2+}+e=Cu'],
  ['Ag+ + Cl- = AgCl', 'Ag{+}+Cl{-}=AgCl'],
  // half-equations as schools write them
  ['Fe\u2070 \u2212 3\u0113 \u2192 Fe\u207A\u00B3', 'Fe+e=Fe{3+}'],
  ['2Cl\u207B \u2212 2\u0113 \u2192 Cl\u2082\u2070', 'Cl{-}+e=Cl2'],
  ['Fe2+ - e = Fe3+', 'Fe{2+}+e=Fe{3+}'],
  ['Mn+7 + 5e = Mn+2', 'Mn{7+}+e=Mn{2+}'],
  ['Ba(2+) + SO4(2-) = BaSO4', 'Ba{2+}+SO4{2-}=BaSO4'],
  ['S-2 - 8e = S+6', 'S{2-}+e=S{6+}'],
  // oxidation states as names give them, which would read as iodine atoms
  ['Cu(II)SO4 + Fe = Fe(II)SO4 + Cu', 'CuSO4+Fe=FeSO4+Cu'],
  ['Fe(III) + e = Fe(II)', 'Fe{3+}+e=Fe{2+}'],
  // the digit 0 typed for the letter O
  ['CuS04 + NaOH = Cu(OH)2 + Na2S04', 'CuSO4+NaOH=Cu(OH)2+Na2SO4'],
  // a structural formula
  ['CH3-CH2-OH + O2 \u2192 CO2 + H2O', 'CH3CH2OH+O2=CO2+H2O'],
  // an element that cannot carry the charge alone: the digit is its count
  ['I2 + I- = I3-', 'I2+I{-}=I3{-}'],
  // digits run together before a charge: the one split that gives every
  // element a state it can have (SO42{-} would make sulfur +83)
  ['Ba2+ + SO42- = BaSO4', 'Ba{2+}+SO4{2-}=BaSO4'],
  ['MnO4- + SO32- + H+ = Mn2+ + SO42- + H2O', 'MnO4{-}+SO3{2-}+H{+}=Mn{2+}+SO4{2-}+H2O'],
  ['Cr2O72- + Fe2+ + H+ = Cr3+ + Fe3+ + H2O', 'Cr2O7{2-}+Fe{2+}+H{+}=Cr{3+}+Fe{3+}+H2O'],
  ['S2O32- + I2 = S4O62- + I-', 'S2O3{2-}+I2=S4O6{2-}+I{-}'],
  ['Fe(CN)63- + e = Fe(CN)64-', 'Fe(CN)6{3-}+e=Fe(CN)6{4-}'],
  // the charge of a complex ion written after its square brackets
  ['[Fe(CN)6]3- + e = [Fe(CN)6]4-', '[Fe(CN)6]{3-}+e=[Fe(CN)6]{4-}'],
  ['O3 + e = O3-', 'O3+e=O3{-}'],
  ['H2\u00A0+\u2009O2\u200B=\uFEFFH2O', 'H2+O2=H2O'],
  ['2H2 + O2 = 2H2O + 572 kJ', 'H2+O2=H2O'],
  ['C + O2 = CO2 + 393 кДж', 'C+O2=CO2'],
  ['CaCO3 →t° CaO + CO2↑', 'CaCO3=CaO+CO2'],
  ['KClO3 --MnO2--> KCl + O2', 'KClO3=KCl+O2'],
  ['NH3 + O2 = NO + H2O (кат)', 'NH3+O2=NO+H2O'],
  ['Fe{3+} + ē = Fe{2+}', 'Fe{3+}+e=Fe{2+}'],
];

// Digits run together that the states do not decide, sent as typed for the
// engine to refuse: Hg2{2+} and Hg22{+} both give mercury a state, and so
// do Cu(NH3)4{2+} and Cu(NH3)42{+} copper.
const AS_TYPED = [
  ['Hg22+ + e = Hg', 'Hg22+'],
  ['Cu(NH3)42+ + S2- = CuS + NH3', 'Cu(NH3)42+'],
];

// Texts that must be refused: the character named and its index in the text.
const REFUSED = [
  ['C6H6 + O2 = CO2 + H«2O', 'skipped', '«', 19],
  ['H2 + O2 = H2O😀', 'skipped', '😀', 13],
  ['H2o + O2 = H2O', 'skipped', 'o', 2],
  ['H2+O2=H2O\u0000+H2', 'control', '\u0000', 9],
  ['H2+O2=H2O' + '+H2O'.repeat(70), 'length', undefined, -1],
  // a minus the engine reads as that of a count of atoms: minus two H
  ['H2 + O2 = H-2O', 'negative', '-', 11],
  ['Cl-2 + e = Cl-', 'negative', '-', 2],
  // the minus of the substance with the negative count, not an exponent's
  ['C1e-2H4 + O2 = CO2 + H-2O', 'negative', '-', 22],
];

async function main() {
  const module = await KmoleModule();
  const balanced = (text) => {
    const got = KmoleBridge.balance(module, new TextEncoder().encode(text));
    return got.status === 0 ? Buffer.from(got.bytes).toString('utf8') : null;
  };
  const answerOf = (reading) => (reading.refusal || reading.answer.status !== 0 ? null
    : Buffer.from(reading.answer.bytes).toString('utf8'));

  for (const [typed, clean] of MEANT) {
    const expected = balanced(clean);
    if (expected === null) fail(clean, 'the clean text does not balance');
    const reading = KmoleReading.read(module, typed, false);
    if (reading.refusal) fail(typed, `refused: ${JSON.stringify(reading.refusal)}, sent ${reading.sent}`);
    else if (answerOf(reading) !== expected) fail(typed, `answered ${answerOf(reading)}, sent ${reading.sent}`);
    if (reading.notes.length === 0) fail(typed, 'no note');
  }
  for (const [typed, kept] of AS_TYPED) {
    const reading = KmoleReading.read(module, typed, false);
    if (!reading.sent.includes(kept)) fail(typed, `sent ${reading.sent}`);
    if (answerOf(reading) !== null) fail(typed, `answered ${answerOf(reading)}`);
  }
  for (const [typed, kind, character, index] of REFUSED) {
    const reading = KmoleReading.read(module, typed, false);
    const refusal = reading.refusal || {};
    if (refusal.kind !== kind || refusal.character !== character || refusal.index !== index) {
      fail(typed, `refusal ${JSON.stringify(reading.refusal)}`);
    }
  }
  // From a link every control character is refused; from the field a tab is a blank.
  if ((KmoleReading.read(module, 'H2+O2=H2O\t', true).refusal || {}).kind !== 'control') fail('link tab', 'not refused');
  if (KmoleReading.read(module, 'H2+O2=\tH2O', false).refusal) fail('field tab', 'refused');

  // Hints, with no answer computed from a guess: each one a text the page
  // would balance (no formula of nobelium for "agno3", no "<SUB>" for a
  // pasted "<sub>"), or a charge in braces read the ways the library gives
  // every atom a whole state (mercury +1 in Hg2{2+}, not 1/22 in Hg22{+},
  // and never a charge of 22).
  const HINTS = [
    ['nacl + agno3 = agcl + nano3', ['NaCl + AgNO3 = AgCl + NaNO3']],
    ['co + o2 = co2', ['CO + O2 = CO2']],
    ['hf = h2 + f2', ['HF = H2 + F2']],
    ['sn + o2 = sno2', ['Sn + O2 = SnO2', 'SN + O2 = SNO2']],
    // a phone's capital at the start of each formula, then slips in
    // formulas that read as typed (cobalt for CO2, nihonium and nobelium),
    // one formula or two; of a slip, one hint
    ['Kmno4 + Hcl = Kcl + Mncl2 + Cl2 + H2o', ['KMnO4 + HCl = KCl + MnCl2 + Cl2 + H2O']],
    ['Co2 + H2o = H2co3', ['CO2 + H2O = H2CO3']],
    ['Nh3 + O2 = No + H2O', ['NH3 + O2 = NO + H2O']],
    ['Sn + O2 = SNO2', ['Sn + O2 = SnO2']],
    ['Co + O2 = Co3O4 + CO2', []],
    ['*', []],
    // a minus sign that begins an arrow just after a formula reads as the
    // arrow or as a charge: the readings that balance
    ['Fe(OH)3-->Fe2O3 + H2O', ['Fe(OH)3 =Fe2O3 + H2O']],
    ['OH-->H2O + O2 + e', ['OH{-} =H2O + O2 + e']],
    ['H2O2--MnO2-->H2O+O2', ['H2O2 =H2O+O2']],
    ['Cl-->X', []],
    ['CuSO4.5H2O = CuSO4 + H2O', ['CuSO4*5H2O = CuSO4 + H2O']],
    ['H<sub>2</sub>O = H2 + O2', []],
    ['nC2H4 = (-CH2-CH2-)n', []],
    ['Hg22+ + e = Hg', ['Hg2{2+}']],
    ['(UO2)2+ + e = UO2+', ['(UO2){2+}']],
    ['Cu(NH3)42+ = Cu2+ + NH3', ['Cu(NH3)4{2+}', 'Cu(NH3)42{+}']],
    ['Xx2+ = Xx', []],
  ];
  for (const [typed, expected] of HINTS) {
    const got = KmoleReading.read(module, typed, false).hints.map((h) => h.to);
    if (JSON.stringify(got) !== JSON.stringify(expected)) fail(`hints of ${typed}`, JSON.stringify(got));
  }
  // after the hints the module's record is the sent text's again
  const recorded = () => Buffer.from(module.HEAPU8.subarray(module._kmole_described_result(),
    module._kmole_described_result() + module._kmole_described_result_length())).toString();
  KmoleBridge.describe(module, Buffer.from('nacl + agno3 = agcl + nano3'));
  const own = recorded();
  KmoleReading.read(module, 'nacl + agno3 = agcl + nano3', false);
  if (recorded() !== own) fail('record after hints', recorded());

  // A substance written on the side where it does not belong is named.
  const moved = KmoleReading.read(module, 'H2O+O2=H2', false).moved;
  if (JSON.stringify(moved.map((m) => m.formula)) !== '["O2"]') fail('moved', JSON.stringify(moved));
  // electrons given away with a minus were meant for the other side; typed
  // with a plus on the wrong side, their move is named
  const given = KmoleReading.read(module, 'Fe - 3e = Fe3+', false).moved;
  if (given.length !== 0) fail('moved electrons given away', JSON.stringify(given));
  const wrong = KmoleReading.read(module, 'Fe + 3e = Fe3+', false).moved;
  if (JSON.stringify(wrong.map((m) => m.formula)) !== '["e"]') fail('moved electrons', JSON.stringify(wrong));

  // Clean texts the engine reads as typed are sent as typed, with no note.
  const lines = ['examples/reactions.txt', 'bench/reactions.txt']
    .flatMap((file) => fs.readFileSync(path.join(sourceDir, file), 'utf8').split('\n'))
    .filter((line) => /^[A-Z(\[]/.test(line) && balanced(line) !== null);
  for (const line of lines) {
    const reading = KmoleReading.read(module, line, false);
    if (reading.sent !== line || reading.notes.length !== 0 || reading.refusal) {
      fail(line, `sent ${reading.sent} with ${reading.notes.length} notes, refusal ${JSON.stringify(reading.refusal)}`);
    }
  }

  // The property: junk inserted anywhere in a real reaction.
  const JUNK = ['!', '"', '#', '$', '%', '&', "'", ',', '/', ':', ';', '?', '@', '\\', '_', '`', '|', '~',
    '«', '»', '§', '©', '®', '™', '€', '£', '¤', '¶', '…', '†', '‰', '°', '±', 'µ', '¿',
    'Ж', 'ы', 'λ', 'Ω', '中', 'ß', 'é', '\u0301', '😀', '🧪', '\u200B', '\u200C', '\u2060', '\u00A0',
    '\u2009', '\u202F', '\u3000', '\uFEFF', '\u00AD', '\u2028', '↑', '↓', '\uFFFD', '\uE000'];
  let state = 20261214;
  const random = (n) => {
    state = (state + 0x6d2b79f5) >>> 0;
    let t = state;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return Math.floor((((t ^ (t >>> 14)) >>> 0) / 4294967296) * n);
  };
  const counts = { clean: 0, refused: 0, message: 0 };
  for (let n = 0; n < CASES; n++) {
    const line = lines[random(lines.length)];
    const expected = balanced(line);
    const chars = Array.from(line);
    for (let k = 1 + random(3); k > 0; k--) chars.splice(random(chars.length + 1), 0, JUNK[random(JUNK.length)]);
    const typed = chars.join('');
    const reading = KmoleReading.read(module, typed, false);
    const answer = answerOf(reading);
    if (reading.refusal) {
      counts.refused++;
    } else if (answer === null) {
      counts.message++;
    } else if (answer !== expected) {
      fail(typed, `another balance: ${answer} (sent ${reading.sent}), the clean one ${expected}`);
    } else {
      counts.clean++;
      if (reading.notes.length === 0 && reading.sent !== line) fail(typed, `no note for the rewrite to ${reading.sent}`);
    }
  }

  // The property again for textbook reactions written as students write
  // them: each substance in one of its usual forms (structural formulas,
  // superscript and plain-text charges, hydrate marks, Cyrillic capitals
  // for their Latin twins), with a state or
  // gas mark or a coefficient typed, an arrow with conditions on it, and a
  // heat term or conditions after the equation.
  // What the page balances must have the clean equation's coefficients.
  const WRITTEN = {
    C2H4: ['C2H4', 'CH2=CH2'], C2H6: ['C2H6', 'CH3-CH3', 'CH3–CH3'], C2H5OH: ['C2H5OH', 'CH3-CH2-OH', 'C2H5-OH'],
    C2H4Br2: ['CH2Br-CH2Br'], C2H2: ['C2H2', 'CH≡CH'], CH3CHO: ['CH3CHO', 'CH3-CHO', 'CH3-COH', 'СН3СНО'],
    C3H6: ['CH2=CH-CH3'], C3H7Br: ['CH3-CHBr-CH3'], CH3COOH: ['CH3COOH', 'CH3-COOH'], CH3COOC2H5: ['CH3-COO-C2H5'],
    C4H10: ['C4H10', 'CH3-CH2-CH2-CH3'], H2O: ['H2O', 'H₂O'], 'Fe{3+}': ['Fe3+', 'Fe³⁺', 'Fe^3+', 'Fe+3', 'Fe(3+)'],
    'Fe{2+}': ['Fe2+', 'Fe²⁺', 'Fe^2+', 'Fe+2', 'Fe 2+'], 'SO4{2-}': ['SO42-', 'SO₄²⁻', 'SO4^2-', 'SO4 2-', 'SO4(2-)', 'SO4-2'],
    'SO3{2-}': ['SO32-', 'SO3 2-', 'SO₃²⁻'],
    'H{+}': ['H+', 'H⁺', 'H^+'], e: ['e', 'ē', 'e-', 'e⁻'], 'Ba{2+}': ['Ba2+', 'Ba²⁺'],
    'Cr2O7{2-}': ['Cr2O72-', 'Cr₂O₇²⁻', 'Cr2O7 2-'], 'Cr{3+}': ['Cr3+', 'Cr³⁺', 'Cr 3+', 'Сr3+'], 'MnO4{-}': ['MnO4-', 'MnO₄⁻', 'MnO4–'],
    'Mn{2+}': ['Mn2+', 'Mn²⁺'], 'OH{-}': ['OH-', 'OH⁻'], 'Cu{2+}': ['Cu2+', 'Cu²⁺'], 'CO3{2-}': ['CO32-', 'CO₃²⁻'],
    'CuSO4*5H2O': ['CuSO4·5H2O', 'CuSO4 x 5H2O', 'CuSO4•5H2O', 'CuSO4 . 5H2O', 'CuSO4×5H2O'],
  };
  const TEXTBOOK = ['C2H4+H2=C2H6', 'C2H5OH=C2H4+H2O', 'C2H4+Br2=C2H4Br2', 'C2H2+H2O=CH3CHO', 'C2H6=C2H4+H2',
    'C3H6+HBr=C3H7Br', 'C2H4+O2=CO2+H2O', 'CH3COOH+C2H5OH=CH3COOC2H5+H2O', 'C2H5OH+CuO=CH3CHO+Cu+H2O',
    'C2H2+H2=C2H4', 'C4H10=C2H4+C2H6', 'Fe{3+}+e=Fe{2+}', 'Ba{2+}+SO4{2-}=BaSO4', 'Cr2O7{2-}+H{+}+e=Cr{3+}+H2O',
    'MnO4{-}+Fe{2+}+H{+}=Mn{2+}+Fe{3+}+H2O', 'Cu{2+}+OH{-}=Cu(OH)2', 'CO3{2-}+H{+}=CO2+H2O', 'CuSO4*5H2O=CuSO4+H2O', 'SO3{2-}+H2O=SO4{2-}+H{+}+e'];
  const ARROWS = ['=', ' = ', '→', ' → ', ' -> ', '-->', ' =t= ', ' →(t) ', ' →t ', ' →t°C ', ' →(t, kat) ', ' →(H2SO4) ',
    ' →(Hg2+) ', ' ⇌ ', ' -t-> ', ' --Ni--> ', ' -Ni→ ', ' →hν ', ' → (t) ', ' → t° ', ' →t, p ', ' == '];
  const MARKS = ['', '', '', '(g)', '↑', ' (г)', '(aq)', '(р-р)', '↓', '(тв)', '↓(тв)', '↑ (изб.)'];
  const TAILS = ['', '', '', ' + Q', ' - Q', '; ΔH = -92 кДж', ' (t)'];
  const coefficients = (answer) => answer.substances.map((s) => `${s.side}:${s.coefficient}`).join(' ');
  const decorated = { balanced: 0, refused: 0 };
  for (let n = 0; n < CASES / 4; n++) {
    const clean = TEXTBOOK[random(TEXTBOOK.length)];
    const expected = coefficients(KmoleBridge.describe(module, Buffer.from(clean)));
    const side = (text) => text.split(/\+(?![^{]*\})/).map((f) => (random(5) === 0 ? '2' : '') +
      (WRITTEN[f] ? WRITTEN[f][random(WRITTEN[f].length)] : f) + MARKS[random(MARKS.length)]).join(random(2) ? ' + ' : '+');
    const [left, right] = clean.split('=');
    const typed = side(left) + ARROWS[random(ARROWS.length)] + side(right) + TAILS[random(TAILS.length)];
    const reading = KmoleReading.read(module, typed, false);
    if (reading.refusal || reading.answer.status !== 0) {
      decorated.refused++;
    } else if (coefficients(reading.answer) !== expected) {
      fail(typed, `another balance: ${answerOf(reading)} (sent ${reading.sent}), for ${clean}`);
    } else {
      decorated.balanced++;
    }
  }

  if (failures.length > 0) {
    console.error(`reading_test: ${failures.length} failed`);
    for (const failure of failures) console.error(`  ${failure}`);
    process.exit(1);
  }
  console.log(`reading_test: ${MEANT.length} pasted forms, ${REFUSED.length} refusals, ${lines.length} clean lines; ` +
    `${CASES} junk insertions: ${counts.clean} clean answers with a note, ${counts.refused} refused, ${counts.message} messages; ` +
    `${CASES / 4} textbook reactions as students write them: ${decorated.balanced} balanced, ${decorated.refused} refused`);
}

main().catch((error) => {
  console.error(error && error.stack);
  process.exit(1);
});
