// Headless Chromium as the preview and the browser tests start it: no network of its own.
'use strict';

const launchArgs = [
   '--disable-gpu',
   '--disable-background-networking',
   '--disable-component-update',
   '--disable-sync',
   '--no-first-run',
];

// `chromium` is the caller's playwright-core browser type. Playwright gives every launch a
// new, empty profile folder of its own.
function launchBrowser(chromium, executablePath)
{
   return chromium.launch({
      executablePath,
      headless: true,
      // The sandbox cannot start for root; elsewhere keep it.
      chromiumSandbox: process.getuid?.() !== 0,
      args: launchArgs,
   });
}

module.exports = { launchBrowser };
