// PHP's built-in web server in its own process group, with every diagnostic shown in the page.
'use strict';
const net = require('node:net');
const { spawn } = require('node:child_process');

// PHP's own messages, which display_errors puts into the page.
const phpDiagnostic = /(?:Warning|Notice|Deprecated|Fatal error|Parse error)(?:<\/b>)?:/;

// The problem a page served with such a message has, with the message and a little around
// it; null for a page without one.
function phpDiagnosticProblem(served)
{
   const excerpt = served.match(new RegExp(`.{0,80}${phpDiagnostic.source}.{0,160}`));
   return excerpt ? `PHP message in the page: ${excerpt[0]}` : null;
}

function freePort()
{
   return new Promise((resolve, reject) => {
      const server = net.createServer();
      server.once('error', reject);
      server.listen(0, '127.0.0.1', () => {
         const { port } = server.address();
         server.close(() => resolve(port));
      });
   });
}

// php -S says when it listens. Waiting for that, rather than for the port to answer, keeps a
// server that another program runs on the same port from being taken for this one.
async function waitForStart(port, child, output)
{
   const started = `Development Server (http://127.0.0.1:${port}) started`;
   for (let tries = 0; tries < 200; tries++) {
      const text = output.join('');
      if (text.includes(started))
         return;
      if (child.exitCode !== null) {
         const error = new Error(`php -S ended at once: ${text}`);
         error.portTaken = text.includes('Address already in use');
         throw error;
      }
      await new Promise((resolve) => setTimeout(resolve, 25));
   }
   throw new Error(`php -S does not start on port ${port}: ${output.join('')}`);
}

// Serves `root` on the loopback port `port`; `ini` adds -d settings. Several workers, so a
// page may fetch its data from the same server.
async function startPhpServer(php, root, port, ini = {})
{
   const settings = { display_errors: '1', error_reporting: 'E_ALL', ...ini };
   const args = Object.entries(settings).flatMap(([key, value]) => ['-d', `${key}=${value}`]);
   const child = spawn(php, [...args, '-S', `127.0.0.1:${port}`, '-t', root], {
      detached: true,
      stdio: ['ignore', 'pipe', 'pipe'],
      env: { ...process.env, PHP_CLI_SERVER_WORKERS: '4' },
   });
   const output = [];
   child.stdout.on('data', (chunk) => output.push(chunk));
   child.stderr.on('data', (chunk) => output.push(chunk));
   // A test run that ends without its after hook still takes the server down.
   const onExit = () => signalGroup(child, 'SIGKILL');
   process.once('exit', onExit);
   const server = {
      origin: `http://127.0.0.1:${port}`,
      output,
      stop: () => {
         process.removeListener('exit', onExit);
         return stopGroup(child);
      },
   };
   try {
      await waitForStart(port, child, output);
   } catch (error) {
      await server.stop();
      throw error;
   }
   return server;
}

// False when the group is gone already.
function signalGroup(child, name)
{
   try {
      process.kill(-child.pid, name);
      return true;
   } catch {
      return false;
   }
}

function stopGroup(child)
{
   if (child.exitCode !== null || child.signalCode !== null)
      return Promise.resolve();
   return new Promise((resolve) => {
      const hard = setTimeout(() => signalGroup(child, 'SIGKILL'), 3000);
      child.once('exit', () => { clearTimeout(hard); resolve(); });
      if (!signalGroup(child, 'SIGTERM'))
         resolve();
   });
}

// The same on a free port. Another program may take the port between its choice and the
// server's start; then another one is chosen.
async function startPhpServerOnFreePort(php, root, ini = {})
{
   for (let tries = 1; ; tries++) {
      try {
         return await startPhpServer(php, root, await freePort(), ini);
      } catch (error) {
         if (!error.portTaken || tries === 5)
            throw error;
      }
   }
}

module.exports = { freePort, startPhpServer, startPhpServerOnFreePort, phpDiagnosticProblem };
