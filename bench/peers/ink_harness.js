// Measures inkjs on a story made by generate.js; prints one JSON line of figures.
//   node ink_harness.js compile STORY.ink STORY.json
//   node ink_harness.js save STORY.json N        ms per state save at node N, state growing
//   node ink_harness.js autoplay STORY.json      a whole play-through, a save after every step
//   node ink_harness.js state STORY.json N OUT   writes the state saved at node N
//   node ink_harness.js restore STORY.json STATE the first LoadJson of a fresh process
//   node ink_harness.js load STORY.json          ms of loading the compiled story (new Story)
//   node ink_harness.js steps STORY.json         a whole play-through without saving: µs per step
'use strict';
const fs = require('fs');
const { performance } = require('perf_hooks');
const ink = require('inkjs/full');

const [mode, file, arg, out] = process.argv.slice(2);

function load(file) {
  return new ink.Story(fs.readFileSync(file, 'utf8'));
}

// One step: a line, or an answer (always the second option, as `autoplay --pick second`).
// Returns the node the line came from, or -1 for an answer, or null at the end.
function step(story) {
  if (story.canContinue) {
    const line = story.Continue();
    const match = / node (\d+)\./.exec(line);
    return match ? Number(match[1]) : -1;
  }
  if (story.currentChoices.length > 0) {
    story.ChooseChoiceIndex(story.currentChoices.length > 1 ? 1 : 0);
    return -1;
  }
  return null;
}

function playTo(story, node) {
  let at = 0;
  while (at < node) {
    const reached = step(story);
    if (reached === null) break;
    if (reached >= 0) at = reached;
  }
}

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

if (mode === 'compile') {
  const compiled = new ink.Compiler(fs.readFileSync(file, 'utf8')).Compile();
  fs.writeFileSync(arg, compiled.ToJson());
} else if (mode === 'save') {
  const story = load(file);
  playTo(story, Number(arg));
  const times = [];
  for (let i = 0; i < 300; ++i) {
    if (step(story) === null) break;
    const start = performance.now();
    story.state.toJson();
    times.push(performance.now() - start);
  }
  console.log(JSON.stringify({ ms_per_save: median(times), min_ms: Math.min(...times) }));
} else if (mode === 'autoplay') {
  const story = load(file);
  const start = performance.now();
  let steps = 0;
  for (;;) {
    if (step(story) === null) break;
    story.state.toJson();
    ++steps;
  }
  const seconds = (performance.now() - start) / 1000;
  console.log(JSON.stringify({ steps, seconds, steps_per_s: steps / seconds }));
} else if (mode === 'load') {
  const start = performance.now();
  const story = load(file);
  console.log(JSON.stringify({ ms: performance.now() - start, canContinue: story.canContinue }));
} else if (mode === 'steps') {
  const story = load(file);
  const start = performance.now();
  let steps = 0;
  while (step(story) !== null) ++steps;
  console.log(JSON.stringify({ steps, us_per_step: (1000 * (performance.now() - start)) / steps }));
} else if (mode === 'state') {
  const story = load(file);
  playTo(story, Number(arg));
  fs.writeFileSync(out, story.state.toJson());
} else if (mode === 'restore') {
  const story = load(file);
  const saved = fs.readFileSync(arg, 'utf8');
  const start = performance.now();
  story.state.LoadJson(saved);
  console.log(JSON.stringify({ ms: performance.now() - start }));
} else {
  console.error('unknown mode ' + mode);
  process.exit(2);
}
