#!/usr/bin/env node
// What a player downloads to play in the page: every file the page fetches, compressed with gzip
// (as tools/serve-web and most servers send it) and with brotli, against a budget.
//
//   node tests/browser/download-size.js <build/web> [--budget-mb N]
//
// Prints one line per file (raw, gzip, brotli bytes) and the totals; exit status 1 when the gzip
// total is over the budget, or a file the page needs is missing.
'use strict';

const fs = require('fs');
const path = require('path');
const zlib = require('zlib');

const kFiles = ['index.html', 'brindlemoor-page.css', 'brindlemoor-page.js', 'brindlemoor.js',
  'brindlemoor.wasm', 'brindlemoor.data'];

const args = process.argv.slice(2);
const dir = args[0];
const budgetAt = args.indexOf('--budget-mb');
const budget = budgetAt > 0 ? Number(args[budgetAt + 1]) * 1e6 : Infinity;
if (!dir || Number.isNaN(budget)) {
  console.error('usage: download-size.js <build/web> [--budget-mb N]');
  process.exit(2);
}

let raw = 0;
let gzip = 0;
let brotli = 0;
let missing = 0;
const pad = (v, n) => String(v).padStart(n);
console.log(`${'file'.padEnd(24)}${pad('raw', 12)}${pad('gzip -9', 12)}${pad('brotli', 12)}`);
for (const f of kFiles) {
  const file = path.join(dir, f);
  if (!fs.existsSync(file)) {
    console.log(`${f.padEnd(24)}  missing`);
    ++missing;
    continue;
  }
  const body = fs.readFileSync(file);
  const g = zlib.gzipSync(body, {level: 9}).length;
  const b = zlib.brotliCompressSync(body, {params: {[zlib.constants.BROTLI_PARAM_QUALITY]: 9}}).length;
  raw += body.length;
  gzip += g;
  brotli += b;
  console.log(`${f.padEnd(24)}${pad(body.length, 12)}${pad(g, 12)}${pad(b, 12)}`);
}
const mb = (v) => (v / 1e6).toFixed(2) + ' MB';
console.log(`${'total'.padEnd(24)}${pad(mb(raw), 12)}${pad(mb(gzip), 12)}${pad(mb(brotli), 12)}`);
if (missing) {
  console.log(`${missing} file(s) missing: build the page first`);
  process.exit(1);
}
if (gzip > budget) {
  console.log(`over budget: ${mb(gzip)} compressed with gzip, the budget is ${mb(budget)}`);
  process.exit(1);
}
console.log(`within budget: ${mb(gzip)} of ${mb(budget)}`);
