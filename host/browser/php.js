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

async function waitForPort(port, child, output)
{
   for (let tries = 0; tries < 100; tries++) {
      if (child.exitCode !== null)
         throw new Error(`php -S ended at once: ${output.join('')}`);
      const open = await new Promise((resolve) => {
         const socket = net.connect(port, '127.0.0.1', () => { socket.end(); resolve(true); });
         socket.once('error', () => resolve(false));
      });
      if (open)
         return;
      await new Promise((resolve) => setTimeout(resolve, 50));
   }
   throw new Error(`php -S does not answer on port ${port}: ${output.join('')}`);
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
      await waitForPort(port, child, output);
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

module.exports = { freePort, startPhpServer, phpDiagnosticProblem };
