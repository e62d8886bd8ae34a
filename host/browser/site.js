// chart-host site serve|pictures: a site project published by the stand-in host, served on
// localhost by PHP's built-in server (with a private MariaDB when a page reads MySQL), and
// drawn page by page in headless Chromium.
'use strict';
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { execFile } = require('node:child_process');

const { startBrowser } = require('./chromium');
const { PreviewError, chromiumDriver, drawInTab, findChromium, libraryAddress, openDrawingTab } = require('./page');
const { startPhpServer, startPhpServerOnFreePort } = require('./php');
const { findCommand, helpText, usageErrorText, countReason } = require('./commands');

const sourceDir = path.resolve(__dirname, '..', '..');
const sandbox = path.join(sourceDir, 'scripts', 'mariadb-sandbox');
// The project's own database, loaded into the private server when a page reads MySQL.
const databaseFile = 'database.sql';
// A page connects to MySQL through this call of the generated PHP.
const mysqlConnect = 'mysqli_real_connect(';
const pictureHeight = 600;
// How often a serve looks whether the program that started it is still there.
const parentCheckMs = 500;
const bodyMargin = 8;
// Pages drawn at once, in tabs of one browser: its renderer processes take the other cores.
const pagesAtOnce = Math.max(1, Math.min(8, os.availableParallelism?.() ?? os.cpus().length));

function run(program, args, { input, quiet } = {})
{
   return new Promise((resolve, reject) => {
      const child = execFile(program, args, { timeout: 300000, maxBuffer: 1 << 26 }, (error, stdout, stderr) => {
         if (!quiet || error)
            process.stderr.write(stderr);
         if (error)
            reject(new PreviewError(`${path.basename(program)} ${args.slice(0, 2).join(' ')} failed`));
         else
            resolve(stdout);
      });
      if (input !== undefined)
         child.stdin.end(input);
   });
}

function readProject(dir)
{
   const file = path.join(dir, 'site.json');
   try {
      return JSON.parse(fs.readFileSync(file, 'utf8'));
   } catch (error) {
      throw new PreviewError(`${file}: ${error.message}`);
   }
}

// The published page of each page of the project: PAGE.php or PAGE.html.
function publishedPages(project, root)
{
   return project.pages.map((page) => {
      const file = [`${page.name}.php`, `${page.name}.html`].find((name) => fs.existsSync(path.join(root, name)));
      if (!file)
         throw new PreviewError(`the page ${page.name} was not published`);
      return { ...page, file, text: fs.readFileSync(path.join(root, file), 'utf8') };
   });
}

// Facts of the sandbox's env file, undoing bash's printf %q.
function readFacts(dir)
{
   const facts = {};
   for (const line of fs.readFileSync(path.join(dir, 'env'), 'utf8').split('\n')) {
      const match = /^(\w+)=(.*)$/.exec(line);
      if (match)
         facts[match[1]] = (/^\$'(.*)'$/.exec(match[2])?.[1] ?? match[2]).replace(/\\(.)/g, '$1');
   }
   return facts;
}

async function startDatabase(projectDir, work)
{
   const dir = path.join(work, 'mariadb');
   const stop = () => run(sandbox, ['stop', dir], { quiet: true });
   await run(sandbox, ['start', dir], { quiet: true });
   const facts = readFacts(dir);
   const sql = path.join(projectDir, databaseFile);
   try {
      if (fs.existsSync(sql))
         await run('mariadb', ['--no-defaults', '--default-character-set=utf8mb4', `--socket=${facts.MARIADB_SOCKET}`,
            '-uroot', facts.MARIADB_DATABASE], { input: fs.readFileSync(sql) });
   } catch (error) {
      await stop();
      throw error;
   }
   return { port: facts.MARIADB_PORT, stop };
}

// Publishes the project into WORK/site and serves it; stop() ends every server.
async function serveSite(dir, work, port)
{
   const root = path.join(work, 'site');
   // Publishing warns of charts that will come out empty, which the author serving them wants to hear.
   await run(path.join(sourceDir, 'bin', 'chart-host'), ['site', 'publish', dir, root]);
   const pages = publishedPages(readProject(dir), root);
   const stops = [];
   const stop = async () => { for (const step of stops.reverse()) await step(); };
   try {
      const ini = {};
      if (pages.some((page) => page.text.includes(mysqlConnect))) {
         const database = await startDatabase(dir, work);
         stops.push(database.stop);
         ini['mysqli.default_port'] = database.port;
      }
      const server = port === undefined ? await startPhpServerOnFreePort('php', root, ini)
         : await startPhpServer('php', root, port, ini);
      stops.push(server.stop);
      return { root, pages, origin: server.origin, stop };
   } catch (error) {
      await stop();
      throw error;
   }
}

function escapeHtml(text)
{
   return String(text).replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;').replace(/"/g, '&quot;');
}

function indexPage(title, pictures)
{
   const items = pictures.map((picture) => `<figure>\n<figcaption>${escapeHtml(picture.title)} (${escapeHtml(picture.file)})`
      + `</figcaption>\n<img src="${escapeHtml(picture.picture)}" alt="${escapeHtml(picture.title)}">\n</figure>\n`);
   return `<!DOCTYPE html>\n<html>\n<head>\n<meta charset="utf-8">\n<title>${escapeHtml(title)}</title>\n`
      + '<style>figure { margin: 0 0 2em; } img { border: 1px solid #ccc; max-width: 100%; }</style>\n'
      + `</head>\n<body>\n<h1>${escapeHtml(title)}</h1>\n${items.join('')}</body>\n</html>\n`;
}

// The results of fn(worker, item) over items, in their order, by `count` workers at once,
// each made by start(item) for the first item it takes and kept for the items after it.
async function inTurns(items, count, start, fn)
{
   const results = new Array(items.length);
   let next = 0;
   const work = async () => {
      let worker = null;
      while (next < items.length) {
         const i = next++;
         worker ??= await start(items[i]);
         results[i] = await fn(worker, items[i]);
      }
   };
   await Promise.all(Array.from({ length: Math.min(count, items.length) }, work));
   return results;
}

function pageViewport(page)
{
   return { width: page.width + 2 * bodyMargin, height: pictureHeight };
}

// A tab that draws one page after another: opening a tab costs about as much as drawing a page.
function openSiteTab(browser, origin, page)
{
   return openDrawingTab(browser, { libraryUrl: libraryAddress(page.text), origin, viewport: pageViewport(page) });
}

// One page: its picture in OUT, what it drew and what went wrong.
async function drawSitePage(tab, origin, page, out)
{
   const picture = `${page.name}.png`;
   const { problems, charts } = await drawInTab(tab, {
      html: page.text, origin, urlPath: `/${page.file}`, viewport: pageViewport(page), picture: path.join(out, picture),
   });
   return { name: page.name, title: page.title, file: page.file, picture, charts, problems };
}

// The pages of the project as a server that already serves it answers them, for drawing
// what is served without publishing and serving it once more.
async function servedSite(dir, origin)
{
   const pages = [];
   for (const page of readProject(dir).pages) {
      let found = null;
      for (const file of [`${page.name}.php`, `${page.name}.html`]) {
         const response = await fetch(`${origin}/${file}`).catch((error) => {
            throw new PreviewError(`${origin} does not answer: ${error.cause?.message ?? error.message}`);
         });
         if (response.ok) {
            found = { ...page, file, text: await response.text() };
            break;
         }
      }
      if (!found)
         throw new PreviewError(`${origin} serves no page ${page.name}`);
      pages.push(found);
   }
   return { origin, pages, stop: async () => {} };
}

async function pictures(dir, out, origin)
{
   const work = fs.mkdtempSync(path.join(os.tmpdir(), 'chartjs-site-'));
   let site = null;
   // The browser starts while Wine publishes the site and the driver loads.
   const started = startBrowser(findChromium());
   try {
      const serving = origin ? servedSite(dir, origin.replace(/\/+$/, '')) : serveSite(dir, work);
      serving.catch(() => {});
      const connecting = started.connect(chromiumDriver());
      connecting.catch(() => {});
      site = await serving;
      const browser = await connecting;
      fs.mkdirSync(out, { recursive: true });
      const drawn = await inTurns(site.pages, pagesAtOnce, (page) => openSiteTab(browser, site.origin, page),
         (tab, page) => drawSitePage(tab, site.origin, page, out));
      const failed = drawn.filter((page) => page.problems.length).map((page) =>
         `the page ${page.name} (${page.file}) does not draw cleanly:\n   ${page.problems.join('\n   ')}`);
      for (const page of drawn) {
         for (const chart of page.charts.filter((c) => c.values === 0 || c.painted === 0))
            process.stderr.write(`chart-host: warning: the chart ${chart.id} on the page ${page.name} shows no data\n`);
         delete page.problems;
      }
      fs.writeFileSync(path.join(out, 'index.html'), indexPage(path.basename(path.resolve(dir)), drawn));
      fs.writeFileSync(path.join(out, 'pictures.json'), `${JSON.stringify({ pages: drawn }, null, 2)}\n`);
      if (failed.length)
         throw new PreviewError(failed.join('\n'));
   } finally {
      await started.close();
      await site?.stop();
      fs.rmSync(work, { recursive: true, force: true });
   }
}

// Until Ctrl+C, a hang-up or a request to end, or until the program that started the serve is
// gone (then the serve is another's child), which left alone it would outlive.
function untilEnded()
{
   const parent = process.ppid;
   return new Promise((resolve) => {
      const end = () => {
         clearInterval(watch);
         resolve();
      };
      const watch = setInterval(() => process.ppid !== parent && end(), parentCheckMs);
      for (const signal of ['SIGINT', 'SIGTERM', 'SIGHUP'])
         process.once(signal, end);
   });
}

async function serve(dir, port)
{
   const work = fs.mkdtempSync(path.join(os.tmpdir(), 'chartjs-site-'));
   try {
      const site = await serveSite(dir, work, port);
      for (const page of site.pages)
         process.stdout.write(`${site.origin}/${page.file}   ${page.title}\n`);
      process.stdout.write('serving until interrupted (Ctrl+C)\n');
      await untilEnded();
      await site.stop();
   } catch (error) {
      if (error.portTaken)
         throw new PreviewError(`port ${port} is taken by another program: name another with --port, `
            + 'or leave --port out to take a free one');
      throw error;
   } finally {
      fs.rmSync(work, { recursive: true, force: true });
   }
}

function parsePort(text)
{
   const port = Number(text);
   if (!Number.isInteger(port) || port < 1 || port > 65535)
      throw new PreviewError(`--port wants a port number from 1 to 65535, not ${text}`);
   return port;
}

async function main(args)
{
   const command = findCommand(['site', args[0]]);
   if (args.includes('--help') || args.includes('-h')) {
      process.stdout.write(helpText(command));
      return 0;
   }
   try {
      if (args[0] === 'pictures' && args.length === 3)
         await pictures(args[1], args[2]);
      else if (args[0] === 'pictures' && args.length === 5 && args[3] === '--from')
         await pictures(args[1], args[2], args[4]);
      else if (args[0] === 'serve' && args.length === 2)
         await serve(args[1]);
      else if (args[0] === 'serve' && args.length === 4 && args[2] === '--port')
         await serve(args[1], parsePort(args[3]));
      else {
         process.stderr.write(usageErrorText(command, args[0] === 'serve' && args.length === 3
            ? `site serve takes --port N after DIR, not ${args[2]}` : countReason(command, `site ${args[0]}`, args.length - 1)));
         return 2;
      }
      return 0;
   } catch (error) {
      process.stderr.write(`chart-host: ${error instanceof PreviewError ? error.message : error.stack}\n`);
      return 1;
   }
}

main(process.argv.slice(2)).then((status) => { process.exitCode = status; });
