// SPDX-License-Identifier: MIT
// notation.js - the ways of writing an equation that people type and the
// engine does not read, rewritten into the ones it does before the equation
// of the single-equation field is sent: other arrows, full-width signs, the
// middle dot, subscript digits, superscript and caret charges, repeated
// charge signs, Cyrillic letters that look like Latin ones, coefficients
// typed by hand and state marks that would give a substance a second pair
// of parentheses. Each rewrite is made only where the engine would refuse
// or misread the text as typed; the notes say what was rewritten, for the
// page to show.
//
//   KmoleNotation.rewrite(text)  -> { text, notes: [{ rule, from, to }] }
//   KmoleNotation.isBlank(text)  -> true when text holds only white space
//
// What the engine reads: substances split at "=" and at "+" outside charge
// braces ("{" opens them and "}" closes them, wherever they stand), blanks
// left out; a substance begins with an upper-case Latin letter, "e", "(",
// ")", "[" or "]"; one pair each of "()" and "[]"; the charge in braces.
'use strict';

var KmoleNotation = (function () {
  // Characters that mean one mark of the engine wherever they stand: rule
  // id and replacement by character.
  var SINGLE = Object.create(null);
  function single(characters, rule, to) {
    for (var k = 0; k < characters.length; k++) SINGLE[characters.charAt(k)] = { rule: rule, to: to };
  }
  // → ⟶ ⇒ ⇌ ⇄
  single('\u2192\u27F6\u21D2\u21CC\u21C4', 'arrow', '=');
  // full-width = and +
  single('\uFF1D', 'fullwidth', '=');
  single('\uFF0B', 'fullwidth', '+');
  // · • ∙ ⋅
  single('\u00B7\u2022\u2219\u22C5', 'dot', '*');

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

  // One character (a string of length 1, or '' past the end) ...
  function isBlank(c) {
    return c === ' ' || c === '\t';
  }

  function isDigit(c) {
    return c >= '0' && c <= '9' && c.length === 1;
  }

  function isCyrillic(c) {
    var code = c.charCodeAt(0);
    return code >= 0x0400 && code <= 0x052F;
  }

  // ... that may stand just before a charge: the end of a formula, Latin or
  // Cyrillic letters, digits (subscript ones too), ")" and "]".
  function endsFormula(c) {
    if (c.length !== 1) return false;
    var code = c.charCodeAt(0);
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || isDigit(c) || c === ')' || c === ']' ||
      isCyrillic(c) || (code >= SUBSCRIPT_ZERO && code <= SUBSCRIPT_ZERO + 9);
  }

  // ... that begins a formula after a coefficient.
  function beginsFormula(c) {
    return (c >= 'A' && c <= 'Z' && c.length === 1) || c === '(' || c === '[' || c === 'e';
  }

  // ... that a formula written with Latin letters holds.
  function inFormula(c) {
    return (c >= 'A' && c <= 'Z' && c.length === 1) || (c >= 'a' && c <= 'z' && c.length === 1) ||
      isDigit(c) || isBlank(c) || '()[]{}*.+-'.indexOf(c) >= 0;
  }

  // The sign a character of a charge gives ("+", "-", and the minus sign
  // U+2212 as "-"), or ''.
  function signOf(c) {
    if (c === '+') return '+';
    if (c === '-' || c === '\u2212') return '-';
    return '';
  }

  function allDigits(s, from, to) {
    for (var k = from; k < to; k++) if (!isDigit(s.charAt(k))) return false;
    return true;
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
  // ("^+2"), one sign ("^+"), or a run of "-" ("^--"); a "+" after the
  // first sign is not taken, being the separator in "Na^++Cl^-".
  function caretAt(s, i) {
    var j = i + 1;
    var c = s.charAt(j);
    var sign;
    if (c === '{' || c === '(') {
      var close = c === '{' ? '}' : ')';
      var inner = '';
      for (j++; j < s.length && s.charAt(j) !== close; j++) {
        var inside = s.charAt(j);
        if (isBlank(inside)) continue;
        sign = signOf(inside);
        if (!sign && !isDigit(inside)) return null;
        inner += sign || inside;
      }
      if (j >= s.length) return null;
      var braced = bracedCharge(inner);
      return braced ? { length: j + 1 - i, braced: braced } : null;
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

  // The charge written in superscripts at s[i] ("³⁺", "⁻", "⁺²", "⁺⁺"), or
  // superscript digits then "-" or "−" ("²−", a "-" being no separator):
  // { length, braced } as caretAt gives it, or null.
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

  // Rules "arrow", "fullwidth" and "dot" over the whole text, which
  // decide where substances end. Returns { text, marks } with one mark
  // { at, rule, from, to } for each rewrite, `at` its index in the new
  // text. An arrow that a replacement completes ("-→>" is "-=>") is taken
  // as well, so that a second pass finds none.
  function rewriteMarks(text) {
    var out = [];
    var source = []; // where in `text` each character of `out` began
    var marks = [];
    for (var i = 0; i < text.length; i++) {
      var c = text.charAt(i);
      var mapped = SINGLE[c];
      source.push(i);
      if (mapped) {
        out.push(mapped.to);
        marks.push({ at: out.length - 1, rule: mapped.rule, from: c, to: mapped.to });
        continue;
      }
      out.push(c);
      if (c !== '>') continue;
      // "<=>" and "<->" before "=>" and "->": the longest arrow is one
      var n = out.length;
      var length = 0;
      if (n >= 3 && out[n - 3] === '<' && (out[n - 2] === '=' || out[n - 2] === '-')) length = 3;
      else if (n >= 2 && (out[n - 2] === '=' || out[n - 2] === '-')) length = 2;
      if (length === 0) continue;
      var at = n - length;
      var begin = source[at];
      out.length = at;
      source.length = at;
      out.push('=');
      source.push(begin);
      for (var m = marks.length - 1; m >= 0 && marks[m].at > at; m--) marks[m].at = at;
      marks.push({ at: at, rule: 'arrow', from: text.slice(begin, i + 1), to: '=' });
    }
    return { text: out.join(''), marks: marks };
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
  // in one piece (its "+" no separator): [{ start, end, braces }], `end`
  // the index of the separator after it or the length of the text,
  // `braces` true when the substance begins inside charge braces.
  // bracedCharges walks a substance the same way, so that every "+" it
  // takes into braces is one that was not split at here.
  function substances(text) {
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
      if (c === '=' || (c === '+' && !braces)) {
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

  // Rule "signs", first part: the minus sign U+2212 inside braces is "-";
  // the engine would take "{2−}" for a charge of +2.
  function asciiMinus(substance) {
    var out = '';
    var braces = false;
    for (var i = 0; i < substance.length; i++) {
      var c = substance.charAt(i);
      if (c === '{') braces = true;
      else if (c === '}') braces = false;
      out += braces && c === '\u2212' ? '-' : c;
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

  // The index where a state mark "(aq)", "(s)", "(l)" or "(g)" (blanks
  // inside allowed) that ends s.slice(0, end), blanks after it skipped,
  // begins with the blanks before it; -1 when there is none or a caret,
  // with or without digits, stands before it.
  function stateMarkBefore(s, end) {
    var j = end - 1;
    while (j >= 0 && isBlank(s.charAt(j))) j--;
    if (s.charAt(j) !== ')') return -1;
    for (j--; j >= 0 && isBlank(s.charAt(j)); j--);
    var c = s.charAt(j);
    if (c === 'q' && s.charAt(j - 1) === 'a') j -= 2;
    else if (c === 's' || c === 'l' || c === 'g') j -= 1;
    else return -1;
    while (j >= 0 && isBlank(s.charAt(j))) j--;
    if (j < 0 || s.charAt(j) !== '(') return -1;
    while (j > 0 && isBlank(s.charAt(j - 1))) j--;
    // "^(s)" and "^2(s)" left as they are: without the mark the caret
    // would meet the "+" or the braces after it and read as a charge
    var k = j - 1;
    while (isDigit(s.charAt(k))) k--;
    return s.charAt(k) === '^' ? -1 : j;
  }

  // Rule "state": state marks at the end of a substance, or just before
  // its charge braces, are left out while what stays holds a "(": the
  // engine refuses a second pair of parentheses. A mark that the engine
  // reads, as in "NaCl(aq)", stays.
  function withoutStates(substance) {
    var first = substance.indexOf('(');
    var end = substance.length;
    var k;
    while ((k = stateMarkBefore(substance, end)) >= 0 && first < k) end = k;
    var s = substance.slice(0, end);
    // the charge braces at the end, if any, with what stands before them
    var close = s.length - 1;
    while (close >= 0 && isBlank(s.charAt(close))) close--;
    if (s.charAt(close) !== '}') return s;
    var open = s.lastIndexOf('{', close);
    if (open < 0 || s.indexOf('}', open) !== close) return s;
    var braced = s.indexOf('(', open) >= 0;
    var before = open;
    while ((k = stateMarkBefore(s, before)) >= 0 && (first < k || braced)) before = k;
    return before === open ? s : s.slice(0, before) + s.slice(open);
  }

  // The rules that rewrite one substance, after "subscript", in order.
  var STEPS = [
    { rule: 'signs', apply: asciiMinus },
    { rule: 'signs', apply: countedSigns },
    { rule: 'cyrillic', apply: latinLetters },
    { rule: 'coefficient', apply: withoutCoefficient },
    { rule: 'state', apply: withoutStates }
  ];

  // Rewrites `text`, a string (anything else counts as ''), into what the
  // engine reads. Returns { text, notes }: one note { rule, from, to } for
  // each different rewrite, in the order of the text. "from" and "to" are
  // the typed mark or arrow for "arrow", "fullwidth" and "dot", and the
  // substance, without the blanks around it, before and after the rule for
  // the others. Text that needs nothing comes back as it is with no notes.
  function rewrite(text) {
    if (typeof text !== 'string') text = '';
    var marked = rewriteMarks(text);
    var typed = marked.text;
    var plain = digitsForSubscripts(typed);
    var pieces = substances(plain);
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
    for (var p = 0; p < pieces.length; p++) {
      var piece = pieces[p];
      // the marks up to the end of this substance, the arrow before it included
      for (; m < marked.marks.length && marked.marks[m].at < piece.end; m++) {
        note(marked.marks[m].rule, marked.marks[m].from, marked.marks[m].to);
      }
      // the blanks around a substance stay as typed
      var a = piece.start;
      var b = piece.end;
      while (a < b && isBlank(plain.charAt(a))) a++;
      while (b > a && isBlank(plain.charAt(b - 1))) b--;
      var substance = plain.slice(a, b);
      var before = typed.slice(a, b);
      if (before !== substance) note('subscript', before, substance);
      before = substance;
      substance = bracedCharges(substance, piece.braces);
      if (substance !== before) note('charge', before, substance);
      for (var s = 0; s < STEPS.length; s++) {
        before = substance;
        substance = STEPS[s].apply(substance);
        if (substance !== before) note(STEPS[s].rule, before, substance);
      }
      parts.push(plain.slice(piece.start, a), substance, plain.slice(b, piece.end));
      if (piece.end < plain.length) parts.push(plain.charAt(piece.end));
    }
    for (; m < marked.marks.length; m++) note(marked.marks[m].rule, marked.marks[m].from, marked.marks[m].to);
    return { text: parts.join(''), notes: notes };
  }

  // True when `text` holds nothing but white space (or is no string).
  function isBlankText(text) {
    return typeof text !== 'string' || !/\S/.test(text);
  }

  return { rewrite: rewrite, isBlank: isBlankText };
})();

if (typeof module === 'object' && module.exports) module.exports = KmoleNotation;
