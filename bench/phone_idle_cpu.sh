#!/bin/sh
# The CPU a `pocketline play` window uses and the frames it draws, on the screens a player
# sees, each in a fresh process under one Xvfb server at the window's full 540 x 960:
#   watching      the demo from a fresh start, 3 to 13 s: the first contacts write, banners
#                 slide in and out;
#   idle          the demo, 25 to 35 s: every conversation waits for the player on the home
#                 screen, and nothing but its clock moves;
#   contacts      the contacts list from a fresh start, 3 to 13 s, while contacts type;
#   full chat     Rosa's chat after a whole play-through (autoplay), waiting, 3 to 13 s;
#   video         the video window on the demo's first video, 3 to 13 s: holds, cross-fades
#                 and the drift;
#   live          the first live stream, 3 to 13 s: it waits at its first key frame, with
#                 the drift and the blinking point;
#   drag          a chat of about 1,000 messages (a generated 400-node chain played through),
#                 dragged up and down by xdotool for 10 s, from 3 s on.
# Each row: CPU seconds in 10 s and the share of one core (from /proc), the frames drawn in
# those 10 s and the mean work of a frame (layout, drawing and presenting, from
# `play --verbose`).
#
#   bench/phone_idle_cpu.sh [BUILD_DIR] [-- extra play options]
#
# BUILD_DIR defaults to build; xvfb-run, xdotool and node are needed. Under Xvfb every frame
# is rasterised on the CPU (the window's renderer is software unless SDL_RENDER_DRIVER says
# otherwise), so the figures are those of a machine without a GPU.
set -eu
build=${1:-build}
[ $# -gt 0 ] && shift
[ "${1:-}" = "--" ] && shift
here=$(cd "$(dirname "$0")/.." && pwd)
binary="$here/$build/pocketline"
[ -x "$binary" ] || { echo "no $binary; build it first" >&2; exit 1; }
for tool in xvfb-run xdotool node; do
  command -v $tool >/dev/null || { echo "bench/phone_idle_cpu.sh: $tool is needed" >&2; exit 1; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A whole play-through of the demo, for the full chat; a long chain, for the drag.
"$binary" autoplay --data "$work/played" --fast >/dev/null 2>&1 || true
node "$here/bench/peers/generate.js" 400 "$work/chain" "$here/tests/fixtures/tiny/ui.json" \
  "$here/tests/fixtures/tiny/images/mia.png" >/dev/null
"$binary" autoplay --content "$work/chain/pocketline" --data "$work/chain-data" --pick second >/dev/null 2>&1 || true

xvfb-run -a -s '-screen 0 1280x1024x24' sh -c '
  binary=$1; work=$2; shift 2
  hz=$(getconf CLK_TCK)
  # name, seconds before the 10 s window, whether to drag, then the options of play
  measure() {
    name=$1; warm=$2; drag=$3; shift 3
    rm -rf "$work/run"; mkdir "$work/run"
    "$binary" play --verbose "$@" 2>"$work/run/err" &
    pid=$!
    sleep "$warm"
    t0=$(awk "{ print \$14 + \$15 }" /proc/$pid/stat)
    if [ "$drag" = yes ]; then
      moves=""
      for block in 1 2 3 4 5 6 7 8 9 10; do
        step=6; [ $((block % 2)) = 0 ] && step=-6
        for i in $(seq 60); do moves="$moves mousemove_relative -- 0 $step sleep 0.016"; done
      done
      xdotool mousemove 640 500 mousedown 1 $moves mouseup 1 >/dev/null 2>&1 || true
    else
      sleep 10
    fi
    t1=$(awk "{ print \$14 + \$15 }" /proc/$pid/stat)
    kill -TERM $pid; wait $pid 2>/dev/null || true
    frames=$(sed -n "s/.*: \([0-9]*\) frames drawn in the last \([0-9.]*\) s, \([0-9.e+-]*\) ms.*/\1 \3/p" "$work/run/err")
    awk -v name="$name" -v b="$t0" -v a="$t1" -v hz="$hz" -v f="$frames" "BEGIN {
      split(f, v, \" \"); s = (a - b) / hz
      printf \"%-10s %5.2f CPU s in 10 s, %5.1f%% of a core, %4d frames (%4.1f fps), %6.2f ms a frame\\n\",
        name, s, s * 10, v[1], v[1] / 10, v[2] }"
  }
  measure watching 3 no --data "$work/fresh1" "$@"
  measure idle 25 no --data "$work/fresh2" "$@"
  measure contacts 3 no --data "$work/fresh3" --open contacts "$@"
  measure "full chat" 3 no --data "$work/played" --open chat:rosa "$@"
  measure video 3 no --data "$work/fresh4" --open video:waves "$@"
  measure live 3 no --data "$work/fresh5" --open live:harbour_live "$@"
  measure drag 3 yes --content "$work/chain/pocketline" --data "$work/chain-data" --open chat:mia "$@"
' sh "$binary" "$work" "$@"
