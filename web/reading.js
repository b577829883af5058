// SPDX-License-Identifier: MIT
// reading.js - what becomes of the text of the single-equation field before
// an answer is shown: rewritten by the notation helper, handed to the
// engine, and refused where the engine would answer for another text. The
// engine says which bytes it passed over without reading them; a text with
// any such byte gets a note that names the first one and no answer. So does
// a text with a control character (a NUL would end the text the engine
// sees) and one longer than the engine takes (it would see only the start).
// Pure: no page, no DOM; the page shows what comes back.
//
//   KmoleReading.read(module, typed, fromLink) -> {
//     sent      the text handed to the engine, or null when none was
//     notes     the notation helper's notes, as it gives them
//     refusal   null, or { kind: 'control' | 'length' | 'skipped',
//                 character, index (in `typed`, -1 when it cannot be told),
//                 length and limit (for 'length'), count (for 'skipped') }
//     answer    KmoleBridge.describe's answer for `sent`, or null; never to
//               be shown as a balance when there is a refusal
//     hints     [{ kind: 'case' | 'hydrate' | 'charge', to }]: a likely
//               meaning where the text was refused or not balanced
//     moved     [{ formula, from, to }]: substances the balance puts on the
//               other side than the one they were written on
//   }
'use strict';

var KmoleReading = (function () {
  var encoder = new TextEncoder();
  var decoder = new TextDecoder('utf-8');

  // Control characters: every one from a link, where nobody typed them;
  // from the field only NUL and DEL, its other control characters being
  // blanks as in a line typed to kmolecon.
  var LINK_CONTROL = /[\x00-\x1f\x7f]/;
  var FIELD_CONTROL = /[\x00\x7f]/;
  var FIELD_BLANKS = /[\x01-\x1f]/g;

  // Where in `typed` the character that stands at `at` in `sent` was typed:
  // its occurrence of the same count, or its first, or -1.
  function typedIndex(typed, sent, at) {
    var character = sent.slice(at, at + (sent.codePointAt(at) > 0xffff ? 2 : 1));
    var count = 0;
    for (var i = sent.indexOf(character); i >= 0 && i < at; i = sent.indexOf(character, i + 1)) count++;
    var k = -1;
    for (var n = 0; n <= count; n++) {
      var next = typed.indexOf(character, k + 1);
      if (next < 0) return n === 0 ? -1 : typed.indexOf(character);
      k = next;
    }
    return k;
  }

  // The index in `sent` of the first minus sign outside charge braces from
  // `from` on, or -1: in a text the engine read whole, the sign of a number
  // it read, as where the library finds a negative count of atoms ("H-2O":
  // minus two atoms of H), which no formula has.
  function minusOfNumber(sent, from) {
    var braces = false;
    for (var i = from; i < sent.length; i++) {
      var c = sent.charAt(i);
      if (c === '{') braces = true;
      else if (c === '}') braces = false;
      else if (c === '-' && !braces) return i;
    }
    return -1;
  }

  // The character of `bytes` (UTF-8) that holds byte `offset`, and its index
  // in the decoded text.
  function characterAt(bytes, offset) {
    var start = offset;
    while (start > 0 && (bytes[start] & 0xc0) === 0x80) start--;
    var at = decoder.decode(bytes.subarray(0, start)).length;
    var rest = decoder.decode(bytes.subarray(start, Math.min(bytes.length, start + 4)));
    return { at: at, character: String.fromCodePoint(rest.codePointAt(0)) };
  }

  // ---- hints --------------------------------------------------------------

  // The formula `word` (small letters and digits) with capitals put in so
  // that it reads as element symbols, trying one-letter symbols first or
  // two-letter ones first; '' when no reading exists.
  function capitalised(module, word, twoFirst) {
    var memo = Object.create(null);
    function from(i) {
      if (i === word.length) return '';
      if (memo[i] !== undefined) return memo[i];
      var found = null;
      var c = word.charAt(i);
      if (c >= '0' && c <= '9') {
        var rest = i > 0 ? from(i + 1) : null;
        found = rest === null ? null : c + rest;
      } else {
        var lengths = twoFirst ? [2, 1] : [1, 2];
        for (var k = 0; k < 2 && found === null; k++) {
          var n = lengths[k];
          if (i + n > word.length) continue;
          var symbol = word.charAt(i).toUpperCase() + word.slice(i + 1, i + n);
          if (!/^[A-Z][a-z]?$/.test(symbol) || !KmoleBridge.isElement(module, symbol)) continue;
          var after = from(i + n);
          if (after !== null) found = symbol + after;
        }
      }
      memo[i] = found;
      return found;
    }
    return from(0) || '';
  }

  // True when `word` (letters and digits) reads as element symbols as it
  // is typed: each capital with the small letter after it, if any, a
  // symbol ("Co2", "NaCl"; not "Hcl", "Kmno4" or "h2o").
  function readsAsTyped(module, word) {
    var symbols = word.match(/[A-Z][a-z]*|[a-z]+/g) || [];
    return symbols.every(function (symbol) {
      return /^[A-Z][a-z]?$/.test(symbol) && KmoleBridge.isElement(module, symbol);
    });
  }

  // True when `word` (a run of letters and digits of the text) is a formula
  // the case hints may write again: not the electron "e", not a number.
  function isFormulaWord(word) {
    return word !== 'e' && !/^[0-9]/.test(word);
  }

  // `sent` with the formulas `fix` is true of, fix(word, w) with w their
  // place among the formulas from 0, written in capitals that read as
  // element symbols (capitalised); null when one of them has no such
  // reading or nothing changes.
  function recased(module, sent, fix, twoFirst) {
    var failed = false;
    var w = 0;
    var to = sent.replace(/[A-Za-z0-9]+/g, function (word) {
      if (!isFormulaWord(word) || !fix(word, w++)) return word;
      var formula = capitalised(module, word.toLowerCase(), twoFirst);
      if (!formula) failed = true;
      return formula || word;
    });
    return failed || to === sent ? null : to;
  }

  // Formulas whose capitals do not read as element symbols, as typed in
  // small letters ("nacl + agno3") or with a phone's capital at the start
  // ("Kmno4 + Hcl"): the equation with them in capitals that do, in one or
  // two readings. Where that gives nothing, or every formula reads as
  // typed, formulas whose capitals were likely slipped ("Co2" for CO2,
  // "NaCL", "Nh3" for NH3): the equation with one of them written again,
  // each tried alone, then two of them. Symbols of two letters first:
  // where both readings balance, the one of fewer symbols is the likelier
  // (SnO2 rather than SNO2). `offered` keeps only the texts the page would
  // balance; two hints at the most, and of a slip one: the formulas that
  // read as typed were likely meant.
  function caseHint(module, sent, offered) {
    var hints = [];
    function add(to) {
      if (to !== null && hints.indexOf(to) < 0 && offered(to)) hints.push(to);
    }
    var wrong = function (word) { return !readsAsTyped(module, word); };
    var bases = [];
    [true, false].forEach(function (twoFirst) {
      var to = recased(module, sent, wrong, twoFirst);
      add(to);
      if (to !== null && bases.indexOf(to) < 0) bases.push(to);
    });
    if (hints.length > 0) return hints.slice(0, 2);
    if (bases.length === 0) bases.push(sent);
    // the places of the formulas of two letters or more, as recased counts them
    var words = (sent.match(/[A-Za-z0-9]+/g) || []).filter(isFormulaWord);
    var places = [];
    words.forEach(function (word, w) { if (/[A-Za-z].*[A-Za-z]/.test(word)) places.push(w); });
    [1, 2].forEach(function (size) {
      if (hints.length > 0) return;
      bases.forEach(function (base) {
        [true, false].forEach(function (twoFirst) {
          for (var a = 0; a < places.length; a++) {
            for (var b = size === 1 ? a : a + 1; b < places.length; b++) {
              var chosen = function (word, w) { return w === places[a] || w === places[b]; };
              add(recased(module, base, chosen, twoFirst));
              if (size === 1) break;
            }
          }
        });
      });
    });
    return hints.slice(0, 1);
  }

  // A point between a formula and a number that begins a hydrate part
  // ("CuSO4.5H2O"): the engine reads "4.5" as an amount.
  function hydrateHint(sent) {
    var to = sent.replace(/([A-Za-z0-9)\]])\.(\d+)(?=[A-Z(\[])/g, '$1*$2');
    return to !== sent ? [{ kind: 'hydrate', to: to }] : [];
  }

  // A charge written after a formula without braces, which the notation
  // helper could not read in one way ("Hg22+", "Cu(NH3)42+"): the first
  // such substance, whole, read each way its digits split into a count and
  // the charge's number (either may be empty, neither begins with 0) for
  // which the library gives every element a state; where some of those
  // give every atom a whole state (Hg2{2+}: mercury +1, where Hg22{+} makes
  // it 1/22), those alone. None where no split does: "Hg{22+}" is no hint.
  function chargeHint(module, sent) {
    var found = /(^|[\s+=])([A-Z(\[][A-Za-z0-9()\[\]]*?)(\d{0,4})([+-])(?=\s*[+=]|\s*$)/.exec(sent);
    if (!found) return [];
    var formula = found[2];
    var digits = found[3];
    var sign = found[4];
    var readings = [];
    for (var k = 0; k <= digits.length; k++) {
      var count = digits.slice(0, k);
      var charge = digits.slice(k);
      if (count.charAt(0) === '0' || charge.charAt(0) === '0') continue;
      var to = formula + count + '{' + charge + sign + '}';
      if (KmoleBridge.decided(module, to)) readings.push({ to: to, whole: wholeStates(module, to) });
    }
    var whole = readings.filter(function (reading) { return reading.whole; });
    return (whole.length > 0 ? whole : readings).map(function (reading) {
      return { kind: 'charge', to: reading.to, from: formula + digits + sign };
    });
  }

  // True when the library gives every atom of `formula` a whole oxidation
  // state (Fe3O4: +2 and +3), not only an average of them.
  function wholeStates(module, formula) {
    return KmoleBridge.states(module, encoder.encode(formula)).elements.every(function (element) {
      return element.parts.every(function (part) { return part.state.indexOf('/') < 0; });
    });
  }

  // True when the page would answer `text` with a balance: the engine
  // balances it, reading it whole, and the library gives every element of
  // each substance a state ("AgNo3", nobelium, gets none). A hint offers
  // only such a text.
  function answered(module, text) {
    var bytes = encoder.encode(text);
    if (bytes.length > module._kmole_equation_limit()) return false;
    var answer = KmoleBridge.describe(module, bytes);
    if (answer.status !== 0 || answer.skipped > 0 || answer.negative >= 0) return false;
    return answer.substances.every(function (substance) {
      var formula = decoder.decode(substance.bytes);
      return formula === 'e' || KmoleBridge.decided(module, formula);
    });
  }

  // The first arrow of `text` (as typed) that the notation keeps because
  // it reads two ways, its minus sign at text[at] just after a formula
  // ("Fe(OH)3-->Fe2O3", "Cl-->", "H2O2--MnO2-->"; rewrite's twoWays): the
  // equation with a blank before the sign (an arrow) and with one after it
  // (a charge, then an arrow), each as the notation rewrites it with
  // `chemistry`, where the page would balance it.
  function arrowHint(module, text, twoWays, chemistry) {
    if (twoWays.length === 0) return [];
    var at = twoWays[0];
    var hints = [];
    [at, at + 1].forEach(function (blank) {
      var to = KmoleNotation.rewrite(text.slice(0, blank) + ' ' + text.slice(blank), chemistry).text;
      if (hints.indexOf(to) < 0 && answered(module, to)) hints.push(to);
    });
    return hints.map(function (to) { return { kind: 'arrow', to: to }; });
  }

  // The hints for `sent`, which was refused or not balanced: capitals, then
  // a hydrate's mark, then an arrow that reads two ways (`arrow`: the text
  // as typed, the places of such arrows in it, and the notation's questions
  // to the library), each only where the page would balance what it
  // offers, then charges in braces.
  function hintsFor(module, sent, arrow) {
    var balances = function (to) { return answered(module, to); };
    var offered = function (hint) { return balances(hint.to); };
    var hints = caseHint(module, sent, balances).map(function (to) { return { kind: 'case', to: to }; });
    if (hints.length === 0) hints = hydrateHint(sent).filter(offered);
    if (hints.length === 0) hints = arrowHint(module, arrow.text, arrow.twoWays, arrow.chemistry);
    if (hints.length === 0) hints = chargeHint(module, sent);
    return hints;
  }

  // ---- the reading --------------------------------------------------------

  function read(module, typed, fromLink) {
    var reading = { sent: null, notes: [], refusal: null, answer: null, hints: [], moved: [] };
    if (typeof typed !== 'string') typed = '';
    var control = (fromLink ? LINK_CONTROL : FIELD_CONTROL).exec(typed);
    if (control) {
      reading.refusal = { kind: 'control', character: control[0], index: control.index };
      return reading;
    }
    var chemistry = {
      ion: function (symbol, charge) { return KmoleBridge.ion(module, symbol, charge); },
      decided: function (formula) { return KmoleBridge.decided(module, formula); }
    };
    var input = fromLink ? typed : typed.replace(FIELD_BLANKS, ' ');
    var rewritten = KmoleNotation.rewrite(input, chemistry);
    reading.notes = rewritten.notes;
    reading.sent = rewritten.text;
    var bytes = encoder.encode(rewritten.text);
    var limit = module._kmole_equation_limit();
    if (bytes.length > limit) {
      reading.refusal = { kind: 'length', length: bytes.length, limit: limit, index: -1 };
      return reading;
    }
    var answer = KmoleBridge.describe(module, bytes);
    reading.answer = answer;
    if (answer.skipped > 0) {
      var found = characterAt(bytes, answer.firstSkipped);
      reading.refusal = { kind: 'skipped', character: found.character, count: answer.skipped,
        index: typedIndex(typed, rewritten.text, found.at) };
    } else if (answer.negative >= 0) {
      // from the substance the library names, where the text shows it whole
      var formula = decoder.decode(answer.substances[answer.negative].bytes);
      var minus = minusOfNumber(rewritten.text, Math.max(rewritten.text.indexOf(formula), 0));
      reading.refusal = { kind: 'negative', character: '-',
        index: minus < 0 ? -1 : typedIndex(typed, rewritten.text, minus) };
    }
    if (reading.refusal || answer.status !== 0) {
      reading.hints = hintsFor(module, rewritten.text,
        { text: input, twoWays: rewritten.twoWays, chemistry: chemistry });
      // the module's record is the sent text's again, as the page reads it
      KmoleBridge.describe(module, bytes);
      return reading;
    }
    // electrons given away with a minus ("Fe − 3ē") were meant for the other
    // side: their move is no news
    var given = reading.notes.some(function (note) { return note.rule === 'lose'; });
    answer.substances.forEach(function (substance, s) {
      var typedSide = s < answer.typedLeft ? KmoleBridge.SIDE.LEFT : KmoleBridge.SIDE.RIGHT;
      var formula = decoder.decode(substance.bytes);
      if (substance.side !== KmoleBridge.SIDE.NONE && substance.side !== typedSide && !(given && formula === 'e')) {
        reading.moved.push({ formula: formula, from: typedSide, to: substance.side });
      }
    });
    return reading;
  }

  return { read: read };
})();

if (typeof module === 'object' && module.exports) module.exports = KmoleReading;
