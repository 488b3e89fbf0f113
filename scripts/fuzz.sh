#!/usr/bin/env bash
# Builds the libFuzzer targets of tests/fuzz with clang, AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs each for a bounded time from its seeds.
# Usage: scripts/fuzz.sh [SECONDS per target, default 60]
# A finding stops the script with a failure; the input that found it is written to
# build-fuzz/findings/, to be added to the target's seeds once it is mended.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
build="$here/build-fuzz"

targets=(saved_text story_loader settings strings_csv)
CC=clang CXX=clang++ POCKETLINE_BUILD_TARGETS="${targets[*]/#/fuzz_}" "$here/scripts/setup.sh" "$build" \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPOCKETLINE_FUZZ=ON -DPOCKETLINE_SANITIZE=ON \
  -DPOCKETLINE_TESTS=OFF -DPOCKETLINE_BENCH=OFF

mkdir -p "$build/findings"
for target in "${targets[@]}"; do
  # New inputs go to a scratch folder; the committed seeds are only read.
  work="$build/corpus/$target"
  mkdir -p "$work"
  echo "fuzz_$target: ${seconds}s"
  status=0
  ASAN_OPTIONS=detect_leaks=1 "$build/fuzz_$target" -max_total_time="$seconds" -timeout=10 \
    -rss_limit_mb=2048 -max_len=65536 -print_final_stats=1 \
    -artifact_prefix="$build/findings/${target}-" "$work" "$here/tests/fuzz/$target" \
    >"$build/$target.log" 2>&1 || status=$?
  grep -E "^stat::number_of_executed_units" "$build/$target.log" || true
  if [ "$status" -ne 0 ]; then
    grep -E -A30 "==[0-9]+==ERROR|deadly signal|Test unit written" "$build/$target.log" | head -60
    echo "fuzz_$target found a fault (log: $build/$target.log, input: $build/findings/)"
    exit 1
  fi
done
