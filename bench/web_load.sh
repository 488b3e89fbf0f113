#!/usr/bin/env bash
# How fast the web build starts, beside the desktop game on the same machine:
#   - time from navigation to the first drawn frame (the home screen), in headless Chromium
#     from 127.0.0.1, each run in a fresh profile (nothing cached);
#   - the bytes the page fetched by then, file by file, and the size of the .wasm;
#   - the desktop `pocketline play` from its start to its first drawn frame, under Xvfb.
# Targets: the home screen within 2 s, the .wasm under 5 MB.
#   bench/web_load.sh [RUNS]      (default 5; builds what is missing first)
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
runs=${1:-5}
cache=${POCKETLINE_WEB_CACHE:-"$here/.cache/web"}
site="$here/build-web/site"

mkdir -p "$here/build-web"
"$here/scripts/web.sh" >"$here/build-web/build.log" 2>&1 ||
  { echo "bench/web_load.sh: the web build failed (build-web/build.log)" >&2; exit 1; }
[ -x "$here/build/pocketline" ] || "$here/scripts/setup.sh" "$here/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
[ -d "$cache/npm/node_modules/playwright-core" ] ||
  npm install --prefix "$cache/npm" --no-audit --no-fund --silent "playwright-core@$(cat "$here/tests/web/playwright-version")"

work=$(mktemp -d)
server=""
xvfb=""
cleanup() {
  [ -n "$server" ] && kill "$server" 2>/dev/null
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

. "$here/scripts/serve_site.sh"
serve_site "$site" "$work/server.log"
server=$site_server
NODE_PATH="$cache/npm/node_modules" node "$here/bench/web_load.mjs" "http://127.0.0.1:$site_port/" "$runs" >"$work/web.json"

# The desktop game: --snapshot at 0 s is written in the first frame, right after it is drawn.
display=":$((90 + RANDOM % 100))"
Xvfb "$display" -screen 0 1280x1024x24 >/dev/null 2>&1 &
xvfb=$!
sleep 0.5
native=()
for _ in $(seq 1 "$runs"); do
  rm -rf "$work/data"
  start=$(date +%s%N)
  DISPLAY=$display SDL_AUDIODRIVER=dummy "$here/build/pocketline" play --data "$work/data" \
    --snapshot "$work/first.png" --snapshot-after 0 >"$work/play.log" 2>&1 &
  game=$!
  until grep -q "wrote" "$work/play.log" 2>/dev/null; do
    kill -0 "$game" 2>/dev/null || { cat "$work/play.log" >&2; exit 1; }
    sleep 0.005
  done
  native+=($(( ($(date +%s%N) - start) / 1000000 )))
  kill "$game"
  wait "$game" 2>/dev/null || true
done

python3 - "$work/web.json" "$site/pocketline.wasm" "${native[*]}" <<'PY'
import json, os, statistics, sys
runs = json.load(open(sys.argv[1]))
wasm = os.path.getsize(sys.argv[2])
native = [int(n) for n in sys.argv[3].split()]
first = [run['firstFrame'] for run in runs]
fetched = runs[0]['fetched']
total = sum(fetched.values())
print(f"web: navigation to the first drawn home screen, {len(first)} runs: median {statistics.median(first):.0f} ms "
      f"(min {min(first):.0f}, max {max(first):.0f}); target 2000 ms: {'met' if statistics.median(first) <= 2000 else 'MISSED'}")
print(f"web: fetched before it, {total / 1e6:.2f} MB:")
for name, size in sorted(fetched.items(), key=lambda item: -item[1]):
    print(f"  {name:<20} {size / 1e6:8.2f} MB")
print(f"web: pocketline.wasm {wasm / 1e6:.2f} MB; target 5 MB: {'met' if wasm < 5e6 else 'MISSED'}")
print(f"desktop: pocketline play to its first drawn frame under Xvfb, {len(native)} runs: "
      f"median {statistics.median(native):.0f} ms (min {min(native)}, max {max(native)})")
PY
