// The page's start in headless Chromium, several times, each in a fresh profile (nothing
// cached, no saves): navigation to the first drawn frame (the home screen) and the bytes the
// page fetched by then.   node bench/web_load.mjs SITE_URL RUNS   (bench/web_load.sh runs it)
import { createRequire } from 'node:module';
import { execFileSync } from 'node:child_process';

const require = createRequire(import.meta.url);
const { chromium } = require('playwright-core');
const [site, runs = '5'] = process.argv.slice(2);
const url = new URL('index.html', site.endsWith('/') ? site : site + '/').href;

const executable = process.env.CHROMIUM ||
  execFileSync('sh', ['-c', 'command -v chromium || command -v chromium-browser'], { encoding: 'utf8' }).trim();
const browser = await chromium.launch({
  executablePath: executable,
  args: ['--disable-gpu', '--no-first-run', '--disable-background-networking',
         '--disable-component-update', '--disable-sync'],
});
const results = [];
for (let run = 0; run < Number(runs); ++run) {
  const context = await browser.newContext({ viewport: { width: 540, height: 960 } });
  const page = await context.newPage();
  await page.goto(url);
  await page.waitForFunction(() => window.pocketlineFirstFrame, null, { timeout: 60000 });
  results.push(await page.evaluate(() => {
    const entries = [...performance.getEntriesByType('navigation'), ...performance.getEntriesByType('resource')];
    const fetched = {};
    for (const entry of entries) {
      if (entry.startTime > window.pocketlineFirstFrame) continue;
      const name = new URL(entry.name).pathname.split('/').pop() || 'index.html';
      fetched[name] = (fetched[name] || 0) + entry.encodedBodySize;
    }
    return { firstFrame: window.pocketlineFirstFrame, fetched };
  }));
  await context.close();
}
await browser.close();
console.log(JSON.stringify(results));
