// SPDX-License-Identifier: MIT
// npm_check.mjs: the npm package kmole imported as an ES module.
import assert from 'assert';
import kmole, { ready, balance, version } from 'kmole';

await ready;
assert.strictEqual(balance('H2+O2=H2O').text, '2 H2 + O2 = 2 H2O');
assert.strictEqual(kmole.balance, balance);
assert.match(version, /^\d+\.\d+\.\d+$/);
console.log('import kmole: ' + version);
