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

const ARROWS = ['->', '=>', '<=>', '<->', '==', '\u2192', '\u27F6', '\u21D2', '\u21CC', '\u21C4'];
// arrows typed with blanks around them: after a formula, several would read
// two ways ("Cl2-->" is "Cl2{-} ->" or "Cl2 -->")
const SPACED_ARROWS = ['-->', '--->', '==>', '<==>', '<-->', '<--', '\u2013>', '\u2014>', '\u2212>', '\u27F9',
  '\u2194', '\u21D4', '\u21CB', '\u27F5', '\u2190', '\u21D0', '\u27F7'];
// conditions written on an arrow
const CONDITIONS = ['\u2192\u0394', '\u2192h\u03BD', '=t\u00B0=', '=t=', '\u2192(t, kat)', '\u2192t\u00B0',
  '--t-->', '==MnO2==>', '\u2192\u043A\u0430\u0442', '\u2192(MnO2, t)'];
const DOTS = ['\u00B7', '\u2022', '\u2219', '\u22C5'];
const HYDRATE_MARKS = ['\u00D7', '\u2217', '\uFF0A', '\u30FB', '\u2027', '\u22C6'];
// the minus sign and the dashes typed for it
const MINUS_SIGNS = ['\u2212', '\u2013', '\u2014', '\u2010', '\u2011', '\uFE63', '\uFF0D'];
// spaces that cannot be seen, and the name a note gives them
const SPACES = ['\u00A0', '\u2002', '\u2009', '\u200A', '\u202F', '\u205F', '\u3000', '\u200B', '\u200C',
  '\u200D', '\u2060', '\u00AD', '\uFEFF'].map((c) => [c, `U+${c.charCodeAt(0).toString(16).toUpperCase().padStart(4, '0')}`]);

const CASES = [
  // left as typed
  { typed: 'вода', sent: 'вода', rules: [] },
  { typed: 'сор', sent: 'сор', rules: [] },
  { typed: 'Fe{3+}+e=Fe', sent: 'Fe{3+}+e=Fe', rules: [] },
  { typed: 'CuSO4*5H2O=CuSO4+H2O', sent: 'CuSO4*5H2O=CuSO4+H2O', rules: [] },
  { typed: 'H2+O2=H2O', sent: 'H2+O2=H2O', rules: [] },
  { typed: 'Cr2O7{2-}+H{+}+e=Cr{3+}+H2O', sent: 'Cr2O7{2-}+H{+}+e=Cr{3+}+H2O', rules: [] },
  { typed: 'FeO1.5+HCl=FeCl3+H2O', sent: 'FeO1.5+HCl=FeCl3+H2O', rules: [] },
  { typed: '', sent: '', rules: [] },
  { typed: '  H2 +  O2 = H2O  ', sent: '  H2 +  O2 = H2O  ', rules: [] },
  // a charge only after a formula; a number only before one
  { typed: '\u207ANa=^+Na', sent: '\u207ANa=^+Na', rules: [] },
  { typed: '2 3H2=H2', sent: '2 3H2=H2', rules: [] },
  // conditions written after the equation; a group that reads as a formula stays
  {
    typed: 'KClO3 → KCl + O2 (t°, MnO2)', sent: 'KClO3 = KCl + O2', rules: ['arrow', 'conditions'],
    notes: [['arrow', '→', '='], ['conditions', '(t°, MnO2)', '']],
  },
  { typed: 'C + O2 = CO2 (t) + Q', sent: 'C + O2 = CO2', rules: ['conditions', 'energy'] },
  { typed: 'H2O = H2↑ + O2↑ (электролиз)', sent: 'H2O = H2 + O2', rules: ['gasmark', 'conditions'] },
  { typed: 'H2O = H+ + OH- (электролиз)', sent: 'H2O = H{+} + OH{-}', rules: ['charge', 'conditions'] },
  { typed: 'KClO3 = KCl + O2 (MnO2)', sent: 'KClO3 = KCl + O2 (MnO2)', rules: [] },
  { typed: 'A = B (-)', sent: 'A = B (-)', rules: [] },
  // a state mark after a caret stays: without it the caret would take the "+"
  { typed: 'Ca(OH)2^2(s)+Ca(OH)2^(s){2+}=X', sent: 'Ca(OH)2^2(s)+Ca(OH)2^(s){2+}=X', rules: [] },
  // what reads two ways stays, for the page to refuse: "Cl2-->" is "Cl2{-} ->"
  // or "Cl2 -->", "Hg22+" Hg2{2+} or Hg22{+}, "(UO2)2+" (UO2){2+} or
  // (UO2)2{+}; "SO42-" too without the library's states (with them it is
  // SO4{2-}, reading_test.js); a formula between two "=" may be a substance
  { typed: 'Fe+Cl2-->FeCl3', sent: 'Fe+Cl2-->FeCl3', rules: [] },
  {
    typed: 'SO42- + Ba2+ = BaSO4', sent: 'SO42- + Ba{2+} = BaSO4', rules: ['charge'],
    notes: [['charge', 'Ba2+', 'Ba{2+}']],
  },
  { typed: 'Hg22+ + e = Hg', sent: 'Hg22+ + e = Hg', rules: [] },
  {
    typed: '(UO2)2+ + e = UO2+', sent: '(UO2)2+ + e = UO2{+}', rules: ['charge'],
    notes: [['charge', 'UO2+', 'UO2{+}']],
  },
  // a digit after a complex ion in square brackets is its charge's number;
  // after a group that is not the whole formula, its count
  {
    typed: '[Cu(NH3)4]2+ + S2- = CuS + NH3', sent: '[Cu(NH3)4]{2+} + S{2-} = CuS + NH3', rules: ['charge'],
    notes: [['charge', '[Cu(NH3)4]2+', '[Cu(NH3)4]{2+}'], ['charge', 'S2-', 'S{2-}']],
  },
  { typed: '[Fe(CN)6]3- + e = [Fe(CN)6]4-', sent: '[Fe(CN)6]{3-} + e = [Fe(CN)6]{4-}', rules: ['charge'] },
  { typed: 'Al(OH)2+ + OH- = Al(OH)3', sent: 'Al(OH)2{+} + OH{-} = Al(OH)3', rules: ['charge'] },
  { typed: 'KClO3 =MnO2= KCl + O2', sent: 'KClO3 =MnO2= KCl + O2', rules: [] },
  { typed: 'KClO3 =MnO2- KCl', sent: 'KClO3 =MnO2- KCl', rules: [] },
  // a minus sign that ends the first substance after "=" where it may end
  // is its charge, no part of a chain "=Cl-"; so is one just before "="
  { typed: 'Cl2+e=Cl-', sent: 'Cl2+e=Cl{-}', rules: ['charge'], notes: [['charge', 'Cl-', 'Cl{-}']] },
  { typed: 'H2O=OH-+H+', sent: 'H2O=OH{-}+H{+}', rules: ['charge'] },
  { typed: 'OH-=Cl-', sent: 'OH{-}=Cl{-}', rules: ['charge'] },
  { typed: 'A->Cl-', sent: 'A=Cl{-}', rules: ['arrow', 'charge'] },
  // rules that meet in ways no one types, where what one pass gives would be
  // rewritten again, leave the whole text as typed
  { typed: '\u27F9e\u207B^-t\u00B0--t-->(\u0420)/\u27F5\u00D7,', sent: '\u27F9e\u207B^-t\u00B0--t-->(\u0420)/\u27F5\u00D7,', rules: [] },
  // a hydrate mark only between two formulas, a heat term only beside one
  { typed: 'CuSO4x + 5H2O = X', sent: 'CuSO4x + H2O = X', rules: ['coefficient'] },
  { typed: 'H2O = Q', sent: 'H2O = Q', rules: [] },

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
    typed: 'e⁻+e⁻+Cu²⁺=Cu', sent: 'e+e+Cu{2+}=Cu', rules: ['electron', 'charge'],
    notes: [['electron', 'e⁻', 'e'], ['charge', 'Cu²⁺', 'Cu{2+}']],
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
  { typed: 'Fe(OH)3 ( s )=Fe2O3+H2O(l)', sent: 'Fe(OH)3=Fe2O3+H2O', rules: ['state'] },
  {
    typed: 'Fe(CN)6(aq){3-}+e=Fe(CN)6{4-}(aq)', sent: 'Fe(CN)6{3-}+e=Fe(CN)6{4-}', rules: ['state'],
    notes: [['state', 'Fe(CN)6(aq){3-}', 'Fe(CN)6{3-}'], ['state', 'Fe(CN)6{4-}(aq)', 'Fe(CN)6{4-}']],
  },
  { typed: 'Ca(OH)2(aq)(s)=CaO+H2O', sent: 'Ca(OH)2=CaO+H2O', rules: ['state'] },

  // state marks go always, the Russian ones too, never read as elements
  {
    typed: 'NaCl(aq)+AgNO3=AgCl+NaNO3', sent: 'NaCl+AgNO3=AgCl+NaNO3', rules: ['state'],
    notes: [['state', 'NaCl(aq)', 'NaCl']],
  },
  { typed: 'H2O(l)=H2(g)+O2(g)', sent: 'H2O=H2+O2', rules: ['state'] },
  {
    typed: 'NH3 + O2 = NO + H2O(Р)', sent: 'NH3 + O2 = NO + H2O', rules: ['state'],
    notes: [['state', 'H2O(Р)', 'H2O']],
  },
  { typed: 'NH3(ТВ) + O2 = NO + H2O(ж)', sent: 'NH3 + O2 = NO + H2O', rules: ['state'] },
  {
    typed: 'NaCl(р-р) + AgNO3(р-р) = AgCl(тв) + NaNO3(р-р)', sent: 'NaCl + AgNO3 = AgCl + NaNO3', rules: ['state'],
  },
  { typed: 'Cu + H2SO4(конц) = CuSO4 + SO2(г) + H2O', sent: 'Cu + H2SO4 = CuSO4 + SO2 + H2O', rules: ['state'] },
  { typed: 'Cu + HNO3(разб.) = Cu(NO3)2 + NO(г) + H2O(т)', sent: 'Cu + HNO3 = Cu(NO3)2 + NO + H2O', rules: ['state'] },
  { typed: 'NaCl(расплав) = Na + Cl2(газ)', sent: 'NaCl = Na + Cl2', rules: ['state'] },
  { typed: 'Al2O3 (распл.) = Al + O2', sent: 'Al2O3 = Al + O2', rules: ['state'] },
  { typed: 'Fe + H2O(пар) = Fe3O4 + H2', sent: 'Fe + H2O = Fe3O4 + H2', rules: ['state'] },
  // a gas or precipitate mark before the state, and after it
  {
    typed: 'AgNO3 + NaCl = AgCl\u2193(\u0442\u0432) + NaNO3', sent: 'AgNO3 + NaCl = AgCl + NaNO3', rules: ['state', 'gasmark'],
    notes: [['state', 'AgCl\u2193(\u0442\u0432)', 'AgCl\u2193'], ['gasmark', 'AgCl\u2193', 'AgCl']],
  },
  { typed: 'KClO3 = KCl + O2\u2191 (\u0438\u0437\u0431.)', sent: 'KClO3 = KCl + O2', rules: ['state', 'gasmark'] },
  { typed: 'CaCO3 = CaO + CO2(g)\u2191', sent: 'CaCO3 = CaO + CO2', rules: ['gasmark', 'state'] },
  { typed: 'P + Cl2 (изб.) = PCl5', sent: 'P + Cl2 = PCl5', rules: ['state'] },
  { typed: 'NaCl(cr) + H2SO4(liquid) = NaHSO4(solid) + HCl(gas)', sent: 'NaCl + H2SO4 = NaHSO4 + HCl', rules: ['state'] },
  // a minus sign with the substance's state and then the sign, no blank
  // between: the charge, no chain of arrow parts with "(aq)" for conditions;
  // and after a state mark "-->" is the arrow
  {
    typed: 'H+(aq)+OH-(aq)=H2O(l)', sent: 'H{+}+OH{-}=H2O', rules: ['charge', 'state'],
    notes: [['charge', 'H+(aq)', 'H{+}(aq)'], ['state', 'H{+}(aq)', 'H{+}'], ['charge', 'OH-(aq)', 'OH{-}(aq)'],
      ['state', 'OH{-}(aq)', 'OH{-}'], ['state', 'H2O(l)', 'H2O']],
  },
  { typed: 'Ag+(aq)+Cl-(aq)->AgCl(s)', sent: 'Ag{+}+Cl{-}=AgCl', rules: ['charge', 'state', 'arrow'] },
  { typed: 'Cl-(aq)-->Cl2', sent: 'Cl{-}=Cl2', rules: ['charge', 'state', 'arrow'] },
  { typed: 'H2S(g)-->S', sent: 'H2S=S', rules: ['state', 'arrow'] },
  { typed: 'N2 + H2 =(p)= NH3', sent: 'N2 + H2 = NH3', rules: ['conditions'] },
  // in capitals where no element has the letters; "(S)" is sulfur's group
  { typed: 'H+(AQ) + OH-(AQ) = H2O(L)', sent: 'H{+} + OH{-} = H2O', rules: ['charge', 'state'] },
  { typed: 'Fe(S) = X', sent: 'Fe(S) = X', rules: [] },
  // "(к)" for конц. in Cyrillic; "(K)" is a group of potassium
  { typed: 'C + H2SO4(к) = CO2 + SO2 + H2O', sent: 'C + H2SO4 = CO2 + SO2 + H2O', rules: ['state'] },
  { typed: 'Cu + HNO3 (К.) = X', sent: 'Cu + HNO3 = X', rules: ['state'] },
  { typed: 'Fe(K) = Fe', sent: 'Fe(K) = Fe', rules: [] },
  { typed: 'NaCl(p) + H2O(P) = X(TB)', sent: 'NaCl + H2O = X', rules: ['state'] },
  { typed: 'HCl(conc) + HNO3(dil) = X', sent: 'HCl + HNO3 = X', rules: ['state'] },

  // the dashes typed for the minus sign, wherever a charge stands
  ...MINUS_SIGNS.map((minus) => ({
    typed: `SO4^2${minus} + Cl${minus} + Fe{3${minus}} = X`, sent: 'SO4{2-} + Cl{-} + Fe{3-} = X',
    rules: ['charge', 'signs'],
    notes: [['charge', `SO4^2${minus}`, 'SO4{2-}'], ['charge', `Cl${minus}`, 'Cl{-}'], ['signs', `Fe{3${minus}}`, 'Fe{3-}']],
  })),
  {
    typed: 'MnO₄− + Fe²⁺ + H⁺ → Mn²⁺ + Fe³⁺ + H₂O', sent: 'MnO4{-} + Fe{2+} + H{+} = Mn{2+} + Fe{3+} + H2O',
    rules: ['charge', 'subscript', 'arrow'],
    notes: [
      ['charge', 'MnO₄−', 'MnO₄{-}'], ['subscript', 'MnO₄{-}', 'MnO4{-}'], ['charge', 'Fe²⁺', 'Fe{2+}'],
      ['charge', 'H⁺', 'H{+}'], ['arrow', '→', '='], ['charge', 'Mn²⁺', 'Mn{2+}'], ['charge', 'Fe³⁺', 'Fe{3+}'],
      ['subscript', 'H₂O', 'H2O'],
    ],
  },
  {
    typed: 'Cr₂O₇²– + Fe²⁺ + H⁺ → Cr³⁺ + Fe³⁺ + H₂O', sent: 'Cr2O7{2-} + Fe{2+} + H{+} = Cr{3+} + Fe{3+} + H2O',
    rules: ['subscript', 'charge', 'arrow'],
  },
  {
    typed: 'Cr2O7{2–} + Fe{2+} + H{+} = Cr{3+} + Fe{3+} + H2O', sent: 'Cr2O7{2-} + Fe{2+} + H{+} = Cr{3+} + Fe{3+} + H2O',
    rules: ['signs'], notes: [['signs', 'Cr2O7{2–}', 'Cr2O7{2-}']],
  },

  // charges typed as plain text
  {
    typed: 'Fe3+ + e- = Fe2+', sent: 'Fe{3+} + e = Fe{2+}', rules: ['charge', 'electron'],
    notes: [['charge', 'Fe3+', 'Fe{3+}'], ['electron', 'e-', 'e'], ['charge', 'Fe2+', 'Fe{2+}']],
  },
  { typed: 'Fe3++e=Fe2+', sent: 'Fe{3+}+e=Fe{2+}', rules: ['charge'] },
  {
    typed: 'Ag+ + Cl- = AgCl', sent: 'Ag{+} + Cl{-} = AgCl', rules: ['charge'],
    notes: [['charge', 'Ag+', 'Ag{+}'], ['charge', 'Cl-', 'Cl{-}']],
  },
  { typed: 'NH4+ + OH- = NH3 + H2O', sent: 'NH4{+} + OH{-} = NH3 + H2O', rules: ['charge'] },
  { typed: 'MnO4- + H+ + e = Mn2+ + H2O', sent: 'MnO4{-} + H{+} + e = Mn{2+} + H2O', rules: ['charge'] },
  { typed: 'Al + O2 = Al3+ + O2-', sent: 'Al + O2 = Al{3+} + O{2-}', rules: ['charge'] },
  // school half-equations: the electrons given away written with a minus,
  // the oxidation state 0 over a simple substance
  {
    typed: 'Fe\u2070 \u2212 3\u0113 \u2192 Fe\u207A\u00B3', sent: 'Fe + e = Fe{3+}',
    rules: ['zero', 'lose', 'electron', 'coefficient', 'arrow', 'charge'],
    notes: [['zero', 'Fe\u2070', 'Fe'], ['lose', '\u2212 3\u0113', '+ 3\u0113'], ['electron', '3\u0113', '3e'],
      ['coefficient', '3e', 'e'], ['arrow', '\u2192', '='], ['charge', 'Fe\u207A\u00B3', 'Fe{3+}']],
  },
  { typed: 'Zn - 2e = Zn2+', sent: 'Zn + e = Zn{2+}', rules: ['lose', 'coefficient', 'charge'] },
  // an oxidation state typed with its sign first, where the element alone can
  // carry it; a number after a "+" before a formula stays a coefficient
  { typed: 'Mn+7 + 5e = Mn+2', sent: 'Mn{7+} + e = Mn{2+}', rules: ['charge', 'coefficient'], chemistry: true },
  {
    typed: 'N-3 - 8e = N+5', sent: 'N{3-} + e = N{5+}', rules: ['charge', 'lose', 'coefficient'], chemistry: true,
    notes: [['charge', 'N-3', 'N{3-}'], ['lose', '- 8e', '+ 8e'], ['coefficient', '8e', 'e'], ['charge', 'N+5', 'N{5+}']],
  },
  { typed: 'Fe+3+3e=Fe', sent: 'Fe{3+}+e=Fe', rules: ['charge', 'coefficient'], chemistry: true },
  { typed: 'Fe+2HCl=FeCl2+H2', sent: 'Fe+HCl=FeCl2+H2', rules: ['coefficient'], chemistry: true },
  { typed: 'Al+5 = X', sent: 'Al+5 = X', rules: [], chemistry: true },
  { typed: 'Ba+2 + SO4-2 = BaSO4', sent: 'Ba{2+} + SO4{2-} = BaSO4', rules: ['charge'] },
  // a charge in brackets after a formula; a group in brackets stays a group
  {
    typed: 'Ba(2+) + SO4[2-] = BaSO4', sent: 'Ba{2+} + SO4{2-} = BaSO4', rules: ['charge'],
    notes: [['charge', 'Ba(2+)', 'Ba{2+}'], ['charge', 'SO4[2-]', 'SO4{2-}']],
  },
  { typed: 'Fe(3+) + e(-) = Fe(2+)', sent: 'Fe{3+} + e = Fe{2+}', rules: ['charge', 'electron'] },
  { typed: 'Fe(OH)2 + Ba (2+) = X', sent: 'Fe(OH)2 + Ba (2+) = X', rules: [] },
  { typed: 'Fe2+ - e = Fe3+', sent: 'Fe{2+} + e = Fe{3+}', rules: ['charge', 'lose'] },
  { typed: 'Fe-3e=Fe3+', sent: 'Fe+e=Fe{3+}', rules: ['lose', 'coefficient', 'charge'] },
  { typed: 'Fe^0 - 3e = Fe^3+', sent: 'Fe + e = Fe{3+}', rules: ['zero', 'lose', 'coefficient', 'charge'] },
  { typed: 'Cl- - e = Cl', sent: 'Cl{-} + e = Cl', rules: ['charge', 'lose'] },
  { typed: 'Zn −2e⁻ → Zn²⁺', sent: 'Zn +e = Zn{2+}', rules: ['lose', 'electron', 'coefficient', 'arrow', 'charge'] },
  { typed: 'Fe - 2e - e = Fe{3+}', sent: 'Fe + e + e = Fe{3+}', rules: ['lose', 'coefficient'] },
  {
    typed: '2Cl\u207B \u2212 2\u0113 \u2192 Cl\u2082\u2070', sent: 'Cl{-} + e = Cl2',
    rules: ['charge', 'coefficient', 'lose', 'electron', 'arrow', 'subscript', 'zero'],
  },
  { typed: 'O\u2082\u2070 + 4e = 2O\u207B\u00B2', sent: 'O2 + e = O{2-}', rules: ['subscript', 'zero', 'coefficient', 'charge'] },
  // the digit 0 typed for the letter O where no number can begin; not at the
  // end of a formula, nor inside a number or braces
  { typed: 'CuS04 + NaOH = Cu(OH)2 + Na2S04', sent: 'CuSO4 + NaOH = Cu(OH)2 + Na2SO4', rules: ['oxygen'],
    notes: [['oxygen', '0', 'O']] },
  { typed: 'C0Cl2 + H2O = C02 + HCl', sent: 'COCl2 + H2O = CO2 + HCl', rules: ['oxygen'] },
  { typed: 'Mn04- + e = Mn04 2-', sent: 'MnO4{-} + e = MnO4{2-}', rules: ['oxygen', 'charge'] },
  { typed: '\u041D2S04 = X', sent: 'H2SO4 = X', rules: ['oxygen', 'cyrillic'] },
  { typed: 'C10H22 + Ag0 + Fe{0+} = CuSO4*10H2O + H20', sent: 'C10H22 + Ag0 + Fe{0+} = CuSO4*10H2O + H20', rules: [] },
  { typed: 'CuSO04 + K2S0O4 = X', sent: 'CuSO04 + K2S0O4 = X', rules: [] },
  // Roman numerals, the oxidation states of names, which the engine would
  // read as iodine and vanadium
  {
    typed: 'Cu(II)SO4 + Fe = Fe(II)SO4 + Cu', sent: 'CuSO4 + Fe = FeSO4 + Cu', rules: ['roman'],
    notes: [['roman', 'Cu(II)SO4', 'CuSO4'], ['roman', 'Fe(II)SO4', 'FeSO4']],
  },
  { typed: 'KMn(VII)O4 = K2MnO4 + MnO2 + O2', sent: 'KMnO4 = K2MnO4 + MnO2 + O2', rules: ['roman'] },
  { typed: 'Fe(II) - e = Fe(III)', sent: 'Fe{2+} + e = Fe{3+}', rules: ['lose', 'roman'], chemistry: true },
  { typed: 'Cu(I) + e = Cu', sent: 'Cu{+} + e = Cu', rules: ['roman'], chemistry: true },
  { typed: 'Al(IV) = X', sent: 'Al(IV) = X', rules: [], chemistry: true },
  { typed: 'Hg2(I)2 = X', sent: 'Hg2(I)2 = X', rules: [] },
  // the bonds of organic structural formulas; none where no carbon is, none
  // with a blank beside it
  { typed: 'CH3-CH2-OH + O2 = CO2 + H2O', sent: 'CH3CH2OH + O2 = CO2 + H2O', rules: ['bond'] },
  { typed: 'CH3-COO- + H+ = CH3COOH', sent: 'CH3COO{-} + H{+} = CH3COOH', rules: ['charge', 'bond'] },
  { typed: 'CH\u2261CH + H2 = CH3-(CH2)2-CH3', sent: 'CHCH + H2 = CH3(CH2)2CH3', rules: ['bond'] },
  { typed: '\u0421\u041D3\u2212\u0421\u041D3 + O2 = CO2 + H2O', sent: 'CH3CH3 + O2 = CO2 + H2O', rules: ['bond', 'cyrillic'] },
  // an "=" is a double bond, between a carbon group, O, N or S and a C,
  // O, N or S, where the equation has its own sign beside it: an arrow,
  // with blanks or without, or an "=" that cannot be a bond; with no such
  // sign, with two, or in a substance without carbon, every "=" is a sign
  // and the engine refuses them
  {
    typed: 'CH2=CH-CH3 + HBr \u2192 CH3-CHBr-CH3', sent: 'CH2CHCH3 + HBr = CH3CHBrCH3', rules: ['bond', 'arrow'],
    notes: [['bond', 'CH2=CH-CH3', 'CH2CHCH3'], ['arrow', '\u2192', '='], ['bond', 'CH3-CHBr-CH3', 'CH3CHBrCH3']],
  },
  { typed: 'CH2=CH2+Br2\u2192CH2Br-CH2Br', sent: 'CH2CH2+Br2=CH2BrCH2Br', rules: ['bond', 'arrow'] },
  { typed: 'O=C=O + H2O = H2CO3', sent: 'OCO + H2O = H2CO3', rules: ['bond'] },
  { typed: 'CH2=O+H2=CH3OH', sent: 'CH2O+H2=CH3OH', rules: ['bond'] },
  { typed: 'CH2=CH2+H2O=C2H5OH', sent: 'CH2=CH2+H2O=C2H5OH', rules: [] },
  { typed: 'CH4 \u2192 C2H2 \u2192 C6H6', sent: 'CH4 = C2H2 = C6H6', rules: ['arrow'] },
  { typed: 'CH4 = C2H2\u2192C6H6', sent: 'CH4 = C2H2=C6H6', rules: ['arrow'] },
  { typed: 'CH2=CH2 + Br2 = X = Y', sent: 'CH2=CH2 + Br2 = X = Y', rules: [] },
  { typed: 'Fe=FeCl2 \u2192 C', sent: 'Fe=FeCl2 = C', rules: ['arrow'] },
  { typed: 'H-O-H = H2 + O2', sent: 'H-O-H = H2 + O2', rules: [] },
  { typed: 'CH3 - CH3 + O2 = CO2 + H2O', sent: 'CH3 - CH3 + O2 = CO2 + H2O', rules: [] },
  // a minus before anything but the electron, before a heat term's, and a
  // superscript other than a lone zero stay
  { typed: 'Zn - Cu = X', sent: 'Zn - Cu = X', rules: [] },
  // "+-" is a separator and a minus, not a charge before electrons given away
  { typed: 'H2O+-2e = X', sent: 'H2O+-2e = X', rules: [] },
  { typed: 'Q - e = X', sent: 'Q - e = X', rules: [] },
  { typed: 'Fe\u00B2\u2070 = X', sent: 'Fe\u00B2\u2070 = X', rules: [] },
  { typed: 'Q\u2070 + H2 = X', sent: 'Q\u2070 + H2 = X', rules: [] },
  // where the element alone cannot carry the charge (as the library says,
  // here a textbook's lowest and highest states), the digit is a subscript:
  // I3{-} is the triiodide ion, O3{-} the ozonide ion, H2{+} the hydrogen
  // molecular ion; the Cyrillic "О" is read as "O" for it
  { typed: 'I2 + I- = I3-', sent: 'I2 + I{-} = I3{-}', rules: ['charge'], chemistry: true },
  { typed: 'O3 + e = O3-', sent: 'O3 + e = O{3-}', rules: ['charge'] },
  { typed: 'O3 + e = O3-', sent: 'O3 + e = O3{-}', rules: ['charge'], chemistry: true },
  { typed: 'O3 + e = О3-', sent: 'O3 + e = O3{-}', rules: ['charge', 'cyrillic'], chemistry: true },
  { typed: 'H2 = H2+ + e', sent: 'H2 = H2{+} + e', rules: ['charge'], chemistry: true },
  { typed: 'Al + O2 = Al3+ + O2-', sent: 'Al + O2 = Al{3+} + O{2-}', rules: ['charge'], chemistry: true },
  { typed: 'Fe3+ + e = Fe2+', sent: 'Fe{3+} + e = Fe{2+}', rules: ['charge'], chemistry: true },
  { typed: 'N2 + e = N3-', sent: 'N2 + e = N{3-}', rules: ['charge'], chemistry: true },
  {
    typed: 'CO3 2- + H+ = CO2 + H2O', sent: 'CO3{2-} + H{+} = CO2 + H2O', rules: ['charge'],
    notes: [['charge', 'CO3 2-', 'CO3{2-}'], ['charge', 'H+', 'H{+}']],
  },
  { typed: 'SO₄2- + Ba2+ = BaSO₄', sent: 'SO4{2-} + Ba{2+} = BaSO4', rules: ['charge', 'subscript'] },
  { typed: 'Fe²+ + e = Fe', sent: 'Fe{2+} + e = Fe', rules: ['charge'], notes: [['charge', 'Fe²+', 'Fe{2+}']] },
  {
    typed: 'H+(aq) + OH-(aq) = H2O(l)', sent: 'H{+} + OH{-} = H2O', rules: ['charge', 'state'],
    notes: [
      ['charge', 'H+(aq)', 'H{+}(aq)'], ['state', 'H{+}(aq)', 'H{+}'], ['charge', 'OH-(aq)', 'OH{-}(aq)'],
      ['state', 'OH{-}(aq)', 'OH{-}'], ['state', 'H2O(l)', 'H2O'],
    ],
  },

  // the electron as textbooks write it
  { typed: 'ē + Fe{3+} = Fe{2+}', sent: 'e + Fe{3+} = Fe{2+}', rules: ['electron'], notes: [['electron', 'ē', 'e']] },
  { typed: 'e\u0304 + Ag{+} = Ag', sent: 'e + Ag{+} = Ag', rules: ['electron'] },
  { typed: 'e{-} + Ag^+ = Ag', sent: 'e + Ag{+} = Ag', rules: ['electron', 'charge'] },
  { typed: 'е^- + Ag{+} = Ag', sent: 'e + Ag{+} = Ag', rules: ['electron'], notes: [['electron', 'е^-', 'e']] },
  {
    typed: 'Cu2+ + 2e- → Cu', sent: 'Cu{2+} + e = Cu', rules: ['charge', 'electron', 'coefficient', 'arrow'],
    notes: [['charge', 'Cu2+', 'Cu{2+}'], ['electron', '2e-', '2e'], ['coefficient', '2e', 'e'], ['arrow', '→', '=']],
  },
  { typed: 'Fe{3+} + e->Fe{2+}', sent: 'Fe{3+} + e=Fe{2+}', rules: ['arrow'] },

  // hydrate marks
  {
    typed: 'CuSO₄×5H₂O → CuSO₄ + H₂O', sent: 'CuSO4*5H2O = CuSO4 + H2O', rules: ['dot', 'subscript', 'arrow'],
    notes: [
      ['dot', '×', '*'], ['subscript', 'CuSO₄*5H₂O', 'CuSO4*5H2O'], ['arrow', '→', '='], ['subscript', 'CuSO₄', 'CuSO4'],
      ['subscript', 'H₂O', 'H2O'],
    ],
  },
  ...HYDRATE_MARKS.map((mark) => ({
    typed: `CuSO4${mark}5H2O=CuSO4+H2O`, sent: 'CuSO4*5H2O=CuSO4+H2O', rules: ['dot'], notes: [['dot', mark, '*']],
  })),
  { typed: 'CuSO4 x 5H2O = CuSO4 + H2O', sent: 'CuSO4 * 5H2O = CuSO4 + H2O', rules: ['dot'] },
  { typed: 'Na2CO3x10H2O=Na2CO3+H2O', sent: 'Na2CO3*10H2O=Na2CO3+H2O', rules: ['dot'] },
  { typed: 'CuSO4 х H2O = CuSO4 + H2O', sent: 'CuSO4 * H2O = CuSO4 + H2O', rules: ['dot'], notes: [['dot', 'х', '*']] },
  // a point with blanks on both sides, which no number has; without them
  // it may be a count's ("FeO1.5"), and stays
  { typed: 'Na2CO3 . 10H2O = Na2CO3 + H2O', sent: 'Na2CO3 * 10H2O = Na2CO3 + H2O', rules: ['dot'] },
  { typed: 'Na2CO3 .10H2O = X', sent: 'Na2CO3 .10H2O = X', rules: [] },
  { typed: 'FeO1.5 + HCl = FeCl3 + H2O', sent: 'FeO1.5 + HCl = FeCl3 + H2O', rules: [] },

  // arrows, and conditions on them
  ...SPACED_ARROWS.map((arrow) => ({
    typed: `CH4 + O2 ${arrow} CO2 + H2O`, sent: 'CH4 + O2 = CO2 + H2O', rules: ['arrow'], notes: [['arrow', arrow, '=']],
  })),
  ...CONDITIONS.map((arrow) => ({
    typed: `CaCO3 ${arrow} CaO + CO2`, sent: 'CaCO3 = CaO + CO2', rules: ['conditions'],
    notes: [['conditions', arrow, '=']],
  })),
  {
    typed: 'CaCO3 →t° CaO + CO2↑', sent: 'CaCO3 = CaO + CO2', rules: ['conditions', 'gasmark'],
    notes: [['conditions', '→t°', '='], ['gasmark', 'CO2↑', 'CO2']],
  },
  {
    typed: 'KClO3 --MnO2--> KCl + O2', sent: 'KClO3 = KCl + O2', rules: ['conditions'],
    notes: [['conditions', '--MnO2-->', '=']],
  },
  { typed: 'CaCO3=t°=CaO+CO2', sent: 'CaCO3=CaO+CO2', rules: ['conditions'] },
  // a catalyst in parentheses just after an arrow with a blank after it, and
  // conditions in square brackets; a formula there stays one
  {
    typed: 'C6H6 + HNO3 →(H2SO4) C6H5NO2 + H2O', sent: 'C6H6 + HNO3 = C6H5NO2 + H2O', rules: ['conditions'],
    notes: [['conditions', '→(H2SO4)', '=']],
  },
  { typed: 'H2O2 →(MnO2) 2H2O + O2', sent: 'H2O2 = H2O + O2', rules: ['conditions', 'coefficient'] },
  // a catalyst's charge and a comparison in it; a reagent with its "+" stays
  {
    typed: 'C2H2 + H2O →(Hg2+) CH3CHO', sent: 'C2H2 + H2O = CH3CHO', rules: ['conditions'],
    notes: [['conditions', '→(Hg2+)', '=']],
  },
  { typed: 'C2H5OH →(H2SO4, t > 140 °C) C2H4 + H2O', sent: 'C2H5OH = C2H4 + H2O', rules: ['conditions'] },
  { typed: 'Fe2O3 + Al →(t = 500 °C) Al2O3 + Fe', sent: 'Fe2O3 + Al = Al2O3 + Fe', rules: ['conditions'] },
  { typed: 'A →(X=Y) B', sent: 'A =(X=Y) B', rules: ['arrow'] },
  { typed: 'Fe →(+Cl2) FeCl3', sent: 'Fe =(+Cl2) FeCl3', rules: ['arrow'] },
  // the arrow's conditions end at a blank before a structural formula: its
  // bond is no part of the arrow ("C2H4 + H2 →(t) CH3-CH3" was read as
  // "C2H4 + H2 =CH3", and balanced so); a blank after a comma is a list's
  {
    typed: 'C2H4 + H2 \u2192(t) CH3-CH3', sent: 'C2H4 + H2 = CH3CH3', rules: ['conditions', 'bond'],
    notes: [['conditions', '\u2192(t)', '='], ['bond', 'CH3-CH3', 'CH3CH3']],
  },
  { typed: 'C2H5OH \u2192t CH2=CH2 + H2O', sent: 'C2H5OH = CH2CH2 + H2O', rules: ['conditions', 'bond'] },
  { typed: 'C2H5OH ->(H2SO4, t) CH2=CH2 + H2O', sent: 'C2H5OH = CH2CH2 + H2O', rules: ['conditions', 'bond'] },
  { typed: 'KClO3 =t, MnO2=KCl + O2', sent: 'KClO3 =KCl + O2', rules: ['conditions'] },
  // a list of conditions after an arrow, with blanks after its commas: a
  // catalyst's formula in it is followed by a comma, or ends it before a
  // substance; one alone stays
  {
    typed: 'N2 + H2 \u2192Fe, t, p NH3', sent: 'N2 + H2 = NH3', rules: ['conditions'],
    notes: [['conditions', '\u2192Fe, t, p', '=']],
  },
  { typed: 'C2H4 + H2 \u2192t, Ni C2H6', sent: 'C2H4 + H2 = C2H6', rules: ['conditions'] },
  { typed: 'A \u2192MnO2 B', sent: 'A =MnO2 B', rules: ['arrow'] },
  { typed: 'C2H5OH + CuO=t=CH3-CHO + Cu + H2O', sent: 'C2H5OH + CuO=CH3CHO + Cu + H2O', rules: ['conditions', 'bond'] },
  // nor at a charge's minus after a blank: "→(H2SO4) SO4 2-" went as
  // "=(H2SO4) SO4{2-}", a substance of its own, and "→(t) B 2-" as "="
  {
    typed: 'SO3 2- + H2O \u2192(H2SO4) SO4 2- + H+ + e', sent: 'SO3{2-} + H2O = SO4{2-} + H{+} + e',
    rules: ['charge', 'conditions'],
  },
  { typed: 'Cl2 + 2e \u2192t 2Cl-', sent: 'Cl2 + e = Cl{-}', rules: ['coefficient', 'conditions', 'charge'] },
  // a catalyst before a substance whose capital is typed in Cyrillic
  { typed: 'KNO3 + FeSO4 \u2192(H2SO4) \u041A2SO4 + NO', sent: 'KNO3 + FeSO4 = K2SO4 + NO', rules: ['conditions', 'cyrillic'] },
  // the C of "°C" on an arrow is the unit, not carbon ("→t°C C2H4" went as
  // "=C C2H4"); before a formula's letters it begins the formula
  { typed: 'C2H6 \u2192t\u00B0C C2H4 + H2', sent: 'C2H6 = C2H4 + H2', rules: ['conditions'] },
  { typed: 'CaCO3 \u2192t\u00B0CaO + CO2', sent: 'CaCO3 =CaO + CO2', rules: ['conditions'] },
  // conditions with blanks around them after an arrow, before a substance;
  // a formula there stays one
  { typed: 'KClO3 \u2192 (MnO2) KCl + O2', sent: 'KClO3 = KCl + O2', rules: ['conditions'] },
  { typed: 'CaCO3 \u2192 t\u00B0 CaO + CO2', sent: 'CaCO3 = CaO + CO2', rules: ['conditions'] },
  { typed: 'A \u2192 (NH4)2SO4 + B', sent: 'A = (NH4)2SO4 + B', rules: ['arrow'] },
  { typed: 'NH4Cl \u2192 NH3, HCl', sent: 'NH4Cl = NH3, HCl', rules: ['arrow'] },
  // a catalyst on an arrow of one dash, a blank before it; a bond has none
  { typed: 'H2O2 \u2014MnO2\u2192 H2O + O2', sent: 'H2O2 = H2O + O2', rules: ['conditions'] },
  { typed: 'H2O2 -MnO2-> H2O + O2', sent: 'H2O2 = H2O + O2', rules: ['conditions'] },
  { typed: 'CH3-CH2OH\u2192X', sent: 'CH3CH2OH=X', rules: ['bond', 'arrow'] },
  { typed: 'Fe + S →(Fe + S) FeS', sent: 'Fe + S =(Fe + S) FeS', rules: ['arrow'] },
  { typed: 'N2 + 3H2 ⇌[Fe, p, t] 2NH3', sent: 'N2 + H2 = NH3', rules: ['coefficient', 'conditions'] },
  { typed: 'H2O2 →(MnO2)H2O + O2', sent: 'H2O2 =(MnO2)H2O + O2', rules: ['arrow'] },
  { typed: 'A →(NH4)2SO4', sent: 'A =(NH4)2SO4', rules: ['arrow'] },
  { typed: 'CuSO4 + NH3 →[Cu(NH3)4]SO4', sent: 'CuSO4 + NH3 =[Cu(NH3)4]SO4', rules: ['arrow'] },
  { typed: 'C2H4 + H2 →[Pt] C2H6', sent: 'C2H4 + H2 =[Pt] C2H6', rules: ['arrow'] },

  // heat terms
  {
    typed: 'C + O2 = CO2 + 393 кДж', sent: 'C + O2 = CO2', rules: ['energy'], notes: [['energy', '+ 393 кДж', '']],
  },
  {
    typed: '2H2 + O2 = 2H2O + 572 kJ', sent: 'H2 + O2 = H2O', rules: ['coefficient', 'energy'],
    notes: [['coefficient', '2H2', 'H2'], ['coefficient', '2H2O', 'H2O'], ['energy', '+ 572 kJ', '']],
  },
  { typed: 'H2 + O2 = H2O – 286 кДж', sent: 'H2 + O2 = H2O', rules: ['energy'], notes: [['energy', '– 286 кДж', '']] },
  { typed: 'C + O2 = CO2 + 393,5 kJ/mol', sent: 'C + O2 = CO2', rules: ['energy'] },
  { typed: 'N2 + O2 = 2NO - Q', sent: 'N2 + O2 = NO', rules: ['coefficient', 'energy'] },
  { typed: '2H2+O2=2H2O+Q', sent: 'H2+O2=H2O', rules: ['coefficient', 'energy'] },
  // "Q" as a substance of its own goes too, at the start of a side with the "+" after it
  {
    typed: 'CaCO3 + Q = CaO + CO2', sent: 'CaCO3 = CaO + CO2', rules: ['energy'], notes: [['energy', '+ Q', '']],
  },
  {
    typed: 'Q + CaCO3 = CaO + CO2', sent: 'CaCO3 = CaO + CO2', rules: ['energy'], notes: [['energy', 'Q +', '']],
  },
  { typed: 'H2 + Cl2 + hν = 2HCl', sent: 'H2 + Cl2 = HCl', rules: ['energy', 'coefficient'] },
  // the heat of reaction after the equation, as thermochemistry writes it
  {
    typed: 'CH4 + 2O2 → CO2 + 2H2O; ΔH = −890 кДж', sent: 'CH4 + O2 = CO2 + H2O',
    rules: ['coefficient', 'arrow', 'energy'],
    notes: [['coefficient', '2O2', 'O2'], ['arrow', '→', '='], ['coefficient', '2H2O', 'H2O'],
      ['energy', '; ΔH = −890 кДж', '']],
  },
  { typed: 'N2 + 3H2 = 2NH3, ΔH° = -92 kJ/mol', sent: 'N2 + H2 = NH3', rules: ['coefficient', 'energy'] },
  { typed: 'CaCO3 = CaO + CO2 ∆rH°298 = +178,5 кДж', sent: 'CaCO3 = CaO + CO2', rules: ['energy'] },
  { typed: 'N2+O2=2NO;ΔН>0', sent: 'N2+O2=NO', rules: ['coefficient', 'energy'] },
  { typed: 'H2 + I2 = 2HI; Q = -52 кДж', sent: 'H2 + I2 = HI', rules: ['coefficient', 'energy'] },
  { typed: 'Fe + S = FeS + Q; ΔH < 0', sent: 'Fe + S = FeS', rules: ['energy'] },
  // alone, without its value, a "Q" without a separator, or twice: no one reading
  { typed: 'ΔH = -890 кДж', sent: 'ΔH = -890 кДж', rules: [] },
  { typed: 'H2 + O2 = H2O ΔH', sent: 'H2 + O2 = H2O ΔH', rules: [] },
  { typed: 'H2 + O2 = H2O Q = 5 kJ', sent: 'H2 + O2 = H2O Q = 5 kJ', rules: [] },
  { typed: 'H2 + O2 = H2O; ΔH = 5 kJ; ΔH = 6 kJ', sent: 'H2 + O2 = H2O; ΔH = 5 kJ; ΔH = 6 kJ', rules: [] },

  // spaces that cannot be seen, and gas and precipitate marks
  ...SPACES.map(([space, name]) => ({
    typed: `H2${space}+O2=H2O`, sent: 'H2 +O2=H2O', rules: ['space'], notes: [['space', name, ' ']],
  })),
  {
    typed: 'Zn + 2HCl = ZnCl2 + H2 ↑', sent: 'Zn + HCl = ZnCl2 + H2', rules: ['coefficient', 'gasmark'],
    notes: [['coefficient', '2HCl', 'HCl'], ['gasmark', 'H2 ↑', 'H2']],
  },
  { typed: 'AgNO3 + NaCl = AgCl↓ + NaNO3', sent: 'AgNO3 + NaCl = AgCl + NaNO3', rules: ['gasmark'] },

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
    typed: 'Са(ОН)₂(aq)+СО₂→СаСО₃(s)+Н₂О(l)', sent: 'Ca(OH)2+CO2=CaCO3+H2O',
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

// Every rule has its reason in both languages, and every reason is a rule's.
// (texts.js reads the library's numbers from KmoleFacts; any do for its reasons)
global.KmoleFacts = { MAX_MULTIPLIER: 0, EQUATION_LIMIT: 0, MAX_SUBSTANCES: 0, MAX_ELEMENTS: 0 };
const KmoleTexts = require('../../web/texts.js');
for (const lang of ['ru', 'en']) {
  const reasons = Object.keys(KmoleTexts[lang].reasons).sort();
  if (JSON.stringify(reasons) !== JSON.stringify([...KmoleNotation.RULES].sort())) {
    fail({ lang }, `reasons for ${JSON.stringify(reasons)}, rules ${JSON.stringify(KmoleNotation.RULES)}`);
  }
  for (const rule of KmoleNotation.RULES) {
    if (typeof KmoleTexts[lang].reasons[rule] !== 'string' || KmoleTexts[lang].reasons[rule] === '') {
      fail({ lang, rule }, 'no reason');
    }
  }
}

// Every row of the rules' table says what it matches and writes, and its
// example is sent as the row says, with notes of that rule alone.
for (const row of KmoleNotation.TABLE) {
  if (!row.matches || !row.writes) fail({ rule: row.id }, 'no description');
  const [typed, sent] = row.example;
  const got = KmoleNotation.rewrite(typed);
  if (got.text !== sent) fail({ rule: row.id, typed }, `sent ${JSON.stringify(got.text)}`);
  if (JSON.stringify(ruleSet(got.notes)) !== JSON.stringify([row.id])) {
    fail({ rule: row.id, typed }, `rules ${JSON.stringify(ruleSet(got.notes))}`);
  }
}
if (new Set(KmoleNotation.RULES).size !== KmoleNotation.TABLE.length) fail({ rules: KmoleNotation.RULES }, 'an id twice');

// The library's answer to chemistry.ion for the cases that ask for it: the
// lowest and highest oxidation states of some elements, as textbooks give
// them.
const STATES = { I: [-1, 7], O: [-2, 2], H: [-1, 1], Al: [0, 3], Fe: [0, 6], N: [-3, 5], Mn: [0, 7], S: [-2, 6], Cu: [0, 3] };
const CHEMISTRY = {
  ion: (symbol, charge) => STATES[symbol] !== undefined && charge >= STATES[symbol][0] && charge <= STATES[symbol][1],
};

for (const row of CASES) {
  const chemistry = row.chemistry ? CHEMISTRY : undefined;
  const got = KmoleNotation.rewrite(row.typed, chemistry);
  for (const note of got.notes) {
    if (!KmoleNotation.RULES.includes(note.rule)) fail(row, `a note of no rule: ${note.rule}`);
  }
  if (got.text !== row.sent) fail(row, `sent ${JSON.stringify(got.text)}`);
  const rules = ruleSet(got.notes);
  if (JSON.stringify(rules) !== JSON.stringify([...row.rules].sort())) fail(row, `rules ${JSON.stringify(rules)}`);
  if (row.notes) {
    const notes = got.notes.map((note) => [note.rule, note.from, note.to]);
    if (JSON.stringify(notes) !== JSON.stringify(row.notes)) fail(row, `notes ${JSON.stringify(notes)}`);
  }
  const again = KmoleNotation.rewrite(row.sent, chemistry);
  if (again.text !== row.sent || again.notes.length !== 0) {
    fail(row, `a second rewrite gave ${JSON.stringify(again)}`);
  }
}

// Zeros that may stand for O where no rule can tell: the formula, and for
// each such zero its element, the count the engine reads and the formula
// with an O.
const ZEROS = [
  ['H20', [['H', '20', 'H2O']]],
  ['Fe203', [['Fe', '203', 'Fe2O3']]],
  ['K2Cr207', [['Cr', '207', 'K2Cr2O7']]],
  ['CuSO4*5H20', [['H', '20', 'CuSO4*5H2O']]],
  ['Ag0', [['Ag', '0', 'AgO']]],
  ['Fe0{2+}', [['Fe', '0', 'FeO{2+}']]],
  ['C10H22', []], ['C9H20', []], ['CuSO4*10H2O', []], ['Fe{0+}', []], ['H2O', []],
  // a count with decimals is read whole
  ['Fe0.947O', []], ['C10.5H21', []], ['Fe0.5O0.5', []],
];
for (const [formula, expected] of ZEROS) {
  const got = KmoleNotation.zeroWarnings(formula).map((zero) => [zero.symbol, zero.count, zero.meant]);
  if (JSON.stringify(got) !== JSON.stringify(expected)) fail({ zeros: formula }, `gave ${JSON.stringify(got)}`);
}

// Capital I's and 1's that may stand for a small l, where C and I are both
// elements (the page asks the library which symbols are elements; here a few).
const ELEMENTS = new Set(['C', 'Cl', 'I', 'In', 'Na', 'H', 'O', 'F', 'Fl', 'Al']);
const SMALL_L = [
  ['NaCI', [['I', 'Cl', 'NaCl']]],
  ['CI2', [['I', 'Cl', 'Cl2']]],
  ['HCIO4', [['I', 'Cl', 'HClO4']]],
  ['HC1', [['1', 'Cl', 'HCl']]],
  ['AICl3', []], ['A1', []], // A is no element: the page names it with its likely meaning
  ['CIn', []], ['C12H22O11', []], ['NaCl', []], ['HI', []],
];
for (const [formula, expected] of SMALL_L) {
  const got = KmoleNotation.smallLWarnings(formula, (symbol) => ELEMENTS.has(symbol))
    .map((found) => [found.typed, found.symbol, found.meant]);
  if (JSON.stringify(got) !== JSON.stringify(expected)) fail({ smallL: formula }, `gave ${JSON.stringify(got)}`);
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
  ...SPACED_ARROWS, ...CONDITIONS, ...HYDRATE_MARKS, ...MINUS_SIGNS, ...SPACES.map(([space]) => space),
  '2+', '3+', '2-', '+', '-', ' 2-', 'x', ' x ', '\u0445', 'e-', 'e\u207B', '\u0113', 'e\u0304', 'e{-}', 'e^-',
  '\u2191', '\u2193', 'Q', '+ Q', '- Q', '+ 393 \u043A\u0414\u0436', '572 kJ', 'h\u03BD', 't', 't\u00B0', '\u0394',
  '(t, kat)', '(\u0442\u0432)', '(\u0420)', '(\u0440-\u0440)', '(\u043A\u043E\u043D\u0446)', '(TB)', '(P)', '(conc)',
  'Fe3+', 'NH4+', 'Cl-', 'SO42-', 'MnO2',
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

// Long strings: about 100 KB each, a few tenths of a second apiece on an
// ordinary machine. Their time is printed, not bounded: a bound on the clock
// fails on a busy machine, and a rewrite that grew with the square of the
// length would show here as minutes.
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
  'Fe' + '-t'.repeat(50000) + '->',
  '=' + 't='.repeat(50000),
  'H' + ' x'.repeat(50000),
  'A' + ' + Q'.repeat(25000),
  'Fe' + '3+'.repeat(50000),
  '=(' + ' '.repeat(100000),
  'A \u2192t' + ', B'.repeat(33000) + ' C',
  'CH2=CH2'.repeat(14000) + ' \u2192 X',
  'A \u2192 ' + '(t) '.repeat(25000) + 'B',
];
for (const text of LONG) checkRandom(text);
const took = Date.now() - started;

if (failures.length > 0) {
  console.error(`notation_test: ${failures.length} failed`);
  for (const failure of failures) console.error(`  ${failure}`);
  process.exit(1);
}
console.log(`notation_test: ${CASES.length} cases, 5000 random strings and ${LONG.length} long ones passed (${took} ms for the long ones)`);
