#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# libkmole as a user of the library meets it: `cmake --install` of the build
# into a prefix of its own, then a C11 program built against that tree
# (shared and static through pkg-config, and both through find_package),
# run, and its output compared byte for byte; kmole_describe checked against
# kmole_balance_equation over the project's equations and a million generated
# lines. The shared and the static library must export the calls of kmole.h
# (those kmole.map names, in its one version node) and nothing else, and the
# installed header must declare no name without the kmole_/KMOLE_/Kmole
# prefix.
#
#   library_test.sh BUILD_DIR
set -euo pipefail
build=$1
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/kmole-library.XXXXXX")
trap 'rm -rf "$work"' EXIT

fail() { echo "FAIL: $*"; exit 1; }
check_output() { # name program
  "$2" > "$work/$1.out" || fail "$1 exited with $?"
  cmp "$here/balance.expected" "$work/$1.out" ||
    { diff "$here/balance.expected" "$work/$1.out" || true; fail "$1 printed other bytes"; }
}

prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" > "$work/install.log"
[ -f "$prefix/include/kmole.h" ] || fail "kmole.h not installed"
[ -f "$prefix/share/man/man3/kmole.3.gz" ] || fail "kmole(3) not installed"
pc=$(find "$prefix" -name kmole.pc)
[ -n "$pc" ] || fail "kmole.pc not installed"

export PKG_CONFIG_PATH=$(dirname "$pc")
libdir=$(pkg-config --variable=libdir kmole)
so=$(readlink -f "$libdir/libkmole.so")
# the calls kmole.map names, and no other symbol
expected=$(sed -n 's/^[[:space:]]*\([a-z_][a-z0-9_]*\);$/\1/p' "$here/../../engine/kmole.map" | sort)
[ -n "$expected" ] || fail "no calls read from kmole.map"
grep -v '^kmole_' <<< "$expected" && fail "kmole.map names a call without the kmole_ prefix"
exports=$(nm -D --defined-only "$so" | awk '$2 == "T" { sub(/@.*/, "", $3); print $3 }' | sort)
[ "$exports" = "$expected" ] || fail "libkmole.so exports: $exports"
versions=$(nm -D --defined-only "$so" | awk '$2 == "T" { sub(/^[^@]*@+/, "", $3); print $3 }' | sort -u)
[ "$versions" = "KMOLE_2" ] || fail "libkmole.so version nodes: $versions"
exports=$(nm -g --defined-only "$libdir/libkmole.a" | awk 'NF == 3 { print $3 }' | sort)
[ "$exports" = "$expected" ] || fail "libkmole.a exports: $exports"

# The installed header defines no name without the prefix: its macros,
# types, enumerators and calls.
header=$prefix/include/kmole.h
defined() { # the names of the macros defined with the headers given
  gcc -std=c11 -E -dM -x c /dev/null -include stddef.h -include stdint.h "$@" |
    awk '{ sub(/\(.*/, "", $2); print $2 }' | sort
}
added=$(comm -13 <(defined) <(defined -include "$header"))
bad=$(grep -v '^KMOLE_' <<< "$added" || true)
[ -z "$bad" ] || fail "kmole.h defines macros without the prefix: $bad"
# (comments and preprocessor lines, with the lines they continue onto, left
# out first: the macros are those above)
names=$(perl -0pe 's{/\*.*?\*/}{}gs; s{^#(?:.*\\\n)*.*$}{}gm' "$header" |
  grep -oE '^[[:space:]]+[A-Za-z_][A-Za-z0-9_]*[[:space:]]*(=|,)|^typedef [a-z]+ [A-Za-z_]+|^} [A-Za-z_]+;|[A-Za-z_][A-Za-z0-9_]*\(' |
  sed -E 's/^typedef [a-z]+ //; s/^} //; s/[[:space:]=,;(]//g' | sort -u)
bad=$(grep -v -E '^(kmole_|KMOLE_|Kmole)' <<< "$names" || true)
[ -z "$bad" ] || fail "kmole.h declares names without the prefix: $bad"

flags=(-std=c11 -Wall -Wextra -Werror -pedantic)
# shellcheck disable=SC2046
gcc "${flags[@]}" "$here/balance.c" -o "$work/pc_shared" \
  $(pkg-config --cflags --libs kmole) -Wl,-rpath,"$libdir"
# (the whole output first: grep -q stops reading at the first match, and the
# writer's broken pipe would fail the pipeline under pipefail)
grep -q 'libkmole\.so\.2 => ' <<< "$(ldd "$work/pc_shared")" || fail "pc_shared does not use libkmole.so.2"
check_output pc_shared "$work/pc_shared"

# kmole_describe: the same text as kmole_balance_equation, the message, the sides
# and coefficients, and the conservation of every element and the charge.
source_dir=$(cd "$here/../.." && pwd)
# shellcheck disable=SC2046
gcc "${flags[@]}" -O2 "$here/describe.c" -o "$work/describe" \
  $(pkg-config --cflags --libs kmole) -lm -Wl,-rpath,"$libdir"
"$work/describe" 1000000 "$source_dir/examples/reactions.txt" "$source_dir/bench/equations.txt" \
  "$source_dir/bench/reactions.txt" "$source_dir/fuzz/seeds/equations.txt" ||
  fail "kmole_describe disagrees with kmole_balance_equation"

# shellcheck disable=SC2046
gcc "${flags[@]}" "$here/balance.c" -o "$work/pc_static" -static \
  $(pkg-config --cflags --libs --static kmole)
check_output pc_static "$work/pc_static"

cmake -S "$here/consumer" -B "$work/consumer" -DCMAKE_PREFIX_PATH="$prefix" \
  -DCMAKE_BUILD_RPATH="$libdir" > "$work/consumer.log" ||
  { cat "$work/consumer.log"; fail "find_package(kmole) project did not configure"; }
cmake --build "$work/consumer" >> "$work/consumer.log" 2>&1 ||
  { cat "$work/consumer.log"; fail "find_package(kmole) project did not build"; }
check_output cmake_shared "$work/consumer/balance_shared"
check_output cmake_static "$work/consumer/balance_static"
echo "PASS: libkmole from C through pkg-config and find_package"
