// A throw-away MariaDB server through the project's sandbox script, and loading tables into it.
'use strict';
const fs = require('node:fs');
const path = require('node:path');
const { execFile } = require('node:child_process');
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

// Undoes bash's printf %q for the plain and backslash-escaped forms it writes.
function unquoteShell(text)
{
   const ansi = /^\$'(.*)'$/.exec(text);
   if (ansi)
      return ansi[1].replace(/\\(.)/g, '$1');
   return text.replace(/\\(.)/g, '$1');
}

async function startMariaDb(dir)
{
   if (!fs.existsSync(sandbox))
      throw new Error(`browser tests cannot start, missing: ${sandbox}`);
   await run(sandbox, ['start', dir]);
   const facts = readFacts(dir);
   return {
      facts,
      query: (sql) => run('mariadb', ['--no-defaults', `--socket=${facts.MARIADB_SOCKET}`, '-uroot',
         facts.MARIADB_DATABASE], sql),
      stop: () => run(sandbox, ['stop', dir]),
   };
}

module.exports = { startMariaDb };
