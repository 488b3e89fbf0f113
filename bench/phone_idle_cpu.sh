#!/bin/sh
# The CPU a `pocketline play` window uses and the frames it draws, on the screens a player
# sees, each in a fresh process under one Xvfb server at the window's full 540 x 960:
#   watching      the demo from a fresh start, 3 to 13 s: the first contacts write, banners
#                 slide in and out;
#   idle          the demo, 25 to 35 s: every conversation waits for the player on the home
#                 screen, and nothing but its clock moves;
#   contacts      the contacts list from a fresh start, 3 to 13 s, while contacts type;
#   waiting       Rosa's chat from a fresh start, 30 to 40 s: she waits for the player's
#                 reply, as every other conversation waits for something;
#   full chat     Rosa's chat after a whole play-through (autoplay), waiting, 3 to 13 s;
#   video         the video window on the demo's first video, 3 to 13 s: holds, cross-fades
#                 and the drift;
#   live          the first live stream, 3 to 13 s: it waits at its first key frame, with
#                 the drift and the blinking point;
#   drag          a chat of about 1,000 messages (a generated 400-node chain played through),
#                 dragged up and down by xdotool for 10 s, from 3 s on;
#   first frame   the demo from a fresh start, from the command's start to its first frame
#                 on screen (`play --verbose` says when), beside SDL alone opening a window
#                 and presenting one frame (python3 calling libSDL2 once it is loaded, as
#                 the game's own libraries are before its command starts), the best of 5.
# Each row: CPU seconds in 10 s and the share of one core (every thread's, from
# /proc/PID/task/*/schedstat), the frames drawn in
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
for tool in xvfb-run xdotool node python3; do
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
  # CPU nanoseconds of every thread of a process.
  cpu() { cat /proc/$1/task/*/schedstat | awk "{ s += \$1 } END { print s }"; }
  # name, seconds before the 10 s window, whether to drag, then the options of play
  measure() {
    name=$1; warm=$2; drag=$3; shift 3
    rm -rf "$work/run"; mkdir "$work/run"
    "$binary" play --verbose "$@" 2>"$work/run/err" &
    pid=$!
    sleep "$warm"
    t0=$(cpu $pid)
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
    t1=$(cpu $pid)
    kill -TERM $pid; wait $pid 2>/dev/null || true
    frames=$(sed -n "s/.*: \([0-9]*\) frames drawn in the last \([0-9.]*\) s, \([0-9.e+-]*\) ms.*/\1 \3/p" "$work/run/err")
    awk -v name="$name" -v b="$t0" -v a="$t1" -v f="$frames" "BEGIN {
      split(f, v, \" \"); s = (a - b) / 1e9
      printf \"%-10s %6.3f CPU s in 10 s, %6.2f%% of a core, %4d frames (%4.1f fps), %6.2f ms a frame\\n\",
        name, s, s * 10, v[1], v[1] / 10, v[2] }"
  }
  measure watching 3 no --data "$work/fresh1" "$@"
  measure idle 25 no --data "$work/fresh2" "$@"
  measure contacts 3 no --data "$work/fresh3" --open contacts "$@"
  measure waiting 30 no --data "$work/fresh6" --open chat:rosa "$@"
  measure "full chat" 3 no --data "$work/played" --open chat:rosa "$@"
  measure video 3 no --data "$work/fresh4" --open video:waves "$@"
  measure live 3 no --data "$work/fresh5" --open live:harbour_live "$@"
  measure drag 3 yes --content "$work/chain/pocketline" --data "$work/chain-data" --open chat:mia "$@"
  play_first=""; sdl_first=""
  for run in 1 2 3 4 5; do
    rm -rf "$work/run" "$work/first"; mkdir "$work/run"
    "$binary" play --verbose --data "$work/first" "$@" 2>"$work/run/err" &
    pid=$!
    for wait in $(seq 200); do
      grep -q "first frame presented" "$work/run/err" && break
      sleep 0.05
    done
    kill -TERM $pid; wait $pid 2>/dev/null || true
    play_first="$play_first $(sed -n "s/.*first frame presented \([0-9.e+-]*\) s.*/\1/p" "$work/run/err")"
    sdl_first="$sdl_first $(python3 -c "
import ctypes, time
sdl = ctypes.CDLL(\"libSDL2-2.0.so.0\")
start = time.monotonic()
sdl.SDL_CreateWindow.restype = sdl.SDL_CreateRenderer.restype = ctypes.c_void_p
sdl.SDL_CreateRenderer.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_uint32]
sdl.SDL_RenderClear.argtypes = sdl.SDL_RenderPresent.argtypes = [ctypes.c_void_p]
sdl.SDL_SetHint(b\"SDL_RENDER_DRIVER\", b\"software\")
sdl.SDL_SetHint(b\"SDL_FRAMEBUFFER_ACCELERATION\", b\"0\")
sdl.SDL_Init(0x20)
window = sdl.SDL_CreateWindow(b\"floor\", 0x2FFF0000, 0x2FFF0000, 540, 960, 0)
renderer = sdl.SDL_CreateRenderer(window, -1, 0)
sdl.SDL_RenderClear(renderer)
sdl.SDL_RenderPresent(renderer)
print(time.monotonic() - start)")"
  done
  echo "$play_first" "|" "$sdl_first" | awk "{
    p = 1e9; q = 1e9; side = 0
    for (i = 1; i <= NF; i++) { if (\$i == \"|\") { side = 1; continue } if (side) { if (\$i < q) q = \$i } else if (\$i < p) p = \$i }
    printf \"first frame %.3f s; an SDL window and one frame %.3f s (x%.1f)\\n\", p, q, p / q }"
' sh "$binary" "$work" "$@"
