// chart-host preview: a stored chart drawn by headless Chromium as a visitor's browser draws
// it, with the packaged charting library in place of the delivery network, saved as PNG.
'use strict';
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { execFile } = require('node:child_process');

const { PreviewError, drawPage, findChromium, fromPackages } = require('./page');
const { startPipeBrowser } = require('./pipe');
const { startPhpServerOnFreePort } = require('./php');
const { findCommand, helpText, usageErrorText, maxPictureSide } = require('./commands');

const command = findCommand(['preview']);
const sourceDir = path.resolve(__dirname, '..', '..');
const chartId = 'Chart1';
const defaultSize = { width: 600, height: 400 };
// The browser's own margin around a page's body.
const bodyMargin = 8;

function parseSize(text)
{
   const match = /^(\d+)x(\d+)$/.exec(text || '');
   const size = match && { width: Number(match[1]), height: Number(match[2]) };
   if (!size || size.width < 1 || size.height < 1 || size.width > maxPictureSide || size.height > maxPictureSide)
      throw new PreviewError(`--size wants WIDTHxHEIGHT, each 1 to ${maxPictureSide}, as in 600x400; not ${text}`);
   return size;
}

function parseArgs(args)
{
   const files = [];
   let size = defaultSize;
   for (let i = 0; i < args.length; i++) {
      if (args[i] === '--size')
         size = parseSize(args[++i]);
      else if (args[i] === '--help' || args[i] === '-h')
         return { help: true };
      else if (args[i].startsWith('-'))
         throw new PreviewError(`unknown option ${args[i]}: preview takes --size WxH`);
      else
         files.push(args[i]);
   }
   if (files.length === 0)
      throw new PreviewError('preview needs the record to draw and the picture to write, as chart-host preview sales.rec sales.png');
   if (files.length % 2 === 1)
      throw new PreviewError(`preview needs the name of the picture to write after the record, as chart-host preview ${files[files.length - 1]} chart.png`);
   const charts = [];
   for (let i = 0; i < files.length; i += 2)
      charts.push({ record: files[i], picture: files[i + 1] });
   return { charts, size };
}

// The host's messages name each record as the caller did, not the copy it was given.
function runHost(args, copies)
{
   return new Promise((resolve) => {
      execFile(path.join(sourceDir, 'bin', 'chart-host'), args, { timeout: 120000 }, (error, stdout, stderr) => {
         process.stderr.write(copies.reduce((text, { copy, record }) => text.split(copy).join(record), stderr));
         resolve(error ? (typeof error.code === 'number' ? error.code : 1) : 0);
      });
   });
}

// The pages rendered by the host's page builder, in one run, from copies of the records so
// that nothing is written beside them: chartN.html, or chartN.php where the chart reads
// online data.
async function renderPages(charts, work, size)
{
   const copies = charts.map(({ record }, i) => {
      const copy = path.join(work, `chart${i}.rec`);
      try {
         fs.copyFileSync(record, copy);
      } catch (error) {
         if (error.code === 'ENOENT')
            throw new PreviewError(`${record}: no such record: make one with chart-host record new ${record}`);
         throw new PreviewError(`cannot read ${record}: ${error.message}`);
      }
      return { copy, record };
   });
   const status = await runHost(['render', '--page', work, '--id', chartId, '--size', `${size.width}x${size.height}`,
      ...copies.map(({ copy }) => copy)], copies);
   if (status !== 0)
      throw new PreviewError(`${charts.map(({ record }) => record).join(', ')} could not be rendered (chart-host render ended with ${status})`);
   return copies.map((_, i) => {
      const page = [`chart${i}.html`, `chart${i}.php`].map((name) => path.join(work, name)).find((file) => fs.existsSync(file));
      return { file: page, online: page.endsWith('.php'), text: fs.readFileSync(page, 'utf8') };
   });
}

async function preview({ charts, size })
{
   // The charting library is packaged beside this file.
   fromPackages(() => {});
   const work = fs.mkdtempSync(path.join(os.tmpdir(), 'chartjs-preview-'));
   let server = null;
   // The browser starts while Wine writes the pages, which takes longer.
   const browser = startPipeBrowser(findChromium());
   try {
      const pages = await renderPages(charts, work, size);
      if (pages.some((page) => page.online))
         server = await startPhpServerOnFreePort('php', work);
      // Room for the body's margin around the chart's element, so that no scroll bar takes
      // from its width.
      const viewport = { width: size.width + 2 * bodyMargin, height: size.height + 2 * bodyMargin };
      const drawn = await Promise.all(pages.map((page, i) => drawPage(browser, {
         html: page.text, origin: page.online ? server.origin : undefined, urlPath: `/${path.basename(page.file)}`,
         viewport, selector: `#zq_${chartId}`, picture: path.resolve(charts[i].picture),
      })));
      const faults = drawn.flatMap(({ problems }, i) => problems.length
         ? [`${charts[i].record}: the page does not draw cleanly:\n   ${problems.join('\n   ')}`] : []);
      if (faults.length)
         throw new PreviewError(faults.join('\n'));
   } finally {
      browser.close();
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
      process.stderr.write(usageErrorText(command, error.message));
      return 2;
   }
   if (options.help) {
      process.stdout.write(helpText(command));
      return 0;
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
