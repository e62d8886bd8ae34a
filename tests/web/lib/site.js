// A set of chart pages built by the stand-in host: records with their settings, rendered in
// one run, then assembled into .html pages (local data) or .php pages (online data).
'use strict';
const fs = require('node:fs');
const path = require('node:path');
const { readPieces, assemblePage } = require('./host');

const chartId = 'Chart1';
const breakpoints = [-1];

// Runs `task` over `items`, at most `limit` at a time.
async function eachLimited(items, limit, task)
{
   let next = 0;
   const worker = async () => {
      while (next < items.length)
         await task(items[next++]);
   };
   await Promise.all(Array.from({ length: Math.min(limit, items.length) }, worker));
}

class ChartSite
{
   // Pages are written into `root`, which the PHP server serves.
   constructor(host, root)
   {
      this.host = host;
      this.root = root;
      this.charts = new Map();
   }

   // `assignments`: FIELD=VALUE texts for the chart's record.
   add(name, { online, assignments })
   {
      if (this.charts.has(name))
         throw new Error(`two charts named ${name}`);
      this.charts.set(name, { online, assignments, record: path.join(this.root, `${name}.rec`) });
   }

   async build()
   {
      const base = path.join(this.root, 'new.rec');
      await this.host.newRecord(base);
      const charts = [...this.charts.values()];
      await eachLimited(charts, 6, async (chart) => {
         fs.copyFileSync(base, chart.record);
         await this.host.setFields(chart.record, chart.assignments);
      });
      await this.host.render(charts.map((chart) => chart.record), chartId, breakpoints);
      for (const chart of charts) {
         chart.pieces = readPieces(chart.record, breakpoints);
         chart.page = assemblePage(chart.pieces, chartId);
         chart.file = `${chart.record}.${chart.online ? 'php' : 'html'}`;
         fs.writeFileSync(chart.file, chart.page);
      }
   }

   get(name)
   {
      const chart = this.charts.get(name);
      if (!chart)
         throw new Error(`no chart named ${name}`);
      return chart;
   }

   urlPath(name)
   {
      return `/${path.basename(this.get(name).file)}`;
   }
}

module.exports = { ChartSite, chartId };
