// Writes one N-node story in two forms: a Pocketline story folder and ink source.
//   node generate.js N OUT_DIR UI_JSON AVATAR_PNG
// The shape: a chain of N nodes, each with two lines of text; every 3rd node asks a question
// with two answers that both lead on; every 10th node changes the relationship instead
// (+1 and -1 in turn, so a whole play-through ends at 0). The last node is a plain one.
'use strict';
const fs = require('fs');
const path = require('path');

const [n, out, uiJson, avatar] = [Number(process.argv[2]), process.argv[3], process.argv[4], process.argv[5]];
if (!(n > 0) || !out || !uiJson || !avatar) {
  console.error('usage: node generate.js N OUT_DIR UI_JSON AVATAR_PNG');
  process.exit(2);
}

const kind = (i) => (i === n - 1 ? 'line' : i % 10 === 9 ? 'relationship' : i % 3 === 2 ? 'question' : 'line');
const lines = (i) => [`Line one of node ${i}.`, `And the second line of node ${i}.`];
const change = (i) => ((i + 1) / 10) % 2 === 1 ? 1 : -1;

// Pocketline: one contact, one graph.
const story = path.join(out, 'pocketline');
fs.mkdirSync(path.join(story, 'graphs'), { recursive: true });
fs.mkdirSync(path.join(story, 'images'), { recursive: true });
fs.copyFileSync(uiJson, path.join(story, 'ui.json'));
fs.copyFileSync(avatar, path.join(story, 'images', 'mia.png'));
fs.writeFileSync(path.join(story, 'story.json'), JSON.stringify({
  format: 1, title: `Chain of ${n}`,
  actors: [{ asset: 'mia', id: 'actor.mia', name: 'Mia', avatar: 'images/mia.png',
             avatarRound: 'images/mia.png', default: true, entryDialogue: 'chain' }],
  chapters: [], photos: [], photoGroups: [], playerPhotos: [], videos: [], lives: [],
  delays: [], triggers: [], emoji: [],
}));
const dialogues = [];
for (let i = 0; i < n; ++i) {
  const next = i + 1 < n ? `n${i + 1}` : undefined;
  const node = { name: `n${i}`, type: 'SingleChoice', start: i === 0, text: lines(i),
                 choices: [{ text: 'Next', next }] };
  if (kind(i) === 'question') {
    node.type = 'MultipleChoice';
    node.choices = [{ text: 'Yes', next }, { text: 'No', next }];
  } else if (kind(i) === 'relationship') {
    node.type = 'Relationship';
    node.text = String(change(i));
  }
  dialogues.push(node);
}
fs.writeFileSync(path.join(story, 'graphs', 'chain.json'), JSON.stringify({ fileName: 'chain', dialogues }));

// ink: one knot per node.
const ink = ['VAR mia = 0', '-> n0'];
for (let i = 0; i < n; ++i) {
  const next = i + 1 < n ? `n${i + 1}` : 'END';
  ink.push(`=== n${i} ===`);
  if (kind(i) === 'relationship') {
    ink.push(`~ mia = mia + ${change(i)}`, `-> ${next}`);
    continue;
  }
  ink.push(...lines(i));
  if (kind(i) === 'question') ink.push(`* [Yes] -> ${next}`, `* [No] -> ${next}`);
  else ink.push(`-> ${next}`);
}
fs.writeFileSync(path.join(out, 'story.ink'), ink.join('\n') + '\n');
