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

// A new page of `browser` that notes in `problems` what goes wrong in it: script errors,
// console errors and dialogs, which it dismisses. The charting library's address `libraryUrl`
// is answered with `libraryBody` as the delivery network answers it, with an open CORS header;
// requests to `origin` go through; every other request is refused and noted, so that the page
// reaches no network.
async function openIsolatedPage(browser, { viewport, libraryUrl, libraryBody, origin })
{
   const page = await browser.newPage({ viewport, deviceScaleFactor: 1 });
   const problems = [];
   page.on('pageerror', (error) => problems.push(`script error: ${error.message}`));
   page.on('console', (message) => {
      if (message.type() === 'error')
         problems.push(`console error: ${message.text()}`);
   });
   page.on('dialog', (dialog) => {
      problems.push(`the page opened a dialog: ${dialog.message()}`);
      dialog.dismiss().catch(() => {});
   });
   await page.route('**/*', (route) => {
      const url = route.request().url();
      if (url === libraryUrl)
         return route.fulfill({
            status: 200,
            contentType: 'application/javascript; charset=utf-8',
            headers: { 'Access-Control-Allow-Origin': '*' },
            body: libraryBody,
         });
      if (origin && url.startsWith(origin))
         return route.continue();
      problems.push(`request refused, the page reaches no network: ${url}`);
      return route.abort();
   });
   return { page, problems };
}

module.exports = { launchBrowser, openIsolatedPage };
