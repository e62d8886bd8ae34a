// A throw-away MariaDB server through the project's sandbox script, and loading tables into it.
'use strict';
const fs = require('node:fs');
const path = require('node:path');
const { execFile, execFileSync } = require('node:child_process');
const { sourceDir } = require('./tools');

const sandbox = path.join(sourceDir, 'scripts', 'mariadb-sandbox');

function run(program, args, input)
{
   return new Promise((resolve, reject) => {
      const child = execFile(program, args, { timeout: 120000 }, (error, stdout, stderr) => {
         if (error)
            reject(new Error(`${path.basename(program)} ${args[0]} failed: ${stderr || error.message}`));
         else
            resolve(stdout);
      });
      if (input !== undefined)
         child.stdin.end(input);
   });
}

// Undoes bash's printf %q for the plain and backslash-escaped forms it writes.
function unquoteShell(text)
{
   const ansi = /^\$'(.*)'$/.exec(text);
   return (ansi ? ansi[1] : text).replace(/\\(.)/g, '$1');
}

// The facts of the sandbox's env file: MARIADB_HOST, MARIADB_PORT and so on.
function readFacts(dir)
{
   const facts = {};
   for (const line of fs.readFileSync(path.join(dir, 'env'), 'utf8').split('\n')) {
      const match = /^(\w+)=(.*)$/.exec(line);
      if (match)
         facts[match[1]] = unquoteShell(match[2]);
   }
   return facts;
}

class MariaDbSandbox
{
   constructor(dir)
   {
      this.dir = dir;
      this.facts = null;
      // A test run that ends without its after hook still takes the server down.
      this.onExit = () => execFileSync(sandbox, ['stop', dir], { stdio: 'ignore' });
   }

   async start()
   {
      if (!fs.existsSync(sandbox))
         throw new Error(`browser tests cannot start, missing: ${sandbox}`);
      process.once('exit', this.onExit);
      await run(sandbox, ['start', this.dir]);
      this.facts = readFacts(this.dir);
   }

   query(sql)
   {
      return run('mariadb', ['--no-defaults', `--socket=${this.facts.MARIADB_SOCKET}`, '-uroot',
         this.facts.MARIADB_DATABASE], sql);
   }

   async stop()
   {
      process.removeListener('exit', this.onExit);
      await run(sandbox, ['stop', this.dir]);
   }
}

module.exports = { MariaDbSandbox };
