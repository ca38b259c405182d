// The view: everything the page shows, drawn from the model's answer (the
// checker's JSON), and the page's events handed on to whoever binds them.
// It keeps no state of the problem's own.

const $ = (id) => document.getElementById(id);

function el(tag, text, className) {
  const node = document.createElement(tag);
  if (text !== undefined) node.textContent = text;
  if (className) node.className = className;
  return node;
}

const symbol = (s) => (s === 0 ? 'a' : `b${s}`);

// Sections whose file is an SQL script (UTF-8).
const SQL_FILES = new Set(['ddl', 'why']);

// Drawn as pictures, not printed as the program writes them.
const DRAWN = new Set(['tableau', 'counterexample', 'preservation']);

const EXAMPLE_TEXTS = {
  road: 'exampleRoad',
  five_components: 'exampleFiveComponents',
  three_way_lossy: 'exampleThreeWayLossy',
  whole_schema: 'exampleWholeSchema',
  city_street_zip: 'exampleCityStreetZip',
  minimal_cover: 'exampleMinimalCover',
};

const ANSWER_EXAMPLES = {
  closure: '{A}+ = A,B', keys: 'A,C; B,D', cover: 'A->B; B->C', 'normal-forms': '3NF', '3nf': 'A,B; B,C', bcnf: 'A,B; B,C',
};

class View {
  // `model` is read, never changed: its words, its sections, its answer.
  constructor(model) {
    this.model = model;
    this.t = (key, values) => model.t(key, values);
    this.input = $('input');
    this.typedAnswers = {};  // what the student typed stays while the page is drawn again
    for (const name of Object.keys(window.MORVELIN_EXAMPLES || {}).sort()) {
      const option = document.createElement('option');
      option.value = name;
      option.textContent = name in EXAMPLE_TEXTS ? this.t(EXAMPLE_TEXTS[name]) : name;
      $('example').appendChild(option);
    }
  }

  // --- the problem and the options ------------------------------------------
  get text() {
    return this.input.value;
  }

  showProblem(text, { fileName, example = '' } = {}) {
    this.input.value = text;
    $('example').value = example;
    if (fileName !== undefined) $('file-name').textContent = fileName;
  }

  get exampleChosen() {
    return $('example').value;
  }

  get live() {
    return $('live').checked;
  }

  // The page's own words in the model's language.
  translate() {
    document.documentElement.lang = this.model.language;
    $('language').value = this.model.language;
    for (const node of document.querySelectorAll('[data-text]')) node.textContent = this.t(node.dataset.text);
    for (const node of document.querySelectorAll('[data-title]')) node.title = this.t(node.dataset.title);
    for (const node of document.querySelectorAll('[data-label]')) node.setAttribute('aria-label', this.t(node.dataset.label));
    for (const option of $('example').options) {
      if (option.value in EXAMPLE_TEXTS) option.textContent = this.t(EXAMPLE_TEXTS[option.value]);
    }
    if (!this.model.fileBytes && $('file').files.length === 0) $('file-name').textContent = this.t('noFile');
  }

  // One box per section, in the table's order; the counterexample is on
  // from the start, as it was on the first page. Built again in another
  // language, the ticks and names stay. `changed(typed)` is told of each
  // change, `typed` for names still being written.
  buildOptions(changed) {
    const box = $('options');
    const live = box.querySelector('label.live');
    const kept = {};
    for (const label of box.querySelectorAll('label.section')) {
      const field = label.querySelector('input');
      kept[field.id] = field.type === 'checkbox' ? field.checked : field.value;
      label.remove();
    }
    for (const s of this.model.sections) {
      const label = el('label', undefined, 'section');
      const field = el('input');
      field.id = `opt-${s.id}`;
      if (s.names) {
        field.type = 'text';
        field.placeholder = 'A,B C';
        field.spellcheck = false;
        field.size = 10;
        if (field.id in kept) field.value = kept[field.id];
        label.append(`${s.label} (${s.option}): `, field);
        field.addEventListener('input', () => changed(true));
      } else {
        field.type = 'checkbox';
        field.checked = field.id in kept ? kept[field.id] : s.id === 'counterexample';
        label.append(field, ` ${s.label} (${s.option})`);
        field.addEventListener('change', () => changed(false));
      }
      box.insertBefore(label, live);
    }
  }

  // The options ticked, as the program takes them: "-k --closure A,B".
  args() {
    const args = [];
    for (const s of this.model.sections) {
      const field = $(`opt-${s.id}`);
      if (!field) continue;
      if (s.names) {
        for (const set of field.value.trim().split(/\s+/)) if (set) args.push(s.long, set);
      } else if (field.checked) {
        args.push(s.option);
      }
    }
    return args.join(' ');
  }

  // Ticks the options of `args` (as args() gives them) and no others.
  tick(args) {
    const words = args.split(' ').filter((w) => w !== '');
    for (const s of this.model.sections) {
      const field = $(`opt-${s.id}`);
      if (s.names) {
        const sets = [];
        words.forEach((w, i) => { if ((w === s.long || w === s.option) && i + 1 < words.length) sets.push(words[i + 1]); });
        field.value = sets.join(' ');
      } else {
        field.checked = words.includes(s.option) || words.includes(s.long);
      }
    }
  }

  // --- the status line ---------------------------------------------------------
  status(text) {
    $('status').textContent = text;
  }

  // "checking… 1.2 s" while `work` runs; returns what it gives.
  async whileChecking(work) {
    const started = performance.now();
    this.status(this.t('checking'));
    const ticker = setInterval(() => {
      this.status(`${this.t('checking')} ${((performance.now() - started) / 1000).toFixed(1)} s`);
    }, 100);
    try {
      return await work;
    } finally {
      clearInterval(ticker);
      this.elapsed = Math.max(1, Math.round(performance.now() - started));
    }
  }

  // For the tests: one more answer has been drawn (or failed).
  counted() {
    document.body.dataset.answers = String(Number(document.body.dataset.answers || 0) + 1);
  }

  // --- the answer -----------------------------------------------------------------
  render(result, handlers) {
    const warnings = $('warnings');
    warnings.replaceChildren();
    $('answer').hidden = false;
    const verdict = $('verdict');
    // A sentence in the verdict's place, and nothing below it.
    const message = (text, className) => {
      verdict.textContent = text;
      verdict.className = className;
      $('sizes').textContent = '';
      $('notes').replaceChildren();
      for (const id of ['chase', 'counterexample', 'preservation']) $(id).hidden = true;
      $('texts').replaceChildren();
      $('download').disabled = true;
      $('copy-sql').disabled = true;
    };
    if (result.error) return message(result.error, 'error');
    for (const line of result.warnings) warnings.appendChild(el('li', line.replace(/^morvelin: /, '')));
    // Nothing to check: a hint, not a verdict.
    if (result.components.length === 0 && result.deps.length === 0)
      return message(this.t('hint'), 'hint');
    verdict.textContent = result.verdict;
    verdict.className = result.lossless ? 'lossless' : result.decided === false ? 'undecided' : 'lossy';
    // How an odd item was read stands right under the verdict.
    $('notes').replaceChildren(...result.notes.map((line) => el('li', line)));
    $('sizes').textContent =
      this.t('sizes', { components: result.components.length, names: result.universe, deps: result.deps.length }) +
      // The encoding is worth naming only for a file someone opened.
      (this.model.fileBytes ? this.t({ 'utf-8': 'utf8File', 'utf-16': 'utf16File' }[result.encoding] ?? 'cp1250File') : '') +
      (result.drawn ? '' : this.t('notDrawn'));
    $('download').disabled = false;
    $('copy-sql').disabled = result.sql === '';
    $('copy-sql').title = result.sql === '' ? this.t('noCounterexampleSql') : '';

    $('chase').hidden = !result.drawn;
    if (result.drawn) {
      const slider = $('slider');
      slider.max = result.steps.length;
      slider.value = result.steps.length;
      this.drawStep(result.steps.length);
    }
    this.drawCounterexample(result);
    this.drawPreservation(result);
    this.drawTexts(result, handlers);
  }

  // The other sections as the program writes them, each under its label.
  drawTexts(result, handlers) {
    const box = $('texts');
    box.replaceChildren();
    for (const s of this.model.sections) {
      const text = result.sections[s.id] && result.sections[s.id].text;
      if (DRAWN.has(s.id) || text === undefined) continue;
      const part = el('div');
      part.id = `text-${s.id}`;
      part.append(el('h2', s.label[0].toUpperCase() + s.label.slice(1)), el('pre', text));
      // A decomposition comes as a problem file, in the input's encoding.
      if (s.file && result.files && result.files[s.id]) {
        const script = SQL_FILES.has(s.id);
        const button = el('button', this.t(script ? 'downloadScript' : 'downloadFile'));
        button.type = 'button';
        button.className = 'download-file';
        const name = script ? `${s.id}.sql` : `${s.id}${this.t('decompositionName')}`;
        button.addEventListener('click', () => this.download(result.files[s.id], name));
        part.appendChild(button);
        // A script to run as it stands: copied whole, for a database's console.
        if (script) {
          const copy = el('button', this.t('copyFile'));
          copy.type = 'button';
          copy.className = 'copy-file';
          copy.addEventListener('click', async () => {
            const text = new TextDecoder().decode(Uint8Array.from(atob(result.files[s.id]), (c) => c.charCodeAt(0)));
            if (!(await this.copy(text))) this.copyTheOldWay(text);
            this.status(this.t('fileCopied'));
          });
          part.appendChild(copy);
        }
      }
      if (s.id === 'why' && result.sections.why.cases) part.appendChild(View.whyTables(result.sections.why.cases));
      if (s.answer) part.appendChild(this.answerBox(s.id, handlers.checkAnswer));
      box.appendChild(part);
    }
  }

  // "My answer" under a section, checked by its properties as the student
  // types: `check(section, text)` gives {right, lines}.
  answerBox(id, check) {
    const wrap = el('div', undefined, 'my-answer');
    const label = el('label', this.t('myAnswer'));
    const field = el('textarea');
    field.id = `answer-${id}`;
    field.rows = 2;
    field.spellcheck = false;
    field.placeholder = ANSWER_EXAMPLES[id] || '';
    field.value = this.typedAnswers[id] || '';
    label.htmlFor = field.id;
    const result = el('ul', undefined, 'answer-result');
    result.id = `answer-result-${id}`;
    let timer;
    let asked = 0;
    const checkIt = async () => {
      this.typedAnswers[id] = field.value;
      if (field.value.trim() === '') {
        result.replaceChildren();
        result.className = 'answer-result';
        return;
      }
      const mine = ++asked;
      const answer = await check(id, field.value);
      if (mine !== asked) return;  // typed on since
      result.className = `answer-result ${answer.right === true ? 'right' : answer.right === false ? 'wrong' : 'undecided'}`;
      result.replaceChildren(...answer.lines.map((line) => el('li', line)));
      result.dataset.checked = String(Number(result.dataset.checked || 0) + 1);
    };
    field.addEventListener('input', () => {
      clearTimeout(timer);
      timer = setTimeout(checkIt, 300);
    });
    wrap.append(label, field, result);
    if (field.value.trim() !== '') checkIt();
    return wrap;
  }

  // A row's label: its component, or its number for a row the chase added.
  rowLabel(result, i) {
    return i < result.components.length ? result.components[i] : `${i + 1}. ${this.t('newRow')}`;
  }

  // The columns in the order the report shows them (A2 before A10).
  static columnOrder(result) {
    return result.order || result.columns.map((_, c) => c);
  }

  static header(result) {
    const row = el('tr');
    row.appendChild(el('th'));
    for (const c of View.columnOrder(result))
      row.appendChild(el('th', result.columns[c], c >= result.universe ? 'extra' : undefined));
    const head = el('thead');
    head.appendChild(row);
    return head;
  }

  // The tableau after `count` of the answer's steps.
  drawStep(count) {
    const answer = this.model.answer;
    const steps = answer.steps;
    const before = count > 0 ? this.model.tableauAfter(count - 1) : null;
    const cells = this.model.tableauAfter(count);
    const step = count > 0 ? steps[count - 1] : null;
    const lhs = new Set(step ? step.lhs || answer.lhs[step.dep] : []);
    const sources = new Set(step ? step.rows || [step.a, step.b] : []);
    const atEnd = count === steps.length;
    const table = $('tableau');
    table.replaceChildren(View.header(answer));
    const body = el('tbody');
    cells.forEach((values, i) => {
      const row = el('tr');
      if (sources.has(i)) row.classList.add('agree');
      if (step && step.added && i === cells.length - 1) row.classList.add('added');
      if (atEnd && i === answer.complete) row.classList.add('complete');
      row.appendChild(el('th', this.rowLabel(answer, i)));
      View.columnOrder(answer).forEach((c) => {
        const value = values[c];
        const cell = el('td', symbol(value));
        if (value === 0) cell.classList.add('a');
        if (lhs.has(c)) cell.classList.add('lhs');
        if (step && !step.added && c === step.column && before[i][c] === step.from && value === step.to)
          cell.classList.add('changed');
        if (c >= answer.universe) cell.classList.add('extra');
        row.appendChild(cell);
      });
      body.appendChild(row);
    });
    table.appendChild(body);
    $('step-number').textContent = this.t('stepCount', { step: count, steps: steps.length });
    let text = step ? step.text : steps.length === 0 ? this.t('noEquating') : this.t('initialTableau');
    if (atEnd) {
      text += text ? ' — ' : '';
      text += answer.complete >= 0
        ? this.t('finalWithRow', { row: answer.complete + 1 }) +
          (answer.complete < answer.components.length ? ` (${answer.components[answer.complete]})` : '')
        : this.t('finalNoRow');
    }
    // An arrow is never broken after its '-' on a narrow screen.
    $('step-text').replaceChildren(...text.split(/(\S*->>?\S*)/).map((piece, i) =>
      i % 2 === 1 ? el('span', piece, 'nowrap') : piece));
    $('prev').disabled = count === 0;
    $('first').disabled = count === 0;
    $('next').disabled = atEnd;
    $('last').disabled = atEnd;
  }

  // The step the slider stands at, moved to `count` (kept within the steps).
  goToStep(count) {
    const slider = $('slider');
    slider.value = Math.max(0, Math.min(this.model.answer.steps.length, count));
    this.drawStep(Number(slider.value));
  }

  get step() {
    return Number($('slider').value);
  }

  drawCounterexample(result) {
    const box = $('counterexample');
    box.hidden = result.lossless || !result.drawn || !$('opt-counterexample').checked;
    if (box.hidden) return;
    const table = $('instance');
    table.replaceChildren(View.header(result));
    const body = el('tbody');
    result.final.forEach((values, i) => {
      const row = el('tr');
      row.appendChild(el('th', this.rowLabel(result, result.final_rows ? result.final_rows[i] : i)));
      for (const c of View.columnOrder(result)) {
        const value = values[c];
        row.appendChild(el('td', symbol(value), value === 0 ? 'a' : undefined));
      }
      body.appendChild(row);
    });
    const spurious = el('tr', undefined, 'spurious');
    spurious.appendChild(el('th', `⋈ ${this.t('projections')}`));
    for (const c of View.columnOrder(result)) spurious.appendChild(el('td', c < result.universe ? 'a' : '', 'a'));
    body.appendChild(spurious);
    table.appendChild(body);
  }

  drawPreservation(result) {
    const box = $('preservation');
    const section = result.sections.preservation;
    box.hidden = !section;
    if (box.hidden) return;
    const list = $('preserved');
    list.replaceChildren();
    const preserved = section.dependencies.map((d) => d.preserved);
    preserved.forEach((kept, d) => {
      list.appendChild(el('li', `${result.deps[d]}: ${kept ? this.t('preserved') : this.t('notPreserved')}`, kept ? 'kept' : 'lost'));
    });
    $('preserving').textContent = section.preserving ? this.t('preserving') : this.t('notPreserving');
  }

  // The rows that show why, drawn: a table per component (and the join),
  // under the dependency each shows; a column whose rows all agree, the
  // fact they repeat, marked.
  static whyTables(cases) {
    const wrap = el('div', undefined, 'why-cases');
    for (const c of cases) {
      if (c.dependency) wrap.appendChild(el('h3', c.dependency));
      for (const t of c.tables) {
        const table = el('table');
        table.appendChild(el('caption', t.name));
        const head = el('tr');
        for (const name of t.columns) head.appendChild(el('th', name));
        const thead = el('thead');
        thead.appendChild(head);
        const body = el('tbody');
        const same = t.columns.map((_, i) => t.rows.length > 1 && t.rows.every((row) => row[i] === t.rows[0][i]));
        for (const row of t.rows) {
          const tr = el('tr');
          row.forEach((value, i) => tr.appendChild(el('td', value, same[i] ? 'same' : undefined)));
          body.appendChild(tr);
        }
        table.append(thead, body);
        const scroll = el('div', undefined, 'scroll');
        scroll.appendChild(table);
        wrap.appendChild(scroll);
      }
    }
    return wrap;
  }

  // --- a table's rows ------------------------------------------------------------
  // The table read (see Model.table): its first rows, the dependencies found
  // in it, and the box's dependencies held against it, the rows that break
  // one marked, the columns it reads underlined in those rows.
  drawTable(table) {
    $('table').hidden = !table;
    if (!table) return;
    // "Table: 4 rows, 3 columns", the words of the file's line before its ';'.
    const size = this.t('tableRead', { rows: table.rows, columns: table.columns, found: table.found }).split(';')[0];
    const shown = table.shown.length < table.rows ? ` (${this.t('rowsShown', { shown: table.shown.length, rows: table.rows })})` : '';
    $('table-size').textContent = `${size}${shown}`;
    $('table-found').replaceChildren(...table.dependencies.map((d) => el('li', d)));
    const marked = new Map();  // row -> the columns a broken dependency reads there
    $('table-checks').replaceChildren(...table.checks.map((check) => {
      for (const r of check.rows) {
        if (!marked.has(r)) marked.set(r, new Set());
        for (const c of check.columns) marked.get(r).add(c);
      }
      return el('li', `${check.dependency}: ${this.t(check.holds ? 'checkHolds' : 'checkFails')}`, check.holds ? 'kept' : 'lost');
    }));
    const head = el('tr');
    head.appendChild(el('th', '#'));
    for (const name of table.header) head.appendChild(el('th', name));
    const body = el('tbody');
    table.shown.forEach((cells, r) => {
      const columns = marked.get(r);
      const row = el('tr', undefined, columns ? 'breaks' : undefined);
      row.appendChild(el('th', String(r + 1)));
      cells.forEach((cell, c) => row.appendChild(el('td', cell, columns && columns.has(c) ? 'read' : undefined)));
      body.appendChild(row);
    });
    const thead = el('thead');
    thead.appendChild(head);
    $('table-rows').replaceChildren(thead, body);
  }

  // --- files and the clipboard -------------------------------------------------
  download(base64, name) {
    const bytes = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
    const link = el('a');
    link.href = URL.createObjectURL(new Blob([bytes], { type: 'application/octet-stream' }));
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
  }

  async copy(text) {
    try {
      await navigator.clipboard.writeText(text);
      return true;
    } catch (error) {
      return false;
    }
  }

  // The clipboard as it was before its API: file:// pages may not reach the API.
  copyTheOldWay(text) {
    const area = el('textarea');
    area.value = text;
    document.body.appendChild(area);
    area.select();
    document.execCommand('copy');
    area.remove();
  }

  // --- the page's events --------------------------------------------------------
  bindProblemTyped(handler) {
    this.input.addEventListener('input', handler);
  }
  bindCheck(handler) {
    $('check').addEventListener('click', handler);
  }
  bindExample(handler) {
    $('example').addEventListener('change', handler);
  }
  bindFile(handler) {
    $('file').addEventListener('change', () => {
      if ($('file').files[0]) handler($('file').files[0]);
    });
    document.addEventListener('dragover', (event) => event.preventDefault());
    document.addEventListener('drop', (event) => {
      event.preventDefault();
      if (event.dataTransfer.files[0]) handler(event.dataTransfer.files[0]);
    });
  }
  bindShare(handler) {
    $('share').addEventListener('click', handler);
  }
  bindLanguage(handler) {
    $('language').addEventListener('change', () => handler($('language').value));
  }
  bindSteps() {
    $('slider').addEventListener('input', () => this.drawStep(this.step));
    $('prev').addEventListener('click', () => this.goToStep(this.step - 1));
    $('next').addEventListener('click', () => this.goToStep(this.step + 1));
    $('first').addEventListener('click', () => this.goToStep(0));
    $('last').addEventListener('click', () => this.goToStep(this.model.answer.steps.length));
  }
  bindDownload(handler) {
    $('download').addEventListener('click', handler);
  }
  bindCopySql(handler) {
    $('copy-sql').addEventListener('click', handler);
  }

  bindTableFromText(handler) {
    $('table-from-text').addEventListener('click', handler);
  }

  bindUseFound(handler) {
    $('use-found').addEventListener('click', handler);
  }
}
