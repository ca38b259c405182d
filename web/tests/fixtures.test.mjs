// The compiled checker, run under Node over every end-to-end case of the
// console program: the report it returns must be the case's expected report,
// byte for byte.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { createRequire } from 'node:module';
import fs from 'node:fs';
import path from 'node:path';

const require = createRequire(import.meta.url);
const modulePath = process.env.MORVELIN_WEB_MODULE;
const casesDir = process.env.MORVELIN_E2E;
// The options of a case's command line that the page offers, as the page
// sends them, or null for a case the page cannot take (help, version, an
// option the page has no box for). The page's sections come from the
// program's table.
function optionsOf(args, sections) {
  const words = [];
  for (let i = 0; i < args.length; ++i) {
    const arg = args[i];
    if (arg === '--') break;
    if (!arg.startsWith('-') || arg === '-') continue;  // a file name: options may follow it
    if (arg === '--sql') { ++i; continue; }
    if (arg.startsWith('--sql=')) continue;
    const [name, inline] = arg.split(/=(.*)/s);
    const s = sections.find((row) => row.option === name || row.long === name);
    if (!s) return null;
    words.push(s.option);
    if (s.names) words.push(inline !== undefined ? inline : args[++i]);
    else if (s.file && inline === undefined) ++i;  // the page offers the file for download
  }
  return words.join(' ');
}

test('the page writes the console program\'s report for every case', async () => {
  const createMorvelin = require(path.resolve(modulePath));
  const morvelin = await createMorvelin();
  const sections = JSON.parse(morvelin.UTF8ToString(morvelin._morvelin_sections()));
  assert.deepEqual(sections.map((s) => s.option), ['-t', '-c', '-p', '--closure', '-k', '-m', '-n', '--3nf', '--bcnf', '--ddl', '--why']);
  const check = (bytes, args) => {
    const at = morvelin._malloc(Math.max(bytes.length, 1));
    const text = new TextEncoder().encode(`${args}\0`);
    const options = morvelin._malloc(text.length);
    morvelin.HEAPU8.set(text, options);
    morvelin.HEAPU8.set(bytes, at);
    const answer = JSON.parse(morvelin.UTF8ToString(morvelin._morvelin_check(at, bytes.length, options, 0)));
    morvelin._free(options);
    morvelin._free(at);
    return answer;
  };
  let compared = 0;
  for (const name of fs.readdirSync(casesDir).sort()) {
    const dir = path.join(casesDir, name);
    const file = (f) => path.join(dir, f);
    // A case run under a locale of its own speaks that locale, which a page has not.
    if (!fs.existsSync(file('input.txt')) || !fs.existsSync(file('report')) || fs.existsSync(file('locale'))) continue;
    const args = fs.existsSync(file('args'))
      ? fs.readFileSync(file('args'), 'utf8').split('\n').filter((line) => line !== '')
      : ['input.txt', 'report.txt'];
    const options = optionsOf(args, sections);
    if (options === null) continue;
    const answer = check(fs.readFileSync(file('input.txt')), options);
    const report = Buffer.from(answer.report, 'base64');
    assert.ok(report.equals(fs.readFileSync(file('report'))), `${name}: the report differs:\n${report}`);
    ++compared;
  }
  assert.ok(compared >= 30, `only ${compared} cases compared`);
});

test('a broken UTF-16 file is refused with a reason', async () => {
  const createMorvelin = require(path.resolve(modulePath));
  const morvelin = await createMorvelin();
  const bytes = Uint8Array.from([0xff, 0xfe, 0x41, 0x00, 0x42]);
  const at = morvelin._malloc(bytes.length);
  morvelin.HEAPU8.set(bytes, at);
  const answer = JSON.parse(morvelin.UTF8ToString(morvelin._morvelin_check(at, bytes.length, 0, 0)));
  assert.match(answer.error, /UTF-16/);
});
