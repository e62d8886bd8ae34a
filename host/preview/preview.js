// chart-host preview: a stored chart drawn by headless Chromium as a visitor's browser draws
// it, with the packaged charting library in place of the delivery network, saved as PNG.
'use strict';
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { execFile } = require('node:child_process');

const { launchBrowser } = require('./chromium');
const { freePort, startPhpServer, phpDiagnostic } = require('./php');

const usage = 'usage: chart-host preview RECORD PICTURE.png [--size WxH]\n'
   + '   draws the chart in headless Chromium (CHROMIUM names another browser; CHARTJS_LIBRARY\n'
   + '   another copy of the charting library, which must match the page\'s integrity digest)';
const sourceDir = path.resolve(__dirname, '..', '..');
const chartId = 'Chart1';
const defaultSize = { width: 600, height: 400 };
const maxSide = 8192;
// Generous for a page on a loaded machine; a page that takes longer has gone wrong.
const pageTimeout = 30000;
// The browser's own margin around a page's body.
const bodyMargin = 8;

class PreviewError extends Error {}

function parseSize(text)
{
   const match = /^(\d+)x(\d+)$/.exec(text || '');
   const size = match && { width: Number(match[1]), height: Number(match[2]) };
   if (!size || size.width < 1 || size.height < 1 || size.width > maxSide || size.height > maxSide)
      throw new PreviewError(`--size wants WIDTHxHEIGHT, each 1 to ${maxSide}, as in 600x400; not ${text}`);
   return size;
}

function parseArgs(args)
{
   const files = [];
   let size = defaultSize;
   for (let i = 0; i < args.length; i++) {
      if (args[i] === '--size')
         size = parseSize(args[++i]);
      else if (args[i] === '--help' || args[i].startsWith('-'))
         return null;
      else
         files.push(args[i]);
   }
   return files.length === 2 ? { record: files[0], picture: files[1], size } : null;
}

function runHost(args)
{
   return new Promise((resolve) => {
      execFile(path.join(sourceDir, 'bin', 'chart-host'), args, { timeout: 120000 }, (error, stdout, stderr) => {
         process.stderr.write(stderr);
         resolve(error ? (typeof error.code === 'number' ? error.code : 1) : 0);
      });
   });
}

// The page rendered by the host's page builder from a copy of the record, so that nothing
// is written beside it: chart.html, or chart.php when the chart reads online data.
async function renderPage(record, work, size)
{
   const copy = path.join(work, 'chart.rec');
   try {
      fs.copyFileSync(record, copy);
   } catch (error) {
      throw new PreviewError(`cannot read ${record}: ${error.message}`);
   }
   const status = await runHost(['render', '--page', work, '--id', chartId, '--size', `${size.width}x${size.height}`, copy]);
   if (status !== 0)
      throw new PreviewError(`${record} could not be rendered (chart-host render ended with ${status})`);
   const page = ['chart.html', 'chart.php'].map((name) => path.join(work, name)).find((file) => fs.existsSync(file));
   return { file: page, online: page.endsWith('.php'), text: fs.readFileSync(page, 'utf8') };
}

// The library file the delivery network answers for the address: the named file of the
// package, or for the bare package address the one its package.json names for browsers.
function libraryFile(url)
{
   if (process.env.CHARTJS_LIBRARY)
      return process.env.CHARTJS_LIBRARY;
   const pkgFile = require.resolve('chart.js/package.json', { paths: [__dirname] });
   const pkg = JSON.parse(fs.readFileSync(pkgFile, 'utf8'));
   const inside = /@[^/]+\/(.+)$/.exec(new URL(url).pathname);
   return path.join(path.dirname(pkgFile), inside ? inside[1] : pkg.jsdelivr || pkg.main);
}

// Every chart the library makes draws at once: a plug-in, registered as the library
// arrives, sets each chart's animations to nothing.
function stopAnimations()
{
   let library;
   Object.defineProperty(window, 'Chart', {
      configurable: true,
      get: () => library,
      set: (value) => {
         library = value;
         value?.plugins?.register({
            beforeInit: (chart) => {
               chart.options.animation = { ...chart.options.animation, duration: 0 };
               chart.options.hover = { ...chart.options.hover, animationDuration: 0 };
               chart.options.responsiveAnimationDuration = 0;
            },
         });
      },
   });
}

function libraryAddress(head)
{
   const src = /\ssrc="([^"]+)"/.exec(head);
   if (!src)
      throw new PreviewError('the page has no script tag for the charting library');
   return src[1];
}

// Opens the page and answers what went wrong in it; requests beyond the library and the
// page's own server are refused, so that a preview reaches no network.
async function drawPage(browser, { html, origin, urlPath, size, picture })
{
   // Room for the body's margin around the chart's element, so that no scroll bar takes
   // from its width.
   const viewport = { width: size.width + 2 * bodyMargin, height: size.height + 2 * bodyMargin };
   const page = await browser.newPage({ viewport, deviceScaleFactor: 1 });
   page.setDefaultTimeout(pageTimeout);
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
   const src = libraryAddress(html);
   await page.route('**/*', (route) => {
      const url = route.request().url();
      if (url === src)
         return route.fulfill({
            status: 200,
            contentType: 'application/javascript; charset=utf-8',
            headers: { 'Access-Control-Allow-Origin': '*' },
            body: fs.readFileSync(libraryFile(url)),
         });
      if (origin && url.startsWith(origin))
         return route.continue();
      problems.push(`request refused, a preview reaches no network: ${url}`);
      return route.abort();
   });
   await page.addInitScript(stopAnimations);
   if (origin) {
      const response = await page.goto(origin + urlPath, { waitUntil: 'load' });
      if (response.status() !== 200)
         problems.push(`the server answered the page with HTTP status ${response.status()}`);
      const served = await response.text();
      if (phpDiagnostic.test(served))
         problems.push(`PHP message in the page: ${served.match(new RegExp(`.{0,80}${phpDiagnostic.source}.{0,160}`))[0]}`);
   } else {
      await page.setContent(html, { waitUntil: 'load' });
   }
   const charts = await page.evaluate(() => new Promise((done) => requestAnimationFrame(() =>
      requestAnimationFrame(() => done(typeof Chart === 'undefined' ? -1 : Object.keys(Chart.instances).length)))));
   if (charts < 0)
      problems.push('the charting library did not load');
   else if (charts === 0)
      problems.push('the page made no chart');
   await page.locator(`#zq_${chartId}`).screenshot({ path: picture });
   await page.close();
   return problems;
}

// The browser named by CHROMIUM, or the first chromium on the search path.
function findChromium()
{
   if (process.env.CHROMIUM)
      return process.env.CHROMIUM;
   for (const dir of (process.env.PATH || '').split(path.delimiter)) {
      const candidate = path.join(dir, 'chromium');
      if (fs.existsSync(candidate))
         return candidate;
   }
   throw new PreviewError('chromium is not installed (apt-get install chromium, or set CHROMIUM)');
}

async function preview({ record, picture, size })
{
   const work = fs.mkdtempSync(path.join(os.tmpdir(), 'chartjs-preview-'));
   let server = null;
   let browser = null;
   try {
      const page = await renderPage(record, work, size);
      if (page.online)
         server = await startPhpServer('php', work, await freePort());
      const { chromium } = require('playwright-core');
      browser = await launchBrowser(chromium, findChromium());
      const problems = await drawPage(browser, {
         html: page.text, origin: server?.origin, urlPath: `/${path.basename(page.file)}`,
         size, picture: path.resolve(picture),
      });
      if (problems.length)
         throw new PreviewError(`${record}: the page does not draw cleanly:\n   ${problems.join('\n   ')}`);
   } finally {
      await browser?.close();
      await server?.stop();
      fs.rmSync(work, { recursive: true, force: true });
   }
}

async function main()
{
   let options;
   try {
      options = parseArgs(process.argv.slice(2));
   } catch (error) {
      process.stderr.write(`chart-host: ${error.message}\n${usage}\n`);
      return 2;
   }
   if (!options) {
      process.stderr.write(`${usage}\n`);
      return 2;
   }
   try {
      await preview(options);
      return 0;
   } catch (error) {
      process.stderr.write(`chart-host: ${error instanceof PreviewError ? error.message : error.stack}\n`);
      return 1;
   }
}

main().then((status) => { process.exitCode = status; });
