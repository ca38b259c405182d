// The built page in headless Chromium, opened from file:// with every
// request outside the page refused: the examples through the form, the
// steps and what a step highlights, a UTF-16 file, and the downloaded
// report against the console program's.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync, execSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

const site = path.resolve(process.env.MORVELIN_SITE);
const program = process.env.MORVELIN_PROGRAM;
const examples = path.resolve(process.env.MORVELIN_EXAMPLES);
const chromium = process.env.CHROMIUM || execSync('command -v chromium || command -v chromium-browser').toString().trim();

let browser, page;
const outside = [];
const downloads = fs.mkdtempSync(path.join(os.tmpdir(), 'morvelin-web-'));

async function answered(action) {
  const before = await page.evaluate(() => Number(document.body.dataset.answers || 0));
  await action();
  await page.waitForFunction((n) => Number(document.body.dataset.answers || 0) > n, { timeout: 20000 }, before);
}

const text = (selector) => page.$eval(selector, (node) => node.textContent);

// Opens the page afresh (its count of answers starts again) and waits for
// its first answer.
async function open(address) {
  await page.goto('about:blank');  // a new hash alone would not reload the page
  await page.goto(address);
  await page.waitForFunction(() => Number(document.body.dataset.answers || 0) > 0, { timeout: 20000 });
}

before(async () => {
  browser = await puppeteer.launch({
    executablePath: chromium,
    headless: true,
    // Root in CI has no user namespace for Chromium's sandbox.
    args: ['--no-sandbox', '--allow-file-access-from-files'],
  });
  page = await browser.newPage();
  await page.setViewport({ width: 1280, height: 900 });
  await page.setRequestInterception(true);
  page.on('request', (request) => {
    if (/^(file|data|blob|about):/.test(request.url())) return request.continue();
    outside.push(request.url());
    return request.abort();
  });
  const client = await page.createCDPSession();
  await client.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });
  await answered(() => page.goto(`file://${site}`));
  assert.equal(await page.evaluate(() => window.morvelinPage.usesWorker), true, 'the checker runs in a worker');
});

after(async () => {
  await browser?.close();
  fs.rmSync(downloads, { recursive: true, force: true });
});

test('the road: lossless in one step, and the step shows what agreed and what changed', async () => {
  await answered(() => page.select('#example', 'road'));
  assert.equal(await text('#verdict'), 'Veszteségmentes');
  assert.equal(await page.$eval('#slider', (s) => s.max), '1');
  await page.click('#first');
  await page.click('#next');
  assert.equal(await text('#step-text'), 'B->C: 1. és 2. sor, C oszlop: b1 -> a — végső tabló, csupa a sor: 1. sor (A,B)');
  const marks = await page.$$eval('#tableau tbody tr', (rows) => rows.map((row) => ({
    agree: row.classList.contains('agree'),
    lhs: [...row.querySelectorAll('td')].map((td) => td.classList.contains('lhs')),
    changed: [...row.querySelectorAll('td')].map((td) => td.classList.contains('changed')),
    cells: [...row.querySelectorAll('td')].map((td) => td.textContent),
  })));
  assert.deepEqual(marks.map((m) => m.agree), [true, true]);
  assert.deepEqual(marks.map((m) => m.lhs), [[false, true, false], [false, true, false]]);
  assert.deepEqual(marks.map((m) => m.changed), [[false, false, true], [false, false, false]]);
  assert.deepEqual(marks.map((m) => m.cells), [['a', 'a', 'a'], ['b2', 'a', 'a']]);
  await page.click('#first');
  assert.deepEqual(await page.$$eval('#tableau tbody td', (tds) => tds.map((td) => td.textContent)),
    ['a', 'a', 'b1', 'b2', 'a', 'a']);
});

test('the five-component textbook problem takes nine steps', async () => {
  await answered(() => page.click('#opt-preservation'));
  await answered(() => page.select('#example', 'five_components'));
  assert.equal(await text('#verdict'), 'Veszteségmentes');
  assert.equal(await page.$eval('#slider', (s) => s.max), '9');
  assert.equal(await page.$eval('#tableau tr.complete th', (th) => th.textContent), 'B,E');
  assert.equal(await text('#preserving'), 'Nem függőségőrző');
  await page.click('#first');
  for (let i = 0; i < 4; ++i) await page.click('#next');
  if (process.env.MORVELIN_SCREENSHOT) await page.screenshot({ path: process.env.MORVELIN_SCREENSHOT, fullPage: true });
});

test('a lossy decomposition shows its counterexample and the row the join adds', async () => {
  await answered(() => page.select('#example', 'three_way_lossy'));
  assert.equal(await text('#verdict'), 'Veszteséges');
  assert.equal(await page.$eval('#counterexample', (box) => box.hidden), false);
  const rows = await page.$$eval('#instance tbody tr', (trs) => trs.map((tr) => tr.textContent.trim()));
  assert.deepEqual(rows, ['A,Baab1', 'B,Cb2aa', 'A,Cab3a', '⋈ vetületekaaa']);
  assert.equal(await page.$eval('#copy-sql', (b) => b.disabled), false);
});

test('the downloaded report is the console program\'s, byte for byte', async () => {
  for (const name of ['five_components', 'three_way_lossy']) {
    await answered(() => page.select('#example', name));
    const saved = path.join(downloads, 'jegyzokonyv.txt');
    fs.rmSync(saved, { force: true });
    await page.click('#download');
    for (let waited = 0; !fs.existsSync(saved) && waited < 100; ++waited) await new Promise((r) => setTimeout(r, 100));
    const native = path.join(downloads, `${name}.native.txt`);
    // The page's boxes as they stand: the counterexample on from the start,
    // preservation switched on above.
    execFileSync(program, ['-c', '-p', path.join(examples, `${name}.txt`), native],
      { stdio: 'ignore', env: { ...process.env, LC_ALL: 'C' } });
    assert.ok(fs.readFileSync(saved).equals(fs.readFileSync(native)), `${name}: the reports differ`);
  }
});

test('a file saved as UTF-16 reads like the same problem written plainly', async () => {
  const file = path.join(downloads, 'unicode.txt');
  fs.writeFileSync(file, Buffer.concat([Buffer.from([0xff, 0xfe]), Buffer.from('A,B\r\nB,C\r\nB->C\r\n', 'utf16le')]));
  const chooser = await page.$('#file');
  await answered(() => chooser.uploadFile(file));
  assert.equal(await text('#verdict'), 'Veszteségmentes');
  assert.match(await text('#sizes'), /UTF-16 fájl/);
  assert.equal(await page.$eval('#input', (area) => area.value), 'A,B\nB,C\nB->C\n');
});

test('a CSV table gives its dependencies as the problem', async () => {
  const file = path.join(downloads, 'staff.csv');
  fs.writeFileSync(file, 'Name;Dept;Boss\r\nAnna;IT;Bea\r\nBela;IT;Bea\r\nCili;HR;Dori\r\n');
  const chooser = await page.$('#file');
  await answered(() => chooser.uploadFile(file));
  assert.equal(await page.$eval('#input', (area) => area.value), 'Name,Dept,Boss\n\nName->Dept,Boss\nDept->Boss\nBoss->Dept\n');
  assert.equal(await text('#verdict'), 'Veszteségmentes');
  assert.match(await text('#file-name'), /staff\.csv: Tábla: 3 sor, 3 oszlop; a benne teljesülő 4 minimális függőség/);
});

test('a CSV pasted into the box is a table: its dependencies found, the box\'s held against its rows', async () => {
  await page.$eval('#input', (area) => { area.value = 'Name;Dept;Boss\nAnna;IT;Bea\nBela;IT;Bea\nCili;HR;Dori\nDani;HR;Eva\n'; });
  await answered(() => page.click('#table-from-text'));
  assert.equal(await page.$eval('#input', (area) => area.value), 'Name,Dept,Boss\n\nName->Dept,Boss\nBoss->Dept\n');
  assert.equal(await page.$eval('#table', (section) => section.hidden), false);
  assert.deepEqual(await page.$$eval('#table-found li', (items) => items.map((li) => li.textContent)),
    ['Name->Dept,Boss', 'Boss->Dept']);
  assert.equal(await text('#table-size'), 'Tábla: 4 sor, 3 oszlop');
  assert.equal(await page.$$eval('#table-rows tbody tr', (rows) => rows.length), 4);
  assert.equal(await page.$$eval('#table-rows tr.breaks', (rows) => rows.length), 0);
  // A dependency the rows break: its rows marked, the columns it reads too.
  await answered(() => page.type('#input', 'Dept->Boss'));
  assert.deepEqual(await page.$$eval('#table-checks li.lost', (items) => items.map((li) => li.textContent)),
    ['Dept->Boss: nem teljesül; a kiemelt sorok sértik']);
  assert.deepEqual(await page.$$eval('#table-rows tr.breaks th', (ths) => ths.map((th) => th.textContent)), ['3', '4']);
  assert.deepEqual(await page.$$eval('#table-rows tr.breaks td.read', (tds) => tds.map((td) => td.textContent)),
    ['HR', 'Dori', 'HR', 'Eva']);
  // The dependencies found, back as the exercise.
  await answered(() => page.click('#use-found'));
  assert.equal(await page.$eval('#input', (area) => area.value), 'Name,Dept,Boss\n\nName->Dept,Boss\nBoss->Dept\n');
  assert.equal(await page.$$eval('#table-rows tr.breaks', (rows) => rows.length), 0);
});

test('a design as SQL and the rows that show why, each script offered for copying', async () => {
  await page.$eval('#input', (area) => { area.value = ''; });
  await answered(() => page.type('#input', 'A,B A,C A->B B->C'));
  await answered(() => page.click('#opt-ddl'));
  await answered(() => page.click('#opt-why'));
  assert.match(await text('#text-ddl pre'), /SQL-terv \(SQLite\)/);
  assert.equal(await page.$$eval('#text-ddl button.copy-file', (buttons) => buttons.length), 1);
  assert.equal(await page.$$eval('#text-why button.copy-file', (buttons) => buttons.length), 1);
  // B->C lost by A,B / A,C: each component's rows, and the join's two rows
  // that agree on B and differ on C.
  assert.deepEqual(await page.$$eval('#text-why .why-cases caption', (cs) => cs.map((c) => c.textContent)),
    ['R1 (A,B)', 'R2 (A,C)', 'join']);
  assert.deepEqual(await page.$$eval('#text-why .why-cases table',
    (tables) => [...tables.at(-1).querySelectorAll('td.same')].map((td) => td.textContent)), ['B1', 'B1']);
  await page.click('#text-ddl button.copy-file');
  await page.waitForFunction(() => document.getElementById('status').textContent.length > 0);
  await answered(() => page.click('#opt-ddl'));
  await answered(() => page.click('#opt-why'));
});

test('a UTF-16 file without its mark shows its text, and a keystroke keeps the problem', async () => {
  const file = path.join(downloads, 'unmarked.txt');
  fs.writeFileSync(file, Buffer.from('A,B\nB,C\nB->C\n', 'utf16le'));
  const chooser = await page.$('#file');
  await answered(() => chooser.uploadFile(file));
  assert.equal(await text('#verdict'), 'Veszteségmentes');
  assert.equal(await page.$eval('#input', (area) => area.value), 'A,B\nB,C\nB->C\n');
  await answered(() => page.type('#input', ' '));
  assert.equal(await text('#verdict'), 'Veszteségmentes');
});

test('how an odd item was read stands under the verdict, warnings beside the input, no network', async () => {
  await page.$eval('#input', (area) => { area.value = ''; });
  await answered(() => page.type('#input', 'A,B B,C B -> C X->Y'));
  assert.equal(await text('#verdict'), 'Veszteségmentes');
  const notes = await page.$$eval('#notes li', (items) => items.map((li) => li.textContent));
  assert.deepEqual(notes, ['„B -> C” olvasva: B->C']);
  const warnings = await page.$$eval('#warnings li', (items) => items.map((li) => li.textContent));
  assert.equal(warnings.length, 2);
  assert.match(warnings[0], /„X” név/);
  await page.$eval('#input', (area) => { area.value = ''; });
  await answered(() => page.type('#input', 'A,C A,B,D A->B B->>C'));
  assert.equal(await text('#verdict'), 'Veszteségmentes');
  // A multivalued dependency's chase is drawn too: the row it adds, from
  // the rows it came from, ends as the all-a row.
  assert.equal(await page.$eval('#chase', (box) => box.hidden), false);
  const rows = await page.$$eval('#tableau tbody tr', (items) => items.map((tr) => [tr.className, tr.cells[0].textContent]));
  assert.deepEqual(rows.map(([, label]) => label), ['A,C', 'A,B,D', '3. (új)']);
  assert.match(rows[2][0], /complete/);
  await page.click('#prev');
  await page.click('#next');
  assert.match(await text('#step-text'), /^B->>C: új 3\. sor/);
  assert.deepEqual(await page.$$eval('#tableau tr.agree th', (th) => th.map((h) => h.textContent)), ['A,C', 'A,B,D']);
  assert.equal(await page.$$eval('#tableau tr.added', (tr) => tr.length), 1);
  await page.$eval('#input', (area) => { area.value = ''; });
  await answered(() => page.type('#input', 'A,B *[A,B]'));
  assert.match(await text('#verdict'), /összekapcsolási függőség/);
  assert.deepEqual(outside, []);
});

test('keys, the cover and a closure come from the same table and show their steps', async () => {
  await answered(() => page.select('#example', 'five_components'));
  const labels = await page.$$eval('#options label', (items) => items.map((l) => l.textContent.trim()));
  assert.deepEqual(labels.slice(0, 6).map((l) => l.replace(/:$/, '')),
    ['tabló a jegyzőkönyvben (-t)', 'ellenpélda (-c)', 'függőségőrzés (-p)', 'lezárt (--closure)', 'kulcsok (-k)',
      'minimális fedés (-m)']);
  await answered(() => page.click('#opt-keys'));
  await answered(() => page.click('#opt-cover'));
  await page.$eval('#opt-closure', (field) => { field.value = ''; });
  await answered(() => page.type('#opt-closure', 'A,B'));
  const keys = await text('#text-keys pre');
  assert.match(keys, /^Kulcsok:\n/);
  assert.match(keys, /Kulcsok száma: \d+\n/);
  assert.match(await text('#text-cover pre'), /1\. A jobb oldalak felbontása:/);
  assert.match(await text('#text-closure pre'), /^Lezárt: \{A,B\}\+\nA->C: C\n/);
});

test('normal forms, and a BCNF decomposition to download as a problem file', async () => {
  await answered(() => page.select('#example', 'city_street_zip'));
  await page.$eval('#opt-closure', (field) => { field.value = ''; });
  await answered(() => page.click('#opt-normal-forms'));
  await answered(() => page.click('#opt-bcnf'));
  assert.match(await text('#text-normal-forms pre'), /A felbontás normálformája: BCNF/);
  const bcnf = await text('#text-bcnf pre');
  assert.match(bcnf, /Veszteségmentes: igen/);
  const saved = path.join(downloads, 'bcnf-felbontas.txt');
  fs.rmSync(saved, { force: true });
  await page.click('#text-bcnf button.download-file');
  for (let waited = 0; !fs.existsSync(saved) && waited < 100; ++waited) await new Promise((r) => setTimeout(r, 100));
  const native = path.join(downloads, 'bcnf.native.txt');
  execFileSync(program, ['--bcnf', native, path.join(examples, 'city_street_zip.txt'), path.join(downloads, 'r.txt')],
    { stdio: 'ignore', env: { ...process.env, LC_ALL: 'C' } });
  assert.ok(fs.readFileSync(saved).equals(fs.readFileSync(native)), 'the page\'s file is the program\'s');
});

test('"my answer" under a section: another right cover is right, a wrong one is told why', async () => {
  await page.$eval('#input', (area) => { area.value = ''; });
  await page.$eval('#opt-closure', (field) => { field.value = ''; });
  await answered(() => page.type('#input', 'A,B,C,D A->B B->C A,C->D'));
  if (!(await page.$eval('#opt-keys', (box) => box.checked))) await answered(() => page.click('#opt-keys'));
  if (!(await page.$eval('#opt-cover', (box) => box.checked))) await answered(() => page.click('#opt-cover'));
  async function mine(section, typed) {
    const result = `#answer-result-${section}`;
    const before = await page.$eval(result, (list) => Number(list.dataset.checked || 0));
    await page.$eval(`#answer-${section}`, (field) => { field.value = ''; });
    await page.type(`#answer-${section}`, typed);
    await page.waitForFunction((selector, n) => Number(document.querySelector(selector).dataset.checked || 0) > n,
      { timeout: 20000 }, result, before);
    return page.$eval(result, (list) => ({ verdict: list.className, text: list.textContent }));
  }
  assert.deepEqual(await mine('keys', 'A'), { verdict: 'answer-result right', text: 'Kulcsok: helyes' });
  assert.equal((await mine('cover', 'A->D; B->C; A->B')).verdict, 'answer-result right');
  const wrong = await mine('cover', 'A->B; B->C; A,C->D');
  assert.equal(wrong.verdict, 'answer-result wrong');
  assert.match(wrong.text, /fölösleges bal oldali név: C: A,C->D \(\{A\}\+ = A,B,C,D\)/);
  // What was typed stays when the page is drawn again.
  await answered(() => page.click('#opt-counterexample'));
  assert.equal(await page.$eval('#answer-cover', (field) => field.value), 'A->B; B->C; A,C->D');
  await answered(() => page.click('#opt-counterexample'));
});

test('the first hour: the picker names the example shown, an empty box gets a hint, the file button speaks Hungarian', async () => {
  await open(`file://${site}`);
  assert.equal(await page.$eval('#example', (s) => s.value), 'road');
  assert.equal(await text('.file .button'), 'Fájl megnyitása…');
  assert.equal(await text('#file-name'), 'nincs fájl kiválasztva');
  assert.doesNotMatch(await text('#sizes'), /Windows-1250/);
  await page.$eval('#input', (area) => { area.value = ''; });
  await answered(() => page.click('#check'));
  assert.equal(await page.$eval('#verdict', (v) => v.className), 'hint');
  assert.match(await text('#verdict'), /Írjon be egy feladatot/);
});

test('on a phone the page fits the screen with every section ticked and a student\'s long names', async () => {
  await page.setViewport({ width: 390, height: 844 });
  await open(`file://${site}`);
  await answered(() => page.select('#example', 'five_components'));
  const fits = () => page.evaluate(() => [document.documentElement.scrollWidth, window.innerWidth]);
  let widths = await fits();
  assert.ok(widths[0] <= widths[1], `the page is ${widths[0]} pixels wide on a ${widths[1]}-pixel screen`);
  const problem = 'Hallgato_azonosito,Hallgato_neve,Szak_kodja Szak_kodja,Szak_neve,Kar_neve ' +
    'Hallgato_azonosito,Targy_kodja,Erdemjegy Targy_kodja,Targy_neve,Oktato_neve ' +
    'Hallgato_azonosito->Hallgato_neve Hallgato_azonosito->Szak_kodja Szak_kodja->Szak_neve Szak_neve->Kar_neve ' +
    'Targy_kodja->Targy_neve Targy_kodja->Oktato_neve Hallgato_azonosito,Targy_kodja->Erdemjegy';
  await page.$eval('#input', (area, text) => { area.value = text; }, problem);
  await page.$eval('#opt-closure', (field) => { field.value = 'Hallgato_azonosito'; });
  for (const box of await page.$$('#options input[type=checkbox]:not(#live)')) {
    if (!(await box.evaluate((b) => b.checked))) await box.evaluate((b) => { b.checked = true; });
  }
  await answered(() => page.click('#check'));
  widths = await fits();
  assert.ok(widths[0] <= widths[1], `with every section the page is ${widths[0]} pixels wide on ${widths[1]}`);
  // Every section's box lies within the screen; wide text scrolls inside it.
  const outside = await page.$$eval('#answer > *, #texts > div, #texts pre, .scroll', (nodes) => nodes
    .filter((n) => !n.hidden && n.getBoundingClientRect().right > window.innerWidth + 0.5)
    .map((n) => n.id || n.className || n.tagName));
  assert.deepEqual(outside, []);
  // The verdict is one word on one line, not broken inside it.
  const lines = await page.$eval('#verdict', (v) => {
    const range = document.createRange();
    range.selectNodeContents(v.firstChild);
    const tops = new Set([...range.getClientRects()].map((r) => Math.round(r.top)));
    return tops.size;
  });
  assert.equal(lines, 1, 'the verdict on one line');
  const brokenArrows = await page.$$eval('#step-text .nowrap', (spans) =>
    spans.filter((span) => new Set([...span.getClientRects()].map((r) => Math.round(r.top))).size > 1).length);
  assert.equal(brokenArrows, 0, 'no dependency of a step is broken across lines');
  await page.setViewport({ width: 1280, height: 900 });
  await open(`file://${site}`);
});

test('a link carries the problem, and a name in it stays text', async () => {
  const problem = 'A,<img src=x onerror="window.hacked=1"> A->B';
  const hash = '#feladat=' + Buffer.from(problem, 'utf8').toString('base64url');
  await open(`file://${site}${hash}`);
  assert.equal(await page.$eval('#input', (area) => area.value), problem);
  assert.equal(await page.$eval('#example', (s) => s.value), '');
  await new Promise((r) => setTimeout(r, 300));
  assert.equal(await page.evaluate(() => window.hacked), undefined);
  assert.equal(await page.$$eval('#tableau img, #answer img', (imgs) => imgs.length), 0);
  assert.match(await page.$eval('#tableau', (t) => t.textContent), /<img/);
  await open(`file://${site}`);
});

test('the page speaks English when asked, keeps the ticks, and the link keeps the language', async () => {
  await answered(() => page.select('#example', 'five_components'));
  await answered(() => page.click('#opt-keys'));
  await answered(() => page.select('#language', 'en'));
  assert.equal(await text('#verdict'), 'Lossless');
  assert.equal(await page.$eval('#opt-keys', (box) => box.checked), true);
  assert.match(await text('#text-keys h2'), /^Candidate keys/i);
  assert.match(await text('#text-keys pre'), /^Candidate keys:\n/);
  assert.equal(await text('#check'), 'Check');
  assert.match(await text('#step-number'), /^step 9 of 9$/);
  assert.match(await page.$eval('#example option:checked', (o) => o.textContent), /five components/);
  assert.equal(await page.$eval('html', (h) => h.lang), 'en');
  await page.click('#share');
  const hash = await page.evaluate(() => location.hash);
  assert.match(hash, /^#feladat=[\w-]+&args=[^&]*&lang=en$/);
  await open(`file://${site}${hash}`);
  assert.equal(await text('#verdict'), 'Lossless');
  assert.equal(await page.$eval('#language', (s) => s.value), 'en');
  // Back in Hungarian, byte for byte as before.
  await answered(() => page.select('#language', 'hu'));
  assert.equal(await text('#verdict'), 'Veszteségmentes');
  assert.equal(await text('#check'), 'Ellenőrzés');
  await open(`file://${site}`);
});

test('a link keeps the sections ticked and the closures asked for', async () => {
  await open(`file://${site}`);
  await answered(() => page.select('#example', 'five_components'));
  await answered(() => page.click('#opt-counterexample'));  // on at first: off in the link
  await answered(() => page.click('#opt-keys'));
  await answered(() => page.click('#opt-cover'));
  await page.$eval('#opt-closure', (field) => { field.value = ''; });
  await answered(() => page.type('#opt-closure', 'A,B C'));
  await page.click('#share');
  const hash = await page.evaluate(() => location.hash);
  assert.match(hash, /&args=--closure%20A%2CB%20--closure%20C%20-k%20-m$/);
  await open(`file://${site}${hash}`);
  const ticked = await page.$$eval('#options input[type=checkbox]:checked:not(#live)', (boxes) => boxes.map((b) => b.id));
  assert.deepEqual(ticked, ['opt-keys', 'opt-cover']);
  assert.equal(await page.$eval('#opt-closure', (field) => field.value), 'A,B C');
  assert.match(await text('#text-closure pre'), /^Lezárt: \{A,B\}\+/);
  assert.match(await text('#text-keys pre'), /^Kulcsok:/);
  // A link of before, without the ticks, ticks what the page ticks at first.
  await open(`file://${site}${hash.replace(/&args=[^&]*/, '')}`);
  assert.equal(await page.$eval('#opt-counterexample', (box) => box.checked), true);
  assert.equal(await page.$eval('#opt-keys', (box) => box.checked), false);
  await open(`file://${site}`);
});

test('the tableau shows its columns as the report does: A2 before A10', async () => {
  await page.$eval('#input', (area) => { area.value = ''; });
  await answered(() => page.type('#input', 'A10,A2 A2,A1 A2->A1'));
  assert.deepEqual(await page.$$eval('#tableau thead th', (ths) => ths.map((th) => th.textContent)), ['', 'A1', 'A2', 'A10']);
  assert.deepEqual(await page.$$eval('#tableau tbody tr:first-child td', (tds) => tds.map((td) => td.textContent)),
    ['a', 'a', 'a']);
});
