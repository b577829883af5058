// SPDX-License-Identifier: MIT
// Speed of kmole for JavaScript: a million equations through balanceMany
// (with the heap the answers take) and through balanceTexts, and a tenth of
// them through balance() one at a time, against the lines of
// bench/reactions.txt repeated. Not a test: it prints what it measured.
//
//   node bench/npm_bench.js build/web/npm/kmole [COUNT]
'use strict';
const fs = require('fs');
const path = require('path');

const kmole = require(path.resolve(process.argv[2] || 'build/web/npm/kmole'));
const count = Number(process.argv[3] || 1000000);
const base = fs.readFileSync(path.join(__dirname, 'reactions.txt'), 'utf8').split('\n')
  .filter((line) => line && !line.startsWith('#'));
const lines = [];
while (lines.length < count) lines.push(base[lines.length % base.length]);

function seconds(start) { return Number(process.hrtime.bigint() - start) / 1e9; }

kmole.ready.then(() => {
  const before = process.memoryUsage().heapUsed;
  let start = process.hrtime.bigint();
  const answers = kmole.balanceMany(lines);
  let took = seconds(start);
  const heap = (process.memoryUsage().heapUsed - before) / 1e6;
  console.log(`balanceMany: ${count} equations in ${took.toFixed(2)} s, ` +
    `${Math.round(count / took).toLocaleString('en')} a second, ${heap.toFixed(0)} MB of heap`);
  start = process.hrtime.bigint();
  const texts = kmole.balanceTexts(lines);
  took = seconds(start);
  console.log(`balanceTexts: ${count} equations in ${took.toFixed(2)} s, ` +
    `${Math.round(count / took).toLocaleString('en')} a second`);
  const some = lines.slice(0, count / 10);
  start = process.hrtime.bigint();
  for (const line of some) {
    try { kmole.balance(line); } catch (error) { if (!(error instanceof Error)) throw error; }
  }
  took = seconds(start);
  console.log(`balance():   ${some.length} equations in ${took.toFixed(2)} s, ` +
    `${Math.round(some.length / took).toLocaleString('en')} a second`);
  if (answers.length !== count || texts.length !== count) throw new Error('not every line answered');
});
