// One headless Chromium for the suite, and chart pages opened in it with the charting
// library served locally in place of the delivery network.
'use strict';
const fs = require('node:fs');

const preview = require('../../../host/browser/chromium');

function launchBrowser(tools)
{
   return preview.launchBrowser(require('playwright-core').chromium, tools.chromium);
}

// The address the header script tag loads, with its integrity value when it has one.
function parseHeaderTag(head)
{
   const src = /\ssrc="([^"]+)"/.exec(head);
   const integrity = /\sintegrity="([^"]+)"/.exec(head);
   return { src: src ? src[1] : null, integrity: integrity ? integrity[1] : null };
}

// Opens a page whose library request is answered with `libraryBody` (the packaged file
// unless a test passes another), as the delivery network does. Requests to anywhere but
// `allowedOrigin` fail and are noted, so a page reaches no network.
function openPage(browser, { head, libraryBody, allowedOrigin })
{
   return preview.openIsolatedPage(browser,
      { viewport: { width: 800, height: 500 }, libraryUrl: parseHeaderTag(head).src, libraryBody, origin: allowedOrigin });
}

// Lets the library finish its first layout and drawing.
function settle(page)
{
   return page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
}

// What the page's charts hold, in plain values (a hole in a data array reads as null).
function readCharts(page)
{
   return page.evaluate(() => {
      if (typeof Chart === 'undefined')
         return null;
      return Object.values(Chart.instances).map((chart) => ({
         type: chart.config.type,
         canvasId: chart.canvas.id,
         title: chart.options.title.text,
         cutout: chart.options.cutoutPercentage,
         labels: Array.from(chart.data.labels),
         datasets: chart.data.datasets.map((set) => ({
            label: set.label,
            data: Array.from(set.data, (value) => (value === undefined ? null : value)),
            fill: set.fill,
            backgroundColor: set.backgroundColor,
            borderColor: set.borderColor,
         })),
      }));
   });
}

// How many pixels inside the first chart's plot area (legend and title left out) are opaque
// and within `tolerance` of the colour [r, g, b].
function countPixels(page, rgb, tolerance = 2)
{
   return page.evaluate(({ rgb, tolerance }) => {
      const chart = Object.values(Chart.instances)[0];
      const area = chart.chartArea;
      const ratio = chart.currentDevicePixelRatio || 1;
      const left = Math.ceil(area.left * ratio);
      const top = Math.ceil(area.top * ratio);
      const width = Math.floor((area.right - area.left) * ratio);
      const height = Math.floor((area.bottom - area.top) * ratio);
      const pixels = chart.ctx.getImageData(left, top, width, height).data;
      let count = 0;
      for (let i = 0; i < pixels.length; i += 4) {
         if (pixels[i + 3] === 255
            && Math.abs(pixels[i] - rgb[0]) <= tolerance
            && Math.abs(pixels[i + 1] - rgb[1]) <= tolerance
            && Math.abs(pixels[i + 2] - rgb[2]) <= tolerance)
            count++;
      }
      return count;
   }, { rgb, tolerance });
}

function readLibrary(file)
{
   return fs.readFileSync(file);
}

module.exports = { launchBrowser, parseHeaderTag, openPage, settle, readCharts, countPixels, readLibrary };
