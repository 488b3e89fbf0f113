#!/usr/bin/env bash
# Builds the libFuzzer targets of tests/fuzz (every tests/fuzz/NAME_fuzz.cpp) with clang,
# AddressSanitizer and UndefinedBehaviorSanitizer, and runs each for a bounded time from its
# seeds in tests/fuzz/NAME/, with as many workers at once as asked.
# Usage: scripts/fuzz.sh [SECONDS per target, default 60] [WORKERS, default 1]
# A finding stops the script with a failure; the input that found it is written to
# build-fuzz/findings/, to be added to the target's seeds once it is mended (the plain test
# build replays every seed: FuzzSeeds.NAME).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
workers=${2:-1}
build="$here/build-fuzz"

targets=()
for source in "$here"/tests/fuzz/*_fuzz.cpp; do
  name=$(basename "$source" _fuzz.cpp)
  targets+=("$name")
done
CC=clang CXX=clang++ POCKETLINE_BUILD_TARGETS="${targets[*]/#/fuzz_}" "$here/scripts/setup.sh" "$build" \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPOCKETLINE_FUZZ=ON -DPOCKETLINE_SANITIZE=ON \
  -DPOCKETLINE_TESTS=OFF -DPOCKETLINE_BENCH=OFF

mkdir -p "$build/findings"
for target in "${targets[@]}"; do
  # New inputs go to a scratch folder that all workers share; the committed seeds are only read.
  work="$build/corpus/$target"
  logs="$build/logs/$target"
  mkdir -p "$work"
  rm -rf "$logs" && mkdir -p "$logs"
  echo "fuzz_$target: ${seconds}s, $workers worker(s)"
  status=0
  # Each worker is a process of its own for the whole time, writing logs/TARGET/fuzz-N.log.
  (cd "$logs" && ASAN_OPTIONS=detect_leaks=1 "$build/fuzz_$target" -jobs="$workers" -workers="$workers" \
    -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 -print_final_stats=1 \
    -artifact_prefix="$build/findings/${target}-" "$work" "$here/tests/fuzz/$target" \
    >"$logs/driver.log" 2>&1) || status=$?
  cat "$logs"/fuzz-*.log >"$build/$target.log" 2>/dev/null || cp "$logs/driver.log" "$build/$target.log"
  runs=$(grep -a -h -E "^stat::number_of_executed_units" "$logs"/fuzz-*.log | awk '{sum += $2} END {print sum + 0}')
  echo "stat::number_of_executed_units: $runs"
  if [ "$status" -ne 0 ] || grep -a -q -E "==[0-9]+==ERROR|deadly signal|Test unit written" "$build/$target.log"; then
    # head closes the pipe early on a long log; that must not end the script before it says where the input is.
    grep -a -E -A30 "==[0-9]+==ERROR|deadly signal|Test unit written" "$build/$target.log" | head -60 || true
    echo "fuzz_$target found a fault (log: $build/$target.log, input: $build/findings/)"
    exit 1
  fi
done
