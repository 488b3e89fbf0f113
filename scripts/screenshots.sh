#!/usr/bin/env bash
# Writes the README's pictures of the demo story into docs/screenshots/ (no display needed).
# Usage: scripts/screenshots.sh [BUILD_DIR]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
bin="${1:-$here/build}/pocketline"
out="$here/docs/screenshots"
mkdir -p "$out"
for lang in English Russian; do
  tag=$([ "$lang" = English ] && echo en || echo ru)
  "$bin" screenshot --language "$lang" --after 150 --out "$out/home-$tag.png"
  "$bin" screenshot --language "$lang" --after 150 --open contacts --out "$out/contacts-$tag.png"
  "$bin" screenshot --language "$lang" --after 60 --open chat:rosa --until-replies --out "$out/chat-$tag.png"
done
