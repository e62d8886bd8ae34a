// Generated chart pages drawn by Chromium with the packaged charting library: every chart type
// from every data source, hostile data, the library tag's digest pin, and the style rules.
// ctest (web_browser) passes CHARTJS_HOST_EXE, CHARTJS_MODULE and CHARTJS_WINE_RUN.
'use strict';
const { describe, it, before, after } = require('node:test');
const assert = require('node:assert/strict');
const crypto = require('node:crypto');
const fs = require('node:fs');
const path = require('node:path');

const { requireTools } = require('./lib/tools');

// Before anything loads the npm packages, so that a missing one is named plainly.
const tools = requireTools('chromium', 'playwright', 'acorn', 'chartjs', 'php', 'mariadbd', 'host', 'module', 'wineRun');
const { assemblePage } = require('./lib/host');
const { chartId } = require('./lib/site');
const { parseHeaderTag, settle } = require('./lib/browser');
const { withChartPage } = require('./lib/chartpage');
const sources = require('./lib/sources');
const { parseListEntries, assertOneRowPerEntry } = require('./lib/entries');
const { ChartSuite, chartName, assertChart } = require('./lib/suite');
const cases = require('./cases');

const suite = new ChartSuite(tools, { tables: [cases.sales, cases.hostile], localTables: cases.lengths });
const ctx = {};
const columns = cases.row(cases.chartTypes, 'columns');
const pie = cases.row(cases.chartTypes, 'pie');
const localCsv = cases.row(cases.dataSources, 'csv');
// Columns measure their values upwards, bars to the right.
const barTypes = [columns, cases.row(cases.chartTypes, 'bars')];

function addCharts(site, files)
{
   for (const source of cases.dataSources) {
      for (const type of cases.drawnTypes)
         site.add(chartName(type, source, cases.sales),
            { online: source.online, assignments: cases.chartSettings(type, source, cases.sales, files) });
      site.add(chartName(columns, source, cases.hostile),
         { online: source.online, assignments: cases.chartSettings(columns, source, cases.hostile, files) });
   }
   for (const table of cases.lengths) {
      for (const type of barTypes)
         site.add(chartName(type, localCsv, table),
            { online: false, assignments: cases.chartSettings(type, localCsv, table, files) });
   }
   const plain = cases.chartSettings(columns, localCsv, cases.sales, files);
   site.add('styled', {
      online: false,
      assignments: [...plain, 'm_clrBackground=#FFFFE0', 'm_nBorderWidth=3', 'm_clrBorder=#FF0000', 'm_nBorderRadius=7'],
   });
}

before(() => Promise.all([suite.start(addCharts), suite.host.run(['fields']).then((text) => { ctx.fields = text; })]));
after(() => suite.stop());

function openChart(name, inspect, libraryBody = suite.library)
{
   return suite.openChart(name, inspect, { libraryBody });
}

// A new chart type or data source fails here until the cases have its row.
describe('the cases follow the host\'s lists', () => {
   for (const [table, rows, field] of [['cases.chartTypes', cases.chartTypes, 'm_nChartType'],
      ['cases.dataSources', cases.dataSources, 'm_nDataSource']]) {
      it(`${table} has one row per entry of ${field}`, () => {
         assertOneRowPerEntry(rows.map((r) => r.entry), parseListEntries(ctx.fields, field), table);
      });
   }
});

describe('the library tag', () => {
   const name = () => chartName(columns, cases.row(cases.dataSources, 'csvonline'), cases.sales);

   it('pins the packaged library file by its sha384 digest', () => {
      const { src, integrity } = parseHeaderTag(suite.site.get(name()).pieces.head);
      assert.match(src, /^https:\/\/[^/]+\/npm\/chart\.js@2\.8\.0$/);
      const digest = `sha384-${crypto.createHash('sha384').update(suite.library).digest('base64')}`;
      assert.equal(integrity, digest);
      assert.match(suite.site.get(name()).pieces.head, /\scrossorigin="anonymous"/);
   });

   it('loads a library whose digest matches and blocks a changed one', async () => {
      await openChart(name(), (view) => {
         assert.deepEqual(view.problems, []);
         assert.equal(view.charts?.length, 1);
      });
      const tampered = Buffer.concat([suite.library, Buffer.from('\n;window.pwned=1;\n')]);
      await openChart(name(), (view) => {
         assert.equal(view.charts, null, 'the changed library was run');
         assert.equal(view.pwned, false);
         assert.ok(view.problems.some((p) => /integrity/i.test(p)), view.problems.join('\n'));
      }, tampered);
   });
});

describe('every chart type from every data source', { concurrency: 8 }, () => {
   for (const source of cases.dataSources) {
      for (const type of cases.drawnTypes) {
         it(`${type.name} from ${source.name}`, () => openChart(chartName(type, source, cases.sales), async (view) => {
            const chart = assertChart(view, type, cases.expectedData(cases.sales, type));
            if (type.fill !== undefined)
               assert.equal(chart.datasets[0].fill, type.fill);
            if (type.cutout !== undefined)
               assert.equal(chart.cutout, type.cutout);
            // A line chart strokes its data set; every other type fills areas with its colour.
            const [first] = cases.sales.dataSets;
            const colour = type.name === 'line' ? first.stroke : first.fill;
            const pixels = await view.pixels(colour);
            assert.ok(pixels > 100, `${pixels} pixels of ${cases.hex(colour)} in the plot area`);
         }));
      }
   }
});

describe('hostile data shows as text and runs nothing', { concurrency: 8 }, () => {
   for (const source of cases.dataSources) {
      it(`from ${source.name}`, () => {
         return openChart(chartName(columns, source, cases.hostile), (view) => {
            const chart = assertChart(view, columns, cases.expectedData(cases.hostile, columns));
            assert.equal(chart.title, cases.hostile.title);
         });
      });
   }
});

// The host gives every object a width and a height, and the canvas fills them: the chart
// must be drawn at that size, not at its own aspect ratio and then stretched. Setting
// CHARTJS_WEB_PICTURES to a folder saves a picture of each box there.
describe('a chart in a fixed box', () => {
   const boxes = [{ width: 400, height: 300 }, { width: 300, height: 300 }, { width: 600, height: 200 },
      { width: 250, height: 450 }];
   for (const type of [columns, pie]) {
      for (const box of boxes) {
         it(`${type.name} in ${box.width} x ${box.height} is drawn at that size`, async () => {
            const chart = suite.site.get(chartName(type, localCsv, cases.sales));
            const html = assemblePage(chart.pieces, chartId, box);
            await withChartPage(suite.browser, { html, head: chart.pieces.head, libraryBody: suite.library }, async (view) => {
               assert.deepEqual(view.problems, []);
               const sizes = await view.page.evaluate((id) => {
                  const canvas = document.getElementById(id);
                  const drawn = Object.values(Chart.instances)[0];
                  return {
                     shown: { width: canvas.clientWidth, height: canvas.clientHeight },
                     drawn: { width: drawn.width, height: drawn.height },
                  };
               }, chartId);
               const pictures = process.env.CHARTJS_WEB_PICTURES;
               if (pictures)
                  await view.page.locator(`#zq_${chartId}`).screenshot(
                     { path: path.join(pictures, `${type.name}-${box.width}x${box.height}.png`) });
               assert.deepEqual(sizes.shown, box);
               assert.deepEqual(sizes.drawn, box, `drawn at ${sizes.drawn.width} x ${sizes.drawn.height}`);
            });
         });
      }
   }
});

// Where each bar of the first data set is drawn along the value axis: the run of its colour
// through the bar's middle, in canvas pixels from the top (columns) or the left (bars).
function readBarRuns(page, rgb)
{
   return page.evaluate((rgb) => {
      const chart = Object.values(Chart.instances)[0];
      const horizontal = chart.config.type === 'horizontalBar';
      const area = chart.chartArea;
      const isBar = (pixels, i) => pixels[i + 3] === 255 && [0, 1, 2].every((c) => Math.abs(pixels[i + c] - rgb[c]) <= 2);
      return chart.getDatasetMeta(0).data.map((bar) => {
         const across = Math.round(horizontal ? bar._model.y : bar._model.x);
         const start = Math.floor(horizontal ? area.left : area.top);
         const length = Math.ceil(horizontal ? area.right : area.bottom) - start;
         const pixels = horizontal ? chart.ctx.getImageData(start, across, length, 1).data
            : chart.ctx.getImageData(across, start, 1, length).data;
         let first = -1;
         let last = -1;
         for (let i = 0; i < length; i++) {
            if (isBar(pixels, i * 4)) {
               first = first < 0 ? i : first;
               last = i;
            }
         }
         return first < 0 ? null : { from: start + first, to: start + last + 1 };
      });
   }, rgb);
}

// A bar's length is its value: the value axis starts at zero, and zero joins the range of
// values on both sides of it rather than cutting it.
describe('bars measure their values from zero', () => {
   for (const type of barTypes) {
      for (const table of cases.lengths) {
         it(`${type.name}, ${table.name}`, (t) => openChart(chartName(type, localCsv, table), async (view) => {
            assertChart(view, type, cases.expectedData(table, type));
            const runs = await readBarRuns(view.page, table.dataSets[0].fill);
            assert.ok(runs.every((run) => run !== null), `a bar is not drawn: ${JSON.stringify(runs)}`);
            const lengths = runs.map((run) => run.to - run.from);
            const values = table.rows.map((row) => row[1]);
            const ratio = lengths[1] / lengths[0];
            const expected = Math.abs(values[1] / values[0]);
            assert.ok(Math.abs(ratio / expected - 1) <= 0.02,
               `lengths ${lengths.join(' and ')} pixels for ${values.join(' and ')}: ratio ${ratio.toFixed(4)}, not ${expected.toFixed(4)}`);
            // All bars start at one line, zero: a negative one ends there.
            const upwards = type.type === 'bar';
            const bases = runs.map((run, i) => ((values[i] >= 0) === upwards ? run.to : run.from));
            assert.ok(Math.abs(bases[0] - bases[1]) <= 1, `bars start at ${bases.join(' and ')}`);
            t.diagnostic(`${values.join(' and ')} drawn ${lengths.join(' and ')} pixels long, ratio ${ratio.toFixed(4)}`);
         }));
      }
   }
});

// The height of each kind of text in the first chart, in canvas pixels: the rows that hold a
// pixel of its colour (one channel well above the others) inside the box the library lays it
// out in. An x axis holds both the tick labels and the axis title.
function readTextHeights(page, colours)
{
   return page.evaluate((colours) => {
      const chart = Object.values(Chart.instances)[0];
      const dominant = (rgb) => rgb.indexOf(Math.max(...rgb));
      const height = (box, rgb) => {
         const left = Math.floor(box.left);
         const top = Math.floor(box.top);
         const width = Math.ceil(box.right) - left;
         const pixels = chart.ctx.getImageData(left, top, width, Math.ceil(box.bottom) - top).data;
         const channel = dominant(rgb);
         let first = -1;
         let last = -1;
         for (let i = 0; i < pixels.length; i += 4) {
            const others = [0, 1, 2].filter((c) => c !== channel).map((c) => pixels[i + c]);
            if (pixels[i + channel] - Math.max(...others) > 40) {
               const row = Math.floor(i / 4 / width);
               first = first < 0 ? row : first;
               last = row;
            }
         }
         return first < 0 ? 0 : last - first + 1;
      };
      const heights = { title: height(chart.titleBlock, colours.title), legend: height(chart.legend, colours.legend) };
      const axis = chart.scales['x-axis-0'];
      if (axis) {
         const { left, right, top, bottom } = axis;
         const middle = (top + bottom) / 2;
         heights.ticks = height({ left, right, top, bottom: middle }, colours.ticks);
         heights.axisTitle = height({ left, right, top: middle, bottom }, colours.title);
      }
      return heights;
   }, colours);
}

// The only setting a chart keeps per breakpoint is its general font size, which the page's
// rules set on the chart's element; the chart draws its texts at that size, each in its own
// proportion to the general size, when the page opens and whenever the width crosses a
// breakpoint.
describe('breakpoint font sizes', () => {
   const box = { width: 600, height: 500 };
   const breakpoints = [[1, 900], [2, 600]];
   // The browser widths in the order the page sees them, and the rule's size at each: the page's
   // own 12 points, 24 at breakpoint 1, 8 at breakpoint 2.
   const widths = [{ width: 800, pixels: 32 }, { width: 1000, pixels: 16 }, { width: 500, pixels: 11 },
      { width: 800, pixels: 32 }, { width: 1000, pixels: 16 }];
   const general = 16;
   const settings = ['m_nFontSize=12', 'm_nLegendFontSize=12', 'm_nTitleFontSize=18', 'm_strXAxisTitle=Hg',
      'm_strLegendPosition=top', `m_clrTitle=${cases.hex(cases.textColours.title)}`,
      `m_clrLegendText=${cases.hex(cases.textColours.legend)}`, `m_clrValues=${cases.hex(cases.textColours.ticks)}`,
      'm_mapBreakpoints[1]=24', 'm_mapBreakpoints[2]=8'];
   const files = {};

   before(() => {
      files.localCsv = { [cases.texts.name]: path.join(suite.work, `${cases.texts.name}.csv`) };
      sources.writeLocalCsv(files.localCsv[cases.texts.name], cases.texts, { separator: cases.texts.separator });
   });

   // The page of the texts chart of `type`, as render --page writes it.
   async function renderTextsPage(type)
   {
      const record = path.join(suite.work, `texts-${type.name}.rec`);
      const page = path.join(suite.work, `texts-${type.name}.html`);
      const host = suite.site.host;
      await host.newRecord(record);
      await host.setFields(record, [...cases.chartSettings(type, localCsv, cases.texts, files), ...settings]);
      await host.renderPage(record, page, { id: chartId, size: box, breakpoints });
      return fs.readFileSync(page, 'utf8');
   }

   // What the page shows at each width: the size the rules give the chart's element, and
   // the heights of the chart's texts.
   async function readAtWidths(page)
   {
      const seen = [];
      for (const { width } of widths) {
         await page.setViewportSize({ width, height: 700 });
         await settle(page);
         const rule = await page.evaluate((id) => getComputedStyle(document.getElementById(`zq_${id}`)).fontSize, chartId);
         seen.push({ width, rule, heights: await readTextHeights(page, cases.textColours) });
      }
      return seen;
   }

   for (const type of [columns, pie, cases.row(cases.chartTypes, 'radar')]) {
      it(`${type.name} draws its texts at the size of the rule that applies`, async (t) => {
         const html = await renderTextsPage(type);
         await withChartPage(suite.browser, { html, head: html, libraryBody: suite.library }, async (view) => {
            assertChart(view, type, cases.expectedData(cases.texts, type));
            const seen = await readAtWidths(view.page);
            assert.deepEqual(view.problems, []);
            const base = seen.find((s) => s.rule === `${general}px`);
            assert.ok(base, `no width shows the page's own size: ${JSON.stringify(seen)}`);
            for (const [i, { width, pixels }] of widths.entries()) {
               const { rule, heights } = seen[i];
               assert.equal(Math.round(parseFloat(rule)), pixels, `the rule at ${width} pixels`);
               const scale = parseFloat(rule) / general;
               for (const text of Object.keys(heights)) {
                  const expected = base.heights[text] * scale;
                  assert.ok(base.heights[text] > 5, `${text} is not drawn: ${JSON.stringify(base.heights)}`);
                  assert.ok(Math.abs(heights[text] - expected) <= 2 + 0.05 * expected,
                     `${text} at ${width} pixels is ${heights[text]} pixels high, not ${expected.toFixed(1)}: ${JSON.stringify(seen)}`);
               }
               t.diagnostic(`${width} pixels wide, rule ${rule}: ${Object.entries(heights).map(([k, v]) => `${k} ${v}`).join(', ')}`);
            }
         });
      });
   }
});

describe('style rules', () => {
   it('frame the canvas and size the object text at the breakpoint', () => openChart('styled', async (view) => {
      assert.deepEqual(view.problems, []);
      const style = await view.page.evaluate((id) => {
         const canvas = document.getElementById(id);
         const box = document.getElementById(`zq_${id}`);
         const css = getComputedStyle(canvas);
         return {
            background: css.backgroundColor,
            border: `${css.borderTopWidth} ${css.borderTopStyle} ${css.borderTopColor}`,
            radius: css.borderTopLeftRadius,
            fontSize: getComputedStyle(box).fontSize,
         };
      }, chartId);
      assert.deepEqual(style, {
         background: 'rgb(255, 255, 224)',
         border: '3px solid rgb(255, 0, 0)',
         radius: '7px',
         fontSize: '13px',
      });
   }));
});
