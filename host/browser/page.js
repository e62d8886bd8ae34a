// A generated page opened in headless Chromium as a visitor's browser opens it: the packaged
// charting library in place of the delivery network, no other network, animation off; what
// went wrong in the page, what each chart drew, and a picture of it.
'use strict';
const fs = require('node:fs');
const path = require('node:path');

const { openIsolatedPage } = require('./chromium');
const { phpDiagnosticProblem } = require('./php');

// Generous for a page on a loaded machine; a page that takes longer has gone wrong.
const pageTimeout = 30000;

class PreviewError extends Error {}

// `load` of the npm packages that scripts/setup installs beside this file; a fresh clone
// without them is told what to run rather than shown the loader's stack.
function fromPackages(load)
{
   try {
      require.resolve('chart.js/package.json', { paths: [__dirname] });
      return load();
   } catch (error) {
      if (error.code !== 'MODULE_NOT_FOUND')
         throw error;
      throw new PreviewError(`the npm packages that draw charts are not installed in ${__dirname}: run scripts/setup`);
   }
}

// The browser driver.
function chromiumDriver()
{
   return fromPackages(() => require('playwright-core').chromium);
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

// Runs in the page: for every chart, its canvas, how many values its data sets hold, and
// how many of its pixels have the colour of one of its data sets (fill or stroke).
function measureCharts()
{
   const probe = document.createElement('canvas').getContext('2d');
   const rgb = (colour) => {
      probe.fillStyle = '#000000';
      probe.fillStyle = colour;
      const hex = /^#([0-9a-f]{2})([0-9a-f]{2})([0-9a-f]{2})$/i.exec(probe.fillStyle);
      if (hex)
         return hex.slice(1).map((digits) => parseInt(digits, 16));
      return (/rgba?\(([^)]*)\)/.exec(probe.fillStyle)?.[1] || '0,0,0').split(',').slice(0, 3).map(Number);
   };
   return Object.values(Chart.instances).map((chart) => {
      const colours = chart.data.datasets.flatMap((set) => [set.backgroundColor, set.borderColor].flat())
         .filter((colour) => typeof colour === 'string').map(rgb);
      // Every colour within 3 of one of them in each channel, as 0xRRGGBB: a pixel is then
      // one look-up, where comparing it with each colour took most of a site's drawing.
      const near = new Set();
      const channel = (value) => value >= 0 && value <= 255;
      for (const [r, g, b] of colours) {
         for (let dr = -3; dr <= 3; dr++) {
            for (let dg = -3; dg <= 3; dg++) {
               for (let db = -3; db <= 3; db++) {
                  if (channel(r + dr) && channel(g + dg) && channel(b + db))
                     near.add(((r + dr) << 16) | ((g + dg) << 8) | (b + db));
               }
            }
         }
      }
      const { width, height } = chart.canvas;
      const pixels = chart.ctx.getImageData(0, 0, width, height).data;
      let painted = 0;
      for (let i = 0; i < pixels.length; i += 4) {
         if (pixels[i + 3] !== 0 && near.has((pixels[i] << 16) | (pixels[i + 1] << 8) | pixels[i + 2]))
            painted++;
      }
      const values = chart.data.datasets.reduce((n, set) => n + set.data.filter((v) => v !== null && v !== undefined).length, 0);
      return { id: chart.canvas.id, type: chart.config.type, values, painted };
   });
}

// Runs in the page: where the element of the selector is, in the page's pixels.
function elementBox(selector)
{
   const { x, y, width, height } = document.querySelector(selector).getBoundingClientRect();
   return { x, y, width, height };
}

// A tab of `browser` that draws pages one after another (drawInTab), with the library of
// the address libraryUrl answered from the package and requests beyond it and the pages'
// own server at origin refused.
async function openDrawingTab(browser, { libraryUrl, origin, viewport })
{
   const options = { viewport, libraryUrl, libraryBody: fs.readFileSync(libraryFile(libraryUrl)), origin };
   // Preview's pipe client opens its own tabs; the driver's browser is given to openIsolatedPage.
   const tab = await (browser.openIsolatedPage ? browser.openIsolatedPage(options) : openIsolatedPage(browser, options));
   tab.page.setDefaultTimeout(pageTimeout);
   await tab.page.addInitScript(stopAnimations);
   return tab;
}

// Opens the page in the tab (its text, or urlPath on the page's own server at origin) in a
// viewport of the given size and saves the picture of the element `selector`, or of the
// whole page: what went wrong in it and what its charts drew.
async function drawInTab({ page, problems: tabProblems }, { html, origin, urlPath, viewport, selector, picture })
{
   const problems = [];
   const noted = tabProblems.length;
   await page.setViewportSize(viewport);
   if (origin) {
      const response = await page.goto(origin + urlPath, { waitUntil: 'load' });
      if (response.status() !== 200)
         problems.push(`the server answered the page with HTTP status ${response.status()}`);
      const served = await response.text();
      const diagnostic = phpDiagnosticProblem(served);
      if (diagnostic)
         problems.push(diagnostic);
   } else {
      await page.setContent(html, { waitUntil: 'load' });
   }
   const loaded = await page.evaluate(() => new Promise((done) => requestAnimationFrame(() =>
      requestAnimationFrame(() => done(typeof Chart !== 'undefined')))));
   const charts = loaded ? await page.evaluate(measureCharts) : [];
   if (!loaded)
      problems.push('the charting library did not load');
   else if (charts.length === 0)
      problems.push('the page made no chart');
   // The element's place, where the page already shows it whole: a clip of the page takes a
   // third of the time of the element's own screenshot, with the same pixels.
   if (selector)
      await page.screenshot({ path: picture, clip: await page.evaluate(elementBox, selector) });
   else
      await page.screenshot({ path: picture, fullPage: true });
   return { problems: [...tabProblems.slice(noted), ...problems], charts };
}

// The page drawn in a tab of its own (drawInTab), closed afterwards.
async function drawPage(browser, options)
{
   const tab = await openDrawingTab(browser, { ...options, libraryUrl: libraryAddress(options.html) });
   try {
      return await drawInTab(tab, options);
   } finally {
      await tab.page.close();
   }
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

module.exports = {
   PreviewError, chromiumDriver, drawInTab, fromPackages, drawPage, findChromium, libraryAddress, libraryFile, openDrawingTab, stopAnimations,
};
