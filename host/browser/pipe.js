// Headless Chromium driven over its debugging pipe, without the browser driver: preview's own
// small client, which starts in a fraction of the time the driver takes to load and connect.
'use strict';
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { spawn } = require('node:child_process');

const { browserArgs, killWithProcess } = require('./chromium');

// One protocol connection over the pipe the browser reads on its fd 3 and writes on its fd 4,
// a JSON message each, ended by a NUL. send() answers a command of the browser or, with a
// session, of one of its pages; on(session, handler) hears that session's events.
function openConnection(input, output)
{
   let nextId = 1;
   let pending = new Map();
   const listeners = new Map();
   let unread = '';
   let closedError = null;
   const dispatch = (message) => {
      if (message.id !== undefined) {
         const waiting = pending.get(message.id);
         pending.delete(message.id);
         if (message.error)
            waiting?.reject(new Error(`${waiting.method}: ${message.error.message}`));
         else
            waiting?.resolve(message.result);
         return;
      }
      listeners.get(message.sessionId || '')?.(message.method, message.params);
   };
   output.setEncoding('utf8');
   output.on('data', (chunk) => {
      const messages = (unread + chunk).split('\0');
      unread = messages.pop();
      for (const text of messages)
         dispatch(JSON.parse(text));
   });
   const close = (error) => {
      closedError = error;
      for (const waiting of pending.values())
         waiting.reject(error);
      pending = new Map();
   };
   output.on('close', () => close(new Error('the browser closed its debugging pipe')));
   input.on('error', () => {});
   return {
      send(method, params = {}, sessionId = undefined)
      {
         if (closedError)
            return Promise.reject(closedError);
         const id = nextId++;
         input.write(JSON.stringify({ id, method, params, sessionId }) + '\0');
         return new Promise((resolve, reject) => pending.set(id, { method, resolve, reject }));
      },
      on(sessionId, handler)
      {
         listeners.set(sessionId, handler);
      },
      off(sessionId)
      {
         listeners.delete(sessionId);
      },
   };
}

// What an exception thrown in the page says, without its name or stack, as a page's error
// event gives it: "Chart is not defined" of "ReferenceError: Chart is not defined\n    at ...".
function exceptionMessage({ exception, text })
{
   const whole = exception ? exception.description ?? String(exception.value) : text;
   const firstLine = whole.split('\n').findIndex((line) => line.startsWith('    at '));
   const named = firstLine < 0 ? whole : whole.split('\n').slice(0, firstLine).join('\n');
   const colon = named.indexOf(':');
   return colon >= 0 && exception?.className ? named.substring(colon + 2) : named;
}

// A console call's argument as the driver's console message spells it: a value as text, an
// object or array by the properties the browser previews.
function consoleArgument(arg)
{
   if (arg.type === 'undefined')
      return 'undefined';
   if ('value' in arg)
      return String(arg.value);
   if (arg.unserializableValue)
      return arg.unserializableValue;
   const properties = arg.preview?.properties;
   if (arg.description === 'Object' && properties)
      return `{${properties.map(({ name, value }) => `${name}: ${value}`).join(', ')}}`;
   if (arg.subtype === 'array' && properties)
      return `[${properties.filter(({ name }) => +name >= 0).map(({ value }) => value).join(', ')}]`;
   return arg.description;
}

// Waits for `promise`, or fails after `ms` with what was being waited for.
function within(promise, ms, what)
{
   let timer;
   const expired = new Promise((_, reject) => {
      timer = setTimeout(() => reject(new Error(`${what} took longer than ${ms / 1000} s`)), ms);
   });
   return Promise.race([promise, expired]).finally(() => clearTimeout(timer));
}

// A tab of the browser with the part of the driver's page interface that drawing a page uses,
// noting in `problems` what goes wrong in it: script errors, console errors, dialogs (dismissed)
// and refused requests. The charting library's address is answered with libraryBody and an open
// CORS header, requests to `origin` go through, every other request is refused.
function openTab(connection, { targetId, sessionId }, { viewport, libraryUrl, libraryBody, origin })
{
   const send = (method, params) => connection.send(method, params, sessionId);
   const problems = [];
   const responses = new Map();
   let onLoad = () => {};
   let timeout = 30000;
   const onRequest = ({ requestId, request }) => {
      const url = request.url + (request.urlFragment ?? '');
      // The browser's own asking for the site's icon, which no page here shows, is dropped
      // unnoted, as the driver drops it.
      if (url.endsWith('/favicon.ico'))
         return send('Fetch.failRequest', { requestId, errorReason: 'Aborted' });
      if (url === libraryUrl)
         return send('Fetch.fulfillRequest', {
            requestId, responseCode: 200, body: libraryBody.toString('base64'),
            responseHeaders: [
               { name: 'Access-Control-Allow-Origin', value: '*' },
               { name: 'Content-Type', value: 'application/javascript; charset=utf-8' },
            ],
         });
      if (origin && url.startsWith(origin))
         return send('Fetch.continueRequest', { requestId });
      problems.push(`request refused, the page reaches no network: ${url}`);
      return send('Fetch.failRequest', { requestId, errorReason: 'Failed' });
   };
   const events = {
      'Runtime.exceptionThrown': ({ exceptionDetails }) => problems.push(`script error: ${exceptionMessage(exceptionDetails)}`),
      'Runtime.consoleAPICalled': ({ type, args }) => {
         if (type === 'error')
            problems.push(`console error: ${args.map(consoleArgument).join(' ')}`);
      },
      'Log.entryAdded': ({ entry }) => {
         if (entry.level === 'error' && entry.source !== 'worker')
            problems.push(`console error: ${entry.text}`);
      },
      'Page.javascriptDialogOpening': ({ message }) => {
         problems.push(`the page opened a dialog: ${message}`);
         send('Page.handleJavaScriptDialog', { accept: false }).catch(() => {});
      },
      'Page.loadEventFired': () => onLoad(),
      'Fetch.requestPaused': (params) => onRequest(params).catch(() => {}),
      'Network.responseReceived': ({ requestId, response }) => responses.set(requestId, response.status),
   };
   connection.on(sessionId, (method, params) => events[method]?.(params));
   // The tab's set-up goes with the caller's first commands (its init script, its viewport),
   // which the browser carries out in order; a page is opened once all have been.
   const ready = Promise.all([
      send('Page.enable'), send('Runtime.enable'), send('Log.enable'),
      send('Fetch.enable', { patterns: [{ urlPattern: '*', requestStage: 'Request' }] }),
      ...(origin ? [send('Network.enable')] : []),
   ]);
   ready.catch(() => {});
   const settings = [];
   const setUp = (method, params) => {
      const sent = send(method, params);
      sent.catch(() => {});
      settings.push(sent);
   };
   const opening = async () => {
      await ready;
      await Promise.all(settings);
   };
   let view = viewport;
   const evaluate = async (fn, arg) => {
      const { result, exceptionDetails } = await within(send('Runtime.evaluate', {
         expression: `(${fn})(${arg === undefined ? '' : JSON.stringify(arg)})`, awaitPromise: true, returnByValue: true,
      }), timeout, 'a script in the page');
      if (exceptionDetails)
         throw new Error(`a script in the page failed: ${exceptionMessage(exceptionDetails)}`);
      return result.value;
   };
   const page = {
      setDefaultTimeout(ms)
      {
         timeout = ms;
      },
      addInitScript(fn)
      {
         setUp('Page.addScriptToEvaluateOnNewDocument', { source: `(${fn})()` });
      },
      setViewportSize({ width, height })
      {
         view = { width, height };
         setUp('Emulation.setDeviceMetricsOverride', {
            mobile: false, width, height, screenWidth: width, screenHeight: height, deviceScaleFactor: 1,
            screenOrientation: { angle: 0, type: 'landscapePrimary' },
         });
      },
      // The page's own response: its status and text, as the driver's response gives them.
      async goto(url)
      {
         await opening();
         const loaded = new Promise((resolve) => { onLoad = resolve; });
         const { loaderId, errorText } = await send('Page.navigate', { url });
         if (errorText)
            throw new Error(`${url}: ${errorText}`);
         await within(loaded, timeout, `loading ${url}`);
         const { body, base64Encoded } = await send('Network.getResponseBody', { requestId: loaderId });
         const text = base64Encoded ? Buffer.from(body, 'base64').toString('utf8') : body;
         return { status: () => responses.get(loaderId), text: async () => text };
      },
      async setContent(html)
      {
         await opening();
         // A tab's main frame has the tab's id.
         await send('Page.setDocumentContent', { frameId: targetId, html });
         await evaluate(() => document.readyState === 'complete'
            || new Promise((done) => window.addEventListener('load', done, { once: true })));
      },
      evaluate,
      // The clip as the driver takes it from the viewport: trimmed to it, whole pixels wide.
      async screenshot({ path: picture, clip })
      {
         const { width: viewWidth, height: viewHeight } = view;
         const x = Math.max(0, Math.min(clip.x, viewWidth));
         const y = Math.max(0, Math.min(clip.y, viewHeight));
         const width = Math.floor(Math.max(0, Math.min(clip.x + clip.width, viewWidth)) - x + 1e-3);
         const height = Math.floor(Math.max(0, Math.min(clip.y + clip.height, viewHeight)) - y + 1e-3);
         const { data } = await send('Page.captureScreenshot',
            { format: 'png', clip: { x, y, width, height, scale: 1 }, captureBeyondViewport: false });
         fs.writeFileSync(picture, Buffer.from(data, 'base64'));
      },
      async close()
      {
         connection.off(sessionId);
         await connection.send('Target.closeTarget', { targetId }).catch(() => {});
      },
   };
   return { page, problems };
}

// A browser for one command, started at once with the same switches as every other start here,
// in a process group of its own with a new, empty profile folder, killed with its folder when
// the command ends. openIsolatedPage(options) gives a tab of it (openTab); close() ends it.
function startPipeBrowser(executablePath)
{
   const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'chartjs-chromium-'));
   const child = spawn(executablePath, [...browserArgs(profile), '--remote-debugging-pipe', 'about:blank'],
      { detached: true, stdio: ['ignore', 'ignore', 'pipe', 'pipe', 'pipe'] });
   const exited = new Promise((resolve) => child.once('exit', resolve));
   let said = '';
   child.stderr.on('data', (chunk) => { said += chunk; });
   const started = new Promise((resolve, reject) => {
      child.once('spawn', resolve);
      child.once('error', reject);
   });
   started.catch(() => {});
   const connection = openConnection(child.stdio[3], child.stdio[4]);
   // Every tab is attached to as the browser makes it, the one it opens as it starts first,
   // which draws the first page: a new one takes as long again as the browser's start.
   const tabs = new Map();
   const tabOf = (targetId) => {
      if (!tabs.has(targetId)) {
         let attach;
         tabs.set(targetId, { attached: new Promise((resolve) => { attach = resolve; }), attach });
      }
      return tabs.get(targetId);
   };
   let onFirstTab;
   const firstTab = new Promise((resolve, reject) => {
      onFirstTab = resolve;
      exited.then(() => reject(new Error('the browser ended')));
   });
   firstTab.catch(() => {});
   connection.on('', (method, { sessionId, targetInfo }) => {
      if (method !== 'Target.attachedToTarget' || targetInfo.type !== 'page')
         return;
      onFirstTab(targetInfo.targetId);
      tabOf(targetInfo.targetId).attach({ targetId: targetInfo.targetId, sessionId });
   });
   connection.send('Target.setAutoAttach', { autoAttach: true, waitForDebuggerOnStart: false, flatten: true })
      .catch(() => {});
   let firstTaken = false;
   const nextTab = async () => {
      const taken = firstTaken;
      firstTaken = true;
      const targetId = taken ? (await connection.send('Target.createTarget', { url: 'about:blank' })).targetId
         : await firstTab;
      return tabOf(targetId).attached;
   };
   const kill = killWithProcess(child, profile);
   return {
      async openIsolatedPage(options)
      {
         await started;
         try {
            return openTab(connection, await nextTab(), options);
         } catch (error) {
            throw new Error(`${executablePath} did not open a page (${error.message}): ${said.trim()}`);
         }
      },
      close()
      {
         kill();
         // The killed browser's end is not waited for, which took longer than closing its
         // tab: nothing of it is left to clean up once its profile folder is gone.
         child.unref();
         for (const stream of child.stdio)
            stream?.destroy();
      },
   };
}

module.exports = { startPipeBrowser };
