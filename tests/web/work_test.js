// SPDX-License-Identifier: MIT
// work_test.js - the lines of the algebraic method (web/work.js) under node:
// rows as a student writes them (an amount of 1 unwritten, a true minus, a
// side with no letter written 0), a letter in terms of the free one, the
// zero solution, and the substances a value puts on the other side.
//
//   node tests/web/work_test.js <source dir>
'use strict';
const path = require('path');

const [sourceDir] = process.argv.slice(2);
if (!sourceDir) {
  console.error('usage: work_test.js <source dir>');
  process.exit(2);
}
const KmoleWork = require(path.resolve(sourceDir, 'web/work.js'));

const failures = [];
function equal(got, expected, what) {
  if (got !== expected) failures.push(`${what}: expected ${JSON.stringify(expected)}, got ${JSON.stringify(got)}`);
}

// A row of the library's record, the substances typed on the left, the line.
const ROWS = [
  [['Fe', '1', '0', '1', '0'], 2, 'Fe: a = c'],
  [['O', '3/2', '0', '0', '1'], 2, 'O: 3/2 a = d'],
  [['Cl', '0', '1', '1', '2', '2', '0'], 2, 'Cl: b = c + 2 d + 2 f'],
  [['', '-2', '1', '-1', '3', '0'], 3, 'charge: −2 a + b − c = 3 d'],
  [['Na', '0', '0', '1'], 2, 'Na: 0 = c'],
  [['H', '0', '1', '2', '0', '0'], 3, 'H: b + 2 c = 0'],
  [['', '-1/2', '0', '-1'], 1, 'charge: −1/2 a = −c'],
];
for (const [[symbol, ...amounts], typedLeft, line] of ROWS) {
  const row = { symbol, amounts };
  equal(KmoleWork.rowText(row, typedLeft, 'charge'), line, `row ${line}`);
  equal(KmoleWork.rowKey(row), symbol || 'charge', `key of ${line}`);
}

// Each letter in terms of the free one, and set to its value.
const work = { freeLetter: 3, inFree: ['2/3', '1', '0', '1', '-5/2'], values: ['2/3', '1', '0', '1', '-5/2'] };
equal([0, 1, 2, 4].map((s) => KmoleWork.inFreeText(work, s)).join(' | '), 'a = 2/3 d | b = d | c = 0 | f = −5/2 d', 'in free');
equal(KmoleWork.valueText(4, '-5/2'), 'f = −5/2', 'value');
equal(KmoleWork.zeroText(3), 'a = b = c = 0', 'zero');

// The letters whose value has another sign than the first's (a value of 0
// is on neither side).
for (const [values, other] of [[['3/2', '4', '-2', '3/2', '1'], '2'], [['-2', '-2', '1'], '2'],
  [['1', '0', '-1'], '2'], [['2/3', '2', '2/3', '1'], '']]) {
  equal(KmoleWork.otherSide({ values }).join(' '), other, `other side of ${values}`);
}

if (failures.length) {
  console.error(failures.join('\n'));
  process.exit(1);
}
console.log('work: all lines as written');
