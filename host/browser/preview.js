// chart-host preview: a stored chart drawn by headless Chromium as a visitor's browser draws
// it, with the packaged charting library in place of the delivery network, saved as PNG.
'use strict';
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { execFile } = require('node:child_process');

const { launchBrowser } = require('./chromium');
const { PreviewError, chromiumDriver, drawPage, findChromium } = require('./page');
const { freePort, startPhpServer } = require('./php');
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
         return null;
      else
         files.push(args[i]);
   }
   if (files.length === 0)
      throw new PreviewError('preview needs the record to draw and the picture to write, as chart-host preview sales.rec sales.png');
   if (files.length === 1)
      throw new PreviewError(`preview needs the name of the picture to write after the record, as chart-host preview ${files[0]} chart.png`);
   return files.length === 2 ? { record: files[0], picture: files[1], size } : null;
}

// The host's messages name the record as the caller did, not the copy it was given.
function runHost(args, copy, record)
{
   return new Promise((resolve) => {
      execFile(path.join(sourceDir, 'bin', 'chart-host'), args, { timeout: 120000 }, (error, stdout, stderr) => {
         process.stderr.write(stderr.split(copy).join(record));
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
      if (error.code === 'ENOENT')
         throw new PreviewError(`${record}: no such record: make one with chart-host record new ${record}`);
      throw new PreviewError(`cannot read ${record}: ${error.message}`);
   }
   const status = await runHost(['render', '--page', work, '--id', chartId, '--size', `${size.width}x${size.height}`, copy],
      copy, record);
   if (status !== 0)
      throw new PreviewError(`${record} could not be rendered (chart-host render ended with ${status})`);
   const page = ['chart.html', 'chart.php'].map((name) => path.join(work, name)).find((file) => fs.existsSync(file));
   return { file: page, online: page.endsWith('.php'), text: fs.readFileSync(page, 'utf8') };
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
      browser = await launchBrowser(chromiumDriver(), findChromium());
      // Room for the body's margin around the chart's element, so that no scroll bar takes
      // from its width.
      const viewport = { width: size.width + 2 * bodyMargin, height: size.height + 2 * bodyMargin };
      const { problems } = await drawPage(browser, {
         html: page.text, origin: server?.origin, urlPath: `/${path.basename(page.file)}`,
         viewport, selector: `#zq_${chartId}`, picture: path.resolve(picture),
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
      process.stderr.write(usageErrorText(command, error.message));
      return 2;
   }
   if (!options) {
      process.stderr.write(usageErrorText(command, 'preview takes RECORD PICTURE.png and at most --size WxH'));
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
