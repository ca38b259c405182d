// The JSON document read back with a real JSON parser and held against the
// transcript of the same run: on every example and on random problems.
//   MORVELIN_PROGRAM=build/morvelin MORVELIN_EXAMPLES=examples node --test tests/json_document.test.mjs
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

const program = process.env.MORVELIN_PROGRAM;
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'morvelin-json-'));

function run(input, closure) {
  const file = path.join(work, 'input.txt');
  fs.writeFileSync(file, input);
  const args = ['-t', '-c', '-p', '-k', '-m', '-n', '--closure', closure, '--3nf', path.join(work, '3nf.txt'),
    '--bcnf', path.join(work, 'bcnf.txt'), '--json', path.join(work, 'out.json'), file, path.join(work, 'report.txt')];
  // Under the C locale the report keeps the input's encoding, which the
  // document names.
  execFileSync(program, args, { stdio: 'ignore', env: { ...process.env, LC_ALL: 'C' } });
  const doc = JSON.parse(fs.readFileSync(path.join(work, 'out.json'), 'utf8'));
  const bytes = fs.readFileSync(path.join(work, 'report.txt'));
  const report = new TextDecoder(doc.encoding).decode(bytes);
  return { doc, report };
}

function check({ doc, report }, input) {
  assert.equal(doc.format, 1);
  const lines = report.split('\n');
  // The echo: the components, then the dependencies after an empty line.
  assert.deepEqual(lines.slice(0, doc.components.length), doc.components, input);
  assert.equal(lines[lines.length - 1], doc.verdict, input);
  assert.equal(doc.lossless, doc.verdict === 'Veszteségmentes');
  // Each section's text stands in the report as it is.
  for (const [name, section] of Object.entries(doc.sections))
    assert.ok(report.includes(section.text), `${name}: its text is not in the report\n${input}`);
  const s = doc.sections;
  // The keys stand just above their count (or where the search stopped).
  const keysText = s.keys.text.split('\n');
  const count = keysText.findIndex((l) => l.startsWith('Kulcsok száma:') || l.startsWith('A keresés az első'));
  const keyLines = keysText.slice(count - s.keys.keys.length, count);
  assert.deepEqual(keyLines, s.keys.keys.map((k) => (k.length ? k.join(',') : '(üres halmaz)')), input);
  const preserved = s.preservation.text.split('\n').slice(1).filter((l) => / (nem őrződik meg|megőrződik)$/.test(l));
  assert.deepEqual(preserved.map((l) => l.endsWith(': megőrződik')), s.preservation.dependencies.map((d) => d.preserved));
  const forms = [...s['normal-forms'].text.matchAll(/normálforma: (\w+)/g)].map((m) => m[1]);
  assert.deepEqual(forms, s['normal-forms'].components.filter((c) => c.computed).map((c) => c.form), input);
  const cover = s.cover.text.split('\nEredmény:\n')[1].split('\nKanonikus')[0].split('\n').filter((l) => l && l !== '(nincs)');
  assert.equal(cover.length, s.cover.cover.length, input);
  assert.match(s.closure.text, new RegExp(`= ${s.closure.closures[0].closure.join(',')}`.replace(/[+{}]/g, '\\$&')));
  for (const kind of ['3nf', 'bcnf']) {
    if (!s[kind].written) continue;
    assert.equal(s[kind].lossless, true, `${kind} ${input}`);
    const file = fs.readFileSync(path.join(work, `${kind}.txt`), 'utf8').split('\n');
    assert.deepEqual(file.slice(0, s[kind].components.length), s[kind].components.map((c) => c.join(',')));
  }
}

test('every example', () => {
  const examples = process.env.MORVELIN_EXAMPLES;
  for (const name of fs.readdirSync(examples).filter((f) => f.endsWith('.txt')).sort()) {
    const input = fs.readFileSync(path.join(examples, name), 'utf8');
    check(run(input, input.split(/\s+/)[0]), name);
  }
});

test('random problems, with accented names', () => {
  let seed = 7;
  const next = (n) => { seed = (seed * 1103515245 + 12345) % 2147483648; return seed % n; };
  const names = ['A', 'B', 'C', 'Dő', 'É', 'F1', 'F10', 'F2'];
  for (let round = 0; round < 60; ++round) {
    const pick = (k) => [...new Set(Array.from({ length: k }, () => names[next(names.length)]))].join(',');
    const parts = Array.from({ length: 1 + next(4) }, () => pick(1 + next(4)));
    const deps = Array.from({ length: next(7) }, () => `${pick(1 + next(2))}->${pick(1 + next(2))}`);
    const input = `${parts.join(' ')} ${deps.join(' ')}\n`;
    check(run(input, parts[0]), input);
  }
});
