#!/usr/bin/env bash
# Pocketline beside a peer engine (inkjs 2.4.0, from the npm registry) on the same
# generated stories: a chain of N nodes, two lines each, a question with two answers every
# 3rd node, a relationship change every 10th (generate.js). Prints one table of ratios from
# alternated runs (min and median of each figure).
#
#   bench/peers/run.sh [BUILD_DIR]        (default: build; needs node and npm; not run by CI)
#
# Rows:
#   save at N        one save of slot 0 with the record growing (BM_SaveSlotToSqlite/N, real
#                    time) against inkjs's state.toJson() at node N (in memory, nothing written)
#   autoplay N       a whole play-through answering the second option, a save after every
#                    message, in messages per second: `pocketline autoplay` as a whole process
#                    (start and story loading included) against the inkjs loop alone
#   restore 10k      slot 0 read and the conversation rebuilt 10,000 nodes deep
#                    (BM_ResumeStoryFolder) against the first state.LoadJson() of a fresh process
#   peak memory      maximum resident set of the autoplay at 10,000 nodes, both processes
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
runs=${PEERS_RUNS:-5}
for tool in node npm; do
  command -v $tool >/dev/null || { echo "bench/peers: $tool is needed (apt-get install nodejs npm)"; exit 1; }
done
[ -x "$build/pocketline" ] && [ -x "$build/pocketline_bench" ] ||
  { echo "bench/peers: build $build first (scripts/setup.sh)"; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
echo "installing inkjs 2.4.0 in $work ..." >&2
(cd "$work" && npm install --no-audit --no-fund --silent inkjs@2.4.0 >/dev/null)
cp "$here/generate.js" "$here/ink_harness.js" "$work/"
cd "$work"

sizes=(1000 10000 20000)
for n in "${sizes[@]}"; do
  node generate.js "$n" "g$n" "$root/tests/fixtures/tiny/ui.json" "$root/tests/fixtures/tiny/images/mia.png"
  node ink_harness.js compile "g$n/story.ink" "g$n/story.json"
done
# The saved position 10,000 nodes deep, for both.
mkdir -p data10k
"$build/pocketline" autoplay --content g10000/pocketline --data data10k --pick second >/dev/null 2>&1
node ink_harness.js state g10000/story.json 10000 g10000/state.json

now_ns() { date +%s%N; }
json() { node -e "const j=JSON.parse(require('fs').readFileSync(0,'utf8'));console.log($1)"; }
# Real time in ms of one benchmark of pocketline_bench.
bench_ms() {
  "$build/pocketline_bench" --benchmark_filter="$1" --benchmark_format=json --benchmark_min_time=0.5 2>/dev/null |
    json "j.benchmarks[0].real_time"
}

declare -A samples
add() { samples[$1]="${samples[$1]:-} $2"; }

for ((r = 1; r <= runs; ++r)); do
  echo "run $r of $runs ..." >&2
  for n in "${sizes[@]}"; do
    add "ink_save_$n" "$(node ink_harness.js save "g$n/story.json" "$((n - 100))" | json j.ms_per_save)"
    add "pl_save_$n" "$(bench_ms "^BM_SaveSlotToSqlite/$n/")"

    add "ink_auto_$n" "$(node ink_harness.js autoplay "g$n/story.json" | json j.steps_per_s)"
    rm -rf fresh && mkdir fresh
    start=$(now_ns)
    messages=$("$build/pocketline" autoplay --content "g$n/pocketline" --data fresh --pick second 2>/dev/null | grep -vc '^COMING SOON$')
    add "pl_auto_$n" "$(node -e "console.log($messages / (($(now_ns) - $start) / 1e9))")"
  done
  add ink_restore "$(node ink_harness.js restore g10000/story.json g10000/state.json | json j.ms)"
  add pl_restore "$(POCKETLINE_BENCH_STORY="$work/g10000/pocketline" POCKETLINE_BENCH_DATA="$work/data10k" \
                    bench_ms '^BM_ResumeStoryFolder')"

  /usr/bin/time -o rss -f %M node ink_harness.js autoplay g10000/story.json >/dev/null
  add ink_rss "$(cat rss)"
  rm -rf fresh && mkdir fresh
  /usr/bin/time -o rss -f %M "$build/pocketline" autoplay --content g10000/pocketline --data fresh --pick second >/dev/null 2>&1
  add pl_rss "$(cat rss)"
done

# min and median of a sample list
stats() { node -e "const v='$1'.trim().split(/\s+/).map(Number).sort((a,b)=>a-b);console.log(v[0]+' '+v[Math.floor(v.length/2)])"; }
row() {  # label, pocketline key, peer key, unit, higher is better (1) or lower (0)
  read -r pmin pmed <<<"$(stats "${samples[$2]}")"
  read -r imin imed <<<"$(stats "${samples[$3]}")"
  node -e "
    const [pmin,pmed,imin,imed]=[$pmin,$pmed,$imin,$imed];
    const better = $5 ? pmed/imed : imed/pmed;
    const f=(x)=>x>=100?x.toFixed(0):x>=1?x.toFixed(2):x.toFixed(3);
    console.log('$1'.padEnd(18)+(f(pmin)+' / '+f(pmed)+' $4').padEnd(26)+(f(imin)+' / '+f(imed)+' $4').padEnd(26)+better.toFixed(1)+'x');"
}
echo
echo "figure            Pocketline (min / median)  inkjs 2.4.0 (min / median)  Pocketline better by"
for n in "${sizes[@]}"; do row "save at $n" "pl_save_$n" "ink_save_$n" ms 0; done
for n in "${sizes[@]}"; do row "autoplay $n" "pl_auto_$n" "ink_auto_$n" msg/s 1; done
row "restore 10k" pl_restore ink_restore ms 0
row "peak memory 10k" pl_rss ink_rss KB 0
read -r _ a10 <<<"$(stats "${samples[pl_auto_10000]}")"
read -r _ a20 <<<"$(stats "${samples[pl_auto_20000]}")"
node -e "console.log('\nPocketline autoplay time from 10k to 20k nodes: x' + ((2 * $a10) / $a20).toFixed(2) + ' (2.00 is linear)')"
