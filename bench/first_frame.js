// The time a visitor waits for the first frame of a page: each page served from loopback to a
// fresh browser tab of headless Chromium, as preview opens pages (the packaged charting library
// in place of the delivery network, animation off), timed inside the page from the start of
// its navigation to the first frame after its load event.
// usage: node bench/first_frame.js --runs N PAGE...   prints {"PAGE": median milliseconds, ...}
'use strict';
const fs = require('node:fs');
const http = require('node:http');
const path = require('node:path');

const browserDir = path.resolve(__dirname, '..', 'host', 'browser');
const { launchBrowser, openIsolatedPage } = require(path.join(browserDir, 'chromium'));
const { chromiumDriver, findChromium, libraryAddress, libraryFile, stopAnimations } = require(path.join(browserDir, 'page'));

const viewport = { width: 616, height: 416 };

// Runs in the page before its own scripts: the frame after the load event, in milliseconds
// from the navigation's start.
function noteFirstFrame()
{
   window.addEventListener('load', () => requestAnimationFrame(() => { window.firstFrame = performance.now(); }));
}

// The address of page i on the server of servePages.
function pageUrl(pages, i)
{
   return `/${i}/${path.basename(pages[i])}`;
}

// Serves the pages on a free loopback port; the library comes through the page's route.
function servePages(pages)
{
   const files = new Map(pages.map((page, i) => [pageUrl(pages, i), page]));
   const server = http.createServer((request, response) => {
      const file = files.get(request.url);
      if (!file) {
         response.writeHead(404).end();
         return;
      }
      response.writeHead(200, { 'Content-Type': 'text/html; charset=utf-8' });
      fs.createReadStream(file).pipe(response);
   });
   return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

async function firstFrame(browser, origin, url, html)
{
   const libraryUrl = libraryAddress(html);
   const { page, problems } = await openIsolatedPage(browser,
      { viewport, libraryUrl, libraryBody: fs.readFileSync(libraryFile(libraryUrl)), origin });
   page.setDefaultTimeout(600000);
   await page.addInitScript(stopAnimations);
   await page.addInitScript(noteFirstFrame);
   await page.goto(origin + url, { waitUntil: 'load' });
   const milliseconds = await (await page.waitForFunction(() => window.firstFrame)).jsonValue();
   const charts = await page.evaluate(() => Object.keys(Chart.instances).length);
   await page.context().close();
   if (problems.length || charts === 0)
      throw new Error(`${url} does not draw cleanly: ${problems.join('; ') || 'no chart'}`);
   return milliseconds;
}

function median(values)
{
   const sorted = [...values].sort((a, b) => a - b);
   const middle = Math.floor(sorted.length / 2);
   return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
}

async function main(args)
{
   let runs = 3;
   const pages = [];
   for (let i = 0; i < args.length; i++) {
      if (args[i] === '--runs')
         runs = Number(args[++i]);
      else
         pages.push(path.resolve(args[i]));
   }
   const server = await servePages(pages);
   const origin = `http://127.0.0.1:${server.address().port}`;
   const browser = await launchBrowser(chromiumDriver(), findChromium());
   const times = pages.map(() => []);
   try {
      // Pages take turns within each round, so that a busy moment falls on none alone.
      for (let round = 0; round < runs; round++) {
         for (const [i, page] of pages.entries())
            times[i].push(await firstFrame(browser, origin, pageUrl(pages, i), fs.readFileSync(page, 'utf8')));
      }
   } finally {
      await browser.close();
      server.close();
   }
   process.stdout.write(`${JSON.stringify(Object.fromEntries(pages.map((page, i) => [page, median(times[i])])))}\n`);
}

main(process.argv.slice(2)).catch((error) => {
   process.stderr.write(`bench/first_frame.js: ${error.message}\n`);
   process.exitCode = 1;
});
