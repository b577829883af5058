#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The checking programs of tools/ do their work against today's engine:
#   - matrix_dump gives the matrix the engine's own split and parse make,
#     and tools/exact_class.py classes it (one balance, none, infinitely
#     many; "-" for what never reaches the solver), as
#     scripts/compare-solver-change.sh uses them;
#   - stage_diff prints one well-formed line per input of every stage, the
#     same on every run and whether the matrix the parse is given is cleared
#     or filled with NaN, as scripts/compare-engine-stages.sh compares them;
#   - tools/string_literals.py reads literals as the compiler does, as
#     scripts/make-fuzz-seeds.sh takes them for seeds.
#
#   tools_test.sh SOURCE_DIR BUILD_TOOLS_DIR PYTHON
set -euo pipefail
source_dir=$1
tools=$2
python=$3
fail() { echo "FAIL: $*" >&2; exit 1; }
work=$(mktemp -d "${TMPDIR:-/tmp}/kmole-tools-test.XXXXXX")
trap 'rm -rf "$work"' EXIT

# ---- matrix_dump and exact_class.py
# the rows of H and O, columns H2, O2, H2O (every substance positive)
line=$(echo 'H2+O2=H2O' | "$tools/matrix_dump")
[ "$line" = "2 2 0x1p+1 0x0p+0 0x1p+1 0x0p+0 0x1p+1 0x1p+0" ] || fail "matrix of H2+O2=H2O: $line"
# the charge row joins the element rows: Cr, O, H and the charges
line=$(echo 'Cr2O7{2-} + H{+} + e = Cr{3+} + H2O' | "$tools/matrix_dump")
[ "${line%% 0x*}" = "4 4" ] || fail "matrix of the dichromate equation: $line"
classes=$(printf '%s\n' 'H2 + O2 = H2O' 'CO=CO2' 'H2+H2=H4' 'H2=O2' 'ab' '' 'H2+O2=H2O=H2' \
  'CuSO4*5H2O=CuSO4+H2O' | "$tools/matrix_dump" | "$python" "$source_dir/tools/exact_class.py" |
  tr '\n' ' ')
[ "$classes" = "unique none infinite - - - - unique " ] || fail "exact classes: $classes"

# ---- stage_diff
rounds=300
"$tools/stage_diff" "$rounds" "$source_dir/bench/equations.txt" > "$work/first"
"$tools/stage_diff" --nan-matrix "$rounds" "$source_dir/bench/equations.txt" > "$work/second"
cmp -s "$work/first" "$work/second" || fail "stage_diff: two runs differ"
stages=$(awk 'NF != 4 || $2 !~ /^[0-9]+$/ || $3 !~ /^[0-9a-f]+$/ || length($3) != 16 ||
              ($4 != "0" && $4 != "1") { print "bad line: " $0; exit }
              { count[$1]++; if (!($1 in seen)) { seen[$1] = 1; order = order $1 " " } }
              END { for (s in count) if (count[s] != '"$rounds"') print "count " s; print order }' \
  "$work/first")
[ "$stages" = "numbers parse solve scale balance " ] || fail "stage_diff: $stages"
"$tools/stage_diff" --show balance 7 "$rounds" "$source_dir/bench/equations.txt" > "$work/show"
grep -q '^input: ' "$work/show" && grep -q '^results: ' "$work/show" ||
  fail "stage_diff --show: $(head -c 300 "$work/show")"

# ---- string_literals.py
cat > "$work/source.cpp" <<'EOF'
// "H2=O2" in a comment is no literal
/* nor "C=C" here */
const char *a = "H2+O2=H2O"; char q = '"'; long n = 1'000'000;
const char *b = "A=" "B\tC\x1a" /* between */ "D";
const wchar_t *w = L"W=W";
auto r = R"x(raw "=" \n)x";
std::string e = "\\=\"";
EOF
literals=$("$python" "$source_dir/tools/string_literals.py" "$work/source.cpp")
expected=$(printf '%s\n' 'H2+O2=H2O' 'A=B\tC\x1aD' 'raw "=" \\n' '\\="')
[ "$literals" = "$expected" ] || fail "string literals: $literals"

echo "tools: matrix_dump, exact_class.py, stage_diff and string_literals.py as the scripts use them"
