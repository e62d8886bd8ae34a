// Loads one generated chart page into the browser and reads back what it shows.
'use strict';
const acorn = require('acorn');
const { openPage, settle, readCharts, countPixels } = require('./browser');
const { phpDiagnosticProblem } = require('../../../host/browser/php');

// Every inline script of the loaded page must be plain ES5, as old browsers need.
function syntaxErrors(scripts)
{
   const errors = [];
   for (const code of scripts) {
      try {
         acorn.parse(code, { ecmaVersion: 5 });
      } catch (error) {
         errors.push(`${error.message} in: ${code.slice(0, 200)}`);
      }
   }
   return errors;
}

// Opens the page (HTML text, or the path of a page on `server`), gathers everything a test
// looks at, hands it to `inspect` and closes the page again. `prepare(page)`, when given, runs
// before the page loads.
async function withChartPage(browser, { html, server, urlPath, head, libraryBody, prepare }, inspect)
{
   const { page, problems } = await openPage(browser, { head, libraryBody, allowedOrigin: server?.origin });
   try {
      await prepare?.(page);
      let served = html;
      if (server) {
         const response = await page.goto(server.origin + urlPath, { waitUntil: 'load' });
         served = await response.text();
         if (response.status() !== 200)
            problems.push(`HTTP status ${response.status()}`);
      } else {
         await page.setContent(html, { waitUntil: 'load' });
      }
      const diagnostic = phpDiagnosticProblem(served);
      if (diagnostic)
         problems.push(diagnostic);
      await settle(page);
      const dom = await page.evaluate(() => ({
         scriptCount: document.scripts.length,
         inlineScripts: Array.from(document.scripts, (s) => s.text).filter((text, i) => !document.scripts[i].src),
         pwned: typeof window.pwned !== 'undefined',
      }));
      problems.push(...syntaxErrors(dom.inlineScripts));
      const charts = await readCharts(page);
      return await inspect({ page, problems, served, charts, ...dom, pixels: (rgb) => countPixels(page, rgb) });
   } finally {
      await page.close();
   }
}

module.exports = { withChartPage };
