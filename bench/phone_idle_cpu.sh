#!/bin/sh
# The CPU a `pocketline play` window uses while nobody touches it: starts the game under
# xvfb-run on a fresh data folder, lets it settle, then reads the process's CPU time from
# /proc before and after 10 seconds of idling.
#
#   bench/phone_idle_cpu.sh [BUILD_DIR] [-- extra play options]
#
# BUILD_DIR defaults to build-phone. Prints the CPU seconds used in the 10 seconds and the
# share of one core. The story keeps delivering its messages meanwhile, as it would for a
# player who only watches.
set -eu
build=${1:-build-phone}
[ $# -gt 0 ] && shift
[ "${1:-}" = "--" ] && shift
here=$(cd "$(dirname "$0")/.." && pwd)
binary="$here/$build/pocketline"
[ -x "$binary" ] || { echo "no $binary; build it first" >&2; exit 1; }
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

xvfb-run -a sh -c '
  binary=$1; data=$2; shift 2
  "$binary" play --data "$data" "$@" 2>/dev/null &
  pid=$!
  ticks() { awk "{ print \$14 + \$15 }" /proc/$pid/stat; }
  sleep 3
  before=$(ticks)
  sleep 10
  after=$(ticks)
  kill $pid
  wait $pid 2>/dev/null || true
  hz=$(getconf CLK_TCK)
  awk -v b="$before" -v a="$after" -v hz="$hz" "BEGIN {
    s = (a - b) / hz; printf \"idle 10 s: %.2f CPU seconds, %.1f%% of one core\\n\", s, s * 10 }"
' sh "$binary" "$data" "$@"
