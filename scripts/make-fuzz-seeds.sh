#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
usage() {
  cat <<'EOF'
Usage: scripts/make-fuzz-seeds.sh DIR

Writes a fresh set of seed inputs for the fuzz targets into
DIR/engine_fuzzer/ and DIR/batch_fuzzer/, from their sources:
  - fuzz/seeds/equations.txt, one equation a line, where backslash escapes
    (\t, \r, \xHH) stand for bytes;
  - the lines of examples/reactions.txt;
  - the string literals of the engine, batch and console tests that hold an "="
    (equations, expected results and batch outputs), as the compiler reads
    them (tools/string_literals.py);
  - for the batch target, a few files of the reading rules' edge cases.
The same sources give the same files, byte for byte, on every machine.

Nothing else is written: the checked-in seeds of fuzz/seeds/<target>/, the
ones scripts/fuzz.sh starts every run from, are left as they are, and DIR
must not hold an engine_fuzzer or batch_fuzzer folder yet. To fuzz from a
fresh set, copy DIR/<target>/ into build/fuzz/corpus/<target>/, the corpus
`scripts/fuzz.sh runs` keeps; to replace the checked-in seeds on purpose,
remove fuzz/seeds/engine_fuzzer and fuzz/seeds/batch_fuzzer, run this with
fuzz/seeds as DIR and commit the result.

Example:
  scripts/make-fuzz-seeds.sh /tmp/seeds && diff -r fuzz/seeds/engine_fuzzer /tmp/seeds/engine_fuzzer
EOF
}
case "${1:-}" in -h | --help) usage; exit 0 ;; esac

# The checked-in seeds stay fixed because the fuzz campaigns of
# docs/notes/robustness.md started from them; regenerating them whenever a test
# gains a literal would change what scripts/fuzz.sh bounded runs from under
# every such change. Byte-for-byte results: the C locale for sorting and
# for the byte classes of every tool used here.
set -euo pipefail
export LC_ALL=C
if [ $# -ne 1 ]; then
  usage >&2
  exit 2
fi
out=$(realpath -m "$1")
cd "$(dirname "$0")/.."
for target in engine_fuzzer batch_fuzzer; do
  if [ -e "$out/$target" ]; then
    echo "make-fuzz-seeds.sh: $out/$target is there already; give a folder without it" >&2
    exit 2
  fi
done

# The literals, one a line, with the bytes that are not printable ASCII as
# backslash escapes (printf '%b' gives the bytes back).
literals=$(python3 tools/string_literals.py tests/engine/*_test.cpp tests/batch/*_test.cpp tests/console/*_test.cpp |
  grep '=' | sort -u)

dir=$out/engine_fuzzer
mkdir -p "$dir"
i=0
while IFS= read -r line; do
  i=$((i + 1)); printf '%b' "$line" > "$dir/seed-$i"
done < fuzz/seeds/equations.txt
while IFS= read -r line; do
  i=$((i + 1)); printf '%s' "$line" > "$dir/example-$i"
done < examples/reactions.txt
while IFS= read -r line; do
  i=$((i + 1)); printf '%b' "$line" > "$dir/test-$i"
done <<< "$literals"

dir=$out/batch_fuzzer
mkdir -p "$dir"
printf '%b' "$(cat fuzz/seeds/equations.txt)" > "$dir/equations"
cp examples/reactions.txt "$dir/example"
sed 's/$/\r/' examples/reactions.txt > "$dir/example-crlf"
while IFS= read -r line; do printf '%b\n' "$line"; done <<< "$literals" > "$dir/test-literals"
printf '; water\nH2+O2=H2O\nh2+O2=H2O\nab\n' > "$dir/four-lines"
printf 'H2+O2=H2O\n\x1aFe+O2=Fe2O3\n' > "$dir/end-mark"
printf 'H2+O2=H2O\x1aFe+O2=Fe2O3\n' > "$dir/end-mark-inside"
printf '\r\r\r\rH2\r\r+O2=H2O' > "$dir/carriage-returns"
printf 'H2+O2=H2O\0junk\n;\0\n' > "$dir/nul"
head -c 600 /dev/zero | tr '\0' 'H' > "$dir/long-line"
printf '/comment\n  /not\nab\nabc\n' > "$dir/comments"
echo "seeds in $out: $(ls "$out/engine_fuzzer" | wc -l) engine, $(ls "$out/batch_fuzzer" | wc -l) batch"
