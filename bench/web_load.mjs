// The page's start in headless Chromium, several times, each in a fresh profile (nothing
// cached, no saves): navigation to the first drawn frame (the home screen) and the bytes the
// page fetched by then.   node bench/web_load.mjs SITE_URL RUNS   (bench/web_load.sh runs it)
import { launchChromium } from '../tests/web/chromium.mjs';

const [site, runs = '5'] = process.argv.slice(2);
const url = new URL('index.html', site.endsWith('/') ? site : site + '/').href;

const browser = await launchChromium();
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
