#!/bin/sh
# The CPU a `pocketline play` window uses while nobody touches it. Starts the game under
# xvfb-run on a fresh data folder and reads the process's CPU time from /proc over two
# 10-second windows:
#   watching  3 to 13 s after start: the demo's first contacts are still writing, so
#             banners slide in and out and the screen redraws while they move;
#   idle      25 to 35 s after start: every conversation waits for the player, nothing
#             moves, and the loop should sleep until an input arrives.
#
#   bench/phone_idle_cpu.sh [BUILD_DIR] [-- extra play options]
#
# BUILD_DIR defaults to build. The virtual screen is tall enough for the whole 540 x 960
# window, so the figures are for the window at its full size. Under Xvfb every drawn frame is rasterised on the CPU, so the
# watching figure is far above what a GPU-backed desktop spends.
set -eu
build=${1:-build}
[ $# -gt 0 ] && shift
[ "${1:-}" = "--" ] && shift
here=$(cd "$(dirname "$0")/.." && pwd)
binary="$here/$build/pocketline"
[ -x "$binary" ] || { echo "no $binary; build it first" >&2; exit 1; }
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

xvfb-run -a -s '-screen 0 1280x1024x24' sh -c '
  binary=$1; data=$2; shift 2
  "$binary" play --data "$data" "$@" 2>/dev/null &
  pid=$!
  hz=$(getconf CLK_TCK)
  ticks() { awk "{ print \$14 + \$15 }" /proc/$pid/stat; }
  report() {
    awk -v name="$1" -v b="$2" -v a="$3" -v hz="$hz" "BEGIN {
      s = (a - b) / hz; printf \"%-8s 10 s: %.2f CPU seconds, %.1f%% of one core\\n\", name, s, s * 10 }"
  }
  sleep 3;  t0=$(ticks)
  sleep 10; t1=$(ticks)
  sleep 12; t2=$(ticks)
  sleep 10; t3=$(ticks)
  kill $pid
  wait $pid 2>/dev/null || true
  report watching "$t0" "$t1"
  report idle "$t2" "$t3"
' sh "$binary" "$data" "$@"
