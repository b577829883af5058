// SPDX-License-Identifier: MIT
// work.js - the lines of the algebraic method as a student writes them,
// from the library's record of it (KmoleBridge.work): a letter for each
// substance, one equation per element and for the charge, each letter in
// terms of the free one, the values and the whole coefficients. Every
// number is the library's exact fraction as it wrote it ("3/2", "-2"); this
// file only lays them out, with a true minus sign and an amount of 1 left
// unwritten, and computes nothing. No DOM here: node runs it as it is.
'use strict';

var KmoleWork = (function () {
  var MINUS = '\u2212';

  // The letter of substance `index`: a, b, c, d, f, ... ("e" is left out:
  // it is the electron's letter in the equations themselves).
  function letter(index) {
    return String.fromCharCode(97 + index + (index >= 4 ? 1 : 0));
  }

  function negative(fraction) {
    return fraction.charAt(0) === '-';
  }

  function isZero(fraction) {
    return fraction === '0';
  }

  // A fraction as shown: "-3/2" as "−3/2".
  function shown(fraction) {
    return negative(fraction) ? MINUS + fraction.slice(1) : fraction;
  }

  // Terms `amount × name` joined into one side of an equation: an amount of
  // 1 left unwritten, a term of 0 left out, a side of none written "0".
  function sum(terms) {
    var text = '';
    terms.forEach(function (term) {
      if (isZero(term.amount)) return;
      var size = negative(term.amount) ? term.amount.slice(1) : term.amount;
      var product = size === '1' ? term.name : size + ' ' + term.name;
      if (text === '') text = (negative(term.amount) ? MINUS : '') + product;
      else text += (negative(term.amount) ? ' ' + MINUS + ' ' : ' + ') + product;
    });
    return text === '' ? '0' : text;
  }

  // Equation `row` of the record: its label (the element, or `chargeWord`
  // for the charge row), the letters of the substances written on the left
  // with their amounts, "=", those on the right. "O: 3/2 a = d".
  function rowText(row, typedLeft, chargeWord) {
    var left = [];
    var right = [];
    row.amounts.forEach(function (amount, s) {
      (s < typedLeft ? left : right).push({ amount: amount, name: letter(s) });
    });
    return (row.symbol === '' ? chargeWord : row.symbol) + ': ' + sum(left) + ' = ' + sum(right);
  }

  // The row's key for the page: its element, or "charge".
  function rowKey(row) {
    return row.symbol === '' ? 'charge' : row.symbol;
  }

  // Letter `s` in terms of the free letter, as the elimination leaves it:
  // "a = 2/3 d".
  function inFreeText(work, s) {
    return letter(s) + ' = ' + sum([{ amount: work.inFree[s], name: letter(work.freeLetter) }]);
  }

  // Letter `s` set to `fraction` (a value, or a whole coefficient): "a = 2/3".
  function valueText(s, fraction) {
    return letter(s) + ' = ' + shown(fraction);
  }

  // Every letter of `count` set to 0: "a = b = c = 0".
  function zeroText(count) {
    var names = [];
    for (var s = 0; s < count; s++) names.push(letter(s));
    return names.join(' = ') + ' = 0';
  }

  // The substances whose value is of the other sign than the first one's:
  // the balance puts them on the other side from where they were written
  // (the library turns every sign when the first value is below 0).
  function otherSide(work) {
    var first = negative(work.values[0]);
    var found = [];
    work.values.forEach(function (value, s) {
      if (!isZero(value) && negative(value) !== first) found.push(s);
    });
    return found;
  }

  return { letter: letter, shown: shown, sum: sum, rowText: rowText, rowKey: rowKey, inFreeText: inFreeText,
    valueText: valueText, zeroText: zeroText, otherSide: otherSide, negative: negative };
})();

if (typeof module === 'object' && module.exports) module.exports = KmoleWork;
