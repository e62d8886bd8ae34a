// Headless Chromium as the preview and the browser tests start it: no network of its own.
'use strict';
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { spawn } = require('node:child_process');

const launchArgs = [
   '--disable-gpu',
   '--disable-background-networking',
   '--disable-component-update',
   '--disable-sync',
   '--no-first-run',
];

// `chromium` is the caller's playwright-core browser type. Playwright gives every launch a
// new, empty profile folder of its own.
function launchBrowser(chromium, executablePath)
{
   return chromium.launch({
      executablePath,
      headless: true,
      // The sandbox cannot start for root; elsewhere keep it.
      chromiumSandbox: process.getuid?.() !== 0,
      args: launchArgs,
   });
}

// Of the switches the driver's own launch adds, those that bear on what a page draws and
// when, so that a browser started without the driver draws the same pictures: colours,
// scroll bars, hover, throttling of tabs not in front, the screenshot surface.
const drawingArgs = [
   '--force-color-profile=srgb',
   '--hide-scrollbars',
   '--mute-audio',
   '--blink-settings=primaryHoverType=2,availableHoverTypes=2,primaryPointerType=4,availablePointerTypes=4',
   '--disable-background-timer-throttling',
   '--disable-backgrounding-occluded-windows',
   '--disable-renderer-backgrounding',
   '--disable-dev-shm-usage',
   '--disable-extensions',
   '--disable-field-trial-config',
   '--enable-features=CDPScreenshotNewSurface',
   '--no-default-browser-check',
   '--password-store=basic',
];

// The switches of a browser started here without the driver, with its profile folder; the
// sandbox cannot start for root.
function browserArgs(profile)
{
   return ['--headless', ...launchArgs, ...drawingArgs, `--user-data-dir=${profile}`,
      ...(process.getuid?.() === 0 ? ['--no-sandbox'] : [])];
}

// The signals that end this process with the browser, as the driver's own launch handles them.
const endingSignals = ['SIGINT', 'SIGTERM', 'SIGHUP'];

// The browser `child`, started in a process group of its own with the profile folder
// `profile`, is killed and its folder removed when this process exits or is ended by a
// signal; the function answered does that at once and drops the watch.
function killWithProcess(child, profile)
{
   const kill = () => {
      try {
         process.kill(-child.pid, 'SIGKILL');
      } catch {
         // Gone already.
      }
      fs.rmSync(profile, { recursive: true, force: true });
   };
   const onSignal = (signal) => {
      kill();
      process.kill(process.pid, signal);
   };
   process.once('exit', kill);
   for (const signal of endingSignals)
      process.once(signal, onSignal);
   return () => {
      process.removeListener('exit', kill);
      for (const signal of endingSignals)
         process.removeListener(signal, onSignal);
      kill();
   };
}

// A browser for one command, started at once by its program (`executablePath`), so that it
// comes up while the driver loads, which takes about as long: a process group of its own
// with a new, empty profile folder, killed with its folder when the command ends, since
// nothing in it is kept. connect(chromium) gives the driver's Browser of it, with the one
// blank tab the browser opens as it starts in blankPages; close() ends it.
function startBrowser(executablePath)
{
   const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'chartjs-chromium-'));
   const child = spawn(executablePath, [...browserArgs(profile), '--remote-debugging-port=0', 'about:blank'],
      { detached: true, stdio: ['ignore', 'ignore', 'pipe'] });
   const exited = new Promise((resolve) => child.once('exit', resolve));
   const kill = killWithProcess(child, profile);
   const endpoint = new Promise((resolve, reject) => {
      let said = '';
      child.stderr.on('data', (chunk) => {
         said += chunk;
         const listening = /DevTools listening on (ws:\/\/\S+)/.exec(said);
         if (listening)
            resolve(listening[1]);
      });
      child.once('error', reject);
      exited.then(() => reject(new Error(`${executablePath} ended as it started: ${said.trim()}`)));
   });
   endpoint.catch(() => {});
   return {
      async connect(chromium)
      {
         const browser = await chromium.connectOverCDP(await endpoint);
         browser.blankPages = browser.contexts().flatMap((context) => context.pages());
         return browser;
      },
      async close()
      {
         kill();
         await exited;
      },
   };
}

// A new page of `browser` that notes in `problems` what goes wrong in it: script errors,
// console errors and dialogs, which it dismisses. The charting library's address `libraryUrl`
// is answered with `libraryBody` as the delivery network answers it, with an open CORS header;
// requests to `origin` go through; every other request is refused and noted, so that the page
// reaches no network.
// A blank tab the browser opened as it started (blankPages of startBrowser) is taken first.
async function openIsolatedPage(browser, { viewport, libraryUrl, libraryBody, origin })
{
   const blank = browser.blankPages?.shift();
   if (blank)
      await blank.setViewportSize(viewport);
   const page = blank ?? await browser.newPage({ viewport, deviceScaleFactor: 1 });
   const problems = [];
   page.on('pageerror', (error) => problems.push(`script error: ${error.message}`));
   page.on('console', (message) => {
      if (message.type() === 'error')
         problems.push(`console error: ${message.text()}`);
   });
   page.on('dialog', (dialog) => {
      problems.push(`the page opened a dialog: ${dialog.message()}`);
      dialog.dismiss().catch(() => {});
   });
   await page.route('**/*', (route) => {
      const url = route.request().url();
      if (url === libraryUrl)
         return route.fulfill({
            status: 200,
            contentType: 'application/javascript; charset=utf-8',
            headers: { 'Access-Control-Allow-Origin': '*' },
            body: libraryBody,
         });
      if (origin && url.startsWith(origin))
         return route.continue();
      problems.push(`request refused, the page reaches no network: ${url}`);
      return route.abort();
   });
   return { page, problems };
}

module.exports = { browserArgs, killWithProcess, launchBrowser, openIsolatedPage, startBrowser };
