#!/usr/bin/env bash
# The install rules and the Debian package: `cmake --install` of the build
# puts both programs, the man page and the example file in place, and the
# installed program balances the installed example; `cpack -G DEB` builds a
# package that holds the same files.
#
#   install_test.sh BUILD_DIR
set -euo pipefail
build=$1
work=$(mktemp -d "${TMPDIR:-/tmp}/kmole-install.XXXXXX")
trap 'rm -rf "$work"' EXIT

fail() { echo "FAIL: $*"; exit 1; }

programs="kmolecon-utf8"
[ -x "$build/console/kmolecon" ] && programs="$programs kmolecon"

cmake --install "$build" --prefix "$work/usr" > "$work/install.log"
for p in $programs; do
  [ -x "$work/usr/bin/$p" ] || fail "bin/$p not installed"
done
[ -f "$work/usr/share/man/man1/kmolecon.1" ] || fail "man page not installed"
[ "$(readlink "$work/usr/share/man/man1/kmolecon-utf8.1")" = kmolecon.1 ] ||
  fail "man page link kmolecon-utf8.1 missing"
example=$work/usr/share/doc/kmole/examples/reactions.txt
[ -f "$example" ] || fail "example file not installed"

out=$("$work/usr/bin/kmolecon-utf8" "-b$example") || fail "installed program failed"
grep -qx '2 H2 + O2 = 2 H2O' <<< "$out" || fail "installed example not balanced: $out"

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/package" > "$work/cpack.log" ||
  { cat "$work/cpack.log"; fail "cpack -G DEB failed"; }
debs=("$work"/package/*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "no .deb built"
[ "$(dpkg-deb -f "${debs[0]}" Package)" = kmole ] || fail "package name"
contents=$(dpkg-deb -c "${debs[0]}")
for f in $(printf './usr/bin/%s ' $programs) ./usr/share/man/man1/kmolecon.1 \
  ./usr/share/doc/kmole/examples/reactions.txt; do
  grep -q " $f\( \|$\)" <<< "$contents" || fail "$f missing from the package"
done
echo "PASS: install rules and Debian package"
