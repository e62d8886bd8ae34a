// What the charts give a visitor with a screen reader, a keyboard or a wish for less motion, in
// Chromium with the packaged charting library: every chart type from every data source named
// and readable as a table, drawn exactly as without, reached and walked by key, hostile text
// kept as text, and no motion when the visitor asks for none. The example site's pages pass
// axe-core. ctest (web_accessibility) passes CHARTJS_HOST_EXE, CHARTJS_MODULE and CHARTJS_WINE_RUN.
'use strict';
const { describe, it, before, after } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { execFileSync } = require('node:child_process');

const { requireTools, sourceDir } = require('./lib/tools');

// Before anything loads the npm packages, so that a missing one is named plainly.
const tools = requireTools('chromium', 'playwright', 'acorn', 'chartjs', 'axe', 'php', 'mariadbd', 'host', 'module',
   'wineRun');
const { winePath } = require('./lib/host');
const { chartId } = require('./lib/site');
const { openPage, settle } = require('./lib/browser');
const { withChartPage } = require('./lib/chartpage');
const { ChartSuite, chartName, assertChart } = require('./lib/suite');
const { readAccessibility, withoutAccessibility } = require('./lib/accessibility');
const { startPhpServerOnFreePort } = require('../../host/browser/php');
const { MariaDbSandbox } = require('./lib/mariadb');
const cases = require('./cases');

// More labels than the table takes: the table is cut, the keyboard still reaches every point.
const long = {
   name: 'long',
   columns: [{ name: 'Label', type: 'text' }, { name: 'Value', type: 'number' }],
   rows: Array.from({ length: 2500 }, (_, i) => [`Label ${i}`, i % 97]),
   separator: ';',
   dataSets: [{ title: 'Value', column: 1, fill: [0x22, 0x65, 0xA8], stroke: [0x22, 0x65, 0xA8] }],
};
const suite = new ChartSuite(tools, { tables: [cases.sales, cases.corpus], localTables: [long] });
// Every character that HTML gives a meaning, in the title of every chart of the sales table.
const title = 'Sales & "profit" <2026> O\'Brien';
const columns = cases.row(cases.chartTypes, 'columns');
const localCsv = cases.row(cases.dataSources, 'csv');
const animated = 'animated';

function addCharts(site, files)
{
   for (const source of cases.dataSources) {
      for (const type of cases.drawnTypes)
         site.add(chartName(type, source, cases.sales), {
            online: source.online,
            assignments: [...cases.chartSettings(type, source, cases.sales, files), `m_strTitle=${title}`],
         });
      site.add(chartName(columns, source, cases.corpus),
         { online: source.online, assignments: cases.chartSettings(columns, source, cases.corpus, files) });
   }
   site.add(chartName(columns, localCsv, long),
      { online: false, assignments: cases.chartSettings(columns, localCsv, long, files) });
   site.add(animated, {
      online: false,
      assignments: [...cases.chartSettings(columns, localCsv, cases.sales, files),
         'm_bAnimation=true', 'm_nAnimationDuration=800'],
   });
}

before(() => suite.start(addCharts));
after(() => suite.stop());

function valueText(value)
{
   return value === null ? '' : String(value);
}

// The table a chart of `table` must give: a corner, the data sets' names, then per label the
// label and each data set's value. `labels` are the chart's own, as the page's reader left them.
function expectedRows(table, type, labels)
{
   const { dataSets } = cases.expectedData(table, type);
   return [['', ...dataSets.map((set) => set.label)],
      ...labels.map((label, i) => [label, ...dataSets.map((set) => valueText(set.data[i]))])];
}

// The table as the page holds it, each cell's text exactly as it arrived.
function readDomTable(page)
{
   return page.evaluate((id) => {
      const table = document.getElementById(id).parentNode.querySelector('table');
      return table && {
         caption: table.caption.textContent,
         rows: Array.from(table.rows, (row) => Array.from(row.cells, (cell) => cell.textContent)),
         headers: Array.from(table.querySelectorAll('th'), (cell) => cell.scope),
      };
   }, chartId);
}

// Fewer pages at a time than the PHP server has workers, so that an online CSV page's own request
// for its data always finds one free.
const onlineConcurrency = 3;

describe('a screen reader gets a named image and the data as a table', { concurrency: onlineConcurrency }, () => {
   for (const source of cases.dataSources) {
      for (const type of cases.drawnTypes) {
         it(`${type.name} from ${source.name}`, () => suite.openChart(chartName(type, source, cases.sales), async (view) => {
            const chart = assertChart(view, type, cases.expectedData(cases.sales, type));
            const name = cases.expectedName(cases.sales, type, title);
            const tree = await readAccessibility(view.page);
            assert.deepEqual(tree.images, [name]);
            assert.equal(tree.tables.length, 1);
            const [table] = tree.tables;
            assert.equal(table.name, name, 'the caption names the table');
            const rows = expectedRows(cases.sales, type, chart.labels);
            assert.deepEqual(table.rows.map((row) => row.map((cell) => cell.name)), rows);
            assert.deepEqual(table.rows.map((row) => row.map((cell) => cell.role)), rows.map((row, r) =>
               row.map((cell, c) => (r === 0 ? (c === 0 ? 'cell' : 'columnheader') : (c === 0 ? 'rowheader' : 'cell')))));
         }));
      }
   }
});

describe('a long table', () => {
   it('is cut at its row limit, says so, and leaves no point out of the keyboard\'s reach', () =>
      suite.openChart(chartName(columns, localCsv, long), async (view) => {
         assertChart(view, columns, cases.expectedData(long, columns));
         const limit = Number(/var kRowLimit = (\d+);/.exec(view.served)?.[1]);
         assert.ok(limit > 0 && limit < long.rows.length, `the row limit ${limit}`);
         const table = await readDomTable(view.page);
         const name = cases.expectedName(long, columns, 'chart.js');
         assert.equal(table.caption, `${name}. The table shows the first ${limit} of ${long.rows.length} rows.`);
         assert.deepEqual(table.rows, expectedRows(long, columns, long.rows.slice(0, limit).map((row) => row[0])));
         await view.page.focus(`#${chartId}`);
         const last = long.rows[long.rows.length - 1];
         assert.equal((await press(view.page, 'End')).said, `${last[0]}, Value: ${last[1]}`);
      }));
});

describe('hostile text arrives as text and runs nothing', { concurrency: onlineConcurrency }, () => {
   for (const source of cases.dataSources) {
      it(`from ${source.name}`, () => suite.openChart(chartName(columns, source, cases.corpus), async (view) => {
         const chart = assertChart(view, columns, cases.expectedData(cases.corpus, columns));
         const name = cases.expectedName(cases.corpus, columns, cases.corpus.title);
         const dom = await view.page.evaluate((id) => ({
            label: document.getElementById(id).getAttribute('aria-label'),
            tags: [...new Set(Array.from(document.body.getElementsByTagName('*'), (element) => element.localName))].sort(),
         }), chartId);
         assert.equal(dom.label, name);
         // The box, the canvas, the chart's table and live region, the chart script: nothing made of the data.
         assert.deepEqual(dom.tags, ['canvas', 'caption', 'div', 'script', 'table', 'tbody', 'td', 'th', 'thead', 'tr']);
         const table = await readDomTable(view.page);
         assert.equal(table.caption, name);
         assert.deepEqual(table.rows, expectedRows(cases.corpus, columns, chart.labels));
         const tree = await readAccessibility(view.page);
         assert.deepEqual(tree.images, [name]);
      }));
   }
});

describe('the table and the name change nothing that is drawn', { concurrency: onlineConcurrency }, () => {
   for (const source of cases.dataSources) {
      for (const type of cases.drawnTypes) {
         it(`${type.name} from ${source.name}`, () => suite.openChart(chartName(type, source, cases.sales), async (view) => {
            assert.deepEqual(view.problems, []);
            const picture = (page) => page.evaluate((id) => document.getElementById(id).toDataURL('image/png'), chartId);
            const withThem = { canvas: await picture(view.page), page: await view.page.screenshot() };
            assert.ok(await readDomTable(view.page), 'the page has no table');
            const bare = withoutAccessibility(view.served, chartId);
            const chart = suite.site.get(chartName(type, source, cases.sales));
            await withChartPage(suite.browser, { html: bare, head: chart.pieces.head, libraryBody: suite.library }, async (plain) => {
               assert.deepEqual(plain.problems, []);
               assert.equal(await readDomTable(plain.page), null);
               assert.ok((await plain.page.screenshot()).equals(withThem.page), 'the page looks different');
               assert.equal(await picture(plain.page), withThem.canvas, 'the canvas holds other pixels');
            });
         }));
      }
   }
});

// The live region's text and the tooltip after each key.
async function press(page, key)
{
   await page.keyboard.press(key);
   return page.evaluate(() => {
      const chart = Object.values(Chart.instances)[0];
      const tooltip = chart.tooltip;
      const [active] = tooltip._active || [];
      return {
         said: document.querySelector('[aria-live="polite"]').textContent,
         tooltip: tooltip._model.opacity > 0 && active ? { set: active._datasetIndex, index: active._index } : null,
      };
   });
}

// What a key on point `index` of data set `set` must say and show, with the chart's `labels`.
function expectedAt(labels, set, index)
{
   const table = cases.sales;
   const value = table.rows[index][table.dataSets[set].column];
   return {
      said: `${labels[index]}, ${table.dataSets[set].title}: ${valueText(value)}`,
      tooltip: value === null ? null : { set, index },
   };
}

describe('the keyboard reaches the chart and walks its points', { concurrency: 8 }, () => {
   for (const type of cases.drawnTypes) {
      it(`${type.name}`, () => suite.openChart(chartName(type, localCsv, cases.sales), async (view) => {
         const chart = assertChart(view, type, cases.expectedData(cases.sales, type));
         const { page } = view;
         await page.keyboard.press('Tab');
         const focus = await page.evaluate((id) => {
            const canvas = document.getElementById(id);
            const style = getComputedStyle(canvas);
            return { focused: document.activeElement === canvas, outline: style.outlineStyle, width: style.outlineWidth };
         }, chartId);
         assert.deepEqual({ focused: focus.focused, outlined: focus.outline !== 'none' && focus.width !== '0px' },
            { focused: true, outlined: true }, `focus ${JSON.stringify(focus)}`);

         const last = cases.sales.rows.length - 1;
         const sets = type.oneDataSet ? 1 : cases.sales.dataSets.length;
         const other = sets - 1;
         const steps = [
            ...cases.sales.rows.map((row, i) => ['ArrowRight', 0, i]),
            ['ArrowRight', 0, last],
            ['ArrowDown', other, last],
            ['ArrowDown', other, last],
            ['Home', other, 0],
            ['ArrowLeft', other, 0],
            ['End', other, last],
            ['ArrowUp', 0, last],
            ['ArrowLeft', 0, last - 1],
         ];
         for (const [key, set, index] of steps)
            assert.deepEqual(await press(page, key), expectedAt(chart.labels, set, index), `${key} to ${set}, ${index}`);
         const hidden = await press(page, 'Escape');
         assert.equal(hidden.tooltip, null, 'Escape left the tooltip');
      }));
   }

   it('Escape hides a tooltip the pointer opened, wherever the focus is', () =>
      suite.openChart(chartName(columns, localCsv, cases.sales), async (view) => {
         const { page } = view;
         const point = await page.evaluate((id) => {
            const chart = Object.values(Chart.instances)[0];
            const bar = chart.getDatasetMeta(0).data[1];
            const box = document.getElementById(id).getBoundingClientRect();
            return { x: box.left + bar._model.x, y: box.top + (bar._model.y + bar._model.base) / 2 };
         }, chartId);
         await page.mouse.move(point.x, point.y);
         const opened = await page.evaluate(() => Object.values(Chart.instances)[0].tooltip._model.opacity);
         assert.equal(opened, 1, 'the pointer opened no tooltip');
         assert.equal(await page.evaluate(() => document.activeElement === document.body), true);
         assert.equal((await press(page, 'Escape')).tooltip, null);
      }));
});

// Counts every frame the library draws, with how far its animation had come (1 is the end),
// from before the chart script runs. A page given as text is written into the blank document,
// which must therefore be a new one that the counter was set up in.
async function countFrames(page)
{
   await page.addInitScript(() => {
      window.frames_drawn = [];
      Object.defineProperty(window, 'Chart', {
         configurable: true,
         set(library) {
            Object.defineProperty(window, 'Chart', { value: library, writable: true, configurable: true });
            library.plugins.register({ afterDraw: (chart, easing) => window.frames_drawn.push(easing) });
         },
      });
   });
   await page.goto('about:blank');
}

describe('reduced motion', () => {
   for (const reducedMotion of ['reduce', 'no-preference']) {
      it(`${reducedMotion}: ${reducedMotion === 'reduce' ? 'no frame of motion' : 'the animation as set'}`, () =>
         suite.openChart(animated, async (view) => {
            assert.deepEqual(view.problems, []);
            const { page } = view;
            await page.waitForTimeout(1000);
            const bar = await page.evaluate((id) => {
               const meta = Object.values(Chart.instances)[0].getDatasetMeta(0).data[1];
               const box = document.getElementById(id).getBoundingClientRect();
               return { x: box.left + meta._model.x, y: box.top + (meta._model.y + meta._model.base) / 2 };
            }, chartId);
            await page.mouse.move(bar.x, bar.y);
            await page.waitForTimeout(600);
            const frames = await page.evaluate(() => window.frames_drawn);
            assert.ok(frames.length > 0, 'nothing was drawn');
            const moving = frames.filter((easing) => easing < 1).length;
            if (reducedMotion === 'reduce')
               assert.equal(moving, 0, `${moving} of ${frames.length} frames in motion`);
            else
               assert.ok(moving > 0, `no frame in motion of ${frames.length}`);
         }, { prepare: async (page) => { await page.emulateMedia({ reducedMotion }); await countFrames(page); } }));
   }
});

describe('without scripts', () => {
   it('the box shows the chart\'s name', async () => {
      const chart = suite.site.get(chartName(columns, localCsv, cases.sales));
      const page = await suite.browser.newPage({ javaScriptEnabled: false, viewport: { width: 800, height: 500 } });
      try {
         await page.route('**/*', (route) => route.abort());
         await page.setContent(chart.page, { waitUntil: 'load' });
         const shown = await page.locator(`#${chartId}`).innerText();
         assert.equal(shown, cases.expectedName(cases.sales, columns, title));
         assert.deepEqual((await readAccessibility(page)).images, [shown]);
      } finally {
         await page.close();
      }
   });
});

// The example site published by the stand-in host, served with its database, each page checked
// by axe-core in the page.
describe('the example site passes axe-core', () => {
   const site = {};

   before(async () => {
      site.work = fs.mkdtempSync(path.join(os.tmpdir(), 'chartjs-axe-'));
      const project = path.join(site.work, 'project');
      fs.cpSync(path.join(sourceDir, 'examples', 'site'), project, { recursive: true, filter: (file) => !file.endsWith('.mdb') });
      execFileSync('python3', [path.join(sourceDir, 'examples', 'make-sales-mdb'), path.join(project, 'data', 'sales.mdb')]);
      site.root = path.join(site.work, 'published');
      await suite.host.run(['site', 'publish', winePath(project), winePath(site.root)]);
      site.project = JSON.parse(fs.readFileSync(path.join(project, 'site.json'), 'utf8'));
      site.db = new MariaDbSandbox(path.join(site.work, 'db'));
      await site.db.start();
      await site.db.query(fs.readFileSync(path.join(project, 'database.sql'), 'utf8'));
      site.server = await startPhpServerOnFreePort(tools.php, site.root, { 'mysqli.default_port': site.db.facts.MARIADB_PORT });
      site.axe = fs.readFileSync(tools.axe, 'utf8');
   });

   after(async () => {
      await site.server?.stop();
      await site.db?.stop();
      if (site.work)
         fs.rmSync(site.work, { recursive: true, force: true });
   });

   it('on every page', async () => {
      assert.ok(site.project.pages.length > 0);
      for (const sitePage of site.project.pages) {
         const file = ['php', 'html'].map((ext) => `${sitePage.name}.${ext}`).find((name) => fs.existsSync(path.join(site.root, name)));
         assert.ok(file, `${sitePage.name} was not published`);
         const head = fs.readFileSync(path.join(site.root, file), 'utf8');
         const { page, problems } = await openPage(suite.browser, { head, libraryBody: suite.library, allowedOrigin: site.server.origin });
         try {
            await page.goto(`${site.server.origin}/${file}`, { waitUntil: 'load' });
            await settle(page);
            await page.addScriptTag({ content: site.axe });
            const found = await page.evaluate(async () => {
               const result = await axe.run(document);
               return {
                  boxes: document.querySelectorAll('[id^="zq_"]').length,
                  violations: result.violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`),
               };
            });
            assert.deepEqual(problems, [], file);
            assert.equal(found.boxes, sitePage.charts.length, file);
            assert.deepEqual(found.violations, [], file);
         } finally {
            await page.close();
         }
      }
   });
});
