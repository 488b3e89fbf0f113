// The web build played in headless Chromium: the home screen, Rosa's chat, a reply, and the
// reply still there after the page is loaded again; any error in the console fails it.
//   node tests/web/browser_test.mjs SITE_URL SCREENSHOT_DIR   (scripts/web_test.sh runs it)
// The page is driven at 540 x 960 CSS pixels, the phone's own size, so a tap lands on the
// point of the demo's layout that it names. CHROMIUM names the browser (default: chromium
// on PATH; tests/web/chromium.mjs).
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';

import { launchChromium } from './chromium.mjs';

const [site, shots] = process.argv.slice(2);
if (!site || !shots) {
  console.error('usage: node tests/web/browser_test.mjs SITE_URL SCREENSHOT_DIR');
  process.exit(2);
}
// ?verbose: the game's whole log, which says which node each conversation runs and restores.
const url = new URL('index.html?verbose', site.endsWith('/') ? site : site + '/').href;
mkdirSync(shots, { recursive: true });

// Points of the demo's layout at 540 x 960.
const kMessagesIcon = { x: 119, y: 241 };
const kRosaRow = { x: 270, y: 137 };
const kFirstReply = { x: 270, y: 850 };

const failures = [];
function check(condition, what) {
  console.log((condition ? 'ok: ' : 'FAILED: ') + what);
  if (!condition) failures.push(what);
}

const browser = await launchChromium();
const context = await browser.newContext({ viewport: { width: 540, height: 960 } });
const page = await context.newPage();

// The console as the game and the browser wrote it, for the current load of the page.
let log = [];
const errors = [];
page.on('console', (message) => {
  log.push(message.text());
  if (message.type() === 'error') errors.push(message.text());
});
page.on('pageerror', (error) => errors.push(String(error)));

async function waitForLine(pattern, what, timeout = 30000) {
  const start = Date.now();
  while (Date.now() - start < timeout) {
    const line = log.find((text) => pattern.test(text));
    if (line) return line;
    await page.waitForTimeout(100);
  }
  throw new Error(`no console line ${pattern} within ${timeout / 1000} s: ${what}`);
}

async function load(name) {
  log = [];
  if (name === 'first') await page.goto(url);
  else await page.reload();
  await page.waitForFunction(() => window.pocketlineFirstFrame, null, { timeout: 30000 });
  await page.waitForTimeout(500);
  await page.screenshot({ path: join(shots, `${name}-home.png`) });
}

async function openRosa(name) {
  await page.mouse.click(kMessagesIcon.x, kMessagesIcon.y);
  await page.waitForTimeout(700);
  await page.mouse.click(kRosaRow.x, kRosaRow.y);
  await page.waitForTimeout(700);
  await page.screenshot({ path: join(shots, `${name}-chat.png`) });
}

const savesKept = () => page.evaluate(() => window.Module.pocketlineSavesKept || 0);
const rosaNodes = () => log.filter((text) => /^Run node: r_/.test(text));

// The game draws into a 2D canvas (SDL's software renderer): its pixels, read in the page.
const pixel = (x, y) => page.evaluate(([x, y]) =>
  Array.from(document.getElementById('canvas').getContext('2d').getImageData(x, y, 1, 1).data.slice(0, 3)), [x, y]);
// How many pixels of the chat's right half, above the reply buttons, have this colour.
const pixelsOfColour = (colour) => page.evaluate((colour) => {
  const { data } = document.getElementById('canvas').getContext('2d').getImageData(270, 92, 270, 700);
  let count = 0;
  for (let i = 0; i < data.length; i += 4)
    if (Math.abs(data[i] - colour[0]) + Math.abs(data[i + 1] - colour[1]) + Math.abs(data[i + 2] - colour[2]) < 12) ++count;
  return count;
}, colour);

try {
  await load('first');
  check(rosaNodes().length > 0, "Rosa's conversation started");

  await openRosa('first');
  // The replies show once Rosa's messages have all arrived, a typing pause each.
  await waitForLine(/^Choice: /, 'Rosa offers replies');
  const offered = rosaNodes().length;
  let next = null;
  for (let tries = 0; tries < 40 && !next; ++tries) {
    await page.mouse.click(kFirstReply.x, kFirstReply.y);
    await page.waitForTimeout(500);
    next = rosaNodes()[offered] || null;
  }
  check(next !== null, 'a tap on the first reply answered Rosa');
  const nextNode = next.slice('Run node: '.length);
  // Rosa's position moved to the node after the reply: the next save holds it, and reaches the
  // browser's storage.
  const kept = await savesKept();
  await page.waitForFunction((before) => (window.Module.pocketlineSavesKept || 0) > before, kept,
                             { timeout: 15000 });
  await page.screenshot({ path: join(shots, 'first-replied.png') });
  // The player's bubble, right of the chat: its colour, between its left edge and its text.
  const bubble = await pixel(228, 256);
  check((await pixelsOfColour(bubble)) > 1000,
        `the reply shows as the player's bubble (colour ${bubble})`);

  await load('reloaded');
  const saved = log.find((text) => text.startsWith('SAVED NODE NAME: r_'));
  check(saved === `SAVED NODE NAME: ${nextNode}`, `the reloaded game resumes Rosa at ${nextNode} (${saved})`);
  await openRosa('reloaded');
  check((await pixelsOfColour(bubble)) > 1000, "the reloaded chat shows the player's reply");
} catch (error) {
  failures.push(String(error));
  console.log('FAILED: ' + error);
  await page.screenshot({ path: join(shots, 'failure.png') }).catch(() => {});
}

// A browser that refuses storage, as a private window may: the game plays on, and the page
// says that progress will not be kept.
try {
  const refusing = await browser.newContext({ viewport: { width: 540, height: 960 } });
  await refusing.addInitScript(() => {
    Object.defineProperty(window, 'indexedDB', { get() { throw new DOMException('refused', 'SecurityError'); } });
  });
  const privatePage = await refusing.newPage();
  privatePage.on('console', (message) => { if (message.type() === 'error') errors.push(message.text()); });
  privatePage.on('pageerror', (error) => errors.push(String(error)));
  await privatePage.goto(url);
  await privatePage.waitForFunction(() => window.pocketlineFirstFrame, null, { timeout: 30000 });
  await privatePage.waitForTimeout(500);
  await privatePage.screenshot({ path: join(shots, 'private-home.png') });
  check(await privatePage.isVisible('#notice'), 'without storage the page says progress will not be kept');
  await refusing.close();
} catch (error) {
  failures.push(String(error));
  console.log('FAILED: ' + error);
} finally {
  await browser.close();
}

for (const error of errors) console.log('console error: ' + error);
check(errors.length === 0, 'no errors in the browser console');
console.log(failures.length === 0 ? 'browser test passed' : `browser test FAILED (${failures.length})`);
process.exit(failures.length === 0 ? 0 : 1);
