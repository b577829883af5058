#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The install rules: `cmake --install` of the build into a prefix of its own
# puts the programs under the names users call (kmolecon writing UTF-8,
# kmolecon-utf8 a link to it, kmolecon-cp866 writing code page 866), their
# compressed man pages, the example file and each package's copyright file
# in place; the installed programs balance the installed example, the two
# flavours with the same text in their two code pages. The Debian packages
# themselves are checked by tests/packaging/deb_test.sh.
#
#   install_test.sh BUILD_DIR
set -euo pipefail
build=$1
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/kmole-install.XXXXXX")
trap 'rm -rf "$work"' EXIT

fail() { echo "FAIL: $*"; exit 1; }

usr=$work/usr
cmake --install "$build" --prefix "$usr" > "$work/install.log"
[ -x "$usr/bin/kmolecon" ] && [ ! -L "$usr/bin/kmolecon" ] || fail "bin/kmolecon not installed"
[ "$(readlink "$usr/bin/kmolecon-utf8")" = kmolecon ] || fail "bin/kmolecon-utf8 is no link to kmolecon"
[ -f "$usr/share/man/man1/kmolecon.1.gz" ] || fail "man page kmolecon.1.gz not installed"
[ "$(readlink "$usr/share/man/man1/kmolecon-utf8.1.gz")" = kmolecon.1.gz ] ||
  fail "man page link kmolecon-utf8.1.gz missing"
# the man pages name the installed version
version=$(awk '/^#define KMOLE_VERSION_(MAJOR|MINOR|PATCH) / { v = v (v == "" ? "" : ".") $3 } END { print v }' "$here/../../engine/kmole.h")
zcat "$usr/share/man/man1/kmolecon.1.gz" | grep -q "^\.TH KMOLECON 1 .*\"K_MOLE $version\"" ||
  fail "kmolecon.1 does not name version $version"
[ -f "$usr/share/doc/kmole/copyright" ] || fail "copyright file not installed"
example=$usr/share/doc/kmole/examples/reactions.txt
[ -f "$example" ] || fail "example file not installed"

out=$("$usr/bin/kmolecon" "-p$example") || fail "installed kmolecon failed"
grep -qx '13) 2 H2 + O2 = 2 H2O' <<< "$out" ||
  fail "installed example not balanced: $out"
iconv -f UTF-8 -t UTF-8 <<< "$out" > /dev/null || fail "kmolecon does not write UTF-8"
# (a Cyrillic letter in UTF-8 begins with byte D0 or D1)
LC_ALL=C grep -q $'[\xd0\xd1]' <<< "$out" || fail "no Russian message in the example's output"
if [ -x "$build/console/kmolecon" ]; then
  [ -x "$usr/bin/kmolecon-cp866" ] || fail "bin/kmolecon-cp866 not installed"
  [ -f "$usr/share/man/man1/kmolecon-cp866.1.gz" ] || fail "man page kmolecon-cp866.1.gz not installed"
  "$usr/bin/kmolecon-cp866" "-p$example" > "$work/cp866.out" || fail "installed kmolecon-cp866 failed"
  [ "$(iconv -f CP866 -t UTF-8 "$work/cp866.out")" = "$out" ] ||
    fail "kmolecon-cp866 does not write kmolecon's text in code page 866"
fi
echo "PASS: install rules"
