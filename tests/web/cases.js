// The charts the browser tests build: chart types, data sources and the tables they read.
'use strict';
const { winePath } = require('./lib/host');

// One row per chart type, in the order chart-host fields lists them; `entry` is the list
// entry that m_nChartType takes, `words` the type as the chart's name says it.
const chartTypes = [
   { entry: 'area', name: 'area', type: 'line', fill: true, words: 'Area chart' },
   { entry: 'bars', name: 'bars', type: 'horizontalBar', words: 'Bar chart' },
   { entry: 'columns', name: 'columns', type: 'bar', words: 'Column chart' },
   { entry: 'line', name: 'line', type: 'line', fill: false, words: 'Line chart' },
   { entry: 'pie', name: 'pie', type: 'pie', oneDataSet: true, words: 'Pie chart' },
   { entry: 'polararea', name: 'polar area', type: 'polarArea', words: 'Polar area chart' },
   { entry: 'radar', name: 'radar', type: 'radar', words: 'Radar chart' },
];
// A pie with a hole is drawn as a chart of its own.
const doughnut = { entry: 'pie', name: 'doughnut', type: 'doughnut', oneDataSet: true, settings: ['m_nPieHole=50'], cutout: 50,
   words: 'Doughnut chart' };
const drawnTypes = [...chartTypes, doughnut];

// An empty value in the middle must become a gap, on every chart type. The local file comes as
// UTF-16 with a byte-order mark.
const sales = {
   name: 'sales',
   utf16: true,
   columns: [{ name: 'Month', type: 'text' }, { name: 'Sales', type: 'number' }, { name: 'Cost', type: 'number' }],
   rows: [['Jan', 10, 4], ['Feb', 20, 8], ['Mär', null, 6], ['Apr', 25, 12]],
   separator: ';',
   dataSets: [
      { title: 'Sales', column: 1, fill: [0x1E, 0x90, 0xFF], stroke: [0x00, 0x00, 0xCD] },
      { title: 'Cost', column: 2, fill: [0xFF, 0x8C, 0x00], stroke: [0x8B, 0x45, 0x13] },
   ],
};

// Data that would break out of a script string, a script element or an array element if it
// were written unescaped. The local file is in the ANSI code page.
const hostileLabels = ['</script><script>window.pwned=1</script>', "O'Brien", '1);alert(1', 'say "hi" \\ there'];
const hostileValues = ['12,5', 7, null, 3];
const hostile = {
   name: 'hostile',
   columns: [{ name: 'Label', type: 'text' }, { name: 'Value', type: 'text' }],
   rows: hostileLabels.map((label, i) => [label, hostileValues[i] === null ? null : String(hostileValues[i])]),
   dataSets: [{ title: 'Q\'1 "x" \\ y </script>', column: 1, fill: [0x22, 0x8B, 0x22], stroke: [0x00, 0x64, 0x00] }],
   title: "O'Brien </script><script>window.pwned=2</script>",
   separator: '\t',
};

// Bars whose length must show their value: values far from zero, and values on both sides of it.
// Fill and stroke are one opaque colour, so a bar is one run of it.
const lengths = [
   { name: 'far from zero', rows: [['North', 120], ['South', 95]] },
   { name: 'both signs', rows: [['Loss', -5], ['Gain', 10]] },
].map((table) => ({
   ...table,
   columns: [{ name: 'Label', type: 'text' }, { name: 'Value', type: 'number' }],
   separator: ';',
   dataSets: [{ title: 'Value', column: 1, fill: [0x22, 0x65, 0xA8], stroke: [0x22, 0x65, 0xA8] }],
}));

// A chart whose texts each have a colour of their own, for finding them in the picture: title
// and axis titles red, legend green, tick labels blue, everything else grey. Every text holds a
// letter that rises and one that descends, so its height is the font's whole height.
const textColours = { title: [0xFF, 0x00, 0x00], legend: [0x00, 0x80, 0x00], ticks: [0x00, 0x00, 0xFF] };
const texts = {
   name: 'texts',
   columns: [{ name: 'Label', type: 'text' }, { name: 'Value', type: 'number' }],
   rows: [['Hg', 3], ['Jg', 5]],
   separator: ';',
   dataSets: [{ title: 'Hg', column: 1, fill: [0x80, 0x80, 0x80], stroke: [0x40, 0x40, 0x40] }],
   title: 'Hg',
};

// Text that would run, or break out of markup, an attribute or a script string, if the page
// took it as anything but text: in the labels, the values, the data set's name and the title.
// The local file comes as UTF-16, so that the line separator reaches every source.
const corpus = {
   name: 'corpus',
   utf16: true,
   columns: [{ name: 'Label', type: 'text' }, { name: 'Value', type: 'text' }],
   rows: [
      ['</script><script>window.pwned=1</script>', '<img src=x onerror=window.pwned=2>'],
      ['<img src=x onerror="window.pwned=3">', '7'],
      ['it\'s "quoted" \\ &amp &lt', null],
      ['line\u2028separator', 'x\u2028</script>'],
   ],
   separator: ';',
   dataSets: [{ title: '<img src=x onerror=window.pwned=4> \'"\u2028</script>', column: 1, fill: [0x22, 0x8B, 0x22],
      stroke: [0x00, 0x64, 0x00] }],
   title: 'Sales & "profit" <2026> O\'Brien </script><img src=x onerror=window.pwned=5>\u2028',
};

function hex(rgb)
{
   return `#${rgb.map((c) => c.toString(16).padStart(2, '0')).join('').toUpperCase()}`;
}

function dataSetLine(set, column)
{
   return `${set.title}|${column}|${hex(set.fill)}|255|${hex(set.stroke)}`;
}

// Where each source finds a table, one row per data source in the order chart-host fields
// lists them; `files` holds the paths and addresses the suite wrote.
const dataSources = [
   {
      entry: 'csv', name: 'local CSV', online: false,
      settings: (table, files) => [`m_strFileName=${winePath(files.localCsv[table.name])}`,
         `m_strSeparator=${table.separator}`, 'm_strXColumn=0'],
      column: (set) => set.column,
   },
   {
      entry: 'csvonline', name: 'online CSV', online: true,
      settings: (table, files) => [`m_strUrl=${files.onlineCsv[table.name]}`,
         `m_strSeparator=${table.separator}`, 'm_strXColumn=0'],
      column: (set) => set.column,
   },
   {
      entry: 'mysql', name: 'MySQL', online: true,
      settings: (table, files) => [`m_strMySqlServer=${files.mysql.MARIADB_HOST}`,
         `m_strMySqlUser=${files.mysql.MARIADB_USER}`, `m_strMySqlPassword=${files.mysql.MARIADB_PASSWORD}`,
         `m_strMySqlDatabase=${files.mysql.MARIADB_DATABASE}`, `m_strMySqlTable=${table.name}`,
         `m_strXColumn=${table.columns[0].name}`],
      column: (set, table) => table.columns[set.column].name,
   },
   {
      entry: 'access', name: 'local Access', online: false,
      settings: (table, files) => [`m_strFileName=${winePath(files.mdb)}`, `m_strAccessTable=${table.name}`, 'm_strXColumn=0'],
      column: (set) => set.column,
   },
   {
      entry: 'json', name: 'JSON', online: true,
      settings: (table, files) => [`m_strUrl=${files.json[table.name]}`, `m_strXColumn=${table.columns[0].name}`],
      column: (set, table) => table.columns[set.column].name,
   },
];

// The row of `rows` for a list entry.
function row(rows, entry)
{
   const found = rows.find((r) => r.entry === entry);
   if (!found)
      throw new Error(`no row for ${entry}`);
   return found;
}

// The record settings of one chart of `type` showing `table` from `source`.
function chartSettings(type, source, table, files)
{
   const sets = table.dataSets.map((set) => `m_arrDataSets+=${dataSetLine(set, source.column(set, table))}`);
   return [`m_nChartType=${type.entry}`, `m_nDataSource=${source.entry}`, 'm_nLineWidth=2',
      ...(type.settings || []), ...source.settings(table, files), ...sets,
      ...(table.title ? [`m_strTitle=${table.title}`] : [])];
}

// What the browser must hold for the table: labels, and per written data set its values.
function expectedData(table, type)
{
   const sets = type.oneDataSet ? table.dataSets.slice(0, 1) : table.dataSets;
   const numberOrText = (value) => (value === null || Number.isNaN(Number(value)) ? value : Number(value));
   return {
      labels: table.rows.map((row) => row[0]),
      dataSets: sets.map((set) => ({ label: set.title, data: table.rows.map((row) => numberOrText(row[set.column])) })),
   };
}

// The chart's name as a screen reader gets it: the title, the type in words and the names of
// the drawn data sets.
function expectedName(table, type, title)
{
   const names = (type.oneDataSet ? table.dataSets.slice(0, 1) : table.dataSets).map((set) => set.title);
   const sets = names.length > 1 ? `${names.slice(0, -1).join(', ')} and ${names[names.length - 1]}` : names.join('');
   return `${title ? `${title}: ` : ''}${type.words}${sets ? ` of ${sets}` : ''}`;
}

module.exports = {
   chartTypes, drawnTypes, dataSources, row, sales, hostile, lengths, texts, textColours, corpus, chartSettings, expectedData,
   expectedName, hex,
};
