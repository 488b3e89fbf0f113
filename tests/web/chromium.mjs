// Debian's chromium (or the browser CHROMIUM names) started headless through playwright-core,
// which downloads no browser of its own; playwright-core is found through NODE_PATH.
import { createRequire } from 'node:module';
import { execFileSync } from 'node:child_process';

const require = createRequire(import.meta.url);
const { chromium } = require('playwright-core');

export function launchChromium() {
  const executable = process.env.CHROMIUM ||
    execFileSync('sh', ['-c', 'command -v chromium || command -v chromium-browser'], { encoding: 'utf8' }).trim();
  return chromium.launch({
    executablePath: executable,
    // A closed network: Chromium's own background traffic would only fail.
    args: ['--disable-gpu', '--no-first-run', '--disable-background-networking',
           '--disable-component-update', '--disable-sync'],
  });
}
