// Finds the programs and files the browser tests need, and says plainly which are missing.
'use strict';
const fs = require('node:fs');
const path = require('node:path');

const webDir = path.resolve(__dirname, '..');
const sourceDir = path.resolve(webDir, '..', '..');

function onPath(name)
{
   for (const dir of (process.env.PATH || '').split(path.delimiter).concat('/usr/sbin')) {
      const candidate = path.join(dir, name);
      try {
         fs.accessSync(candidate, fs.constants.X_OK);
         return candidate;
      } catch {
         // not in this folder
      }
   }
   return null;
}

function existing(file)
{
   return file && fs.existsSync(file) ? file : null;
}

function nodeModule(...parts)
{
   return existing(path.join(webDir, 'node_modules', ...parts));
}

// The library file the delivery network answers for the package's bare path: the one its
// package.json names for browsers.
function chartLibraryPath()
{
   const pkgFile = nodeModule('chart.js', 'package.json');
   if (!pkgFile)
      return null;
   const pkg = JSON.parse(fs.readFileSync(pkgFile, 'utf8'));
   return nodeModule('chart.js', pkg.jsdelivr || pkg.unpkg || pkg.main);
}

const npmHint = `run npm ci in ${webDir}`;
const finders = {
   chromium: [() => (process.env.CHROMIUM ? existing(process.env.CHROMIUM) : onPath('chromium')),
      `chromium (apt-get install chromium, or set CHROMIUM; now ${process.env.CHROMIUM || 'unset'})`],
   playwright: [() => nodeModule('playwright-core', 'package.json'), `node_modules/playwright-core (${npmHint})`],
   acorn: [() => nodeModule('acorn', 'package.json'), `node_modules/acorn (${npmHint})`],
   axe: [() => nodeModule('axe-core', 'axe.min.js'), `node_modules/axe-core (${npmHint})`],
   chartjs: [chartLibraryPath, `node_modules/chart.js (${npmHint})`],
   php: [() => onPath('php'), 'php (apt-get install php-cli php-mysql)'],
   mariadbd: [() => onPath('mariadbd'), 'mariadbd (apt-get install mariadb-server)'],
   host: [() => existing(process.env.CHARTJS_HOST_EXE), `chart-host.exe (CHARTJS_HOST_EXE=${process.env.CHARTJS_HOST_EXE || 'unset'})`],
   module: [() => existing(process.env.CHARTJS_MODULE), `chartjs.uzqx (CHARTJS_MODULE=${process.env.CHARTJS_MODULE || 'unset'})`],
   wineRun: [() => existing(process.env.CHARTJS_WINE_RUN || path.join(sourceDir, 'scripts', 'wine-run')), 'scripts/wine-run (CHARTJS_WINE_RUN)'],
};

// The paths of the named tools; throws one error that lists everything missing.
function requireTools(...names)
{
   const found = {};
   const missing = [];
   for (const name of names) {
      const [find, hint] = finders[name];
      found[name] = find();
      if (!found[name])
         missing.push(hint);
   }
   if (missing.length)
      throw new Error(`browser tests cannot start, missing: ${missing.join('; ')}`);
   return found;
}

module.exports = { webDir, sourceDir, requireTools };
