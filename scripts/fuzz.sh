#!/usr/bin/env bash
# Builds and runs the libFuzzer targets (fuzz/), one job at a time.
#
#   scripts/fuzz.sh bounded [SECONDS]   every target for SECONDS (default 60)
#                                       from the seeds alone; what CI runs
#   scripts/fuzz.sh runs N [TARGET...]  N executions per target, growing the
#                                       kept corpus in build/fuzz/corpus/
#   scripts/fuzz.sh coverage            llvm-cov line and branch coverage of
#                                       the engine and console from the seeds
#                                       and the kept corpus
#
# A finding (crash, sanitizer report, checker breach, leak, timeout) makes the
# run exit non-zero; its input is saved in build/fuzz/findings/.
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$PWD
TARGETS=(engine_fuzzer batch_fuzzer)
BUILD=build/fuzz
DICT=$ROOT/fuzz/kmole.dict

max_len() { # the largest input worth trying for a target
  case "$1" in engine_fuzzer) echo 1024 ;; *) echo 512 ;; esac
}

# The string literals of the engine and console tests that hold an "=":
# equations and expected results, one a line.
test_literals() {
  cat tests/engine/*_test.cpp tests/console/*_test.cpp 2>/dev/null |
    grep -o '"[^"\\]*=[^"\\]*"' | tr -d '"' | sort -u
}

# seeds TARGET DIR: writes the seed inputs of TARGET into DIR.
seeds() {
  local target=$1 dir=$2 i=0 line
  mkdir -p "$dir"
  case "$target" in
    engine_fuzzer)
      # one equation a file; backslash escapes (\t, \r, \xHH) stand for bytes
      while IFS= read -r line; do
        i=$((i + 1)); printf '%b' "$line" > "$dir/seed-$i"
      done < fuzz/seeds/equations.txt
      if [ -f examples/reactions.txt ]; then
        while IFS= read -r line; do
          i=$((i + 1)); printf '%s' "$line" > "$dir/example-$i"
        done < examples/reactions.txt
      fi
      while IFS= read -r line; do
        i=$((i + 1)); printf '%s' "$line" > "$dir/test-$i"
      done < <(test_literals)
      ;;
    batch_fuzzer)
      printf '%b' "$(cat fuzz/seeds/equations.txt)" > "$dir/equations"
      if [ -f examples/reactions.txt ]; then
        cp examples/reactions.txt "$dir/example"
        sed 's/$/\r/' examples/reactions.txt > "$dir/example-crlf"
      fi
      test_literals > "$dir/test-literals"
      printf '; water\nH2+O2=H2O\nh2+O2=H2O\nab\n' > "$dir/four-lines"
      printf 'H2+O2=H2O\n\x1aFe+O2=Fe2O3\n' > "$dir/end-mark"
      printf 'H2+O2=H2O\x1aFe+O2=Fe2O3\n' > "$dir/end-mark-inside"
      printf '\r\r\r\rH2\r\r+O2=H2O' > "$dir/carriage-returns"
      printf 'H2+O2=H2O\0junk\n;\0\n' > "$dir/nul"
      head -c 600 /dev/zero | tr '\0' 'H' > "$dir/long-line"
      printf '/comment\n  /not\nab\nabc\n' > "$dir/comments"
      ;;
  esac
}

build() {
  cmake --preset fuzz > /dev/null
  cmake --build --preset fuzz --target "${TARGETS[@]}"
}

# fuzz TARGET CORPUS ARGS...: one libFuzzer run.
fuzz() {
  local target=$1 corpus=$2; shift 2
  mkdir -p "$corpus" "$BUILD/findings"
  "$BUILD/fuzz/$target" -dict="$DICT" -max_len="$(max_len "$target")" -timeout=10 \
    -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$BUILD/findings/$target-" \
    "$@" "$corpus"
}

case "${1:-bounded}" in
  bounded)
    seconds=${2:-60}
    build
    status=0
    for target in "${TARGETS[@]}"; do
      work=$(mktemp -d)
      seeds "$target" "$work/seeds"
      mkdir -p "$work/corpus"
      echo "== $target: $seconds s"
      if ! fuzz "$target" "$work/corpus" -max_total_time="$seconds" "$work/seeds" \
          > "$work/log" 2>&1; then
        status=1
        tail -n 60 "$work/log"
      fi
      grep -E '^(Done|stat::number_of_executed_units)' "$work/log" || true
      rm -rf "$work"
    done
    exit "$status"
    ;;
  runs)
    runs=${2:?number of executions}
    shift 2
    [ $# -gt 0 ] && TARGETS=("$@")
    build
    for target in "${TARGETS[@]}"; do
      seeds "$target" "$BUILD/corpus/$target-seeds"
      echo "== $target: $runs executions"
      fuzz "$target" "$BUILD/corpus/$target" -runs="$runs" "$BUILD/corpus/$target-seeds"
    done
    ;;
  coverage)
    cov=build/fuzz-coverage
    cmake --preset fuzz -B "$cov" -DKMOLE_FUZZ_COVERAGE=ON > /dev/null
    cmake --build "$cov" --target "${TARGETS[@]}" -j2
    rm -f "$cov"/*.profraw
    objects=()
    for target in "${TARGETS[@]}"; do
      seeds "$target" "$BUILD/corpus/$target-seeds"
      mkdir -p "$BUILD/corpus/$target"
      LLVM_PROFILE_FILE="$ROOT/$cov/$target.profraw" "$cov/fuzz/$target" -runs=0 \
        "$BUILD/corpus/$target" "$BUILD/corpus/$target-seeds" > "$cov/$target.log" 2>&1
      llvm-profdata-14 merge -sparse "$cov/$target.profraw" -o "$cov/$target.profdata"
      echo "== $target: coverage of engine/ and console/"
      llvm-cov-14 report "$cov/fuzz/$target" -instr-profile="$cov/$target.profdata" \
        "$ROOT/engine" "$ROOT/console"
      objects+=("-object=$cov/fuzz/$target")
    done
    llvm-profdata-14 merge -sparse "$cov"/*.profraw -o "$cov/all.profdata"
    echo "== both targets together: engine/"
    llvm-cov-14 report "${objects[@]:1}" "$cov/fuzz/${TARGETS[0]}" \
      -instr-profile="$cov/all.profdata" "$ROOT/engine"
    ;;
  *)
    sed -n '2,14p' "$0"
    exit 2
    ;;
esac
