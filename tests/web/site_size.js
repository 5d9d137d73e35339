// The whole site, every file a browser may fetch, stays within 250 KB (no fonts ship).
//   node site_size.js SITE
'use strict';
const fs = require('fs');
const path = require('path');

const kLimit = 250 * 1000;
const sizes = [];
const walk = (dir) => {
  for (const entry of fs.readdirSync(dir, {withFileTypes: true})) {
    const file = path.join(dir, entry.name);
    if (entry.isDirectory()) walk(file);
    else sizes.push([path.relative(process.argv[2], file), fs.statSync(file).size]);
  }
};
walk(process.argv[2]);
const total = sizes.reduce((sum, [, size]) => sum + size, 0);
for (const [file, size] of sizes.sort((a, b) => b[1] - a[1])) console.log(`${String(size).padStart(8)}  ${file}`);
console.log(`${String(total).padStart(8)}  in all (limit ${kLimit})`);
const fonts = sizes.filter(([file]) => /\.(woff2?|ttf|otf)$/.test(file));
if (fonts.length) console.error(`fonts shipped: ${fonts.map(([f]) => f)}`);
process.exit(total <= kLimit && fonts.length === 0 ? 0 : 1);
