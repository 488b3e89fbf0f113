#!/usr/bin/env bash
# Pocketline beside a peer engine (inkjs 2.4.0, from the npm registry) on the same
# generated stories: a chain of N nodes, two lines each, a question with two answers every
# 3rd node, a relationship change every 10th (generate.js). Prints one table of ratios from
# alternated runs (min and median of each figure), each row saying what it measures.
#
#   bench/peers/run.sh [BUILD_DIR]        (default: build; needs node and npm; not run by CI)
#
# Rows (PEERS_SIZES, default "10000 100000", sets the N of the rows that grow with the story):
#   save N, disk      one save of slot 0 committed to SQLite (BM_SaveSlotToSqlite/N, real time)
#   save N, memory    the record serialized in memory (BM_SerializeProgress/N) beside inkjs's
#                     state.toJson() at node N: both in memory, nothing written
#   load N            the story read and checked: Pocketline's whole process up to its first
#                     message (`autoplay --max-messages 1`, time and peak memory) beside a node
#                     process loading the compiled story (new Story); and, in process, the
#                     load (BM_LoadStoryFolder) beside parsing the same JSON files alone
#                     (BM_ParseStoryFiles), the floor
#   autoplay N        a whole play-through answering the second option, in messages per
#                     second: the whole process of each (start and loading included, a save
#                     after every message to disk for Pocketline, state.toJson() in memory for
#                     inkjs), then the loop alone (Pocketline: the whole run less the run to
#                     its first message). Above 20,000 nodes inkjs plays without saving: its
#                     save grows with the state, and a play-through of 100,000 nodes saving
#                     each step would take most of an hour (the row says "no saves")
#   message N         one delivered message in memory: Pocketline's autoplay without a data
#                     folder (its saves go to a memory store) less the run to its first
#                     message, per message, beside one inkjs step without saving, in microseconds
#   restore N         slot 0 read and the conversation rebuilt N nodes deep
#                     (BM_ResumeStoryFolder) beside the first state.LoadJson() of a fresh process
#   peak memory N     maximum resident set of the whole autoplay of each
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
runs=${PEERS_RUNS:-5}
read -r -a sizes <<<"${PEERS_SIZES:-10000 100000}"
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

save_sizes=(1000 10000 20000)
for n in $(printf '%s\n' "${save_sizes[@]}" "${sizes[@]}" | sort -un); do
  echo "generating and compiling the story of $n nodes ..." >&2
  node generate.js "$n" "g$n" "$root/tests/fixtures/tiny/ui.json" "$root/tests/fixtures/tiny/images/mia.png"
  node ink_harness.js compile "g$n/story.ink" "g$n/story.json"
done
# The saved position at the end of each chain, for both.
for n in "${sizes[@]}"; do
  mkdir -p "data$n"
  "$build/pocketline" autoplay --content "g$n/pocketline" --data "data$n" --pick second >/dev/null 2>&1
  node ink_harness.js state "g$n/story.json" "$n" "g$n/state.json"
done

now_ns() { date +%s%N; }
json() { node -e "const j=JSON.parse(require('fs').readFileSync(0,'utf8'));console.log($1)"; }
# Real time in ms of one benchmark of pocketline_bench (environment from the caller).
bench_ms() {
  "$build/pocketline_bench" --benchmark_filter="$1" --benchmark_format=json --benchmark_min_time=0.5 2>/dev/null |
    json "j.benchmarks[0].real_time * ({ns: 1e-6, us: 1e-3, ms: 1, s: 1e3})[j.benchmarks[0].time_unit]"
}
# Seconds of a whole command, its output dropped.
seconds_of() {
  local start
  start=$(now_ns)
  "$@" >/dev/null 2>&1
  node -e "console.log(($(now_ns) - $start) / 1e9)"
}

declare -A samples
add() { samples[$1]="${samples[$1]:-} $2"; }

for ((r = 1; r <= runs; ++r)); do
  echo "run $r of $runs ..." >&2
  for n in "${save_sizes[@]}"; do
    add "ink_save_$n" "$(node ink_harness.js save "g$n/story.json" "$((n - 100))" | json j.ms_per_save)"
    add "pl_save_$n" "$(bench_ms "^BM_SaveSlotToSqlite/$n/")"
    add "pl_serialize_$n" "$(bench_ms "^BM_SerializeProgress/$n\$")"
  done
  for n in "${sizes[@]}"; do
    # Loading: to the first message, whole processes.
    /usr/bin/time -o rss -f "%e %M" "$build/pocketline" autoplay --content "g$n/pocketline" --pick second --max-messages 1 >/dev/null 2>&1
    read -r first first_rss <rss
    add "pl_first_$n" "$first"
    add "pl_first_rss_$n" "$first_rss"
    /usr/bin/time -o rss -f "%e %M" node ink_harness.js load "g$n/story.json" >load.json
    read -r ink_first ink_first_rss <rss
    add "ink_first_$n" "$ink_first"
    add "ink_first_rss_$n" "$ink_first_rss"
    add "ink_load_$n" "$(json j.ms <load.json)"
    add "pl_load_$n" "$(POCKETLINE_BENCH_STORY="$work/g$n/pocketline" bench_ms '^BM_LoadStoryFolder$')"
    add "pl_parse_$n" "$(POCKETLINE_BENCH_STORY="$work/g$n/pocketline" bench_ms '^BM_ParseStoryFiles$')"

    # Autoplay, whole processes, then the loops alone.
    ink_mode=autoplay
    [ "$n" -gt 20000 ] && ink_mode=steps
    /usr/bin/time -o rss -f "%e %M" node ink_harness.js $ink_mode "g$n/story.json" >auto.json
    read -r ink_whole ink_rss <rss
    steps=$(json j.steps <auto.json)
    add "ink_auto_whole_$n" "$(node -e "console.log($steps / $ink_whole)")"
    add "ink_auto_loop_$n" "$(json "j.steps / (j.seconds ?? (j.steps * j.us_per_step / 1e6))" <auto.json)"
    add "ink_rss_$n" "$ink_rss"
    rm -rf fresh && mkdir fresh
    start=$(now_ns)
    messages=$(/usr/bin/time -o rss -f "%M" "$build/pocketline" autoplay --content "g$n/pocketline" --data fresh --pick second 2>/dev/null | grep -vc '^COMING SOON$')
    whole=$(node -e "console.log(($(now_ns) - $start) / 1e9)")
    add "pl_rss_$n" "$(cat rss)"
    add "pl_auto_whole_$n" "$(node -e "console.log($messages / $whole)")"
    add "pl_auto_loop_$n" "$(node -e "console.log(($messages - 1) / Math.max(1e-6, $whole - $first))")"

    # One message in memory.
    if [ "$ink_mode" = steps ]; then add "ink_step_$n" "$(json j.us_per_step <auto.json)"
    else add "ink_step_$n" "$(node ink_harness.js steps "g$n/story.json" | json j.us_per_step)"; fi
    memory=$(seconds_of "$build/pocketline" autoplay --content "g$n/pocketline" --pick second)
    add "pl_message_$n" "$(node -e "console.log(1e6 * Math.max(0, $memory - $first) / ($messages - 1))")"

    # Restore at the end of the chain.
    add "ink_restore_$n" "$(node ink_harness.js restore "g$n/story.json" "g$n/state.json" | json j.ms)"
    add "pl_restore_$n" "$(POCKETLINE_BENCH_STORY="$work/g$n/pocketline" POCKETLINE_BENCH_DATA="$work/data$n" \
                          bench_ms '^BM_ResumeStoryFolder')"
  done
done

# min and median of a sample list
stats() { node -e "const v='$1'.trim().split(/\s+/).map(Number).sort((a,b)=>a-b);console.log(v[0]+' '+v[Math.floor(v.length/2)])"; }
f() { node -e "const x=$1;console.log(x>=100?x.toFixed(0):x>=1?x.toFixed(2):x.toFixed(3))"; }
row() {  # label, pocketline key, peer key, unit, higher is better (1) or lower (0)
  read -r pmin pmed <<<"$(stats "${samples[$2]}")"
  read -r imin imed <<<"$(stats "${samples[$3]}")"
  node -e "
    const [pmin,pmed,imin,imed]=[$pmin,$pmed,$imin,$imed];
    const better = $5 ? pmed/imed : imed/pmed;
    const f=(x)=>x>=100?x.toFixed(0):x>=1?x.toFixed(2):x.toFixed(3);
    console.log('$1'.padEnd(44)+(f(pmin)+' / '+f(pmed)+' $4').padEnd(26)+(f(imin)+' / '+f(imed)+' $4').padEnd(26)+better.toFixed(1)+'x');"
}
median() { read -r _ m <<<"$(stats "${samples[$1]}")"; echo "$m"; }
echo
echo "figure                                      Pocketline (min / median)  inkjs 2.4.0 (min / median)  Pocketline better by"
for n in "${save_sizes[@]}"; do row "save $n, disk vs memory" "pl_save_$n" "ink_save_$n" ms 0; done
for n in "${save_sizes[@]}"; do row "save $n, memory" "pl_serialize_$n" "ink_save_$n" ms 0; done
for n in "${sizes[@]}"; do
  row "load $n, process" "pl_first_$n" "ink_first_$n" s 0
  row "load $n, peak memory" "pl_first_rss_$n" "ink_first_rss_$n" KB 0
  row "load $n, in process" "pl_load_$n" "ink_load_$n" ms 0
  saves=""; [ "$n" -gt 20000 ] && saves=" (inkjs: no saves)"
  row "autoplay $n, process$saves" "pl_auto_whole_$n" "ink_auto_whole_$n" msg/s 1
  row "autoplay $n, loop$saves" "pl_auto_loop_$n" "ink_auto_loop_$n" msg/s 1
  row "message $n, memory" "pl_message_$n" "ink_step_$n" us 0
  row "restore $n" "pl_restore_$n" "ink_restore_$n" ms 0
  row "peak memory $n, autoplay" "pl_rss_$n" "ink_rss_$n" KB 0
done
echo
for n in "${sizes[@]}"; do
  echo "load $n: $(f "$(median "pl_load_$n")") ms, parsing its JSON alone $(f "$(median "pl_parse_$n")") ms" \
       "(x$(f "$(median "pl_load_$n") / $(median "pl_parse_$n")")); process to first message $(f "$(median "pl_first_$n")") s," \
       "$(median "pl_first_rss_$n") KB"
done
if [ "${#sizes[@]}" -ge 2 ]; then
  a=${sizes[0]} b=${sizes[-1]}
  echo "growth from $a to $b nodes (x$(f "$b / $a") is linear):" \
       "restore Pocketline x$(f "$(median "pl_restore_$b") / $(median "pl_restore_$a")")," \
       "inkjs x$(f "$(median "ink_restore_$b") / $(median "ink_restore_$a")");" \
       "load x$(f "$(median "pl_load_$b") / $(median "pl_load_$a")");" \
       "autoplay time x$(f "($b / $(median "pl_auto_whole_$b")) / ($a / $(median "pl_auto_whole_$a"))")"
fi
