// SPDX-License-Identifier: MIT
// Speed of kmole for JavaScript: a million equations through balanceMany
// (with the heap the answers take) and through balanceTexts, and a tenth of
// them through balance() one at a time, against the lines of
// bench/reactions.txt repeated. Not a test: it prints what it measured.
//
//   node --expose-gc bench/npm_bench.js build/web/npm/kmole [COUNT]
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

// The heap in use, after a full collection where node was started with
// --expose-gc (as scripts/packages-speed.sh starts it), so that it counts
// only what is held.
function heapUsed() {
  if (typeof global.gc === 'function') global.gc();
  return process.memoryUsage().heapUsed;
}

// Seconds `call` takes over the lines, and the heap its answers hold;
// the answers are let go before the next measure.
function timed(call) {
  const before = heapUsed();
  const start = process.hrtime.bigint();
  const answers = call(lines);
  const took = seconds(start);
  const heap = (heapUsed() - before) / 1e6;
  if (answers.length !== count) throw new Error('not every line answered');
  return `${count} equations in ${took.toFixed(2)} s, ` +
    `${Math.round(count / took).toLocaleString('en')} a second, ${heap.toFixed(0)} MB of heap`;
}

// Seconds a loop of balance() takes over `some`.
function loop(some) {
  const start = process.hrtime.bigint();
  for (const line of some) {
    try { kmole.balance(line); } catch (error) { if (!(error instanceof Error)) throw error; }
  }
  return seconds(start);
}

// balance() first, its loop run once to compile it and then timed, on a
// heap that two million answers made and let go have not yet filled (a
// loop after them runs a third slower); printed in the usual order.
kmole.ready.then(() => {
  const some = lines.slice(0, count / 10);
  loop(some);
  const took = loop(some);
  const single = `balance():   ${some.length} equations in ${took.toFixed(2)} s, ` +
    `${Math.round(some.length / took).toLocaleString('en')} a second`;
  console.log(`balanceMany: ${timed(kmole.balanceMany)}`);
  console.log(`balanceTexts: ${timed(kmole.balanceTexts)}`);
  console.log(single);
});
