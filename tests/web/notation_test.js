// SPDX-License-Identifier: MIT
// notation_test.js - KmoleNotation (web/notation.js), the rewriting of
// what is typed into the single-equation field before it is sent.
//
//   node tests/web/notation_test.js
//
// A table of cases { typed, sent, rules }: the text sent and the rules
// named by its notes (and, where given, the notes themselves); what is sent
// must come back from a second rewrite as it is, with no notes. Then seeded
// random strings of formula text and the characters the rules look at:
// rewrite must not throw, must give a string and must find nothing more to
// do in what it gave; and long strings, which must not take long.
'use strict';
const KmoleNotation = require('../../web/notation.js');

const ARROWS = ['->', '=>', '<=>', '<->', '\u2192', '\u27F6', '\u21D2', '\u21CC', '\u21C4'];
const DOTS = ['\u00B7', '\u2022', '\u2219', '\u22C5'];

const CASES = [
  // left as typed
  { typed: 'NaCl(aq)+AgNO3=AgCl+NaNO3', sent: 'NaCl(aq)+AgNO3=AgCl+NaNO3', rules: [] },
  { typed: 'вода', sent: 'вода', rules: [] },
  { typed: 'сор', sent: 'сор', rules: [] },
  { typed: 'Fe{3+}+e=Fe', sent: 'Fe{3+}+e=Fe', rules: [] },
  { typed: 'CuSO4*5H2O=CuSO4+H2O', sent: 'CuSO4*5H2O=CuSO4+H2O', rules: [] },
  { typed: 'H2+O2=H2O', sent: 'H2+O2=H2O', rules: [] },
  { typed: 'Cr2O7{2-}+H{+}+e=Cr{3+}+H2O', sent: 'Cr2O7{2-}+H{+}+e=Cr{3+}+H2O', rules: [] },
  { typed: 'FeO1.5+HCl=FeCl3+H2O', sent: 'FeO1.5+HCl=FeCl3+H2O', rules: [] },
  { typed: '', sent: '', rules: [] },
  { typed: '  H2 +  O2 = H2O  ', sent: '  H2 +  O2 = H2O  ', rules: [] },
  { typed: 'H2O(l)=H2(g)+O2(g)', sent: 'H2O(l)=H2(g)+O2(g)', rules: [] },
  // a charge only after a formula; a number only before one
  { typed: '\u207ANa=^+Na', sent: '\u207ANa=^+Na', rules: [] },
  { typed: '2 3H2=H2', sent: '2 3H2=H2', rules: [] },
  // a state mark after a caret stays: without it the caret would take the "+"
  { typed: 'Ca(OH)2^2(s)+Ca(OH)2^(s){2+}=X', sent: 'Ca(OH)2^2(s)+Ca(OH)2^(s){2+}=X', rules: [] },

  // from the product owner
  { typed: 'CuSO4·5H2O=CuSO4+H2O', sent: 'CuSO4*5H2O=CuSO4+H2O', rules: ['dot'] },
  {
    typed: 'H₂+O₂=H₂O', sent: 'H2+O2=H2O', rules: ['subscript'],
    notes: [['subscript', 'H₂', 'H2'], ['subscript', 'O₂', 'O2'], ['subscript', 'H₂O', 'H2O']],
  },
  { typed: 'SO4{2\u2212}+Ba{2+}=BaSO4', sent: 'SO4{2-}+Ba{2+}=BaSO4', rules: ['signs'] },
  { typed: 'Sn{\u2212\u2212}+e=Sn', sent: 'Sn{2-}+e=Sn', rules: ['signs'] },
  {
    typed: 'Sn{++}+Fe{3+}=Sn{4+}+Fe{2+}', sent: 'Sn{2+}+Fe{3+}=Sn{4+}+Fe{2+}', rules: ['signs'],
    notes: [['signs', 'Sn{++}', 'Sn{2+}']],
  },
  {
    typed: 'Н2+О2=Н2О', sent: 'H2+O2=H2O', rules: ['cyrillic'],
    notes: [['cyrillic', 'Н2', 'H2'], ['cyrillic', 'О2', 'O2'], ['cyrillic', 'Н2О', 'H2O']],
  },
  {
    typed: '2H2+O2=2H2O', sent: 'H2+O2=H2O', rules: ['coefficient'],
    notes: [['coefficient', '2H2', 'H2'], ['coefficient', '2H2O', 'H2O']],
  },
  {
    typed: 'Ca(OH)2(aq)+HCl=CaCl2+H2O', sent: 'Ca(OH)2+HCl=CaCl2+H2O', rules: ['state'],
    notes: [['state', 'Ca(OH)2(aq)', 'Ca(OH)2']],
  },
  {
    typed: 'Fe³⁺+e=Fe²⁺', sent: 'Fe{3+}+e=Fe{2+}', rules: ['charge'],
    notes: [['charge', 'Fe³⁺', 'Fe{3+}'], ['charge', 'Fe²⁺', 'Fe{2+}']],
  },
  { typed: 'SO₄²⁻+Ba²⁺=BaSO₄', sent: 'SO4{2-}+Ba{2+}=BaSO4', rules: ['subscript', 'charge'] },
  { typed: 'Na^++Cl^-=NaCl', sent: 'Na{+}+Cl{-}=NaCl', rules: ['charge'] },
  ...ARROWS.map((arrow) => ({
    typed: `H2+O2${arrow}H2O`, sent: 'H2+O2=H2O', rules: ['arrow'], notes: [['arrow', arrow, '=']],
  })),

  // each rule in its other forms
  {
    typed: 'H2＋O2＝H2O', sent: 'H2+O2=H2O', rules: ['fullwidth'],
    notes: [['fullwidth', '＋', '+'], ['fullwidth', '＝', '=']],
  },
  ...DOTS.map((dot) => ({ typed: `CuSO4${dot}5H2O=CuSO4+H2O`, sent: 'CuSO4*5H2O=CuSO4+H2O', rules: ['dot'] })),
  { typed: 'Cu⁺²+e=Cu⁺', sent: 'Cu{2+}+e=Cu{+}', rules: ['charge'] },
  { typed: 'Fe⁺⁺⁺+e=Fe⁺⁺', sent: 'Fe{3+}+e=Fe{2+}', rules: ['charge'] },
  { typed: 'Cl⁻+Ag⁺=AgCl', sent: 'Cl{-}+Ag{+}=AgCl', rules: ['charge'] },
  { typed: 'SO4²−+Ba²⁺=BaSO4', sent: 'SO4{2-}+Ba{2+}=BaSO4', rules: ['charge'] },
  { typed: 'Fe^3+ + e = Fe^2+', sent: 'Fe{3+} + e = Fe{2+}', rules: ['charge'] },
  { typed: 'Fe^{3+}+e=Fe^(2+)', sent: 'Fe{3+}+e=Fe{2+}', rules: ['charge'] },
  { typed: 'Fe^+3+e=Fe^{ + + }', sent: 'Fe{3+}+e=Fe{2+}', rules: ['charge'] },
  { typed: 'SO4^2−+Ba^2+=BaSO4', sent: 'SO4{2-}+Ba{2+}=BaSO4', rules: ['charge'] },
  { typed: 'S^--+H^+=H2S', sent: 'S{2-}+H{+}=H2S', rules: ['charge'] },
  {
    typed: 'e⁻+e⁻+Cu²⁺=Cu', sent: 'e{-}+e{-}+Cu{2+}=Cu', rules: ['charge'],
    notes: [['charge', 'e⁻', 'e{-}'], ['charge', 'Cu²⁺', 'Cu{2+}']],
  },
  { typed: 'Fe{+++}+e=Fe{ - - }', sent: 'Fe{3+}+e=Fe{2-}', rules: ['signs'] },
  { typed: 'Fе+О2=Fе2О3', sent: 'Fe+O2=Fe2O3', rules: ['cyrillic'] },
  { typed: 'е+Сu{2+}=Сu', sent: 'e+Cu{2+}=Cu', rules: ['cyrillic'] },
  { typed: '2 H2 + O2 -> 2 H2O', sent: 'H2 + O2 = H2O', rules: ['coefficient', 'arrow'] },
  { typed: 'Fe{3+}+3e=Fe', sent: 'Fe{3+}+e=Fe', rules: ['coefficient'] },
  { typed: '1/2O2+H2=H2O', sent: 'O2+H2=H2O', rules: ['coefficient'] },
  { typed: '0.5O2+H2=H2O', sent: 'O2+H2=H2O', rules: ['coefficient'] },
  { typed: '0,5 O2+H2=H2O', sent: 'O2+H2=H2O', rules: ['coefficient'] },
  { typed: '2(NH4)2SO4=[NH3]+H2SO4', sent: '(NH4)2SO4=[NH3]+H2SO4', rules: ['coefficient'] },
  { typed: 'Fe(OH)3 ( s )=Fe2O3+H2O(l)', sent: 'Fe(OH)3=Fe2O3+H2O(l)', rules: ['state'] },
  {
    typed: 'Fe(CN)6(aq){3-}+e=Fe(CN)6{4-}(aq)', sent: 'Fe(CN)6{3-}+e=Fe(CN)6{4-}', rules: ['state'],
    notes: [['state', 'Fe(CN)6(aq){3-}', 'Fe(CN)6{3-}'], ['state', 'Fe(CN)6{4-}(aq)', 'Fe(CN)6{4-}']],
  },
  { typed: 'Ca(OH)2(aq)(s)=CaO+H2O', sent: 'Ca(OH)2=CaO+H2O', rules: ['state'] },

  // together
  {
    typed: '2Н₂+О₂→2Н₂О', sent: 'H2+O2=H2O', rules: ['arrow', 'subscript', 'cyrillic', 'coefficient'],
    notes: [
      ['subscript', '2Н₂', '2Н2'], ['cyrillic', '2Н2', '2H2'], ['coefficient', '2H2', 'H2'],
      ['subscript', 'О₂', 'О2'], ['cyrillic', 'О2', 'O2'], ['arrow', '→', '='],
      ['subscript', '2Н₂О', '2Н2О'], ['cyrillic', '2Н2О', '2H2O'], ['coefficient', '2H2O', 'H2O'],
    ],
  },
  {
    typed: 'CuSO₄·5H₂O ⇌ CuSO₄ + 5H₂O', sent: 'CuSO4*5H2O = CuSO4 + H2O',
    rules: ['dot', 'subscript', 'arrow', 'coefficient'],
  },
  { typed: 'Н⁺+ОН⁻=Н₂О', sent: 'H{+}+OH{-}=H2O', rules: ['charge', 'cyrillic', 'subscript'] },
  {
    typed: 'Са(ОН)₂(aq)+СО₂→СаСО₃(s)+Н₂О(l)', sent: 'Ca(OH)2+CO2=CaCO3(s)+H2O(l)',
    rules: ['subscript', 'cyrillic', 'state', 'arrow'],
  },
  {
    typed: '2Fe³⁺ + Sn^2+ => 2Fe^{2+} + Sn{++++}', sent: 'Fe{3+} + Sn{2+} = Fe{2+} + Sn{4+}',
    rules: ['charge', 'coefficient', 'arrow', 'signs'],
  },
];

const BLANK = [['', true], [' \t\n\u00A0', true], ['H2', false], [' e ', false]];

const failures = [];
function fail(row, message) {
  failures.push(`${JSON.stringify(row)}: ${message}`);
}

// The distinct rule ids of `notes`, sorted.
function ruleSet(notes) {
  return [...new Set(notes.map((note) => note.rule))].sort();
}

for (const row of CASES) {
  const got = KmoleNotation.rewrite(row.typed);
  if (got.text !== row.sent) fail(row, `sent ${JSON.stringify(got.text)}`);
  const rules = ruleSet(got.notes);
  if (JSON.stringify(rules) !== JSON.stringify([...row.rules].sort())) fail(row, `rules ${JSON.stringify(rules)}`);
  if (row.notes) {
    const notes = got.notes.map((note) => [note.rule, note.from, note.to]);
    if (JSON.stringify(notes) !== JSON.stringify(row.notes)) fail(row, `notes ${JSON.stringify(notes)}`);
  }
  const again = KmoleNotation.rewrite(row.sent);
  if (again.text !== row.sent || again.notes.length !== 0) {
    fail(row, `a second rewrite gave ${JSON.stringify(again)}`);
  }
}

for (const [text, blank] of BLANK) {
  if (KmoleNotation.isBlank(text) !== blank) fail({ isBlank: text }, `gave ${!blank}`);
}

// A seeded generator (mulberry32), the same strings on every run.
function generator(seed) {
  let state = seed >>> 0;
  return (n) => {
    state = (state + 0x6d2b79f5) >>> 0;
    let t = state;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return Math.floor((((t ^ (t >>> 14)) >>> 0) / 4294967296) * n);
  };
}

const PIECES = [
  'H', 'O', 'Fe', 'Cu', 'e', 'Ca(OH)2', 'SO4', '2', '3', '1/2', '0.5', ',', '.', '/', ' ', ' ', '\t',
  '+', '+', '=', '=', '{', '}', '(', ')', '[', ']', '^', '*', '-', '<', '>', '(aq)', '(s)', '( l )', 'aq',
  '{++}', '{2-}', '^{2+}', '^(3-)', '^2+', '^-', '\u2212', ...ARROWS, ...DOTS, '\uFF1D', '\uFF0B',
  '\u2082', '\u2083', '\u2080', '\u00B2', '\u00B3', '\u00B9', '\u2070', '\u2079', '\u207A', '\u207B',
  'Н', 'О', 'С', 'а', 'е', 'в', 'д', 'Ж', '\uD800', '\uDC00', '\u0000', '\u001F', '\u00A0', '\u{1F600}',
];

function randomText(random, pieces) {
  let text = '';
  for (let k = 0; k < pieces; k++) text += PIECES[random(PIECES.length)];
  return text;
}

// rewrite must not throw, must give a string and notes, notes exactly when the
// text changed, and a second rewrite must leave what it gave as it is.
function checkRandom(text) {
  const row = { typed: text };
  let first;
  let second;
  try {
    first = KmoleNotation.rewrite(text);
    if (typeof first.text !== 'string' || !Array.isArray(first.notes)) return fail(row, 'no text or notes');
    second = KmoleNotation.rewrite(first.text);
  } catch (error) {
    return fail(row, `threw ${error && error.stack}`);
  }
  if (second.text !== first.text) fail(row, `sent ${JSON.stringify(first.text)}, then ${JSON.stringify(second.text)}`);
  if ((first.text === text) !== (first.notes.length === 0)) {
    fail(row, `sent ${JSON.stringify(first.text)} with notes ${JSON.stringify(first.notes)}`);
  }
  return undefined;
}

const random = generator(20240601);
for (let n = 0; n < 5000 && failures.length < 20; n++) checkRandom(randomText(random, 1 + random(24)));

// Long strings: about 100 KB each, a tenth of a second apiece on an ordinary
// machine; the bound is there to catch time that grows with the square.
const started = Date.now();
const LONG = [
  randomText(random, 40000),
  'H'.repeat(100000),
  '('.repeat(50000) + '(aq)'.repeat(12500),
  'Fe' + '^{'.repeat(50000),
  'H' + '\u00B2'.repeat(100000),
  '2' + ' '.repeat(100000) + 'H',
  '{' + '+ '.repeat(50000),
  'Ca(OH)2' + '(s)'.repeat(33000) + '{2+}',
  '<'.repeat(50000) + '=>'.repeat(25000),
];
for (const text of LONG) checkRandom(text);
const took = Date.now() - started;
if (took > 10000) fail({ long: LONG.length }, `took ${took} ms`);

if (failures.length > 0) {
  console.error(`notation_test: ${failures.length} failed`);
  for (const failure of failures) console.error(`  ${failure}`);
  process.exit(1);
}
console.log(`notation_test: ${CASES.length} cases, 5000 random strings and ${LONG.length} long ones passed (${took} ms for the long ones)`);
