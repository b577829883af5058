#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The Debian packages as the README says to build them: a Release tree of
# their own, `cmake --build`, `cpack -G DEB`. lintian must find no error and
# no warning in them; then each package's files, control fields and
# documents are checked, and the programs run from the unpacked kmole
# package.
#
#   deb_test.sh SOURCE_DIR WORK_DIR
# WORK_DIR keeps the build tree between runs, so that a run rebuilds only
# what changed.
set -euo pipefail
source=$1 work=$2
fail() { echo "FAIL: $*"; exit 1; }

tree=$work/tree
mkdir -p "$work"
cmake -S "$source" -B "$tree" -DCMAKE_BUILD_TYPE=Release -DKMOLE_TESTS=OFF -DKMOLE_BENCH=OFF \
  > "$work/configure.log" || { cat "$work/configure.log"; fail "configure"; }
cmake --build "$tree" -j2 > "$work/build.log" 2>&1 || { cat "$work/build.log"; fail "build"; }
rm -rf "$work/debs" "$tree/_CPack_Packages"
(cd "$tree" && cpack -G DEB -B "$work/debs") > "$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log"; fail "cpack -G DEB"; }

version=$(awk '/^#define KMOLE_VERSION_(MAJOR|MINOR|PATCH) / { v = v (v == "" ? "" : ".") $3 } END { print v }' "$source/engine/kmole.h")
multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH)
lib=./usr/lib/$multiarch
deb() { echo "$work/debs/${1}_${version}-1_$(dpkg --print-architecture).deb"; }
packages="kmole libkmole2 libkmole-dev python3-kmole"
[ "$(find "$work/debs" -maxdepth 1 -name '*.deb' | wc -l)" -eq 4 ] || fail "not 4 packages"
for p in $packages; do [ -f "$(deb $p)" ] || fail "no $(deb $p)"; done

lintian --fail-on error,warning "$work"/debs/*.deb > "$work/lintian.log" 2>&1 ||
  { cat "$work/lintian.log"; fail "lintian"; }

# holds PACKAGE ENTRY...: the package's file list (`dpkg-deb -c`, shown as
# "path" or "path -> target") is exactly ENTRY... plus its folders.
holds() {
  local package=$1 expected actual
  shift
  expected=$(printf '%s\n' "$@" ./usr/share/doc/"$package"/copyright \
    ./usr/share/doc/"$package"/changelog.Debian.gz ./usr/share/lintian/overrides/"$package" | sort)
  actual=$(dpkg-deb -c "$(deb "$package")" | grep -v '^d' | sed 's/^\([^ ]* *\)\{5\}//' | sort)
  [ "$actual" = "$expected" ] ||
    { diff <(echo "$expected") <(echo "$actual") || true; fail "files of $package"; }
}
holds kmole ./usr/bin/kmolecon ./usr/bin/kmolecon-cp866 './usr/bin/kmolecon-utf8 -> kmolecon' \
  ./usr/share/man/man1/kmolecon.1.gz ./usr/share/man/man1/kmolecon-cp866.1.gz \
  './usr/share/man/man1/kmolecon-utf8.1.gz -> kmolecon.1.gz' \
  ./usr/share/doc/kmole/examples/reactions.txt
holds libkmole2 "$lib/libkmole.so.$version" "$lib/libkmole.so.2 -> libkmole.so.$version"
man3=()
# a link for every call of the library, as kmole.map names them
for call in $(sed -n 's/^[[:space:]]*\([a-z_][a-z0-9_]*\);$/\1/p' "$source/engine/kmole.map"); do
  man3+=("./usr/share/man/man3/$call.3.gz -> kmole.3.gz")
done
holds libkmole-dev ./usr/include/kmole.h "$lib/libkmole.a" "$lib/libkmole.so -> libkmole.so.2" \
  "$lib/pkgconfig/kmole.pc" "$lib/cmake/kmole/kmoleConfig.cmake" \
  "$lib/cmake/kmole/kmoleConfigVersion.cmake" "$lib/cmake/kmole/kmoleTargets.cmake" \
  "$lib/cmake/kmole/kmoleTargets-release.cmake" ./usr/share/man/man3/kmole.3.gz "${man3[@]}"
python=/usr/bin/python3
suffix=$("$python" -c 'import sysconfig; print(sysconfig.get_config_var("EXT_SUFFIX"))')
site=./usr/lib/python3/dist-packages/kmole
holds python3-kmole "$site/__init__.py" "$site/py.typed" "$site/_kmole.pyi" "$site/_kmole$suffix" \
  "$site-$version.dist-info/METADATA" "$site-$version.dist-info/INSTALLER"

# The control fields: a synopsis of its own per package, a maintainer that
# is no placeholder, the library's shlibs and ldconfig trigger and no
# maintainer scripts.
field() { dpkg-deb -f "$(deb "$1")" "$2"; }
synopses=$(for p in $packages; do field $p Description | head -1; done)
[ "$(sort -u <<< "$synopses" | wc -l)" -eq 4 ] || fail "the packages share a synopsis: $synopses"
for p in $packages; do
  grep -qE '^[^<>]+ <[^@ ]+@[^@ ]+>$' <<< "$(field $p Maintainer)" || fail "maintainer of $p"
  grep -q 'example\.\(org\|com\|net\)' <<< "$(field $p Maintainer)" && fail "placeholder maintainer of $p"
  [ "$(field $p Version)" = "$version-1" ] || fail "version of $p"
done
[ "$(field libkmole-dev Depends)" = "libkmole2 (= $version-1)" ] || fail "libkmole-dev's Depends"
grep -q '^libc6 ' <<< "$(field libkmole2 Depends)" || fail "libkmole2 does not depend on libc6"
grep -q "python3 (>= $("$python" -c 'import sys; print("%d.%d" % sys.version_info[:2])'))" <<< "$(field python3-kmole Depends)" ||
  fail "python3-kmole does not depend on its python3: $(field python3-kmole Depends)"
controls=$(dpkg-deb --ctrl-tarfile "$(deb libkmole2)" | tar t | sort | tr '\n' ' ')
[ "$controls" = "./control ./md5sums ./shlibs ./triggers " ] || fail "libkmole2's control files: $controls"
[ "$(dpkg-deb -I "$(deb libkmole2)" triggers)" = "activate-noawait ldconfig" ] || fail "ldconfig trigger"
[ "$(dpkg-deb -I "$(deb libkmole2)" shlibs)" = "libkmole 2 libkmole2 (>= $version)" ] || fail "shlibs"
for p in kmole libkmole-dev python3-kmole; do
  controls=$(dpkg-deb --ctrl-tarfile "$(deb $p)" | tar t | sort | tr '\n' ' ')
  [ "$controls" = "./control ./md5sums " ] || fail "$p's control files: $controls"
done

# Unpacked: the copyright file is the licence in Debian's format, the
# changelog names the version, and the programs run.
root=$work/root
rm -rf "$root"
for p in $packages; do dpkg-deb -x "$(deb $p)" "$root"; done
for p in $packages; do
  copyright=$root/usr/share/doc/$p/copyright
  head -2 "$copyright" | diff - <(printf '%s\n' \
    'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' \
    'Upstream-Name: K_MOLE') > /dev/null || fail "head of $p's copyright"
  grep -qx "Copyright: $(sed -n 's/^Copyright (c) //p' "$source/LICENSE")" "$copyright" ||
    fail "copyright line of $p"
  # the licence's text after "License: Expat", indented, empty lines as " ."
  sed -n '/^License: Expat$/,$p' "$copyright" | tail -n +2 | sed 's/^ //; s/^\.$//' > "$work/licence"
  sed '1,/^Copyright/d' "$source/LICENSE" | sed '/./,$!d' | diff - "$work/licence" > /dev/null ||
    fail "the licence text in $p's copyright"
  zcat "$root/usr/share/doc/$p/changelog.Debian.gz" | head -1 |
    grep -qx "kmole ($version-1) unstable; urgency=medium" || fail "changelog of $p"
done
example=$root/usr/share/doc/kmole/examples/reactions.txt
"$root/usr/bin/kmolecon" "-b$example" | grep -qx '2 H2 + O2 = 2 H2O' || fail "packaged kmolecon"
[ "$("$root/usr/bin/kmolecon" -h)" = "$("$root/usr/bin/kmolecon-utf8" -h)" ] || fail "kmolecon-utf8"
[ "$("$root/usr/bin/kmolecon-cp866" -h | iconv -f CP866 -t UTF-8)" = "$("$root/usr/bin/kmolecon" -h)" ] ||
  fail "kmolecon-cp866 does not write kmolecon's help in code page 866"
[ "$(cd "$work" && PYTHONPATH="$root/usr/lib/python3/dist-packages" "$python" -c \
    'import kmole; print(kmole.balance("H2+O2=H2O").text)')" = "2 H2 + O2 = 2 H2O" ] ||
  fail "the packaged kmole for Python"
[ "$(cd "$work" && PYTHONPATH="$root/usr/lib/python3/dist-packages" "$python" -c \
    'import importlib.metadata as m; print(m.version("kmole"))')" = "$version" ] ||
  fail "the packaged kmole for Python has no metadata of its version"
grep -qF "kmole.balance('H2+O2=H2O')" <<< "$(field python3-kmole Description)" ||
  fail "python3-kmole's description does not show its example as written"
echo "PASS: $(cd "$work/debs" && echo *.deb), lintian clean"
