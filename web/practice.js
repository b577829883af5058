// SPDX-License-Identifier: MIT
// practice.js - the exercises of practice and worksheets, with no page: the
// bank (kmole-practice-bank.js, from web/practice.txt), a seeded choice of
// exercises from it, the reading of the coefficients a student types, and
// the verdict on them from the library's check (KmoleBridge.check).
// practice-view.js shows them; node runs this the same way.
//
//   KmolePractice.exercises(level, topic)    -> [{ level, topic, skeleton }]
//   KmolePractice.random(seed)               -> a generator: random(n) in 0 .. n - 1
//   KmolePractice.pick(list, random, recent) -> one exercise not among `recent`
//   KmolePractice.sheet(level, topic, count, seed) -> `count` exercises, the same for the same seed
//   KmolePractice.read(values)               -> { numbers } or { problems: [{ field, kind }] }
//   KmolePractice.verdict(check, numbers, answer) -> { verdict, factor, unequal }
//   KmolePractice.electronsWrong(typed, rows) -> for each row of the library's
//                                                electron balance, the parts typed wrong
'use strict';

var KmolePractice = (function () {
  var TOPICS = ['synthesis', 'decomposition', 'combustion', 'exchange', 'redox', 'ionic'];
  var LARGEST = 999; // the largest coefficient a field takes
  var RECENT = 10;   // exercises a new one is never among

  // The bank's exercises of `level` (1 to 3; anything else: every level)
  // and `topic` (one of TOPICS; anything else: every topic), in its order.
  function exercises(level, topic) {
    var out = [];
    for (var i = 0; i < KmolePracticeBank.length; i++) {
      var row = KmolePracticeBank[i];
      if ((level >= 1 && level <= 3 && row[0] !== level) || (TOPICS.indexOf(topic) >= 0 && row[1] !== topic)) continue;
      out.push({ level: row[0], topic: row[1], skeleton: row[2] });
    }
    return out;
  }

  // A seeded generator (mulberry32): the same numbers for the same seed.
  function random(seed) {
    var state = (Number(seed) >>> 0) || 1;
    return function (n) {
      state = (state + 0x6d2b79f5) >>> 0;
      var t = state;
      t = Math.imul(t ^ (t >>> 15), t | 1);
      t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
      return Math.floor((((t ^ (t >>> 14)) >>> 0) / 4294967296) * n);
    };
  }

  // One exercise of `list` whose skeleton is not among `recent` (the last
  // ten set), or any of them when there are no others.
  function pick(list, next, recent) {
    var fresh = list.filter(function (e) { return recent.indexOf(e.skeleton) < 0; });
    var from = fresh.length > 0 ? fresh : list;
    return from.length > 0 ? from[next(from.length)] : null;
  }

  // `count` exercises of the level and topic, shuffled by `seed`: the same
  // link gives the same sheet. As many as there are when there are fewer.
  function sheet(level, topic, count, seed) {
    var list = exercises(level, topic);
    var next = random(seed);
    for (var i = list.length - 1; i > 0; i--) {
      var j = next(i + 1);
      var t = list[i];
      list[i] = list[j];
      list[j] = t;
    }
    return list.slice(0, Math.max(0, count));
  }

  // The coefficients typed, one text a field: { numbers } when each is a
  // whole number from 1 to LARGEST, otherwise { problems } naming each field
  // that is not: 'empty', 'zero', 'negative', 'tooLarge' or 'notNumber'.
  function read(values) {
    var numbers = [];
    var problems = [];
    for (var i = 0; i < values.length; i++) {
      var text = String(values[i]).trim();
      var kind = null;
      if (text === '') kind = 'empty';
      else if (!/^[+-]?[0-9]+$/.test(text)) kind = 'notNumber';
      else {
        var n = Number(text);
        if (n === 0) kind = 'zero';
        else if (n < 0) kind = 'negative';
        else if (n > LARGEST) kind = 'tooLarge';
        else numbers.push(n);
      }
      if (kind) problems.push({ field: i, kind: kind });
    }
    return problems.length > 0 ? { problems: problems } : { numbers: numbers };
  }

  // The verdict on typed `numbers` from the library's check of them
  // (KmoleBridge.check) and the engine's `answer` (its coefficients, in the
  // same order): 'right' when they are the answer, 'multiple' when every row
  // balances and they are the answer times a whole `factor`, 'wrong'
  // otherwise, with `unequal` the rows of the check whose sides differ.
  function verdict(check, numbers, answer) {
    var unequal = check.rows.filter(function (row) { return row.left !== row.right; });
    if (unequal.length > 0 || numbers.length !== answer.length || answer[0] <= 0) {
      return { verdict: 'wrong', factor: 0, unequal: unequal };
    }
    var factor = numbers[0] / answer[0];
    var whole = factor >= 1 && factor === Math.floor(factor) &&
      answer.every(function (a, i) { return a * factor === numbers[i]; });
    if (!whole) return { verdict: 'wrong', factor: 0, unequal: unequal };
    return { verdict: factor === 1 ? 'right' : 'multiple', factor: factor, unequal: [] };
  }

  // A state or a number of electrons as typed ("+7", "-1", "0", "8/3",
  // with a true minus sign or a dash too), as [numerator, denominator] with
  // the denominator above 0; null for anything else. The library writes its
  // fractions the same way ("7", "-1/2").
  function number(text) {
    var t = String(text).trim().replace(/^[\u2212\u2013\u2014]/, '-');
    var m = /^([+-]?)([0-9]{1,9})(?:\/([0-9]{1,9}))?$/.exec(t);
    if (!m) return null;
    var den = m[3] === undefined ? 1 : Number(m[3]);
    if (den === 0) return null;
    return [(m[1] === '-' ? -1 : 1) * Number(m[2]), den];
  }

  function sameNumber(a, b) {
    return a !== null && b !== null && a[0] * b[1] === b[0] * a[1];
  }

  // The electron balance typed, one { from, to, electrons } of texts a row,
  // against the library's `rows` (KmoleBridge.electrons): for each row, the
  // parts that are not the library's ('from', 'to', 'electrons').
  function electronsWrong(typedRows, rows) {
    return rows.map(function (row, i) {
      var mine = typedRows[i] || {};
      return ['from', 'to', 'electrons'].filter(function (part) {
        return !sameNumber(number(mine[part] === undefined ? '' : mine[part]), number(row[part]));
      });
    });
  }

  return {
    TOPICS: TOPICS, LARGEST: LARGEST, RECENT: RECENT,
    exercises: exercises, random: random, pick: pick, sheet: sheet, read: read, verdict: verdict,
    number: number, electronsWrong: electronsWrong,
  };
})();

if (typeof module === 'object' && module.exports) module.exports = KmolePractice;
