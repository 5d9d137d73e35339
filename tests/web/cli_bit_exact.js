// zelmo-calc compiled to WebAssembly, under node, against the native zelmo-calc: the same
// seeded random lines on standard input, with one set of options, must give the same bytes
// on standard output and standard error, and the same exit status.
//   node cli_bit_exact.js NATIVE WASM_JS SEED COUNT [OPTIONS...]
'use strict';
const {spawnSync} = require('child_process');
const path = require('path');

const [native, wasm, seed, count, ...options] = process.argv.slice(2);
const lines = spawnSync('python3', [path.join(__dirname, 'random_lines.py'), seed, count],
  {maxBuffer: 1 << 30});
if (lines.status !== 0) throw new Error('random_lines.py failed: ' + lines.stderr);
const run = (command, args) => spawnSync(command, args, {input: lines.stdout, maxBuffer: 1 << 30});
const a = run(native, options);
const b = run(process.execPath, [wasm, ...options]);

let failed = false;
for (const stream of ['stdout', 'stderr']) {
  if (Buffer.compare(a[stream], b[stream]) === 0) continue;
  failed = true;
  const x = a[stream].toString().split('\n');
  const y = b[stream].toString().split('\n');
  let i = 0;
  while (i < x.length && x[i] === y[i]) ++i;
  const input = lines.stdout.toString().split('\n');
  console.error(`${stream} differs first at output line ${i + 1}:\n  native: ${x[i]}\n  wasm:   ${y[i]}`);
  if (stream === 'stdout') console.error(`  (input line ${i + 1} when every line gives one: ${input[i]})`);
}
if (a.status !== b.status) {
  failed = true;
  console.error(`exit status: native ${a.status}, wasm ${b.status}`);
}
const outputLines = a.stdout.toString().split('\n').length - 1;
console.log(`${count} lines, options [${options.join(' ')}]: ${outputLines} output lines, ` +
  `${a.stdout.length} bytes, exit ${a.status}: ${failed ? 'DIFFERENT' : 'identical'}`);
process.exit(failed ? 1 : 0);
