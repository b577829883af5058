#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The npm package as a user meets it: `npm pack` of the built package, the
# tarball installed offline into a scratch project, and npm_check.js run
# there (imported both ways, against kmolecon-utf8).
#
#   npm_test.sh PACKAGE_DIR SCRATCH KMOLECON_UTF8 SOURCE_DIR
set -euo pipefail
package=$1 scratch=$2 kmolecon=$3 source=$4
rm -rf "$scratch"
mkdir -p "$scratch/project"
tarball=$(cd "$scratch" && npm pack --silent "$package")
[ -f "$scratch/$tarball" ] || { echo "FAIL: npm pack wrote no $tarball"; exit 1; }
# what the tarball holds: the entry points, types, module, licence and readme
contents=$(tar tzf "$scratch/$tarball" | sort | tr '\n' ' ')
want="package/LICENSE package/README.md package/index.cjs package/index.d.cts package/index.d.mts package/index.mjs package/kmole-facts.js package/kmole.js package/package.json "
[ "$contents" = "$want" ] || { echo "FAIL: the tarball holds $contents"; exit 1; }
cd "$scratch/project"
echo '{ "name": "scratch", "version": "1.0.0", "private": true, "license": "MIT" }' > package.json
npm install --silent --offline --no-audit --no-fund "$scratch/$tarball"
cp "$source/tests/web/npm_check.js" "$source/tests/web/npm_check.mjs" .
node npm_check.js "$kmolecon" "$source"
node npm_check.mjs
# the package takes over nothing of the process: a program's own uncaught
# error ends it as node ends it without the package (exit 1, its own trace)
status=0
node -e "require('kmole'); setTimeout(() => { throw new Error('the user\'s own'); }, 10)" \
  > own.out 2> own.err || status=$?
[ "$status" -eq 1 ] || { echo "FAIL: a user's own error exited $status"; exit 1; }
grep -q "the user's own" own.err || { echo "FAIL: a user's own error not reported"; exit 1; }
[ "$(wc -c < own.err)" -lt 2000 ] || { echo "FAIL: the error report holds the module ($(wc -c < own.err) bytes)"; exit 1; }
# its types: right for every way TypeScript resolves it (node10, node16 from
# CommonJS and from ES modules, bundlers), a program of each kind type-checks
# against them, and they name every member the package has
bin=$source/tests/web/node_modules/.bin
"$bin/attw" --quiet "$scratch/$tarball" || { echo "FAIL: the types are wrong for a resolution"; exit 1; }
cat > use.cts <<'TS'
import kmole = require('kmole');
const r: kmole.Reaction = kmole.balance('H2+O2=H2O');
const id: number = kmole.Message.SYNTAX;
console.log(r.text, r.equation, id);
const first = kmole.balanceTexts(['H2+O2=H2O'])[0];
console.log(typeof first === 'string' ? first.length : first.message);
TS
cat > use.mts <<'TS'
import kmole, { balance, Reaction, Message } from 'kmole';
await kmole.ready;
const r: Reaction = balance('H2+O2=H2O');
console.log(r.text, r.equation, Message.SYNTAX, kmole.version);
TS
"$bin/tsc" --noEmit --strict --module node16 --moduleResolution node16 --target es2022 use.cts use.mts ||
  { echo "FAIL: a TypeScript program does not type-check"; exit 1; }
runtime=$(node -e "console.log(Object.keys(require('kmole')).sort().join(' '))")
typed=$(sed -n 's/^export declare const \([A-Za-z]*\):.*/\1/p' node_modules/kmole/index.d.mts | sort | tr '\n' ' ' | sed 's/ $//')
[ "$runtime" = "$typed" ] || { echo "FAIL: the package has $runtime, its types name $typed"; exit 1; }
# and in a browser, from a bundler that gives it no node modules
node "$source/tests/web/npm_browser.js" "$scratch/project" "$source/tests/web/node_modules/.bin/esbuild"
