// Times the compiled checker under Node on the problem files given, with
// the page's default options (the counterexample), and prints one line per
// file: its size and the milliseconds per check.
//   node web/tests/bench.mjs build-web/web/morvelin_web.js problem.txt ...
import { createRequire } from 'node:module';
import fs from 'node:fs';
import path from 'node:path';

const require = createRequire(import.meta.url);
const [modulePath, ...files] = process.argv.slice(2);
const morvelin = await require(path.resolve(modulePath))();

// The page's default options: the counterexample.
const args = new TextEncoder().encode('-c\0');
const argsAt = morvelin._malloc(args.length);
morvelin.HEAPU8.set(args, argsAt);

for (const file of files) {
  const bytes = fs.readFileSync(file);
  const at = morvelin._malloc(Math.max(bytes.length, 1));
  morvelin.HEAPU8.set(bytes, at);
  let runs = 0;
  let answer;
  const started = performance.now();
  do {
    answer = JSON.parse(morvelin.UTF8ToString(morvelin._morvelin_check(at, bytes.length, argsAt, 0)));
    ++runs;
  } while (performance.now() - started < 1000 && runs < 20);
  const ms = (performance.now() - started) / runs;
  morvelin._free(at);
  console.log(`${path.basename(file).padEnd(28)} ${String(answer.components.length).padStart(7)} rows ` +
    `${String(answer.universe).padStart(6)} attrs ${String(answer.deps.length).padStart(7)} deps ` +
    `${(answer.lossless ? 'lossless' : 'lossy').padEnd(9)} ${ms.toFixed(1).padStart(9)} ms`);
}
