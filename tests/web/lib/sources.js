// One table of chart data written in the form of every data source: local CSV, Access
// database, online CSV, MySQL table and JSON document.
'use strict';
const fs = require('node:fs');
const path = require('node:path');
const { execFileSync } = require('node:child_process');
const { sourceDir } = require('./tools');

// A table: { name, columns: [{ name, type: 'text' | 'number' }], rows: [[value]] }, where
// null is an empty value.
function cellText(value)
{
   return value === null ? '' : String(value);
}

// The local reader knows no quoting: fields are taken as they stand.
function writeLocalCsv(file, table, { separator, utf16 })
{
   const text = table.rows.map((row) => row.map(cellText).join(separator)).join('\r\n') + '\r\n';
   if (utf16)
      fs.writeFileSync(file, Buffer.concat([Buffer.from([0xFF, 0xFE]), Buffer.from(text, 'utf16le')]));
   else
      fs.writeFileSync(file, text, 'latin1');
}

// The server reads with PHP's CSV parser, so fields holding the separator or a quote are quoted.
function writeOnlineCsv(file, table, separator)
{
   const field = (value) => {
      const text = cellText(value);
      return /["\r\n]/.test(text) || text.includes(separator) ? `"${text.replace(/"/g, '""')}"` : text;
   };
   const text = table.rows.map((row) => row.map(field).join(separator)).join('\n') + '\n';
   fs.writeFileSync(file, Buffer.concat([Buffer.from([0xEF, 0xBB, 0xBF]), Buffer.from(text, 'utf8')]));
}

function writeJson(file, table)
{
   const objects = table.rows.map((row) =>
      Object.fromEntries(table.columns.map((column, i) => [column.name, row[i]])));
   fs.writeFileSync(file, JSON.stringify(objects, null, 1));
}

function sqlLiteral(value)
{
   if (value === null)
      return 'NULL';
   if (typeof value === 'number')
      return String(value);
   return `'${value.replace(/\\/g, '\\\\').replace(/'/g, "''")}'`;
}

function mySqlScript(table)
{
   const columns = table.columns.map((c) => `\`${c.name}\` ${c.type === 'number' ? 'INT NULL' : 'VARCHAR(200) NULL'}`);
   const rows = table.rows.map((row) => `(${row.map(sqlLiteral).join(', ')})`);
   return `CREATE TABLE \`${table.name}\` (id INT AUTO_INCREMENT PRIMARY KEY, ${columns.join(', ')}) CHARACTER SET utf8mb4;\n`
      + `INSERT INTO \`${table.name}\` (${table.columns.map((c) => `\`${c.name}\``).join(', ')}) VALUES ${rows.join(', ')};\n`;
}

// The tables go into one .mdb through the fixture writer of the test tree.
function writeAccess(file, tables)
{
   const program = [
      'import json, sys',
      `sys.path.insert(0, ${JSON.stringify(path.join(sourceDir, 'tests', 'fixtures', 'mdb'))})`,
      'import make_mdb as m',
      'layout = json.load(sys.stdin)',
      'types = {"text": m.TEXT, "number": m.LONG}',
      'tables = [m.Table(t["name"], [(c["name"], types[c["type"]]) for c in t["columns"]], t["rows"]) for t in layout["tables"]]',
      'open(layout["file"], "wb").write(m.build(tables))',
   ].join('\n');
   execFileSync('python3', ['-c', program], { input: JSON.stringify({ file, tables }) });
}

module.exports = { writeLocalCsv, writeOnlineCsv, writeJson, mySqlScript, writeAccess };
