#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
usage() {
  cat <<'EOF'
Usage: scripts/compare-engine-stages.sh REV [ROUNDS]

Compares the engine's stages of commit REV with those of the working tree,
bit for bit, on random inputs (tools/stage_diff.cpp): the number helpers,
parse_substances, solve_linear_system, scale_coefficients with
write_balanced_equation, and whole balance_equation calls on the corpora
changed at random. ROUNDS (default 1000000) inputs for each stage.

A change made for speed must not change a single result: review it with
the commit it starts from as REV (HEAD while the change is not committed,
HEAD~1 once it is). A change made to change results shows here which inputs
it changed. Exit code 0 when nothing differs, 1 otherwise (the first inputs
that differ are written out), 2 when REV is not in the repository or a side
cannot be built or run.

Examples:
  scripts/compare-engine-stages.sh HEAD 100000      # the uncommitted change
  scripts/compare-engine-stages.sh HEAD~1 100000    # the last commit
EOF
}
case "${1:-}" in -h | --help) usage; exit 0 ;; esac

# Each side is its own program: tools/stage_diff.cpp of the working tree,
# compiled with the engine sources and headers of that side alone (every
# engine/*.cpp of its tree), so that the two engines may declare their
# stages differently. Both run the same inputs; their lines are compared.
# Each side's engine is built as its commit builds it in an optimised build:
# -O2, or -O3 once engine/CMakeLists.txt asks for it, with the options that
# file gives single sources (the solver without vectorising); both with
# -ffp-contract=off. (The ordinary build compiles tools/stage_diff.cpp as
# well, against today's engine, so that it keeps compiling.)
set -euo pipefail
cd "$(dirname "$0")/.."

if [ $# -lt 1 ] || [ $# -gt 2 ]; then
  usage >&2
  exit 2
fi
rev=$1
rounds=${2:-1000000}

if ! git rev-parse --is-inside-work-tree > /dev/null 2>&1 ||
  ! git rev-parse --quiet --verify "$rev^{commit}" > /dev/null; then
  echo "no commit $rev in this repository (a shallow clone, or a tree without its history?)" >&2
  exit 2
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/kmole-stages.XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/old/engine" "$work/new"
git archive "$rev" engine | tar -x -C "$work/old"

flags=(-std=c++17 -g -ffp-contract=off -Wall -Wextra)
# level CMAKELISTS: -O3 when the engine's CMakeLists.txt asks for it
level() { if grep -q -- '-O3' "$1"; then echo -O3; else echo -O2; fi; }
# file_options CMAKELISTS FILE: the options that CMAKELISTS gives one source
# file of its own (set_source_files_properties ... COMPILE_OPTIONS)
file_options() {
  sed -n "s/.*set_source_files_properties($2\.cpp PROPERTIES COMPILE_OPTIONS \([^)]*\)).*/\1/p" "$1"
}

# build SIDE ENGINE-DIR [EXTRA-FLAG...]: $work/SIDE/stage_diff from the
# engine in ENGINE-DIR
build() {
  local side=$1 engine=$2
  shift 2
  local opt objects=() source name
  opt=$(level "$engine/CMakeLists.txt")
  for source in "$engine"/*.cpp; do
    name=$(basename "$source" .cpp)
    # shellcheck disable=SC2046
    g++ "${flags[@]}" "$@" "$opt" $(file_options "$engine/CMakeLists.txt" "$name") -I"$engine" \
      -c "$source" -o "$work/$side-$name.o" || return 1
    objects+=("$work/$side-$name.o")
  done
  g++ "${flags[@]}" "$@" -O2 -I"$engine" tools/stage_diff.cpp "${objects[@]}" -o "$work/$side/stage_diff" ||
    return 1
  echo "$opt"
}

# both sides at once; the earlier tree is taken as it was, warnings and all
build old "$work/old/engine" > "$work/old.level" &
old_build=$!
build new engine -Werror > "$work/new.level" &
new_build=$!
wait "$old_build" || exit 2
wait "$new_build" || exit 2
old_level=$(cat "$work/old.level")
new_level=$(cat "$work/new.level")

corpora=(bench/equations.txt bench/reactions.txt)
echo "stages of $(git rev-parse --short "$rev") ($old_level) against the working tree ($new_level), $rounds inputs each"
# The lines of both sides side by side: per stage the inputs, how many the
# working tree took, and the first inputs that differ.
set +e
paste -d ' ' <("$work/old/stage_diff" "$rounds" "${corpora[@]}") \
  <("$work/new/stage_diff" --nan-matrix "$rounds" "${corpora[@]}") |
  awk -v rounds="$rounds" '
    { if (!($1 in runs)) order[++stages] = $1
      runs[$1]++; taken[$1] += $8
      if ($1 != $5 || $2 != $6 || $3 != $7) {
        differences[$1]++
        if (++shown <= 5) print "differs:", $5, $6 > "/dev/stderr"
      } }
    END {
      status = 0
      for (i = 1; i <= stages; i++) {
        s = order[i]
        printf "%-8s %d inputs (%d taken), %d differences\n", s, runs[s], taken[s], differences[s]
        if (runs[s] != rounds || differences[s] > 0) status = 1
      }
      if (stages != 5) status = 1
      exit status
    }' 2> "$work/differing"
status=$?
set -e
# the inputs that differ, written out, with what each side made of them
while read -r _ stage index; do
  echo "  $stage $index:"
  "$work/new/stage_diff" --show "$stage" "$index" "$rounds" "${corpora[@]}" | sed 's/^/    /'
  "$work/old/stage_diff" --show "$stage" "$index" "$rounds" "${corpora[@]}" | sed -n 's/^results:/    earlier:/p'
done < "$work/differing"
exit "$status"
