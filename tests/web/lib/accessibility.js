// What assistive technology gets from a page: Chromium's accessibility tree read through the
// DevTools protocol, its named images and its tables as rows of cell names, and the page text
// without what the chart adds for it.
'use strict';

const cellRoles = new Set(['cell', 'gridcell', 'columnheader', 'rowheader']);

// The full tree, as the nodes a screen reader meets: an ignored node hands on its children.
async function readAccessibilityTree(page)
{
   const session = await page.context().newCDPSession(page);
   try {
      const { nodes } = await session.send('Accessibility.getFullAXTree');
      return nodes;
   } finally {
      await session.detach();
   }
}

function summarise(nodes)
{
   const byId = new Map(nodes.map((node) => [node.nodeId, node]));
   const role = (node) => node.role?.value;
   const name = (node) => node.name?.value ?? '';
   const shownChildren = (node) => (node.childIds || []).map((id) => byId.get(id)).filter(Boolean)
      .flatMap((child) => (child.ignored ? shownChildren(child) : [child]));
   // The nodes of `roles` under `node`, not looking inside one that is found.
   const find = (node, roles) => shownChildren(node).flatMap((child) => (roles.has(role(child)) ? [child] : find(child, roles)));
   const shown = nodes.filter((node) => !node.ignored);
   return {
      images: shown.filter((node) => role(node) === 'image').map(name),
      tables: shown.filter((node) => role(node) === 'table').map((table) => ({
         name: name(table),
         rows: find(table, new Set(['row'])).map((row) => find(row, cellRoles).map((cell) => ({ role: role(cell), name: name(cell) }))),
      })),
      texts: shown.filter((node) => role(node) === 'StaticText').map(name),
   };
}

// The named images, the tables (name, and per row its cells' roles and names) and the texts.
async function readAccessibility(page)
{
   return summarise(await readAccessibilityTree(page));
}

// The page as the generator wrote it before the chart carried a name, a table and keys: the
// bare canvas, and the chart script ending with the chart's creation. Throws when the page has
// neither, so that a test cannot compare a page with itself.
function withoutAccessibility(html, id)
{
   const canvas = new RegExp(`<canvas id="${id}"[^<>]*>[^<>]*</canvas>`);
   const afterCreation = /(\r\n {3}\}\);\r\n)[\s\S]*?(<\/script>)/;
   if (!canvas.test(html) || !afterCreation.test(html))
      throw new Error('the page has no named canvas or no statements after the chart is made');
   return html.replace(canvas, `<canvas id="${id}"></canvas>`).replace(afterCreation, '$1$2');
}

module.exports = { readAccessibility, withoutAccessibility };
