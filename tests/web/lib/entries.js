// The lists of the host's index fields as chart-host fields prints them, and the tie of a
// test table to one of them: one row per entry, in the list's order.
'use strict';
const assert = require('node:assert/strict');

// The entry names of an index field (m_nChartType, m_nDataSource) in index order, read from
// the text of chart-host fields.
function parseListEntries(fieldsText, field)
{
   const lines = fieldsText.split(/\r?\n/);
   const head = lines.findIndex((line) => line.startsWith(`${field}  `));
   assert.ok(head >= 0, `chart-host fields lists no ${field}`);
   const end = lines.findIndex((line, i) => i > head && /^m_\w+  /.test(line));
   const list = lines.slice(head + 1, end < 0 ? lines.length : end).find((line) => line.startsWith('   one of: '));
   assert.ok(list, `chart-host fields lists no entries of ${field}`);
   return [...list.matchAll(/(\w+) \(\d+\)/g)].map((match) => match[1]);
}

// Fails unless `keys`, the entry each row of `table` is for, are `entries` in order.
function assertOneRowPerEntry(keys, entries, table)
{
   const missing = entries.filter((entry) => !keys.includes(entry));
   const unknown = keys.filter((key) => !entries.includes(key));
   const notes = [...(missing.length ? [`no row for ${missing.join(', ')}`] : []),
      ...(unknown.length ? [`rows for ${unknown.join(', ')}, which the list does not hold`] : [])];
   assert.deepEqual(keys, entries, [`${table} needs one row per entry of the list, in its order`, ...notes].join('; '));
}

module.exports = { parseListEntries, assertOneRowPerEntry };
