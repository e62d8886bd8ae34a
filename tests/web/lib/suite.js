// What a browser test file opens its charts in: its tables written as every data source reads
// them, a private MariaDB holding them, the stand-in host's pages of its charts, PHP's web
// server and one headless Chromium. Started in the file's before hook and stopped in its after
// hook; setting CHARTJS_KEEP_WEB keeps the generated pages in the temporary folder for a look.
'use strict';
const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');

const { ChartHost } = require('./host');
const { ChartSite, chartId } = require('./site');
const { launchBrowser, readLibrary } = require('./browser');
const { withChartPage } = require('./chartpage');
const { startPhpServerOnFreePort } = require('../../../host/browser/php');
const { MariaDbSandbox } = require('./mariadb');
const sources = require('./sources');

const odbcDir = path.join(__dirname, '..', '..', 'fixtures', 'odbc');

function chartName(type, source, table)
{
   return `${table.name} ${type.name} ${source.name}`.replace(/\W+/g, '-');
}

// `tables` are written in the form of every source, `localTables` as local CSV files only;
// a table with `utf16` set comes as UTF-16 with a byte-order mark, any other local file in the
// ANSI code page.
function writeDataFiles(work, origin, mysql, tables, localTables)
{
   const files = { localCsv: {}, onlineCsv: {}, json: {}, mdb: path.join(work, 'data.mdb'), mysql };
   fs.mkdirSync(path.join(work, 'site', 'data'));
   for (const table of [...tables, ...localTables]) {
      files.localCsv[table.name] = path.join(work, `${table.name}.csv`);
      sources.writeLocalCsv(files.localCsv[table.name], table, { separator: table.separator, utf16: table.utf16 });
   }
   for (const table of tables) {
      sources.writeOnlineCsv(path.join(work, 'site', 'data', `${table.name}.csv`), table, table.separator);
      files.onlineCsv[table.name] = `${origin}/data/${table.name}.csv`;
      // JSON is read from a server path, CSV over HTTP: both forms of the address.
      files.json[table.name] = path.join(work, `${table.name}.json`);
      sources.writeJson(files.json[table.name], table);
   }
   sources.writeAccess(files.mdb, tables);
   return files;
}

class ChartSuite
{
   constructor(tools, { tables, localTables = [] })
   {
      this.tools = tools;
      this.host = new ChartHost(tools, { ODBCSYSINI: odbcDir });
      this.tables = tables;
      this.localTables = localTables;
   }

   // `addCharts(site, files)` adds the file's charts, `files` holding the paths and addresses
   // of the tables.
   async start(addCharts)
   {
      this.work = fs.mkdtempSync(path.join(os.tmpdir(), 'chartjs-web-'));
      const root = path.join(this.work, 'site');
      fs.mkdirSync(root);
      this.db = new MariaDbSandbox(path.join(this.work, 'db'));
      await this.db.start();
      await this.db.query(this.tables.map(sources.mySqlScript).join(''));
      // The online sources' addresses name the server's port.
      this.server = await startPhpServerOnFreePort(this.tools.php, root, { 'mysqli.default_port': this.db.facts.MARIADB_PORT });
      const files = writeDataFiles(this.work, this.server.origin, this.db.facts, this.tables, this.localTables);
      this.site = new ChartSite(this.host, root);
      addCharts(this.site, files);
      this.library = readLibrary(this.tools.chartjs);
      // Each piece is kept as soon as it runs, so that stop() ends it whatever else failed.
      const started = await Promise.allSettled([
         launchBrowser(this.tools).then((browser) => { this.browser = browser; }),
         this.site.build(),
      ]);
      const failed = started.find((result) => result.status === 'rejected');
      if (failed)
         throw failed.reason;
   }

   async stop()
   {
      await this.browser?.close();
      await this.server?.stop();
      await this.db?.stop();
      if (this.work && !process.env.CHARTJS_KEEP_WEB)
         fs.rmSync(this.work, { recursive: true, force: true });
   }

   // Opens the named chart's page the way a visitor gets it; `options` as withChartPage takes
   // them, the packaged library unless they name another body.
   openChart(name, inspect, options = {})
   {
      const chart = this.site.get(name);
      const where = chart.online ? { server: this.server, urlPath: this.site.urlPath(name) } : { html: chart.page };
      return withChartPage(this.browser, { ...where, head: chart.pieces.head, libraryBody: this.library, ...options },
         inspect);
   }
}

// The checks every drawn chart page must pass: nothing ran that should not, one chart on the
// page's canvas with the expected type, labels and values.
function assertChart(view, type, expected)
{
   assert.deepEqual(view.problems, []);
   assert.equal(view.pwned, false, 'data ran as script');
   assert.equal(view.scriptCount, 2, 'the page holds the library tag and the chart script only');
   assert.ok(view.charts, 'the charting library did not load');
   assert.equal(view.charts.length, 1);
   const [chart] = view.charts;
   assert.equal(chart.canvasId, chartId);
   assert.equal(chart.type, type.type);
   // Whether a UTF-16 file's byte-order mark stays on the first label is the reader's choice.
   assert.deepEqual(chart.labels.map((label, i) => (i === 0 ? label.replace(/^\uFEFF/, '') : label)), expected.labels);
   assert.deepEqual(chart.datasets.map((set) => ({ label: set.label, data: set.data })), expected.dataSets);
   return chart;
}

module.exports = { ChartSuite, chartName, assertChart };
