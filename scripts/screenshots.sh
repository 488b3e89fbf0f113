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
  "$bin" screenshot --language "$lang" --after 150 --open stats --out "$out/stats-$tag.png"
  "$bin" screenshot --language "$lang" --after 150 --open settings --out "$out/settings-$tag.png"
done
# The storage and statistics windows, whose words run longest, in Russian and German too.
"$bin" screenshot --language Russian --after 150 --open storage --out "$out/storage-ru.png"
"$bin" screenshot --language German --after 150 --open storage --out "$out/storage-de.png"
"$bin" screenshot --language German --after 150 --open stats --out "$out/stats-de.png"
# The other apps, in English.
for view in gallery chapters storage; do
  "$bin" screenshot --after 150 --open "$view" --out "$out/$view-en.png"
done
"$bin" screenshot --after 150 --open photo:lighthouse --out "$out/photo-en.png"
# The players: a video, and a live stream at its first subtitle and at its first options.
"$bin" screenshot --open video:lamp_room --hold 1.2 --out "$out/video-en.png"
"$bin" screenshot --open live:harbour_live --hold 1.8 --out "$out/live-subtitle-en.png"
"$bin" screenshot --open live:harbour_live --hold 20 --out "$out/live-options-en.png"
# Ilse's chat at the one question whose answer decides what the player learns: autoplay plays
# up to it (153 delivered messages with the first replies) into a scratch data folder.
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
"$bin" autoplay --pick first --data "$data" --max-messages 153 >/dev/null
"$bin" screenshot --data "$data" --after 1 --open chat:ilse --until-replies --out "$out/chat-ilse-en.png"
# The home screen's clock and weather in German, and a window blurring the chat behind it.
"$bin" screenshot --language German --after 2 --out "$out/home-de.png"
"$bin" screenshot --after 60 --open chat:rosa,chapter:ch2 --until-replies --out "$out/chat-blur-en.png"
# Accessibility: 200 % text and high contrast.
"$bin" screenshot --text-size 200 --after 60 --open chat:rosa --until-replies --out "$out/chat-text200-en.png"
"$bin" screenshot --text-size 200 --after 150 --open settings --out "$out/settings-text200-en.png"
"$bin" screenshot --text-size 200 --after 150 --out "$out/home-text200-en.png"
"$bin" screenshot --text-size 200 --after 150 --open contacts --out "$out/contacts-text200-en.png"
"$bin" screenshot --text-size 200 --language German --after 150 --open storage --out "$out/storage-text200-de.png"
"$bin" screenshot --high-contrast --after 60 --open chat:rosa --until-replies --out "$out/chat-contrast-en.png"
"$bin" screenshot --high-contrast --after 150 --out "$out/home-contrast-en.png"
"$bin" screenshot --high-contrast --after 150 --open settings --out "$out/settings-contrast-en.png"
