#!/usr/bin/env bash
# Builds and runs every test twice: an optimised build, and a build with AddressSanitizer
# and UndefinedBehaviorSanitizer; plays the web build in headless Chromium (scripts/web_test.sh);
# then runs each fuzz target for a minute with a worker per core
# (scripts/fuzz.sh; POCKETLINE_FUZZ_SECONDS and POCKETLINE_FUZZ_WORKERS change either).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc 2>/dev/null || echo 2)
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

"$here/scripts/setup.sh" "$here/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPOCKETLINE_ART_TOOLS=ON
(cd "$here/build" && ctest --output-on-failure -j "$jobs")

"$here/scripts/setup.sh" "$here/build-asan" -DCMAKE_BUILD_TYPE=Debug -DPOCKETLINE_SANITIZE=ON \
  -DPOCKETLINE_BENCH=OFF
(cd "$here/build-asan" && ASAN_OPTIONS=detect_leaks=1 ctest --output-on-failure -j "$jobs")

"$here/scripts/web_test.sh"

# The same wall time per target whatever the machine, with one worker per core.
"$here/scripts/fuzz.sh" "${POCKETLINE_FUZZ_SECONDS:-60}" "${POCKETLINE_FUZZ_WORKERS:-$jobs}"
