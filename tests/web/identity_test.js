// SPDX-License-Identifier: MIT
// identity_test.js - the WebAssembly module against the native kmolecon-utf8,
// byte for byte.
//
//   KMOLE_PRODUCT="K_MOLE 2.0" node identity_test.js SITE_DIR KMOLECON_UTF8 SOURCE_DIR [LINES]
//
// KMOLE_PRODUCT, the product's name, heads kmolecon-utf8's batch output; the
// build sets it from cmake/KmoleVersion.cmake.
//
// Batch: the project's own equations and seeded generated lines (LINES in
// all, 100000 unless given) go into files of 1000 lines; each file is run
// through `kmolecon-utf8 -p` and `-b` and through the module's batch loop in
// both modes, and the outputs after the two header lines must be the same
// bytes. One equation: every line of those that has no control byte, is no
// comment and is shorter than a piece (254 bytes) is balanced by the module's
// single-equation call, and its answer, put into the numbered format, must
// be what `kmolecon-utf8 -p` prints for that line.
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const { spawnSync } = require('child_process');
const { batchFiles } = require('./lines');

const [siteDir, kmolecon, sourceDir, linesArg] = process.argv.slice(2);
const PRODUCT = process.env.KMOLE_PRODUCT;
if (!siteDir || !kmolecon || !sourceDir || !PRODUCT) {
  console.error('usage: KMOLE_PRODUCT=NAME node identity_test.js SITE_DIR KMOLECON_UTF8 SOURCE_DIR [LINES]');
  process.exit(2);
}
const LINES = Number(linesArg || 100000);
const KmoleModule = require(path.resolve(siteDir, 'kmole.js'));
const KmoleBridge = require(path.resolve(siteDir, 'kmole-bridge.js'));
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'kmole-identity-'));

// What kmolecon-utf8 prints after its two header lines for `bytes`.
let nativeMs = 0;
function nativeRun(bytes, option) {
  const file = path.join(work, 'batch.txt');
  fs.writeFileSync(file, bytes);
  const started = process.hrtime.bigint();
  const run = spawnSync(kmolecon, [option + file], { maxBuffer: 1 << 30 });
  nativeMs += Number(process.hrtime.bigint() - started) / 1e6;
  if (run.status !== 0) throw new Error(`${kmolecon} ${option} ended with ${run.status}`);
  const header = Buffer.from(`${PRODUCT}\nINPUT FILE:${file}\n`);
  if (!run.stdout.subarray(0, header.length).equals(header)) throw new Error('unexpected header');
  return run.stdout.subarray(header.length);
}

// The module's batch output for `bytes`, read in slices of at most 4096.
let moduleMs = 0;
async function moduleRun(module, bytes, numbered) {
  let at = 0;
  const source = async (size) => {
    const slice = bytes.subarray(at, at + Math.min(size, 4096));
    at += slice.length;
    return slice;
  };
  const out = [];
  const started = process.hrtime.bigint();
  const code = await KmoleBridge.runBatch(module, numbered, source, (piece) => out.push(Buffer.from(piece)));
  moduleMs += Number(process.hrtime.bigint() - started) / 1e6;
  if (code !== 0) throw new Error(`the module's batch ended with ${code}`);
  return Buffer.concat(out);
}

// The first line where `a` and `b` differ, for the failure report.
function firstDifference(a, b) {
  const la = a.toString('latin1').split('\n');
  const lb = b.toString('latin1').split('\n');
  for (let i = 0; i < Math.max(la.length, lb.length); i++) {
    if (la[i] !== lb[i]) return `output line ${i + 1}:\n  native ${JSON.stringify(la[i])}\n  module ${JSON.stringify(lb[i])}`;
  }
  return 'lengths differ';
}

function isComment(line) {
  return line.length <= 2 || line[0] === 0x2f || line[0] === 0x27 || line[0] === 0x3b;
}

async function main() {
  const module = await KmoleModule();
  const files = batchFiles(sourceDir, LINES, 1000, 20261214);
  let failures = 0;
  let bytes = 0;
  const single = [];
  for (let f = 0; f < files.length; f++) {
    const file = files[f];
    bytes += file.length;
    for (const [option, numbered] of [['-p', true], ['-b', false]]) {
      const expected = nativeRun(file, option);
      const got = await moduleRun(module, file, numbered);
      if (!expected.equals(got)) {
        failures++;
        const name = path.join(work, `failed-${f}${option}.txt`);
        fs.writeFileSync(name, file);
        console.log(`DIFFERENT: file ${f} (kept as ${name}), ${option}: ${firstDifference(expected, got)}`);
      }
    }
    for (const line of file.toString('latin1').split('\n')) {
      const b = Buffer.from(line, 'latin1');
      if (b.length > 0 && b.length < 254 && !isComment(b) && !b.some((c) => c < 0x20)) single.push(b);
    }
  }

  // One equation at a time, against the numbered output of the same lines.
  const expected = nativeRun(Buffer.concat(single.flatMap((b) => [b, Buffer.from('\n')])), '-p');
  const got = [];
  single.forEach((line, i) => {
    const answer = KmoleBridge.balance(module, line);
    const head = Buffer.from(`${i + 1}) `);
    if (answer.status === 0) got.push(head, Buffer.from(answer.bytes), Buffer.from('\n'));
    else got.push(head, line, Buffer.from(' : '), Buffer.from(answer.bytes), Buffer.from('\n'));
  });
  const gotBytes = Buffer.concat(got);
  if (!expected.equals(gotBytes)) {
    failures++;
    console.log(`DIFFERENT: one-equation calls: ${firstDifference(expected, gotBytes)}`);
  }

  console.log(`${LINES} lines (${bytes} bytes) in ${files.length} files, numbered and brief: ` +
    `module ${(moduleMs / 1000).toFixed(2)} s, native ${(nativeMs / 1000).toFixed(2)} s ` +
    `(the native time includes starting the program ${2 * files.length + 1} times)`);
  console.log(`${single.length} lines also balanced one at a time`);
  if (failures === 0) fs.rmSync(work, { recursive: true, force: true });
  console.log(failures === 0 ? 'IDENTICAL' : `${failures} DIFFERENT`);
  process.exit(failures === 0 ? 0 : 1);
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
