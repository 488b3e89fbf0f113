#!/usr/bin/env bash
# Builds the game when needed and plays the demo story in a window.
# Extra arguments go to `pocketline play` (for example --language Russian).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
"$here/scripts/setup.sh" "$here/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPOCKETLINE_TESTS=OFF \
  -DPOCKETLINE_BENCH=OFF
exec "$here/build/pocketline" play --content "$here/content/demo" "$@"
