// Drives the stand-in host under Wine: stored records, their settings, and their page texts.
'use strict';
const fs = require('node:fs');
const { execFile } = require('node:child_process');

// The same file as Wine's Z: drive sees it.
function winePath(file)
{
   return `Z:${file.replace(/\//g, '\\')}`;
}

class ChartHost
{
   // `env` adds variables for the host's process, such as the ODBC set-up.
   constructor(tools, env = {})
   {
      this.tools = tools;
      this.env = { ...process.env, ...env, CHARTJS_MODULE: winePath(tools.module) };
   }

   run(args)
   {
      return new Promise((resolve, reject) => {
         execFile(this.tools.wineRun, [this.tools.host, ...args], { env: this.env, timeout: 60000 },
            (error, stdout, stderr) => {
               if (error)
                  reject(new Error(`chart-host ${args.slice(0, 2).join(' ')} failed: ${stderr || error.message}`));
               else
                  resolve(stdout);
            });
      });
   }

   newRecord(file)
   {
      return this.run(['record', 'new', winePath(file)]);
   }

   // `assignments` are FIELD=VALUE texts as the command takes them.
   setFields(file, assignments)
   {
      return this.run(['record', 'set', winePath(file), ...assignments]);
   }

   // One complete page of the record; `breakpoints` are [number, widest browser width] pairs.
   renderPage(file, page, { id, size, breakpoints })
   {
      const options = ['--page', winePath(page), '--id', id, '--size', `${size.width}x${size.height}`,
         ...breakpoints.flatMap(([b, width]) => ['--breakpoint', `${b}:${width}`])];
      return this.run(['render', ...options, winePath(file)]);
   }

   render(files, id, breakpoints = [])
   {
      const options = ['--id', id, ...breakpoints.flatMap((b) => ['--breakpoint', String(b)])];
      return this.run(['render', ...options, ...files.map(winePath)]);
   }
}

// The texts that a render wrote beside a record.
function readPieces(file, breakpoints = [])
{
   const read = (suffix) => fs.readFileSync(`${file}.${suffix}`, 'utf8');
   return {
      html: read('html'),
      css: read('css'),
      head: read('head'),
      js: read('js'),
      breakpointCss: breakpoints.map((b) => read(`bp${b}.css`)),
   };
}

// The host's default box for an object.
const defaultBox = { width: 600, height: 400 };

// The page as the host builds it around one chart object, which it places in a box of
// its own size.
function assemblePage(pieces, id, box = defaultBox)
{
   const place = `#zq_${id} { position: absolute; left: 0px; top: 0px; width: ${box.width}px; height: ${box.height}px; }`;
   return '<!DOCTYPE html><html><head>' + pieces.head
      + '<style>' + place + pieces.css + pieces.breakpointCss.join('') + '</style></head><body>'
      + `<div id="zq_${id}">` + pieces.html + '</div>'
      + pieces.js + '</body></html>';
}

module.exports = { ChartHost, winePath, readPieces, assemblePage };
