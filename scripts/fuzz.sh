#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
usage() {
  cat <<'EOF'
Usage: scripts/fuzz.sh [bounded [SECONDS] | runs N [TARGET...] | coverage]

Builds (the fuzz preset, build/fuzz) and runs the libFuzzer targets of
fuzz/, one job at a time:

  bounded [SECONDS]   every target for SECONDS (default 60) from the seeds
                      alone; what CI runs, and the default
  runs N [TARGET...]  N executions per target (engine_fuzzer, batch_fuzzer),
                      growing the kept corpus in build/fuzz/corpus/
  coverage            llvm-cov line and branch coverage of the engine and
                      the batch loop from the seeds and the kept corpus

The seeds are the checked-in files of fuzz/seeds/<target>/, only read. A
finding (crash, sanitizer report, checker breach, leak, timeout) makes the
run exit non-zero; its input is saved in build/fuzz/findings/.

Example:
  scripts/fuzz.sh runs 1000000 engine_fuzzer
EOF
}
case "${1:-}" in -h | --help) usage; exit 0 ;; esac

set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$PWD
TARGETS=(engine_fuzzer batch_fuzzer)
BUILD=build/fuzz
DICT=$ROOT/fuzz/kmole.dict

max_len() { # the largest input worth trying for a target
  case "$1" in engine_fuzzer) echo 1024 ;; *) echo 512 ;; esac
}

build() {
  cmake --preset fuzz > /dev/null
  cmake --build --preset fuzz --target "${TARGETS[@]}"
}

# fuzz TARGET CORPUS ARGS...: one libFuzzer run over CORPUS and the target's
# seeds. New inputs go into CORPUS, the first folder named; the checked-in
# seeds are only read.
fuzz() {
  local target=$1 corpus=$2; shift 2
  mkdir -p "$corpus" "$BUILD/findings"
  "$BUILD/fuzz/$target" -dict="$DICT" -max_len="$(max_len "$target")" -timeout=10 \
    -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$BUILD/findings/$target-" \
    "$@" "$corpus" "$ROOT/fuzz/seeds/$target"
}

case "${1:-bounded}" in
  bounded)
    seconds=${2:-60}
    build
    status=0
    for target in "${TARGETS[@]}"; do
      work=$(mktemp -d)
      mkdir -p "$work/corpus"
      echo "== $target: $seconds s"
      if ! fuzz "$target" "$work/corpus" -max_total_time="$seconds" \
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
      echo "== $target: $runs executions"
      fuzz "$target" "$BUILD/corpus/$target" -runs="$runs"
    done
    ;;
  coverage)
    cov=build/fuzz-coverage
    cmake --preset fuzz -B "$cov" -DKMOLE_FUZZ_COVERAGE=ON > /dev/null
    cmake --build "$cov" --target "${TARGETS[@]}" -j2
    rm -f "$cov"/*.profraw
    objects=()
    for target in "${TARGETS[@]}"; do
      mkdir -p "$BUILD/corpus/$target"
      LLVM_PROFILE_FILE="$ROOT/$cov/$target.profraw" "$cov/fuzz/$target" -runs=0 \
        "$BUILD/corpus/$target" "fuzz/seeds/$target" > "$cov/$target.log" 2>&1
      llvm-profdata-14 merge -sparse "$cov/$target.profraw" -o "$cov/$target.profdata"
      echo "== $target: coverage of engine/ and batch/"
      llvm-cov-14 report "$cov/fuzz/$target" -instr-profile="$cov/$target.profdata" \
        "$ROOT/engine" "$ROOT/batch"
      objects+=("-object=$cov/fuzz/$target")
    done
    llvm-profdata-14 merge -sparse "$cov"/*.profraw -o "$cov/all.profdata"
    echo "== both targets together: engine/"
    llvm-cov-14 report "${objects[@]:1}" "$cov/fuzz/${TARGETS[0]}" \
      -instr-profile="$cov/all.profdata" "$ROOT/engine"
    ;;
  *)
    usage >&2
    exit 2
    ;;
esac
