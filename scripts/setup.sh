#!/usr/bin/env bash
# Installs the Debian packages the game needs (only when one is missing), then configures
# and builds one build folder.  Usage: scripts/setup.sh [BUILD_DIR] [extra cmake options]
# POCKETLINE_BUILD_TARGETS (space-separated) builds only those targets.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-"$here/build"}
shift || true

packages=(libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev nlohmann-json3-dev
          libsqlite3-dev fonts-dejavu-core xvfb xauth libgtest-dev libgmock-dev libbenchmark-dev
          cmake g++ make pkg-config
          graphviz python3-jsonschema  # graph pictures (dot); the story-schema test
          clang libfuzzer-14-dev       # the fuzz targets (scripts/fuzz.sh)
          libespeak-ng-dev             # self-voicing: speech synthesised in-process, no daemon
          patchelf dpkg-dev zip unzip lintian)  # pocketline package, and checking its packages
missing=()
for p in "${packages[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
fi

jobs=$(nproc 2>/dev/null || echo 2)
cmake -S "$here" -B "$build" "$@" >/dev/null
targets=()
for target in ${POCKETLINE_BUILD_TARGETS:-}; do targets+=(--target "$target"); done
cmake --build "$build" -j "$jobs" "${targets[@]}"
