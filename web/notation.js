// SPDX-License-Identifier: MIT
// notation.js - the ways of writing an equation that people type and the
// engine does not read, rewritten into the ones it does before the equation
// of the single-equation field is sent: other arrows and the conditions
// written on them, full-width signs, unusual spaces, hydrate marks,
// subscript digits, superscript, caret and plain-text charges, other minus
// signs, repeated charge signs, the electron as textbooks write it, gas and
// precipitate marks, heat terms, Cyrillic letters that look like Latin
// ones, coefficients typed by hand, state marks, the electrons given away
// written with a minus, oxidation states written over a simple substance,
// after a symbol or as a name's Roman numeral, the digit 0 typed for the
// letter O, and the bonds of organic structural formulas. Each rewrite is
// made only where the text has one reading; the notes say what was
// rewritten, for the page to show. Text that the engine reads as typed
// comes back as it is, and what comes back is rewritten no further by a
// second pass. Where a typed form reads two ways and both are formulas
// ("H20", "HCI"), nothing is rewritten, and the page names it (the
// warnings below).
//
//   KmoleNotation.rewrite(text, chemistry) -> { text, notes: [{ rule, from, to }] }
//   KmoleNotation.isBlank(text) -> true when text holds only white space
//   KmoleNotation.zeroWarnings(formula) -> zeros in a formula as sent that may stand for O
//   KmoleNotation.smallLWarnings(formula, isElement) -> capital I's and 1's that may stand for l
//   KmoleNotation.RULES         -> the ids of the rules, each note's among them
//   KmoleNotation.TABLE         -> the rules, a row each: { id, matches, writes, example }
//
// What the engine reads: substances split at "=" and at "+" outside charge
// braces ("{" opens them and "}" closes them, wherever they stand), blanks
// left out; a substance begins with an upper-case Latin letter, "e", "(",
// ")", "[" or "]"; one pair each of "()" and "[]"; a hydrate part after
// "*"; the charge in braces. Every other character it passes over without
// a word, so every form below is either rewritten here or left for the
// page to refuse.
'use strict';

var KmoleNotation = (function () {
  // The rules, one row each: the id their notes carry, what it matches,
  // what it writes there, and a text as typed with the text it is sent as.
  // Each id has its reason in both of the page's languages (texts.js,
  // reasons); the tests hold the reasons to this table and send each
  // example. The functions below that carry out a rule name its id.
  var TABLE = [
    { id: 'arrow', matches: 'an arrow of one character (\u2192 \u27F6 \u21D2 \u21CC \u2194 \u2190 ...) or typed ' +
      'with several ("->", "=>", "<=>", "-->", "==>"), or "==", where it reads as nothing else', writes: '=',
      example: ['H2 + O2 \u2192 H2O', 'H2 + O2 = H2O'] },
    { id: 'conditions', matches: 'an arrow with conditions written on it ("=t\u00B0=", "--MnO2-->", ' +
      '"\u2192(t, kat)", "\u2192h\u03BD", "\u21CC[Fe, p, t]", a catalyst "\u2192(H2SO4) " or "\u2192(Hg2+) " before a ' +
      'substance), ' +
      'or conditions in parentheses after the equation ("(t\u00B0, MnO2)")',
      writes: '"=" alone; nothing after the equation',
      example: ['CaCO3 =t\u00B0= CaO + CO2', 'CaCO3 = CaO + CO2'] },
    { id: 'fullwidth', matches: 'the full-width "\uFF1D" and "\uFF0B"', writes: '"=" and "+"',
      example: ['H2\uFF0BO2\uFF1DH2O', 'H2+O2=H2O'] },
    { id: 'space', matches: 'spaces, joiners and marks that cannot be seen (U+00A0, U+2009, U+200B, U+FEFF ...)',
      writes: 'a blank', example: ['H2\u00A0+ O2 = H2O', 'H2 + O2 = H2O'] },
    { id: 'dot', matches: 'a middle dot, "\u00D7" or another hydrate mark between two formulas, and "x" there ' +
      'with blanks or digits around it, or "." with blanks around it', writes: '"*"',
      example: ['CuSO4\u00B75H2O = CuSO4 + H2O', 'CuSO4*5H2O = CuSO4 + H2O'] },
    { id: 'subscript', matches: 'subscript digits', writes: 'digits',
      example: ['H\u2082 + O\u2082 = H\u2082O', 'H2 + O2 = H2O'] },
    { id: 'charge', matches: 'a charge just after a formula in superscripts, after a caret or as plain text ' +
      '("Fe\u00B3\u207A", "Fe^3+", "Fe3+", "[Cu(NH3)4]2+"), where it reads one way; digits run together before ' +
      'its sign ("SO42-") where one split alone gives every element a state it can have', writes: 'the charge in braces',
      example: ['Fe\u00B3\u207A + e = Fe\u00B2\u207A', 'Fe{3+} + e = Fe{2+}'] },
    { id: 'signs', matches: 'a sign repeated in braces ("{++}"), or a minus sign or dash in them',
      writes: 'the count and the sign, "-" for the minus', example: ['Fe{++} + e = Fe{+}', 'Fe{2+} + e = Fe{+}'] },
    { id: 'lose', matches: 'a minus sign between a substance and the electrons it gives away ("Zn \u2212 2\u0113", ' +
      '"Fe{2+} - e")', writes: '"+", the engine putting the electron on its side',
      example: ['Fe - e = Fe{+}', 'Fe + e = Fe{+}'] },
    { id: 'zero', matches: 'a superscript zero or "^0", the oxidation state 0, at the end of a substance ' +
      '("Fe\u2070", "Cl\u2082\u2070", "Fe^0")', writes: 'nothing',
      example: ['Fe\u2070 + Cl2 = FeCl3', 'Fe + Cl2 = FeCl3'] },
    { id: 'oxygen', matches: 'the digit 0 typed for the letter O after an element symbol, before a digit, a capital ' +
      'letter or a bracket ("C02", "H2S04", "C0Cl2"), where no number can begin', writes: '"O"',
      example: ['CH4 + O2 = C02 + H2O', 'CH4 + O2 = CO2 + H2O'] },
    { id: 'roman', matches: 'a Roman numeral I to VIII in parentheses after an element symbol, the oxidation ' +
      'state of a name ("Cu(II)SO4", "Fe(III)")', writes: 'nothing in a compound; the charge for an element alone',
      example: ['Cu(II)SO4 + Fe = Fe(II)SO4 + Cu', 'CuSO4 + Fe = FeSO4 + Cu'] },
    { id: 'bond', matches: 'a dash or "\u2261" between two groups of an organic structural formula ("CH3-CH2-OH"), ' +
      'with no blank beside it; so an "=" between a carbon group, O, N or S and a C, O, N or S ("CH2=CH2"), ' +
      'where the equation has one sign besides: an arrow, or an "=" that cannot be a bond', writes: 'nothing',
      example: ['CH2=CH2 + Br2 = CH2Br-CH2Br', 'CH2CH2 + Br2 = CH2BrCH2Br'] },
    { id: 'electron', matches: 'the electron as textbooks write it ("\u0113", "e\u207B", "e-", "e^-", "e{-}", ' +
      'the Cyrillic "\u0435")', writes: '"e"', example: ['Fe{3+} + \u0113 = Fe{2+}', 'Fe{3+} + e = Fe{2+}'] },
    { id: 'energy', matches: 'a heat or energy term beside the substances ("+ Q", "+ 393 \u043A\u0414\u0436", ' +
      '"- 572 kJ"), or the heat of reaction after the equation ("; \u0394H = -890 kJ", ", \u0394H\u00B0 < 0")',
      writes: 'nothing', example: ['C + O2 = CO2 + 393 \u043A\u0414\u0436', 'C + O2 = CO2'] },
    { id: 'gasmark', matches: 'a gas or precipitate mark ("\u2191", "\u2193") at the end of a substance or before ' +
      'its state mark',
      writes: 'nothing', example: ['CaCO3 = CaO + CO2\u2191', 'CaCO3 = CaO + CO2'] },
    { id: 'cyrillic', matches: 'Cyrillic letters that look like Latin ones, in a substance that is then a formula',
      writes: 'the Latin letters', example: ['\u041D2 + \u041E2 = \u041D2\u041E', 'H2 + O2 = H2O'] },
    { id: 'coefficient', matches: 'a number typed before a formula', writes: 'nothing',
      example: ['2H2 + O2 = 2H2O', 'H2 + O2 = H2O'] },
    { id: 'state', matches: 'a state mark at the end of a substance ("(aq)", "(s)", "(g)", "(\u0442\u0432)", ' +
      '"(\u0440-\u0440)", "(\u043A\u043E\u043D\u0446)", "(\u0440\u0430\u0441\u043F\u043B)") or of an excess ' +
      '("(\u0438\u0437\u0431.)")', writes: 'nothing',
      example: ['Zn(s) + HCl(aq) = ZnCl2(aq) + H2(g)', 'Zn + HCl = ZnCl2 + H2'] }
  ];

  // The ids of the rules, each note's among them.
  var RULES = TABLE.map(function (row) { return row.id; });

  // Characters that mean one mark of the engine wherever they stand: rule
  // id and replacement by character.
  var SINGLE = Object.create(null);
  function single(characters, rule, to) {
    for (var k = 0; k < characters.length; k++) SINGLE[characters.charAt(k)] = { rule: rule, to: to };
  }
  // full-width = and +
  single('\uFF1D', 'fullwidth', '=');
  single('\uFF0B', 'fullwidth', '+');
  // · • ∙ ⋅
  single('\u00B7\u2022\u2219\u22C5', 'dot', '*');
  // no-break, en, em, thin, hair and other spaces, the next-line and line
  // and paragraph separators, zero-width spaces and joiners, the soft
  // hyphen and the byte-order mark: the student cannot see them, the
  // engine does not read them, and as blanks they mean what was meant
  single('\u00A0\u2000\u2001\u2002\u2003\u2004\u2005\u2006\u2007\u2008\u2009\u200A\u202F\u205F\u3000' +
    '\u0085\u2028\u2029\u180E\u200B\u200C\u200D\u2060\u00AD\uFEFF', 'space', ' ');

  // Arrows of one character: → ⟶ ⇒ ⇌ ⇄ ↔ ⇔ ⇋ ⇆ ← ⟵ ⇐ ⟷ ⟸ ⟹ ⟺ ➔ ➝ ➞.
  var ARROWS = '\u2192\u27F6\u21D2\u21CC\u21C4\u2194\u21D4\u21CB\u21C6\u2190\u27F5\u21D0\u27F7\u27F8\u27F9\u27FA' +
    '\u2794\u279D\u279E';
  // The minus sign and the dashes people type for it: - − – — ‐ ‑ ﹣ －.
  var MINUS = '-\u2212\u2013\u2014\u2010\u2011\uFE63\uFF0D';
  // Marks between the two formulas of a hydrate: × ∗ ＊ ・ ‧ ⋆.
  var HYDRATE = '\u00D7\u2217\uFF0A\u30FB\u2027\u22C6';
  // Gas and precipitate marks: ↑ ↓.
  var GAS = '\u2191\u2193';

  // The characters that the rules over the whole text look at within a
  // substance (see rewriteMarks), filled in below.
  var HERE = Object.create(null);

  // Subscript digits ₀ to ₉ and the digits they stand for.
  var SUBSCRIPT_ZERO = 0x2080;

  // Superscript digits and signs and what they stand for.
  var SUPERSCRIPT = Object.create(null);
  SUPERSCRIPT['\u2070'] = '0';
  SUPERSCRIPT['\u00B9'] = '1';
  SUPERSCRIPT['\u00B2'] = '2';
  SUPERSCRIPT['\u00B3'] = '3';
  for (var d = 4; d <= 9; d++) SUPERSCRIPT[String.fromCharCode(0x2070 + d)] = String(d);
  SUPERSCRIPT['\u207A'] = '+';
  SUPERSCRIPT['\u207B'] = '-';

  // Cyrillic letters that cannot be told from Latin ones, and those Latin
  // letters: А В Е К М Н О Р С Т Х and а е о р с у х.
  var LOOKALIKE = Object.create(null);
  function lookalikes(cyrillic, latin) {
    for (var k = 0; k < cyrillic.length; k++) LOOKALIKE[cyrillic.charAt(k)] = latin.charAt(k);
  }
  lookalikes('\u0410\u0412\u0415\u041A\u041C\u041D\u041E\u0420\u0421\u0422\u0425', 'ABEKMHOPCTX');
  lookalikes('\u0430\u0435\u043E\u0440\u0441\u0443\u0445', 'aeopcyx');

  (ARROWS + MINUS + HYDRATE + '^=<+x\u0445([.').split('').concat(Object.keys(SUPERSCRIPT)).forEach(function (c) {
    HERE[c] = true;
  });

  // The same pairs the other way, for reading a state mark typed with Latin
  // letters in a Russian word ("(p)" for "(р)"): Latin letter to small
  // Cyrillic one, "k" for "к" as well.
  var CYRILLIC_OF = Object.create(null);
  Object.keys(LOOKALIKE).forEach(function (cyrillic) { CYRILLIC_OF[LOOKALIKE[cyrillic]] = cyrillic.toLowerCase(); });
  CYRILLIC_OF.k = '\u043A';

  // State marks, written in parentheses: English ones as they are typed
  // (in capitals too where no element has the letters: "(AQ)", "(G)", "(L)";
  // "(S)" would be a group of sulfur), Russian ones in lower case (a final
  // "." left off before looking).
  var STATES_EN = { aq: true, s: true, l: true, g: true, cr: true, conc: true, dil: true, solid: true,
    liquid: true, gas: true, melt: true, AQ: true, Aq: true, G: true, L: true };
  var STATES_RU = Object.create(null);
  ['тв', 'т', 'ж', 'г', 'р', 'р-р', 'конц', 'разб', 'к', 'распл', 'расплав', 'водн', 'крист', 'газ', 'пар', 'изб',
    'избыток', 'недост', 'недостаток'].forEach(function (mark) { STATES_RU[mark] = true; });
  // "(к)" for конц. only as typed in Cyrillic: "(K)" is a group of potassium
  var CYRILLIC_ONLY = { 'к': true };

  // Heat and energy terms: words, and the units of an amount of energy (in
  // lower case, the longest first), each optionally "per mole".
  var ENERGY_WORDS = ['Q', 'heat', 'light', 'energy', 'теплота', 'тепло', 'энергия', 'свет', 'h\u03BD', 'hv'];
  var ENERGY_UNITS = ['ккал', 'kcal', 'кдж', 'мдж', 'kj', 'mj', 'кал', 'cal', 'дж', 'j'];
  var PER_MOLE = ['/моль', '/mol'];

  // One character (a string of length 1, or '' past the end) ...
  function isBlank(c) {
    return c === ' ' || c === '\t';
  }

  function isDigit(c) {
    return c >= '0' && c <= '9' && c.length === 1;
  }

  function isSubscriptDigit(c) {
    var code = c.charCodeAt(0);
    return code >= SUBSCRIPT_ZERO && code <= SUBSCRIPT_ZERO + 9;
  }

  function anyDigit(c) {
    return isDigit(c) || isSubscriptDigit(c);
  }

  function isSuperscriptDigit(c) {
    return SUPERSCRIPT[c] !== undefined && isDigit(SUPERSCRIPT[c]);
  }

  function isCyrillic(c) {
    var code = c.charCodeAt(0);
    return code >= 0x0400 && code <= 0x052F;
  }

  function isCyrillicCapital(c) {
    var code = c.charCodeAt(0);
    return (code >= 0x0410 && code <= 0x042F) || code === 0x0401;
  }

  function isCyrillicSmall(c) {
    var code = c.charCodeAt(0);
    return (code >= 0x0430 && code <= 0x044F) || code === 0x0451;
  }

  function isLatin(c) {
    return c.length === 1 && ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'));
  }

  function isMinus(c) {
    return c.length === 1 && MINUS.indexOf(c) >= 0;
  }

  function isArrow(c) {
    return c.length === 1 && ARROWS.indexOf(c) >= 0;
  }

  function isGas(c) {
    return c.length === 1 && GAS.indexOf(c) >= 0;
  }

  // ... that makes the shaft of an arrow typed with several characters, or
  // is an arrow itself.
  function isShaft(c) {
    return c === '=' || isMinus(c) || isArrow(c);
  }

  // ... that may stand just before a charge: the end of a formula, Latin or
  // Cyrillic letters, digits (subscript ones too), ")", "]", and the
  // electron's "ē" and macron.
  function endsFormula(c) {
    if (c.length !== 1) return false;
    return isLatin(c) || isDigit(c) || c === ')' || c === ']' || isCyrillic(c) || isSubscriptDigit(c) ||
      c === '\u0113' || c === '\u0304';
  }

  // ... that may end a substance as the engine reads it, or as rules here
  // will make it one: the end of a formula, a charge's "}" or a superscript
  // charge. A rule that leaves out what follows a substance leaves it
  // ending in one of these, so that nothing it then stands next to (a "<"
  // next to "=") reads as something else on a second pass.
  function endsSubstance(c) {
    return endsFormula(c) || c === '}' || SUPERSCRIPT[c] !== undefined;
  }

  // ... that is part of an arrow (see partAt).
  function inArrow(c) {
    return c === '<' || c === '>' || isShaft(c);
  }

  // ... that begins a formula after a coefficient.
  function beginsFormula(c) {
    return (c >= 'A' && c <= 'Z' && c.length === 1) || c === '(' || c === '[' || c === 'e';
  }

  // ... that begins a substance after conditions on an arrow: a formula,
  // a coefficient, or a capital typed in Cyrillic ("К2SO4", which rule
  // "cyrillic" makes Latin).
  function beginsSubstance(c) {
    return beginsFormula(c) || isDigit(c) || isCyrillicCapital(c);
  }

  // ... that begins the formula of a hydrate's second part, or its number.
  function beginsHydratePart(c) {
    return isDigit(c) || isSubscriptDigit(c) || (c >= 'A' && c <= 'Z' && c.length === 1) || c === '(' ||
      c === '[' || isCyrillicCapital(c);
  }

  // ... that a formula written with Latin letters holds.
  function inFormula(c) {
    return isLatin(c) || isDigit(c) || isBlank(c) || '()[]{}*.+-'.indexOf(c) >= 0;
  }

  // ... that may begin the conditions written just after an arrow: small
  // Latin letters but the electron's "e", small Cyrillic letters but "е",
  // Greek letters ("Δ", "hν" has its "h"), "∆", "°" and "℃". No formula
  // and no coefficient begins with one of them.
  function beginsConditions(c) {
    if (c.length !== 1) return false;
    var code = c.charCodeAt(0);
    if (c >= 'a' && c <= 'z') return c !== 'e';
    if (isCyrillicSmall(c)) return c !== '\u0435';
    return (code >= 0x0391 && code <= 0x03C9) || c === '\u2206' || c === '\u00B0' || c === '\u2103';
  }

  // ... that may go on with such conditions: those, both "e", digits, "."
  // and ",".
  function inConditions(c) {
    return beginsConditions(c) || c === 'e' || c === '\u0435' || isDigit(c) || c === '.' || c === ',';
  }

  // True when s[k] is the C (Latin or Cyrillic) or F of a temperature's
  // unit just after its degree sign, and ends the word ("t°C", "t°C,"): in
  // conditions, no carbon. In "t°CaO" it begins a formula.
  function celsiusAt(s, k) {
    var after = s.charAt(k + 1);
    return s.charAt(k - 1) === '\u00B0' && s.charAt(k) !== '' && 'C\u0421F'.indexOf(s.charAt(k)) >= 0 &&
      (after === '' || isBlank(after) || ',;)]'.indexOf(after) >= 0);
  }

  // The sign a character of a charge gives ("+", and "-" for the minus
  // sign and the dashes typed for it), or ''.
  function signOf(c) {
    if (c === '+') return '+';
    if (isMinus(c)) return '-';
    return '';
  }

  function allDigits(s, from, to) {
    for (var k = from; k < to; k++) if (!isDigit(s.charAt(k))) return false;
    return true;
  }

  // The index of the first character at or after `k` in `s` that is no blank.
  function skipBlanks(s, k) {
    while (isBlank(s.charAt(k))) k++;
    return k;
  }

  // "U+00A0" for a character: how a note names one that cannot be seen.
  function codeName(c) {
    var hex = c.charCodeAt(0).toString(16).toUpperCase();
    return 'U+' + '0000'.slice(hex.length) + hex;
  }

  // A charge of ASCII digits and signs in braces as the engine reads it, or
  // '' when it is none of: digits then one sign ("2+"), one sign alone,
  // one sign then digits ("+2", written "2+"), or one sign repeated
  // ("++", written "2+").
  function bracedCharge(inner) {
    var n = inner.length;
    if (n === 0) return '';
    var first = inner.charAt(0);
    var last = inner.charAt(n - 1);
    if (signOf(last) && allDigits(inner, 0, n - 1)) return '{' + inner + '}';
    if (!signOf(first)) return '';
    if (allDigits(inner, 1, n)) return '{' + inner.slice(1) + first + '}';
    for (var k = 1; k < n; k++) if (inner.charAt(k) !== first) return '';
    return '{' + n + first + '}';
  }

  // The charge written with a caret at s[i]: { length, braced } with the
  // typed length from the caret on and the charge in braces, or null.
  // "^{...}" and "^(...)" hold what bracedCharge takes, blanks allowed.
  // Without them: digits then one sign ("^2+"), one sign then digits
  // ("^+2"), one sign ("^+"), or a run of minus signs ("^--"); a "+" after
  // the first sign is not taken, being the separator in "Na^++Cl^-".
  function caretAt(s, i) {
    var j = i + 1;
    var c = s.charAt(j);
    var sign;
    if (c === '{' || c === '(') {
      var found = bracketChargeAt(s, j);
      return found ? { length: found.length + 1, braced: found.braced } : null;
    }
    var k = j;
    while (isDigit(s.charAt(k))) k++;
    if (k > j) {
      sign = signOf(s.charAt(k));
      return sign ? { length: k + 1 - i, braced: '{' + s.slice(j, k) + sign + '}' } : null;
    }
    sign = signOf(c);
    if (!sign) return null;
    for (k = j + 1; isDigit(s.charAt(k)); k++);
    if (k > j + 1) return { length: k - i, braced: '{' + s.slice(j + 1, k) + sign + '}' };
    if (sign === '-') while (signOf(s.charAt(k)) === '-') k++;
    return { length: k - i, braced: k - j > 1 ? '{' + (k - j) + '-}' : '{' + sign + '}' };
  }

  // The charge in brackets that open at s[i] ("{2+}", "(3-)", "[+]"): what
  // bracedCharge takes between them, blanks allowed, as { length, braced }
  // with the length from the opening bracket on; or null.
  function bracketChargeAt(s, i) {
    var close = { '{': '}', '(': ')', '[': ']' }[s.charAt(i)];
    if (close === undefined) return null;
    var inner = '';
    var j = i + 1;
    for (; j < s.length && s.charAt(j) !== close; j++) {
      var inside = s.charAt(j);
      if (isBlank(inside)) continue;
      var sign = signOf(inside);
      if (!sign && !isDigit(inside)) return null;
      inner += sign || inside;
    }
    if (j >= s.length) return null;
    var braced = bracedCharge(inner);
    return braced ? { length: j + 1 - i, braced: braced } : null;
  }

  // The charge written in superscripts at s[i] ("³⁺", "⁻", "⁺²", "⁺⁺"), or
  // superscript digits then a minus sign ("²−", "²–", a minus being no
  // separator): { length, braced } as caretAt gives it, or null.
  function superscriptAt(s, i) {
    var inner = '';
    var j = i;
    for (; j < s.length && SUPERSCRIPT[s.charAt(j)] !== undefined; j++) inner += SUPERSCRIPT[s.charAt(j)];
    if (allDigits(inner, 0, inner.length) && signOf(s.charAt(j)) === '-') {
      inner += '-';
      j++;
    }
    var braced = bracedCharge(inner);
    return braced ? { length: j - i, braced: braced } : null;
  }

  // The index just after a state mark in parentheses that opens at s[i],
  // or -1: "(aq)", "(s)", "(l)", "(g)", "(cr)", "(conc)", "(dil)", "(solid)",
  // "(liquid)", "(gas)", "(melt)", and the Russian "(тв)", "(т)", "(ж)",
  // "(г)", "(р)", "(р-р)", "(конц)", "(разб)", "(распл)", "(расплав)",
  // "(водн)", "(крист)", "(газ)", "(пар)" and the amounts "(изб)",
  // "(избыток)", "(недост)", "(недостаток)" in either case, blanks inside
  // at the ends and a final "." allowed. A Russian mark may be typed with
  // the Latin letters that look like its own ("(p)", "(P)", "(TB)"): no
  // formula ends in such a group with no number after it. A mark is at
  // most 16 characters long.
  function stateMarkAt(s, i) {
    if (s.charAt(i) !== '(') return -1;
    var close = i + 1;
    while (close < s.length && close <= i + 16 && s.charAt(close) !== ')') close++;
    if (s.charAt(close) !== ')') return -1;
    var a = skipBlanks(s, i + 1);
    var b = close;
    while (b > a && isBlank(s.charAt(b - 1))) b--;
    if (s.charAt(b - 1) === '.') b--;
    var word = s.slice(a, b);
    if (STATES_EN[word] === true) return close + 1;
    var russian = '';
    for (var k = 0; k < word.length; k++) {
      var c = word.charAt(k);
      if (isCyrillic(c)) russian += c.toLowerCase();
      else if (CYRILLIC_OF[c] !== undefined) russian += CYRILLIC_OF[c];
      else if (c === '-') russian += c;
      else return -1;
    }
    if (CYRILLIC_ONLY[russian] === true && !isCyrillic(word.charAt(0))) return -1;
    return STATES_RU[russian] === true ? close + 1 : -1;
  }

  // The index where a state mark that ends s.slice(0, end), blanks after
  // it skipped, begins with the blanks before it; -1 when there is none,
  // what stands before it, gas marks aside, does not end a substance (see
  // endsSubstance), or a caret, with or without digits, stands before it.
  function stateMarkBefore(s, end) {
    var j = end - 1;
    while (j >= 0 && isBlank(s.charAt(j))) j--;
    if (s.charAt(j) !== ')') return -1;
    var open = j - 1;
    while (open >= 0 && open >= j - 16 && s.charAt(open) !== '(') open--;
    if (open < 0 || stateMarkAt(s, open) !== j + 1) return -1;
    while (open > 0 && isBlank(s.charAt(open - 1))) open--;
    // gas and precipitate marks before it as good as gone ("AgCl↓(тв)")
    var before = open;
    while (before > 0 && (isBlank(s.charAt(before - 1)) || isGas(s.charAt(before - 1)))) before--;
    if (before === 0 || !endsSubstance(s.charAt(before - 1))) return -1;
    // "^(s)" and "^2(s)" left as they are: without the mark the caret
    // would meet the "+" or the braces after it and read as a charge
    var k = open - 1;
    while (isDigit(s.charAt(k))) k--;
    return s.charAt(k) === '^' ? -1 : open;
  }

  // The index after the state marks and gas and precipitate marks ("↑",
  // "↓") that follow s[k], blanks before them allowed, or k when none do:
  // what the rules on a substance leave out after a charge or a term.
  function afterMarks(s, k) {
    for (;;) {
      var j = skipBlanks(s, k);
      var end = stateMarkAt(s, j);
      if (end < 0 && isGas(s.charAt(j))) end = j + 1;
      if (end < 0) return k;
      k = end;
    }
  }

  // The end of the conditions that follow the first part of an arrow at
  // s[k], up to the arrow's second part ("t°" in "=t°=", "MnO2" in
  // "--MnO2-->"), or k when none begin there: characters other than
  // signs, braces, parentheses, "<", ">", "^", superscripts and arrows
  // (but the electron's charge, which the rules on a substance leave out),
  // and groups in parentheses ("(t, kat)"), with blanks between them but
  // none at either end. Nothing that a rule on a substance writes in
  // braces is taken, and blanks inside are, so that the rules on the
  // substances (making "X⁻" "X{-}", or "t (s)" "t") make no conditions
  // that a second pass would find.
  function conditionsBetween(s, k) {
    var end = k;
    for (var j = k; ; ) {
      var c = s.charAt(j);
      var charged = j - k <= 12 && (c === '^' || c === '{' || isMinus(c) || SUPERSCRIPT[c] !== undefined) &&
        isElectronLetter(coefficientOff(digitsForSubscripts(s.slice(k, j)))) ? electronChargeEnd(s, j) : j;
      if (c === '(') {
        var close = groupEnd(s, j);
        if (close < 0) break;
        end = j = close;
      } else if (isBlank(c) && j > k) {
        j++;
      } else if (charged > j) {
        end = j = charged;
      } else if (c === '' || isBlank(c) || isShaft(c) || '+{})<>^'.indexOf(c) >= 0 || SUPERSCRIPT[c] !== undefined) {
        break;
      } else {
        end = ++j;
      }
    }
    return end;
  }

  // The index after the ")" of the group that opens at s[k] (or the "]"
  // of one in square brackets), or -1 when it does not close before a "(",
  // a sign, a brace, "<", ">", "^", a superscript or an arrow.
  function groupEnd(s, k) {
    var closing = s.charAt(k) === '[' ? ']' : ')';
    for (var j = k + 1; j < s.length; j++) {
      var c = s.charAt(j);
      if (c === closing) return j + 1;
      if ('(+={}<>^'.indexOf(c) >= 0 || isArrow(c) || SUPERSCRIPT[c] !== undefined) return -1;
    }
    return -1;
  }

  // The end of the conditions written just after an arrow at s[k] ("t°",
  // "Δ", "hν", "(t, kat)", "(MnO2, t)", "[Fe, p, t]"), or k when none begin
  // there: words of the characters beginsConditions and inConditions take,
  // and groups in parentheses or square brackets that do not read as a
  // formula ("(NH4)" does) or whose first character other than a blank
  // begins conditions, one after another with no blank between. A formula
  // in parentheses with a blank and then a substance after it is a
  // catalyst, no group of that substance ("→(H2SO4) C6H5NO2"), where
  // "→(NH4)2SO4" is a formula; one in square brackets stays ("→[Pt] X"
  // would be read so, and "[Cu(NH3)4] SO4" is typed so).
  function conditionsAfter(s, k) {
    for (;;) {
      var c = s.charAt(k);
      if (c === '(' || c === '[') {
        var close = groupEnd(s, k);
        if (close < 0) close = c === '(' ? catalystEnd(s, k) : -1;
        if (close < 0) return k;
        var formula = !beginsConditions(s.charAt(skipBlanks(s, k + 1))) && formulaLike(s, k + 1, close - 1);
        var next = s.charAt(skipBlanks(s, close));
        var catalyst = c === '(' && isBlank(s.charAt(close)) && beginsSubstance(next);
        if (formula && !catalyst) return k;
        k = close;
      } else if (beginsConditions(c)) {
        for (k++; inConditions(s.charAt(k)) || celsiusAt(s, k); k++);
        k = listGoesOn(s, k);
      } else {
        var listed = listedFormula(s, k, false);
        if (listed === k) return k;
        k = listGoesOn(s, listed);
      }
    }
  }

  // The end of a catalyst's formula at s[k] in a list of conditions on an
  // arrow ("Pt," in "→Pt, t"), the comma after it included; or, `last`,
  // one that ends the list, a blank and then a substance after it ("Ni" in
  // "→t, Ni C2H6"); k where none stands there. A formula followed by a
  // comma, or by a blank and another formula, is no substance.
  function listedFormula(s, k, last) {
    var end = k;
    if (!(s.charAt(end) >= 'A' && s.charAt(end) <= 'Z')) return k;
    for (end++; /[A-Za-z0-9]/.test(s.charAt(end)); end++);
    if (s.charAt(end) === ',') return end + 1;
    if (!last || !isBlank(s.charAt(end))) return k;
    var next = s.charAt(skipBlanks(s, end));
    return beginsSubstance(next) ? end : k;
  }

  // Where a list of conditions on an arrow that has reached s[k] goes on:
  // after a comma and one blank, with a word of conditions or a catalyst's
  // formula ("t, p", "Pt, t", "t, Ni"); k where it ends.
  function listGoesOn(s, k) {
    while (s.charAt(k - 1) === ',' && isBlank(s.charAt(k))) {
      if (beginsConditions(s.charAt(k + 1))) return k + 1;
      var end = listedFormula(s, k + 1, true);
      if (end === k + 1) break;
      k = end;
    }
    return k;
  }

  // The index of the last character other than a blank before s[j], or -1.
  function skipBack(s, j) {
    var k = j - 1;
    while (k >= 0 && isBlank(s.charAt(k))) k--;
    return k;
  }

  // The index after the ")" of a catalyst's group that opens at s[k] just
  // after an arrow and holds a charge or a comparison ("→(Hg2+) CH3CHO",
  // "→(Hg{2+}) CH3CHO", "→(H2SO4, t>140°) C2H4", "→(t = 500 °C) CaO"), which
  // groupEnd does not take; -1 where it holds no letter, a bracket, an
  // arrow, an "=" but after a word of conditions, or a "+" that is no
  // charge's (a blank or the bracket before it, a blank after it:
  // "→(+Cl2)", "(Fe + S)" are reagents), is longer than 40 characters, or
  // has no blank and then a substance after it.
  function catalystEnd(s, k) {
    for (var j = k + 1; j < s.length && j <= k + 40; j++) {
      var c = s.charAt(j);
      if (c === ')') {
        var next = s.charAt(skipBlanks(s, j + 1));
        var letters = /[A-Za-z\u0400-\u04FF]/.test(s.slice(k + 1, j));
        return letters && isBlank(s.charAt(j + 1)) && beginsSubstance(next) ? j + 1 : -1;
      }
      // "=" only as a value's, after a word of conditions ("(t = 500 °C)")
      if (c === '=' && !beginsConditions(s.charAt(skipBack(s, j)))) return -1;
      if ('([]'.indexOf(c) >= 0 || isArrow(c)) return -1;
      if (c === '+' && (j === k + 1 || isBlank(s.charAt(j - 1)) || isBlank(s.charAt(j + 1)))) return -1;
    }
    return -1;
  }

  // The end of the conditions in parentheses that open at s[i] and end the
  // text, a blank before them (rule "conditions", written after the
  // equation): a group that reads as conditions after an arrow do (see
  // conditionsAfter: "(t°, MnO2)", "(кат)", "(t)"), with a word or sign of
  // conditions in it, no state mark, and nothing after it but heat terms,
  // which rule "energy" leaves out; 0 where none does.
  function trailingConditionsEnd(s, i) {
    if (s.charAt(i) !== '(' || !isBlank(s.charAt(i - 1)) || stateMarkAt(s, i) >= 0) return 0;
    var close = groupEnd(s, i);
    var worded = /[A-Za-z\u0400-\u04FF\u0391-\u03C9\u00B0\u2206]/.test(s.slice(i, close));
    if (close < 0 || conditionsAfter(s, i) !== close || !worded) return 0;
    var after = skipBlanks(s, close);
    var terms = termsAt(s, after);
    return skipBlanks(s, terms.length > 0 ? terms[terms.length - 1] : after) < s.length ? 0 : close;
  }

  // True when s.slice(a, b) reads as a formula: a number alone, or after a
  // coefficient, if any, and any "(" and "[", a capital letter (Latin or
  // Cyrillic) or "e", and nothing but letters, digits, brackets, ".", "*"
  // and blanks.
  function formulaLike(s, a, b) {
    var k = a + afterCoefficient(s.slice(a, b));
    if (k === b && k > a) return true;
    a = k;
    while (k < b && (s.charAt(k) === '(' || s.charAt(k) === '[')) k++;
    var c = s.charAt(k);
    if (!((c >= 'A' && c <= 'Z') || isCyrillicCapital(c) || c === 'e')) return false;
    for (k = a; k < b; k++) {
      c = s.charAt(k);
      if (!isLatin(c) && !isCyrillic(c) && !isDigit(c) && !isSubscriptDigit(c) && !isBlank(c) &&
          '()[].*'.indexOf(c) < 0) return false;
    }
    return true;
  }

  // The part of an arrow that begins at s[k]: the run of "=", minus signs,
  // arrow characters, "<" and ">" there, as { end, shafts, formed,
  // arrowish, pointed, equals, even }: `shafts` counts its characters
  // other than "<" and ">"; it is `formed` with at least one of them, "<"
  // at most at its start and ">" at most at its end; `arrowish` when formed
  // with an arrow character, "<" or ">"; `pointed` when it ends in ">" or
  // an arrow character; `equals` when it is "=" alone, once or more;
  // `even` when it is "=" or minus signs alone.
  function partAt(s, k) {
    var part = { end: k, shafts: 0, formed: true, arrowish: false, pointed: false, equals: true, even: false };
    var minus = true;
    for (var j = k; ; j++) {
      var c = s.charAt(j);
      if (c === '<') {
        if (j > k) part.formed = false;
        part.arrowish = true;
      } else if (c === '>') {
        if (j > k && s.charAt(j - 1) === '>') part.formed = false;
        part.arrowish = true;
      } else if (isShaft(c)) {
        if (j > k && s.charAt(j - 1) === '>') part.formed = false;
        part.shafts++;
        if (isArrow(c)) part.arrowish = true;
      } else {
        break;
      }
      if (c !== '=') part.equals = false;
      if (!isMinus(c)) minus = false;
    }
    part.end = j;
    part.even = part.equals || minus;
    var last = s.charAt(j - 1);
    part.pointed = last === '>' || isArrow(last);
    if (part.shafts === 0) part.formed = false;
    part.arrowish = part.arrowish && part.formed;
    return part;
  }

  // The arrow that begins at s[i], `prev` the character just before it.
  //
  // An arrow is one part (see partAt) that is formed and holds an arrow
  // character, "<" or ">": "->", "==>", "<-->", "–>", "⟹", "-→>". Parts
  // with conditions written between them make a chain, taken as far as it
  // goes ("--MnO2-->", "→t→", "=t°="); a chain is one arrow when all its
  // parts are formed, one of them is an arrow or all are "=" alone, and
  // no conditions read as a formula, unless the first part is two "=" or
  // more, or two minus signs or more ("--MnO2-->", "==MnO2==>"), or the
  // chain is one minus sign with a blank before it, a formula from a
  // capital and the arrow's head ("H2O2 -MnO2→ H2O"): "A=B=C", "A->B=>C",
  // "=MnO2=" and "CH3-CH2OH→X" are no arrow with conditions.
  // Conditions just after the arrow's last part, when it ends in an arrow
  // character or ">" and no part follows them ("→t°", "→(t, kat)", see
  // conditionsAfter), go with it. Conditions are left out.
  //
  // A chain that begins with a minus sign just after a formula reads two
  // ways when its first part has two "=" or minus signs or more: "Cl-->"
  // is "Cl{-} ->" or "Cl -->". Such a chain is kept as typed, the page then
  // refusing it. With one alone ("Cl-(aq)=X"), what follows may be the
  // formula's state: the chain is no arrow with conditions.
  //
  // Returns { end, rule } with rule "arrow" or "conditions" for an arrow
  // (its "=" no part of any chain around it, so that a second pass finds
  // it alone), { end, keep: true } for a chain to keep as typed, or
  // { parts, twoWays } for a chain that is no arrow: one part (each with
  // `start`) that is no arrow, for other rules to look at, or more than
  // one, each then an arrow of its own or kept as typed with what is
  // between them; `twoWays` where its first part, of two minus signs or
  // more after a formula, reads two ways as well ("H2O2--MnO2-->").
  function arrowAt(s, i, prev) {
    var first = partAt(s, i);
    first.start = i;
    var parts = [first];
    var arrowish = first.arrowish;
    var formed = first.formed;
    var equals = first.equals;
    var formula = false;
    for (var part = first; ; ) {
      var c = conditionsBetween(s, part.end);
      if (c === part.end) break;
      var next = partAt(s, c);
      if (next.end === c) break;
      // conditions between two parts hold no blank but one after a comma
      // ("=t, MnO2="): after any other, a substance has begun, and what
      // follows it is its charge or bond ("→(t) SO4 2-", "→(t) CH3-CH3");
      // and a dash or "=" that stands as a bond after a formula is the
      // formula's ("=t=CH3-CH3"). The arrow's conditions are then "(t)" and "t".
      if (/[^,;]\s/.test(s.slice(part.end, c))) break;
      // nor, after one minus sign, a state mark: in "Cl-(aq)=AgCl" the
      // minus is the charge, and "(aq)" its substance's state ("=(p)=" is
      // pressure on an arrow)
      if (part === first && first.end === i + 1 && isMinus(s.charAt(i)) && stateMarkAt(s, part.end) === c) {
        break;
      }
      if (next.end === c + 1 && !next.arrowish && bondLike(s, c, s.charAt(c - 1)) &&
        formulaLike(s, part.end, c)) break;
      next.start = c;
      parts.push(next);
      arrowish = arrowish || next.arrowish;
      formed = formed && next.formed;
      equals = equals && next.equals;
      formula = formula || formulaLike(s, part.end, c);
      part = next;
    }
    var last = parts[parts.length - 1];
    // after a state mark no minus sign is a charge ("Cl-(aq)-->X")
    var ambiguous = isMinus(s.charAt(i)) && endsFormula(prev) && !(first.shafts === 1 && first.pointed) &&
      !(prev === ')' && stateMarkAt(s, s.lastIndexOf('(', i - 1)) === i);
    // one dash with a blank before it, a catalyst's formula and the arrow's
    // head ("H2O2 -MnO2→ H2O"): no bond has a blank beside it
    var catalyst = parts.length === 2 && isBlank(prev) && first.even && !first.equals && last.pointed &&
      /^[A-Z]/.test(s.slice(first.end, last.start));
    var arrow;
    // "==" alone is the sign typed twice
    if (parts.length === 1) arrow = first.arrowish || (first.equals && first.end - i === 2);
    else {
      arrow = formed && (arrowish || equals) && !ambiguous &&
        (!formula || (first.shafts >= 2 && first.even) || catalyst);
    }
    if (ambiguous && first.shafts >= 2 && (arrow || first.arrowish)) return { end: last.end, keep: true };
    if (!arrow) return { parts: parts, twoWays: ambiguous && first.shafts >= 2 };
    var end = last.end;
    var rule = parts.length > 1 ? 'conditions' : 'arrow';
    if (last.pointed) {
      var after = conditionsAfter(s, end);
      var follows = s.charAt(after);
      if (after > end && follows !== '<' && follows !== '>' && !isShaft(follows)) {
        rule = 'conditions';
        end = after;
      } else if (after === end && isBlank(s.charAt(end))) {
        // with blanks around them, before a substance ("→ (t) CaO",
        // "→ t° CaO", "→ (MnO2) KCl"): no substance is such a word, and a
        // formula in parentheses with a blank after it would be one only
        // joined to the next
        var from = skipBlanks(s, end);
        var to = beginsConditions(s.charAt(from)) || s.charAt(from) === '(' ? conditionsAfter(s, from) : from;
        if (to > from && isBlank(s.charAt(to)) && beginsSubstance(s.charAt(skipBlanks(s, to)))) {
          rule = 'conditions';
          end = to;
        }
      }
    }
    return { end: end, rule: rule };
  }

  // True when what arrowAt gave begins with an arrow that goes out as "=":
  // the whole of it, or its first part.
  function arrowFirst(arrow) {
    return arrow !== null && (arrow.rule !== undefined || (arrow.parts !== undefined && arrow.parts[0].arrowish));
  }

  // The end of a heat or energy term that begins at s[k] ("Q", "2Q",
  // "heat", "393 кДж", "572 kJ/mol", "285,8 kJ"), with any state or gas
  // marks after it, or k when none does. The term must end there: a
  // blank, "+", "=", an arrow or the end of the text follows it. Digits
  // may be subscript ones, as rule "subscript" reads them.
  function energyEnd(s, k) {
    var end = k;
    var w;
    var j;
    // a number before "Q" is a coefficient, which rule "coefficient" would
    // leave out
    if (anyDigit(s.charAt(k))) {
      for (j = k; anyDigit(s.charAt(j)) || /[.,\/]/.test(s.charAt(j)); j++);
      j = skipBlanks(s, j);
      if (s.charAt(j) === 'Q') end = j + 1;
    }
    var first = s.charAt(k).toLowerCase();
    for (w = 0; w < ENERGY_WORDS.length && end === k; w++) {
      var word = ENERGY_WORDS[w];
      if (word.charAt(0).toLowerCase() !== first) continue;
      var typed = s.substr(k, word.length);
      if (typed === word || (word !== 'Q' && typed.toLowerCase() === word)) end = k + word.length;
    }
    if (end === k && anyDigit(s.charAt(k))) {
      for (j = k; anyDigit(s.charAt(j)); j++);
      if ((s.charAt(j) === '.' || s.charAt(j) === ',') && anyDigit(s.charAt(j + 1))) {
        for (j += 2; anyDigit(s.charAt(j)); j++);
      }
      j = skipBlanks(s, j);
      for (w = 0; w < ENERGY_UNITS.length && end === k; w++) {
        if (s.substr(j, ENERGY_UNITS[w].length).toLowerCase() === ENERGY_UNITS[w]) end = j + ENERGY_UNITS[w].length;
      }
      for (w = 0; w < PER_MOLE.length && end > k; w++) {
        if (s.substr(end, PER_MOLE[w].length).toLowerCase() === PER_MOLE[w]) end += PER_MOLE[w].length;
      }
    }
    if (end === k) return k;
    end = afterMarks(s, end);
    var c = s.charAt(end);
    return c === '' || isBlank(c) || c === '+' || c === '=' || c === '<' || isShaft(c) ? end : k;
  }

  // Rule "energy", after the equation: the heat of reaction as
  // thermochemistry writes it at the end of the text ("; ΔH = -890 кДж",
  // ", ΔH° = −92 kJ/mol", " ΔrH°298 = +178 кДж", "; ΔH < 0", "; Q = 52
  // кДж"), after a ";" or ",", or after blanks for a ΔH. Returns the index
  // where it begins, the separator and the blanks before it included, or -1.
  // The engine would not read "Δ", and no formula ends so.
  var ENTHALPY = new RegExp('(\\s*[;,]\\s*|\\s+)(?:[Δ∆]\\s*r?\\s*[HН]\\s*[°⁰oо]?\\s*(?:298|₂₉₈)?|(Q))' +
    '\\s*(?:=\\s*[' + MINUS + '+]?\\s*[0-9]+(?:[.,][0-9]+)?\\s*(?:' + ENERGY_UNITS.join('|') + ')?' +
    '(?:' + PER_MOLE.join('|') + ')?|[<>]\\s*0)\\s*$', 'i');
  function enthalpyAt(s) {
    var found = ENTHALPY.exec(s);
    if (!found || found.index === 0) return -1;
    // Q needs its separator: "A = B Q = 5 kJ" has no one reading
    if (found[2] && !/[;,]/.test(found[1])) return -1;
    return found.index;
  }

  // The heat terms with their signs one after another from s[k] ("+ Q",
  // "- 5 kJ"), blanks between allowed: [start, end, start, end, ...], the
  // start of each its sign.
  function termsAt(s, k) {
    var terms = [];
    while (signOf(s.charAt(k))) {
      var j = skipBlanks(s, k + 1);
      var end = energyEnd(s, j);
      if (end === j) break;
      terms.push(k, end);
      k = skipBlanks(s, end);
    }
    return terms;
  }

  // The end of an electron term at s[k], blanks before it allowed: a
  // coefficient or none, the electron's letter ("e", the Cyrillic "е", "ē",
  // or "e" with a combining macron), its charge or none, and state and gas
  // marks; -1 when none stands there or what follows it, blanks aside, is
  // not the end of the text, "+", "=", an arrow or a minus sign (which may
  // give more electrons away: "Fe − 2e − e").
  function electronTermEnd(s, k) {
    var j = skipBlanks(s, k);
    while (isDigit(s.charAt(j))) j++;
    j = skipBlanks(s, j);
    var c = s.charAt(j);
    if (c !== 'e' && c !== '\u0435' && c !== '\u0113') return -1;
    j++;
    if (s.charAt(j) === '\u0304') j++;
    var end = afterMarks(s, electronChargeEnd(s, j));
    j = skipBlanks(s, end);
    var next = s.charAt(j);
    if (next === '' || next === '+' || next === '=' || isMinus(next)) return end;
    return arrowFirst(arrowAt(s, j, s.charAt(j - 1))) ? end : -1;
  }

  // True when `text` is the electron's letter as typed: "e", the Cyrillic
  // "е", "ē" or either with a combining macron.
  function isElectronLetter(text) {
    var n = text.length;
    if (n === 2 && text.charAt(1) !== '\u0304') return false;
    if (n < 1 || n > 2) return false;
    var c = text.charAt(0);
    return c === 'e' || c === '\u0435' || (c === '\u0113' && n === 1);
  }

  // True when `text` is one element symbol: a capital letter and at most
  // one small one, Latin or Cyrillic.
  function isOneSymbol(text) {
    var c = text.charAt(0);
    if (!((c >= 'A' && c <= 'Z') || isCyrillicCapital(c))) return false;
    if (text.length === 1) return true;
    var small = text.charAt(1);
    return text.length === 2 && ((small >= 'a' && small <= 'z') || isCyrillicSmall(small));
  }

  // The closing bracket, ")" or "]", of a pair that holds the whole of
  // `formula` ("[Cu(NH3)4]", "(UO2)"), or ''. The engine takes one pair of
  // each kind.
  function enclosedBy(formula) {
    var open = formula.charAt(0);
    var close = open === '(' ? ')' : open === '[' ? ']' : '';
    if (!close || formula.charAt(formula.length - 1) !== close) return '';
    return formula.indexOf(close) === formula.length - 1 ? close : '';
  }

  // Rule "oxygen": the digit 0 just after an element symbol, outside
  // braces, and just before a digit, a capital letter or an opening
  // bracket ("C02", "H2S04", "Ca(N03)2", "C0Cl2") is the letter O typed as
  // a zero: no number begins with 0, and a number 0 alone would mean no
  // atoms (the engine takes it for 1, so that C02 would be C2). A zero at
  // the end of a formula ("Ag0": silver, or its oxide) reads two ways and
  // stays; the page names it (zeroWarnings).
  var OXYGEN = { rule: 'oxygen', to: 'O' };
  function zeroForO(text, i) {
    var next = text.charAt(i + 1);
    var opens = isDigit(next) || (next >= 'A' && next <= 'Z') || isCyrillicCapital(next) || next === '(' ||
      next === '[';
    // next to an O a zero is no O typed for one: no formula writes "OO"
    return opens && endsSymbol(text, i) && text.charAt(i - 1) !== 'O' && next !== 'O';
  }

  // Rules "space", "fullwidth", "dot" (its middle dots) and "oxygen", over
  // the whole text and one for one, so that an index means the same place
  // before and after. Returns { text, marks }: marks[k] the note for the character
  // at k, or undefined.
  function oneForOne(text) {
    var out = [];
    var marks = [];
    var braces = false;
    for (var i = 0; i < text.length; i++) {
      var c = text.charAt(i);
      if (c === '{') braces = true;
      else if (c === '}') braces = false;
      var mapped = c === '0' && !braces && zeroForO(text, i) ? OXYGEN : SINGLE[c];
      if (!mapped) {
        out.push(c);
        continue;
      }
      out.push(mapped.to);
      marks[i] = { rule: mapped.rule, from: mapped.rule === 'space' ? codeName(c) : c, to: mapped.to };
    }
    return { text: out.join(''), marks: marks };
  }

  // The rules that decide where substances end, over the whole text `s`
  // that oneForOne gave for `typed`: arrows and their conditions ("arrow",
  // "conditions"), heat terms ("energy"), charges typed as plain text,
  // with a caret or in superscripts ("charge", "electron"), and hydrate
  // marks between two formulas ("dot"). Returns { text,
  // marks } with one mark { at, rule, from, to, late } for each rewrite, in
  // the order of the text, `at` its index in the new text; `from` is the
  // typed text, from `typed`. A late mark belongs to the substance before
  // `at`, the others to the one that holds `at`. The marks of oneForOne
  // come with the characters they are for, and go where a rule here takes
  // those characters, its own note naming them. `ask` is rewrite's
  // questions to the library (ion, decided).
  function rewriteMarks(s, typed, first, ask) {
    var ion = ask.ion;
    var out = [];
    var marks = [];
    var twoWays = []; // where a chain that reads two ways begins, in s
    var braces = false;
    var inSubstance = false; // a character other than a blank since the last separator
    var start = 0; // where that substance began, in s
    var startOut = 0; // and in out
    var chargeStart = -1; // where in out the electron's last charge begins
    var chargeEnd = -1; // and the length of out just after it
    var read = digitsForSubscripts(s); // s as the rules on a substance read it

    // The character out[k] of the substance so far, or ''.
    function at(k) {
      return k >= startOut && k < out.length && inSubstance ? out[k] : '';
    }

    function last() {
      return out.length > 0 ? out[out.length - 1] : '';
    }

    // Copies s[k]; a character of a charge (`charged`) is no separator.
    function copy(k, charged) {
      var c = s.charAt(k);
      out.push(c);
      if (first[k]) marks.push({ at: out.length - 1, rule: first[k].rule, from: first[k].from, to: first[k].to });
      if (charged) return;
      if (c === '=' || (c === '+' && !braces)) {
        inSubstance = false;
      } else if (!isBlank(c) && !inSubstance) {
        inSubstance = true;
        start = k;
        startOut = out.length - 1;
      }
      if (c === '{') braces = true;
      else if (c === '}') braces = false;
    }

    // The last character other than a blank of the substance so far, or ''.
    function lastSolid() {
      var b = out.length;
      while (b > startOut && isBlank(out[b - 1])) b--;
      return at(b - 1);
    }

    // True when the substance so far is the electron, after a coefficient
    // or not.
    function electron() {
      if (!inSubstance || out.length - startOut > 12) return false;
      return isElectronLetter(coefficientOff(digitsForSubscripts(out.slice(startOut).join(''))));
    }

    function put(text) {
      for (var k = 0; k < text.length; k++) out.push(text.charAt(k));
    }

    // True when the substance so far, up to out[b], ends in what could be
    // conditions after the part of an arrow (see conditionsBetween): a
    // character of an arrow stands before them, in the substance or just
    // before it, that is no charge's.
    function conditionsBefore(b) {
      var j = b - 1;
      for (; j >= 0 && (j >= chargeEnd || j < chargeStart); j--) {
        var c = out[j];
        if (c === ')') {
          var open = j - 1;
          while (open >= 0 && out[open] !== '(' && !/[+={}<>^]/.test(out[open]) && !isArrow(out[open]) &&
            SUPERSCRIPT[out[open]] === undefined) open--;
          if (out[open] !== '(') break;
          j = open;
        } else if (inArrow(c) || '+{}()^'.indexOf(c) >= 0 || SUPERSCRIPT[c] !== undefined) {
          break;
        }
      }
      return j >= 0 && (j >= chargeEnd || j < chargeStart) && inArrow(out[j]);
    }

    // True when an arrow that is not kept as typed begins at s[k].
    function arrowHere(k) {
      return arrowFirst(arrowAt(s, k, s.charAt(k - 1)));
    }

    // The arrow s.slice(from, to) goes out as "=", with its note; returns
    // `to`.
    function arrowOut(from, to, rule) {
      out.push('=');
      marks.push({ at: out.length - 1, rule: rule, from: typed.slice(from, to), to: '=' });
      inSubstance = false;
      return to;
    }

    // Rule "energy": heat terms with their signs after a substance ("+ Q",
    // "– 286 кДж", "+ 572 kJ", "+ Q - 5 kJ") and before the end of its side
    // or the next substance are left out with the blanks before the first
    // sign; so is a term with no sign that is the first substance of a side
    // and has a "+" and another substance after it ("Q + A = B"), with the
    // "+" and the blanks after it. So "Q" standing as a substance of its
    // own goes wherever it stands; a term alone on its side stays, as
    // without it the side would be empty. Returns the index after what was
    // left out, or 0.
    function energyAt(i) {
      var c = s.charAt(i);
      var terms;
      var end;
      var k;
      if (inSubstance && signOf(c)) {
        // the substance before them, its gas marks as good as gone
        var b = out.length;
        while (b > startOut && isBlank(out[b - 1])) b--;
        var e = b;
        while (e > startOut && (isBlank(out[e - 1]) || isGas(out[e - 1]))) e--;
        if (!endsSubstance(at(e - 1)) && e !== chargeEnd) return 0;
        terms = termsAt(s, i);
        // as many as can go: the sign of the next one ends those before it
        for (var n = terms.length; n > 0; n -= 2) {
          end = terms[n - 1];
          var after = skipBlanks(s, end);
          var next = s.charAt(after);
          // the end, "=" or "+", or an arrow, as it will stand after the
          // substance: what a minus sign begins depends on what stands
          // before it, and so is taken whatever it is
          var prev = after > end ? ' ' : b === chargeEnd ? '' : at(b - 1);
          var joined = after === end && isMinus(next);
          var gives = givesAt(after);
          var ends = next === '' || next === '=' || next === '+' || joined || gives;
          if (!ends && !arrowFirst(arrowAt(s, after, prev))) continue;
          // no arrow's part before what ends the substance and just after
          // the terms, which would hold it as conditions once they are gone;
          // no superscript digits that a minus sign would join
          if (after === end && inArrow(next) && conditionsBefore(b)) continue;
          if (joined && isSuperscriptDigit(at(b - 1)) && !arrowFirst(arrowAt(s, after, prev))) continue;
          out.length = b;
          for (var t = 0; t < n; t += 2) {
            var from = typed.slice(terms[t], terms[t + 1]);
            marks.push({ at: out.length, rule: 'energy', from: from, to: '', late: true });
          }
          return end;
        }
        return 0;
      }
      if (inSubstance || inArrow(last())) return 0;
      end = energyEnd(s, i);
      if (end === i) return 0;
      // the "+" after it, or after the terms that follow it
      terms = termsAt(s, skipBlanks(s, end));
      var ends = terms.length > 0 ? [terms[terms.length - 1], end] : [end];
      for (var w = 0; w < ends.length; w++) {
        k = skipBlanks(s, ends[w]);
        var then = skipBlanks(s, k + 1);
        c = s.charAt(then);
        if (s.charAt(k) !== '+' || (!beginsHydratePart(c) && c !== 'e' && c !== '\u0435' && c !== '\u0113')) continue;
        marks.push({ at: out.length, rule: 'energy', from: typed.slice(i, k + 1), to: '' });
        return then;
      }
      return 0;
    }

    // Rule "charge", written as plain text: a "+" or minus sign at s[i]
    // just after a formula, or after gas marks after one, followed by
    // state or gas marks or not, then by a separator ("+" or "=", blanks
    // allowed, or an arrow), heat terms or the end of the text, is the
    // formula's charge; so is one followed by electrons given away ("Fe2+
    // - e", rule "lose"). The digits just before it:
    //   - superscript ones, ASCII ones after a subscript digit ("SO₄2-"),
    //     or ASCII ones after a blank ("CO3 2-"), are the charge's number;
    //   - one digit after a formula of one element symbol is the charge's
    //     number ("Fe3+", "Cu2+", "O2-" is the oxide ion) where the element
    //     alone can carry that charge, and otherwise a subscript ("I3-" is
    //     the triiodide ion, iodine never being -3; "H2+", "O3-"); after
    //     a formula in square brackets it is the charge of the complex ion
    //     ("[Cu(NH3)4]2+"); after one in parentheses it reads two ways
    //     ("(UO2)2+": (UO2){2+} or (UO2)2{+}) and stays; after any other
    //     formula it is a subscript ("NH4+", "MnO4-");
    //   - two digits or more after a letter or bracket are the count and
    //     the charge's number split the one way for which the library gives
    //     every element a state it can have ("SO42-" is SO4{2-},
    //     "Cr2O72-" Cr2O7{2-}), and are left as typed where no split or
    //     more than one does ("Hg22+": Hg2{2+} or Hg22{+}).
    // The electron's sign is left for rule "electron". A "+" is a charge
    // only where the "+" after it has a substance after it ("Fe3++e"), so
    // that no substance comes out empty. Returns the index after the sign,
    // or 0.
    function chargeAt(i) {
      var sign = signOf(s.charAt(i));
      if (!sign || !inSubstance || energyEnd(s, start) > start) return 0;
      // what follows
      var markEnd = afterMarks(s, i + 1);
      var k = skipBlanks(s, markEnd);
      var next = s.charAt(k);
      var terms = termsAt(s, k);
      if (terms.length > 0) {
        // heat terms, which rule "energy" leaves out
      } else if (next === '+' && sign === '+') {
        var then = skipBlanks(s, k + 1);
        if (s.charAt(then) === '' || s.charAt(then) === '+' || s.charAt(then) === '=') return 0;
      } else if (!(next === '' || next === '=' || next === '+' || arrowHere(k) || givesAt(k) ||
          trailingConditionsEnd(s, k) > 0)) {
        return 0;
      }
      // what stands before: gas marks, which stay where they are, digits
      var b = out.length;
      var marked = false;
      while (b > startOut && (isGas(out[b - 1]) || (marked && isBlank(out[b - 1])))) {
        if (isGas(out[--b])) marked = true;
      }
      var digits = '';
      var cut;
      while (b > startOut && isSuperscriptDigit(out[b - 1])) digits = SUPERSCRIPT[out[--b]] + digits;
      if (marked) {
        while (b > startOut && isDigit(out[b - 1])) b--;
        if (!endsFormula(at(b - 1))) return 0;
        digits = '';
        cut = out.length;
      } else if (digits) {
        cut = b;
        if (!endsFormula(at(b - 1))) return 0;
      } else {
        while (b > startOut && isDigit(out[b - 1])) b--;
        digits = out.slice(b, out.length).join('');
        var before = at(b - 1);
        cut = b;
        if (!digits) {
          if (!endsFormula(before)) return 0;
        } else if (isBlank(before)) {
          var a = b - 1;
          while (a > startOut && isBlank(out[a - 1])) a--;
          if (digits.length > 2 || !endsFormula(at(a - 1))) return 0;
          if (!/[A-Za-z\u0400-\u052F]/.test(out.slice(startOut, a).join(''))) return 0;
          cut = a;
        } else if (isSubscriptDigit(before)) {
          // the subscripts are written as such: the digits are the charge
        } else if (isLatin(before) || isCyrillic(before) || before === ')' || before === ']') {
          var symbol = out.slice(startOut, b).join('');
          symbol = symbol.slice(afterCoefficient(symbol));
          if (digits.length > 1) {
            var split = oneSplit(symbol, digits, sign);
            if (split < 0) return 0;
            cut = b + split;
            digits = digits.slice(split);
          } else if (enclosedBy(symbol) === ']') {
            // the charge of a complex ion, its formula in square brackets
          } else if (enclosedBy(symbol) === ')') {
            return 0;
          } else if (!isOneSymbol(symbol) || !ion(symbol, sign === '-' ? -Number(digits) : Number(digits))) {
            digits = '';
            cut = out.length;
          }
        } else {
          return 0;
        }
      }
      var formula = out.slice(startOut, cut).join('');
      if (isElectronLetter(coefficientOff(withoutGasMarks(withoutStates(formula))))) return 0;
      var braced = '{' + digits + sign + '}';
      var end = markEnd;
      var to = formula + braced + s.slice(i + 1, end);
      out.length = cut;
      marks.push({ at: out.length, rule: 'charge', from: typed.slice(start, end), to: to });
      put(braced);
      return i + 1;
    }

    // Where digits run together before a charge's sign after `formula`
    // ("SO42-"), how many of them are its count: the one split of them
    // into a count and the charge's number (either may be empty, neither
    // begins with 0) for which the library gives every element a state it
    // can have (SO4{2-}: S +6; SO42{-} and SO{42-} give S none). -1 where
    // no split or more than one does (Hg2{2+} and Hg22{+} both do).
    function oneSplit(formula, digits, sign) {
      if (digits.length > 4) return -1;
      var found = -1;
      for (var k = 0; k <= digits.length; k++) {
        var count = digits.slice(0, k);
        var charge = digits.slice(k);
        if (count.charAt(0) === '0' || charge.charAt(0) === '0') continue;
        if (!ask.decided(formula + count + '{' + charge + sign + '}')) continue;
        if (found >= 0) return -1;
        found = k;
      }
      return found;
    }

    // Rule "charge", written as plain text with its sign first, as school
    // half-equations write oxidation states ("Mn+7 + 5e = Mn+2", "S-2 - 8e")
    // and some write charges ("SO4-2"): a "+" or minus sign at s[i] just
    // after a formula, then one digit (or two after one element symbol),
    // then a separator ("+" or "=", blanks allowed, or an arrow), electrons
    // given away or the end of the text, is the formula's charge; after
    // one element symbol only where the element alone can carry it, as
    // rewrite's `chemistry` says. Otherwise the text has no reading (no
    // substance begins with a digit) and stays. Returns the index after the
    // digits, or 0.
    function signedStateAt(i) {
      var sign = signOf(s.charAt(i));
      if (!sign || !chargeable()) return 0;
      var symbol = coefficientOff(out.slice(startOut).join(''));
      var one = isOneSymbol(symbol);
      var j = i + 1;
      while (j - i <= (one ? 2 : 1) && isDigit(read.charAt(j))) j++;
      if (j === i + 1 || isDigit(read.charAt(j))) return 0;
      var end = afterMarks(s, j);
      if (!endsHere(end)) return 0;
      var digits = read.slice(i + 1, j);
      if (Number(digits) === 0 || (one && !ion(symbol, sign === '-' ? -Number(digits) : Number(digits)))) return 0;
      chargeOut('{' + Number(digits) + sign + '}', j, end);
      return j;
    }

    // True when a charge may follow what stands so far: a formula ends just
    // here, and it is no heat term.
    function chargeable() {
      return inSubstance && endsFormula(last()) && energyEnd(s, start) === start;
    }

    // The charge `braced` goes out for what was typed up to s[end], the
    // state or gas marks from s[after] on with it in the note.
    function chargeOut(braced, after, end) {
      var to = out.slice(startOut).join('') + braced + s.slice(after, end);
      marks.push({ at: out.length, rule: 'charge', from: typed.slice(start, end), to: to });
      put(braced);
    }

    // True when a substance may end at s[k]: the end of the text, "+" or
    // "=" follows, blanks allowed, or an arrow, electrons given away or heat
    // terms (which rule "energy" leaves out).
    function endsHere(k) {
      var j = skipBlanks(s, k);
      var next = s.charAt(j);
      return next === '' || next === '=' || next === '+' || arrowHere(j) || termsAt(s, j).length > 0 || givesAt(j);
    }

    // True when the part of a chain that arrowAt gave is one minus sign
    // after which a substance may end (its state or gas marks after it).
    function chargeEnds(part) {
      return part.end === part.start + 1 && isMinus(s.charAt(part.start)) && endsHere(afterMarks(s, part.end));
    }

    // True when electrons given away (rule "lose") begin at s[k] with their
    // minus sign, a blank before it: in "Fe2+ - e" the "+" is a charge, in
    // "H2O+-e" a separator.
    function givesAt(k) {
      return isMinus(s.charAt(k)) && isBlank(s.charAt(k - 1)) && electronTermEnd(s, k + 1) >= 0;
    }

    // Rule "conditions", written after the equation: the group that
    // trailingConditionsEnd finds is left out with the blanks before it,
    // where a substance stands before it. A group that reads as a formula
    // ("(MnO2)") stays. Returns the end of the group, or 0.
    function trailingConditionsAt(i) {
      if (!inSubstance) return 0;
      var close = trailingConditionsEnd(s, i);
      if (close === 0) return 0;
      // the substance before it, its gas marks as good as gone ("O2↑ (электролиз)")
      var b = out.length;
      while (b > startOut && isBlank(out[b - 1])) b--;
      var e = b;
      while (e > startOut && (isBlank(out[e - 1]) || isGas(out[e - 1]))) e--;
      if (!endsSubstance(at(e - 1))) return 0;
      out.length = b;
      marks.push({ at: out.length, rule: 'conditions', from: typed.slice(i, close), to: '', late: true });
      return close;
    }

    // Rule "charge", in brackets: "(2+)", "[3-]" or "(+)" just after a
    // formula, and followed by what follows a plain-text charge (a
    // separator, an arrow, electrons given away or the end), is the
    // formula's charge: no group of a formula holds digits and signs alone.
    // Returns the index after the closing bracket, or 0.
    function bracketedAt(i) {
      var c = s.charAt(i);
      if ((c !== '(' && c !== '[') || !chargeable()) return 0;
      var found = bracketChargeAt(s, i);
      if (!found) return 0;
      var end = afterMarks(s, i + found.length);
      if (!endsHere(end)) return 0;
      chargeOut(found.braced, i + found.length, end);
      return i + found.length;
    }

    // Rule "lose": a minus sign at s[i] between a substance and an electron
    // term after it ("Zn − 2ē", "Fe⁰ - 3e", "Fe{2+} - e"), the electrons the
    // substance gives away as school half-equations write them, is the
    // separator "+": the engine then puts the electron on the side where
    // it belongs. Returns the index after the sign, or 0.
    function loseAt(i) {
      if (!isMinus(s.charAt(i)) || !inSubstance || electron()) return 0;
      if (!endsSubstance(lastSolid()) && out.length !== chargeEnd) return 0;
      // no heat term gives electrons away ("Q − ē" stays, for the page to refuse)
      if (energyEnd(s, start) > start) return 0;
      var end = electronTermEnd(s, i + 1);
      if (end < 0) return 0;
      out.push('+');
      marks.push({ at: out.length - 1, rule: 'lose', from: typed.slice(i, end), to: '+' + typed.slice(i + 1, end) });
      inSubstance = false;
      return i + 1;
    }

    // Rule "dot", other marks: "×", "∗", "＊", "・", "‧" or "⋆" between a
    // formula and the number or formula of a hydrate's second part, blanks
    // around it allowed, is "*"; so is a lone "x" (or the Cyrillic "х")
    // there, with a blank on both sides ("CuSO4 x 5H2O"), or just after a
    // digit or bracket and just before a digit ("CuSO4x5H2O"); and a point
    // with a blank on both sides ("Na2CO3 . 10H2O"), which no number has.
    // Returns the index after the mark, or 0.
    function hydrateAt(i) {
      var c = s.charAt(i);
      var ex = c === 'x' || c === '\u0445';
      if (c === '.' && !(isBlank(last()) && isBlank(s.charAt(i + 1)))) return 0;
      if (!inSubstance || (!ex && c !== '.' && (c === '' || HYDRATE.indexOf(c) < 0))) return 0;
      var b = out.length;
      while (b > startOut && isBlank(out[b - 1])) b--;
      if (!endsFormula(at(b - 1))) return 0;
      var next = skipBlanks(s, i + 1);
      if (!beginsHydratePart(s.charAt(next))) return 0;
      if (ex) {
        var before = last();
        var spaced = isBlank(before) && isBlank(s.charAt(i + 1));
        var joined = (isDigit(before) || isSubscriptDigit(before) || before === ')' || before === ']') &&
          (isDigit(s.charAt(i + 1)) || isSubscriptDigit(s.charAt(i + 1)));
        if (!spaced && !joined) return 0;
      }
      out.push('*');
      marks.push({ at: out.length - 1, rule: 'dot', from: typed.charAt(i), to: '*' });
      return i + 1;
    }

    var i = 0;
    while (i < s.length) {
      var c = s.charAt(i);
      var k;
      // within a substance, most characters are for no rule here
      if (inSubstance && !HERE[c]) {
        copy(i++);
        continue;
      }
      // Rule "charge": a caret or superscript charge just after a formula
      // goes out in braces here, so that none of its signs is taken for a
      // separator or an arrow, and nothing that comes to stand next to it
      // when a rule leaves out what is between joins it; the electron's
      // minus goes (rule "electron")
      var unit = null;
      if ((c === '^' || SUPERSCRIPT[c] !== undefined) && !braces && endsFormula(lastSolid())) {
        unit = c === '^' ? caretAt(read, i) : superscriptAt(read, i);
      }
      if (unit) {
        var from = typed.slice(start, i + unit.length);
        var before = out.slice(startOut).join('');
        if (unit.braced === '{-}' && electron()) {
          out.length = startOut + afterCoefficient(digitsForSubscripts(before));
          out.push('e');
          marks.push({ at: out.length - 1, rule: 'electron', from: from, to: out.slice(startOut).join('') });
          chargeStart = chargeEnd = out.length;
        } else {
          marks.push({ at: out.length, rule: 'charge', from: from, to: before + unit.braced });
          put(unit.braced);
        }
        i += unit.length;
        continue;
      }
      // a minus sign between a formula's letter, digit or closing bracket and
      // a capital letter or opening bracket, no blank beside it, begins no
      // arrow and is no charge: the bond of a structural formula
      // ("CH3-COO-", rule "bond") or a character the engine will refuse
      if (isMinus(c) && !braces && inSubstance && bondLike(s, i, last())) {
        copy(i++);
        continue;
      }
      // a minus sign before electrons given away begins no arrow either
      // ("Fe-3e=Fe3+" is no chain "-3e=")
      k = braces ? 0 : loseAt(i);
      if (k) {
        i = k;
        continue;
      }
      // after the electron a minus sign is its charge, unless an arrow
      // begins there ("e->" is "e =", and so is "e-->", read either way);
      // what stands before an arrow: nothing just after the electron's
      // charge
      var electronSign = isMinus(c) && electron();
      var prev = electronSign || out.length === chargeEnd ? '' : last();
      var arrow = c === '<' || isShaft(c) ? arrowAt(s, i, prev) : null;
      if (electronSign && !arrowFirst(arrow)) {
        chargeStart = out.length;
        copy(i++, true);
        chargeEnd = out.length;
        continue;
      }
      if (arrow && (arrow.keep || arrow.twoWays)) twoWays.push(i);
      if (arrow && arrow.keep) {
        for (k = i; k < arrow.end; k++) copy(k);
        i = arrow.end;
        continue;
      }
      if (arrow && arrow.rule) {
        i = arrowOut(i, arrow.end, arrow.rule);
        continue;
      }
      if (arrow && arrow.parts.length === 2 && chargeEnds(arrow.parts[1])) {
        // a chain of two parts that is no arrow, whose second is one minus
        // sign where the substance before it may end ("Cl2+e=Cl-",
        // "H2O=OH-+H+", "OH-=Cl-"): that sign is the formula's charge, no
        // part of an arrow; the first part goes out as an arrow where it is
        // one, and the text is read on from here as if there were no chain
        if (arrow.parts[0].arrowish) {
          i = arrowOut(i, arrow.parts[0].end, 'arrow');
          continue;
        }
        arrow = null;
      }
      if (arrow && arrow.parts.length > 1) {
        // a chain that is no arrow: its arrows alone, nothing else looked at
        for (var p = 0; p < arrow.parts.length; p++) {
          var part = arrow.parts[p];
          for (k = i; k < part.start; k++) copy(k);
          i = part.arrowish ? arrowOut(part.start, part.end, 'arrow') : part.start;
          for (; i < part.end; i++) copy(i);
        }
        continue;
      }
      var taken = braces ? 0 : energyAt(i) || chargeAt(i) || signedStateAt(i) || bracketedAt(i) ||
        trailingConditionsAt(i) || hydrateAt(i);
      if (taken) {
        i = taken;
        continue;
      }
      // the part of an arrow that is none goes out whole
      var end = arrow ? arrow.parts[0].end : i + 1;
      for (k = i; k < end; k++) copy(k);
      i = end;
    }
    return { text: out.join(''), marks: marks, twoWays: twoWays };
  }

  // The text with subscript digits as digits: character for character, so
  // that an index means the same place before and after.
  function digitsForSubscripts(text) {
    var out = [];
    var changed = false;
    for (var i = 0; i < text.length; i++) {
      var code = text.charCodeAt(i);
      if (code >= SUBSCRIPT_ZERO && code <= SUBSCRIPT_ZERO + 9) {
        out.push(String.fromCharCode(code - SUBSCRIPT_ZERO + 48));
        changed = true;
      } else {
        out.push(text.charAt(i));
      }
    }
    return changed ? out.join('') : text;
  }

  // The substances of `text` as the engine splits it, with a caret charge
  // in one piece (its "+" no separator) and an "=" at a place `bonds` marks
  // (doubleBonds) inside its substance: [{ start, end, braces }], `end`
  // the index of the separator after it or the length of the text,
  // `braces` true when the substance begins inside charge braces.
  // bracedCharges walks a substance the same way, so that every "+" it
  // takes into braces is one that was not split at here.
  function substances(text, bonds) {
    var list = [];
    var braces = false;
    var start = 0;
    var open = false;
    var last = ''; // the last character other than a blank in this substance
    for (var i = 0; i < text.length; i++) {
      var c = text.charAt(i);
      if (c === '^' && !braces && endsFormula(last)) {
        var caret = caretAt(text, i);
        if (caret) {
          i += caret.length - 1;
          last = '}';
          continue;
        }
      }
      if ((c === '=' && !(bonds && bonds[i])) || (c === '+' && !braces)) {
        list.push({ start: start, end: i, braces: open });
        start = i + 1;
        open = braces;
        last = '';
        continue;
      }
      if (c === '{') braces = true;
      else if (c === '}') braces = false;
      if (!isBlank(c)) last = c;
    }
    list.push({ start: start, end: text.length, braces: open });
    return list;
  }

  // Rule "gasmark": the gas and precipitate marks "↑" and "↓" that end a
  // substance, or stand just before its charge braces, blanks before and
  // between them allowed, are left out when what stays before them ends as
  // a substance does ("CO2↑", "AgCl ↓", "Fe(OH)3↓", "NH4↑{+}").
  function withoutGasMarks(substance) {
    var end = substance.length;
    var open = end;
    if (substance.charAt(end - 1) === '}') {
      open = substance.lastIndexOf('{');
      if (open < 0 || substance.indexOf('}', open) !== end - 1) return substance;
    }
    var b = open;
    while (b > 0 && (isBlank(substance.charAt(b - 1)) || isGas(substance.charAt(b - 1)))) b--;
    if (b === open || !endsSubstance(substance.charAt(b - 1))) return substance;
    for (var k = b; k < open; k++) if (isGas(substance.charAt(k))) return substance.slice(0, b) + substance.slice(open);
    return substance;
  }

  // Rule "electron": the electron as textbooks write it, after a
  // coefficient or not, is "e": "ē" (or "e" with a combining macron), and
  // "e" or the Cyrillic "е" with its charge, "e-", "e−", "e⁻", "e{-}",
  // "e^-", "e^{-}" or "e^(-)"; state and gas marks after it go as well.
  // The engine reads "e" alone; the coefficient goes by rule
  // "coefficient".
  function plainElectron(substance) {
    var k = afterCoefficient(substance);
    var c = substance.charAt(k);
    if (c !== 'e' && c !== '\u0435' && c !== '\u0113') return substance;
    var j = k + 1;
    var macron = c === '\u0113';
    if (substance.charAt(j) === '\u0304') {
      macron = true;
      j++;
    }
    // the charge, four characters at most, then nothing but marks
    var charge = '';
    for (; charge.length < 4 && afterMarks(substance, j) < substance.length; j++) {
      charge += isMinus(substance.charAt(j)) ? '-' : substance.charAt(j);
    }
    if (afterMarks(substance, j) < substance.length) return substance;
    var marked = charge === '-' || charge === '\u207B' || charge === '{-}' || charge === '^-' ||
      charge === '^{-}' || charge === '^(-)';
    if (!marked && !(macron && charge === '')) return substance;
    return substance.slice(0, k) + 'e';
  }

  // Rule "charge": caret and superscript charges just after a formula and
  // outside braces become charges in braces. `braces` is true when the
  // substance begins inside braces.
  function bracedCharges(substance, braces) {
    var out = [];
    var last = '';
    for (var i = 0; i < substance.length; i++) {
      var c = substance.charAt(i);
      if (!braces && endsFormula(last)) {
        var found = c === '^' ? caretAt(substance, i)
          : SUPERSCRIPT[c] !== undefined ? superscriptAt(substance, i) : null;
        if (found) {
          out.push(found.braced);
          i += found.length - 1;
          last = '}';
          continue;
        }
      }
      if (c === '{') braces = true;
      else if (c === '}') braces = false;
      out.push(c);
      if (!isBlank(c)) last = c;
    }
    return out.join('');
  }

  // Rule "signs", first part: the minus sign U+2212 and the dashes typed
  // for it inside braces are "-"; the engine would take "{2−}" or "{2–}"
  // for a charge of +2.
  function asciiMinus(substance) {
    var out = '';
    var braces = false;
    for (var i = 0; i < substance.length; i++) {
      var c = substance.charAt(i);
      if (c === '{') braces = true;
      else if (c === '}') braces = false;
      out += braces && isMinus(c) ? '-' : c;
    }
    return out;
  }

  // Rule "signs": braces holding one sign two or more times, blanks
  // between allowed, hold their count and the sign: "{++}" is "{2+}",
  // where the engine would read a charge of 1.
  function countedSigns(substance) {
    var out = [];
    for (var i = 0; i < substance.length; i++) {
      var c = substance.charAt(i);
      out.push(c);
      if (c !== '{') continue;
      var sign = '';
      var count = 0;
      var j = i + 1;
      for (; j < substance.length; j++) {
        var inside = substance.charAt(j);
        if (isBlank(inside)) continue;
        if ((inside !== '+' && inside !== '-') || (sign && inside !== sign)) break;
        sign = inside;
        count++;
      }
      if (count >= 2 && substance.charAt(j) === '}') {
        out.push(count + sign);
        i = j - 1; // the "}" goes out next
      }
    }
    return out.join('');
  }

  // `text` without the coefficient at its start.
  function coefficientOff(text) {
    return text.slice(afterCoefficient(text));
  }

  // The end of the electron's charge at s[k] ("-", "⁻", "{-}", "(-)", "^-",
  // "^{-}", "^(-)", any minus sign for "-"), or k. A minus sign alone that
  // begins an arrow ("->") is none.
  function electronChargeEnd(s, k) {
    var c = s.charAt(k);
    if (c === '\u207B') return k + 1;
    if (isMinus(c)) return partAt(s, k).arrowish ? k : k + 1;
    var j = c === '^' ? k + 1 : k;
    var open = s.charAt(j);
    if (((open === '{' || open === '(') && c === open) || (c === '^' && (open === '{' || open === '('))) {
      var close = open === '{' ? '}' : ')';
      return isMinus(s.charAt(j + 1)) && s.charAt(j + 2) === close ? j + 3 : k;
    }
    return c === '^' && isMinus(open) ? j + 1 : k;
  }

  // The index after a coefficient at the start of `substance` (digits,
  // then a point or comma and digits or "/" and digits, then blanks), or 0
  // when it does not begin with a digit.
  function afterCoefficient(substance) {
    var k = 0;
    while (isDigit(substance.charAt(k))) k++;
    if (k === 0) return 0;
    var mark = substance.charAt(k);
    if ((mark === '.' || mark === ',' || mark === '/') && isDigit(substance.charAt(k + 1))) {
      for (k += 2; isDigit(substance.charAt(k)); k++);
    }
    while (isBlank(substance.charAt(k))) k++;
    return k;
  }

  // True when an element symbol ends just before s[i]: a capital letter
  // (Latin or Cyrillic), or a small Latin one just after a capital.
  function endsSymbol(s, i) {
    var c = s.charAt(i - 1);
    if ((c >= 'A' && c <= 'Z') || isCyrillicCapital(c)) return true;
    var capital = s.charAt(i - 2);
    return c >= 'a' && c <= 'z' && ((capital >= 'A' && capital <= 'Z') || isCyrillicCapital(capital));
  }

  // Zeros of `formula` (one substance as sent) that may have been meant for
  // the letter O where no rule can tell: [{ formula, symbol, count, meant }],
  // `count` the number the engine reads after `symbol` and `meant` the
  // formula with that zero an O. A count "0" ("Ag0", "Fe0" for Fe⁰) the
  // engine takes as no number. A count of two digits or more with a zero
  // after its first digit ("H20", "Fe203", "P205") is named where the
  // element stands alone in its part of the formula ("H20", "CuSO4*5H20")
  // or the count has three digits or more ("K2Cr207"): C10H22 is decane.
  // A count with decimals ("Fe0.947O", "C10.5") is none of these.
  function zeroWarnings(formula) {
    var found = [];
    if (typeof formula !== 'string') return found;
    var open = formula.indexOf('{');
    var body = open >= 0 ? formula.slice(0, open) : formula;
    var from = 0;
    body.split('*').forEach(function (part) {
      var rest = part.slice(afterCoefficient(part));
      var symbols = /([A-Z][a-z]?)([0-9]+)/g;
      var m;
      while ((m = symbols.exec(part)) !== null) {
        var count = m[2];
        var at = from + m.index + m[1].length; // where the count begins in formula
        var end = m.index + m[0].length;
        // a count with decimals ("Fe0.947O") is read whole, its zero a digit
        if (part.charAt(end) === '.' && isDigit(part.charAt(end + 1))) continue;
        var zero = -1;
        if (count === '0') {
          zero = 0;
        } else if (count.charAt(0) !== '0' && (rest === m[1] + count || count.length >= 3)) {
          for (var k = 1; k < count.length && zero < 0; k++) {
            if (count.charAt(k) === '0' && count.charAt(k + 1) !== '0') zero = k;
          }
        }
        if (zero < 0) continue;
        var meant = formula.slice(0, at + zero) + 'O' + formula.slice(at + zero + 1);
        found.push({ formula: formula, symbol: m[1], count: count, meant: meant });
      }
      from += part.length + 1;
    });
    return found;
  }

  // Capital I's and digits 1 of `formula` (one substance as sent) that may
  // have been typed for a small l ("HCI", "HC1": Cl), where both readings
  // are formulas the engine takes (C and I are elements, and 1 a count):
  // [{ formula, typed, letter, symbol, meant }], `typed` the "I" or "1",
  // `symbol` the element with the small l and `meant` the formula with it.
  // `isElement(symbol)` says which symbols are elements. An I that begins a
  // symbol of two letters ("In", "Ir"), and a 1 that begins a longer number
  // ("C12"), are no such characters.
  function smallLWarnings(formula, isElement) {
    var found = [];
    if (typeof formula !== 'string' || typeof isElement !== 'function') return found;
    for (var i = 1; i < formula.length; i++) {
      var typed = formula.charAt(i);
      var letter = formula.charAt(i - 1);
      var next = formula.charAt(i + 1);
      if (!(letter >= 'A' && letter <= 'Z')) continue;
      if (!(typed === 'I' && !(next >= 'a' && next <= 'z')) && !(typed === '1' && !isDigit(next))) continue;
      if (!isElement(letter) || !isElement(letter + 'l')) continue;
      found.push({ formula: formula, typed: typed, letter: letter, symbol: letter + 'l',
        meant: formula.slice(0, i) + 'l' + formula.slice(i + 1) });
    }
    return found;
  }

  // Rule "roman": a Roman numeral from I to VIII in parentheses just after
  // an element symbol, no number after it ("Cu(II)SO4", "KMn(VII)O4"), is
  // the element's oxidation state as its name gives it, and is left out;
  // the engine would read it as a group of iodine (I) and vanadium (V)
  // atoms, and no formula holds such a group. A substance that is the
  // element and its numeral alone ("Fe(III)") is the element's ion, where
  // the element alone can carry the charge (`ion`, see rewrite): "Fe{3+}".
  var ROMAN = { I: 1, II: 2, III: 3, IV: 4, V: 5, VI: 6, VII: 7, VIII: 8 };
  function withoutRoman(substance, braces, ion) {
    var numeral = /([A-Z][a-z]?)\((VIII|VII|VI|IV|V|III|II|I)\)(?![0-9])/g;
    if (braces || !numeral.test(substance)) return substance;
    var k = afterCoefficient(substance);
    var alone = /^([A-Z][a-z]?)\((VIII|VII|VI|IV|V|III|II|I)\)$/.exec(substance.slice(k));
    if (alone) {
      var charge = ROMAN[alone[2]];
      var braced = '{' + (charge > 1 ? charge : '') + '+}';
      return ion(alone[1], charge) ? substance.slice(0, k) + alone[1] + braced : substance;
    }
    return substance.replace(numeral, '$1');
  }

  // Rule "zero": a superscript zero, or "^0", at the end of a substance,
  // just after a formula ("Fe⁰", "Cl2⁰", "Fe^0"), is the oxidation state 0
  // written over a simple substance, and is left out. It runs before rule
  // "cyrillic", which takes no substance with a superscript in it.
  function withoutZero(substance) {
    var n = substance.length;
    var mark = substance.charAt(n - 1) === '\u2070' ? 1 : substance.slice(n - 2) === '^0' ? 2 : 0;
    if (mark === 0 || n <= mark || !endsFormula(substance.charAt(n - mark - 1))) return substance;
    var formula = substance.slice(0, n - mark);
    // a formula, not a heat term ("Q⁰")
    var k = afterCoefficient(formula);
    return formulaLike(formula, 0, formula.length) && energyEnd(formula, k) === k ? formula : substance;
  }

  // True when the character s[i] stands as a bond does in a structural
  // formula, `before` the character just before it: a letter, digit or
  // closing bracket before it, a capital letter other than "Q" (a heat
  // term's) or an opening bracket after it that opens no state mark
  // ("OH-(aq)" is a charge).
  function bondLike(s, i, before) {
    var after = s.charAt(i + 1);
    var opens = (after >= 'A' && after <= 'Z' && after !== 'Q') || isCyrillicCapital(after) ||
      (after === '(' && stateMarkAt(s, i + 1) < 0) || after === '[';
    return opens && (isLatin(before) || isCyrillic(before) || isDigit(before) || before === ')' || before === ']');
  }

  // True when `text` holds carbon: a "C", Latin or Cyrillic, that is not
  // the first letter of another symbol.
  function hasCarbon(text) {
    return /[C\u0421](?![a-z\u0430-\u044F])/.test(text);
  }

  // What stands just before and just after a double bond of a structural
  // formula: a carbon with up to two hydrogens and a halogen ("CH2=",
  // "CHBr=", "CCl2=", "C="), or an O, N or S; and a C, O, N or S. So the
  // "=" between two whole molecules of a chain ("C2H2=C6H6") is none.
  var BEFORE_BOND = /(?:C(?:H2?)?(?:(?:F|Cl|Br|I)2?)?|[ONS])$/;
  var AFTER_BOND = /^[CONS](?![a-z])/;

  // Rule "bond" for the double bond: the places of the "=" in `text` that
  // are bonds of structural formulas ("CH2=CH2 + Br2 = CH2BrCH2Br"), each
  // true in the object returned. Such an "=" stands as a bond does
  // (bondLike), between the atoms a double bond joins (BEFORE_BOND,
  // AFTER_BOND), outside braces, and is no arrow's (`arrows`: the places
  // of the "=" that arrows became); and the equation has one sign other
  // than these, an arrow's or an "=" that stands as no bond does, so that
  // none of them can be its sign. Each of them must stand in a substance
  // with carbon in it; where one does not ("N=O + O2 = NO2"), none is a
  // bond, and the text goes with its signs for the engine to refuse.
  function doubleBonds(text, arrows) {
    var bonds = {};
    var found = false;
    var signs = 0;
    var braces = false;
    for (var i = 0; i < text.length; i++) {
      var c = text.charAt(i);
      if (c === '{') braces = true;
      else if (c === '}') braces = false;
      if (c !== '=') continue;
      if (!braces && !arrows[i] && i > 0 && bondLike(text, i, text.charAt(i - 1)) &&
        BEFORE_BOND.test(text.slice(Math.max(0, i - 8), i)) && AFTER_BOND.test(text.slice(i + 1, i + 3))) {
        bonds[i] = true;
        found = true;
      } else {
        signs++;
      }
    }
    if (!found || signs !== 1) return null;
    var pieces = substances(text, bonds);
    for (var p = 0; p < pieces.length; p++) {
      var piece = text.slice(pieces[p].start, pieces[p].end);
      if (piece.indexOf('=') >= 0 && !hasCarbon(piece)) return null;
    }
    return bonds;
  }

  // Rule "bond": in a substance with carbon in it (a "C", Latin or
  // Cyrillic, not the first letter of another symbol), a dash (any minus
  // sign) or "≡" with no blank beside it, just after a letter, digit or
  // closing bracket and just before a capital letter or an opening
  // bracket, outside braces, is a bond of a structural formula
  // ("CH3-CH2-OH", "CH≡CH", "CH3-COO-"), and is left out. Such a dash is
  // no charge, no arrow and no separator: where it was meant for the arrow
  // ("CaCO3-CaO+CO2"), the text has no "=" left and is not balanced. An
  // "=" is in a substance only where doubleBonds found it a bond, and goes
  // the same way.
  function withoutBonds(substance) {
    if (!hasCarbon(substance)) return substance;
    var out = [];
    var braces = false;
    for (var i = 0; i < substance.length; i++) {
      var c = substance.charAt(i);
      if (c === '{') braces = true;
      else if (c === '}') braces = false;
      var dash = isMinus(c) || c === '\u2261' || c === '=';
      if (dash && !braces && i > 0 && bondLike(substance, i, substance.charAt(i - 1))) continue;
      out.push(c);
    }
    return out.length === substance.length ? substance : out.join('');
  }

  // Rule "cyrillic": Cyrillic look-alike letters become Latin ones, but
  // only when every Cyrillic letter of the substance has one and what comes
  // of it is a formula: after a coefficient, if any, a beginning the engine
  // takes and nothing but Latin letters, digits, blanks and marks.
  function latinLetters(substance) {
    var out = [];
    var found = false;
    for (var i = 0; i < substance.length; i++) {
      var c = substance.charAt(i);
      if (isCyrillic(c)) {
        if (LOOKALIKE[c] === undefined) return substance;
        c = LOOKALIKE[c];
        found = true;
      }
      out.push(c);
    }
    if (!found) return substance;
    var latin = out.join('');
    var k = afterCoefficient(latin);
    if (!beginsFormula(latin.charAt(k))) return substance;
    for (; k < latin.length; k++) if (!inFormula(latin.charAt(k))) return substance;
    return latin;
  }

  // Rule "coefficient": a number before a formula is left out with the
  // blanks after it; the engine takes no substance beginning with a digit.
  function withoutCoefficient(substance) {
    var k = afterCoefficient(substance);
    return k > 0 && beginsFormula(substance.charAt(k)) ? substance.slice(k) : substance;
  }

  // Rule "state": state marks (see stateMarkAt) at the end of a substance,
  // or just before its charge braces, after what ends a substance, are
  // left out with the blanks before them: the engine would read a mark's
  // small letters as nothing and its capital ones as elements. It runs
  // before rule "cyrillic", which would take the "Р" of "(Р)" for a "P".
  function withoutStates(substance) {
    var end = substance.length;
    var k;
    while ((k = stateMarkBefore(substance, end)) >= 0) end = k;
    var s = substance.slice(0, end);
    // the charge braces at the end, if any, with what stands before them
    var close = s.length - 1;
    while (close >= 0 && isBlank(s.charAt(close))) close--;
    if (s.charAt(close) !== '}') return s;
    var open = s.lastIndexOf('{', close);
    if (open < 0 || s.indexOf('}', open) !== close) return s;
    var before = open;
    while ((k = stateMarkBefore(s, before)) >= 0) before = k;
    return before === open ? s : s.slice(0, before) + s.slice(open);
  }

  // The rules that rewrite one substance, after "subscript", in order:
  // each takes the substance, whether it begins inside braces and ion (see
  // rewrite). Rule
  // "electron" comes again after those that may leave an electron as
  // textbooks write it ("е(р)^-" is "е{-}").
  var STEPS = [
    { rule: 'electron', apply: plainElectron },
    { rule: 'charge', apply: bracedCharges },
    { rule: 'signs', apply: asciiMinus },
    { rule: 'signs', apply: countedSigns },
    { rule: 'gasmark', apply: withoutGasMarks },
    { rule: 'state', apply: withoutStates },
    // a gas or precipitate mark before the state ("AgCl↓(тв)", "O2↑ (изб.)")
    { rule: 'gasmark', apply: withoutGasMarks },
    { rule: 'roman', apply: withoutRoman },
    { rule: 'zero', apply: withoutZero },
    { rule: 'bond', apply: withoutBonds },
    { rule: 'cyrillic', apply: latinLetters },
    { rule: 'electron', apply: plainElectron },
    { rule: 'coefficient', apply: withoutCoefficient }
  ];

  // Rewrites `text`, a string (anything else counts as ''), into what the
  // engine reads, in one pass of the rules. The rules are made so that what
  // a pass gives needs nothing more; where they meet in ways no one types
  // (a heat term between an electron's charge and an arrow's conditions)
  // and a second pass would still find something to rewrite, the text has
  // no one reading and comes back as typed, for the page to refuse what the
  // engine would not read. So what comes back is settled: rewriting it
  // again gives it back with no notes.
  // Returns { text, notes, twoWays }: one note { rule, from, to } for each different
  // rewrite, in the order of the text. "from" and "to" are the typed mark
  // or arrow for "arrow", "conditions", "fullwidth" and "dot"; the
  // character's code ("U+00A0") and " " for "space"; the term as typed and
  // "" for "energy"; for the others the substance, without the blanks
  // around it, before and after the rule (a charge in braces made as the
  // text is read, and the electron's charge left out then, name the
  // substance up to the charge, or, for a plain sign, up to the marks after
  // it). Text that needs nothing comes back as it is with no notes.
  // `twoWays` lists the places in `text`, as typed, where a minus sign
  // begins an arrow that reads two ways and stays as typed ("Cl-->": Cl{-}
  // -> or Cl -->), for the page to say so.
  //
  // `chemistry`, when given, holds what the library knows that a reading
  // depends on: chemistry.ion(symbol, charge) is true when the element
  // (its symbol in Latin letters) standing alone can carry that charge,
  // its oxidation state then; without it every element is taken to.
  // chemistry.decided(formula) is true when the library gives every
  // element of the formula (in Latin letters, its charge in braces) an
  // oxidation state it can have; without it, digits run together before a
  // charge ("SO42-") are left as typed.
  function rewrite(text, chemistry) {
    if (typeof text !== 'string') text = '';
    var ask = { ion: ionRule(chemistry), decided: decidedRule(chemistry) };
    var result = rewriteOnce(text, ask);
    if (result.text === text) return { text: text, notes: [], twoWays: result.twoWays };
    var again = rewriteOnce(result.text, ask);
    if (again.text !== result.text || again.notes.length > 0) return { text: text, notes: [], twoWays: result.twoWays };
    return result;
  }

  // `text` with its Cyrillic look-alikes in Latin letters, as rule
  // "cyrillic" reads them; undefined where a Cyrillic letter has none.
  function inLatin(text) {
    var latin = '';
    for (var k = 0; k < text.length; k++) {
      var c = text.charAt(k);
      if (isCyrillic(c)) c = LOOKALIKE[c];
      if (c === undefined) return undefined;
      latin += c;
    }
    return latin;
  }

  // ion(symbol, charge) for the rules: chemistry.ion with the symbol in
  // Latin letters; true for any symbol without it or that is no Latin one.
  function ionRule(chemistry) {
    if (!chemistry || typeof chemistry.ion !== 'function') return function () { return true; };
    return function (symbol, charge) {
      var latin = inLatin(symbol);
      return latin === undefined || chemistry.ion(latin, charge) === true;
    };
  }

  // decided(formula) for the rules: chemistry.decided with the formula in
  // Latin letters, true when the library gives every element of the
  // formula (its charge in braces) an oxidation state it can have; false
  // without it, so that nothing is decided by it then.
  function decidedRule(chemistry) {
    if (!chemistry || typeof chemistry.decided !== 'function') return function () { return false; };
    return function (formula) {
      var latin = inLatin(formula);
      return latin !== undefined && chemistry.decided(latin) === true;
    };
  }

  // One pass of the rules over `text`, as rewrite gives it; `ask` holds
  // its questions to the library (ion, decided).
  function rewriteOnce(text, ask) {
    var ion = ask.ion;
    var single = oneForOne(text);
    var heat = enthalpyAt(single.text);
    var marked = rewriteMarks(heat < 0 ? single.text : single.text.slice(0, heat), text, single.marks, ask);
    if (heat >= 0) {
      var term = text.slice(heat).replace(/^\s+|\s+$/g, '');
      marked.marks.push({ at: marked.text.length, rule: 'energy', from: term, to: '', late: true });
    }
    var typed = marked.text;
    var plain = digitsForSubscripts(typed);
    var arrows = {};
    marked.marks.forEach(function (mark) {
      if (mark.to === '=' && typed.charAt(mark.at) === '=') arrows[mark.at] = true;
    });
    var pieces = substances(plain, doubleBonds(plain, arrows));
    var notes = [];
    var seen = Object.create(null);
    function note(rule, from, to) {
      var key = rule + ' ' + from.length + ' ' + from + to;
      if (seen[key]) return;
      seen[key] = true;
      notes.push({ rule: rule, from: from, to: to });
    }
    var parts = [];
    var m = 0;
    var marks = marked.marks;
    for (var p = 0; p < pieces.length; p++) {
      var piece = pieces[p];
      // the marks up to this substance's own, the arrow before it included
      for (; m < marks.length && marks[m].at < (marks[m].late ? piece.start : piece.end); m++) {
        note(marks[m].rule, marks[m].from, marks[m].to);
      }
      // the blanks around a substance stay as typed
      var a = piece.start;
      var b = piece.end;
      while (a < b && isBlank(plain.charAt(a))) a++;
      while (b > a && isBlank(plain.charAt(b - 1))) b--;
      var substance = plain.slice(a, b);
      var before = typed.slice(a, b);
      if (before !== substance) note('subscript', before, substance);
      for (var s = 0; s < STEPS.length; s++) {
        before = substance;
        substance = STEPS[s].apply(substance, piece.braces, ion);
        if (substance !== before) note(STEPS[s].rule, before, substance);
      }
      parts.push(plain.slice(piece.start, a), substance, plain.slice(b, piece.end));
      if (piece.end < plain.length) parts.push(plain.charAt(piece.end));
    }
    for (; m < marks.length; m++) note(marks[m].rule, marks[m].from, marks[m].to);
    return { text: parts.join(''), notes: notes, twoWays: marked.twoWays };
  }

  // True when `text` holds nothing but white space (or is no string).
  function isBlankText(text) {
    return typeof text !== 'string' || !/\S/.test(text);
  }

  return {
    rewrite: rewrite, isBlank: isBlankText, zeroWarnings: zeroWarnings, smallLWarnings: smallLWarnings,
    RULES: RULES, TABLE: TABLE
  };
})();

if (typeof module === 'object' && module.exports) module.exports = KmoleNotation;
