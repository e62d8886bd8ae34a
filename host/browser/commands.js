// The commands that run on the Linux side, with their usage and help as host/commands/commands.json
// writes them once for chart-host.exe, the launcher and these scripts.
'use strict';
const table = require('../commands/commands.json');

const maxPictureSide = table.pictureSide;

// The row of `site serve` from ['site', 'serve'], or of `preview` from ['preview'].
function findCommand(names)
{
   let rows = table.commands;
   let row = null;
   for (const name of names) {
      row = rows.find((r) => r.name === name);
      if (!row)
         throw new Error(`commands.json has no command ${names.join(' ')}`);
      rows = row.subcommands || [];
   }
   return row;
}

// As chart-host.exe prints a command's help: its usage, then what it does, indented.
function helpText(row)
{
   return [`usage: ${row.usage}`, ...row.about.map((line) => `   ${line}`)].join('\n') + '\n';
}

// A refused command line, as chart-host.exe says it on standard error: the reason, then the usage.
function usageErrorText(row, reason)
{
   return (reason ? [reason] : []).concat(`usage: ${row.usage}`).map((line) => `chart-host: ${line}\n`).join('');
}

function argumentCount(n)
{
   return `${n} argument${n === 1 ? '' : 's'}`;
}

// Why a count of arguments is refused, in chart-host.exe's words: "site pictures takes 2 arguments, not 1".
function countReason(row, name, count)
{
   const [min, max] = row.args;
   const allowed = max < 0 ? `${argumentCount(min)} or more`
      : max === min ? argumentCount(min) : `${min} to ${argumentCount(max)}`;
   return `${name} takes ${allowed}, not ${count}`;
}

module.exports = { findCommand, helpText, usageErrorText, countReason, maxPictureSide };
