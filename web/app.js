// The page: reads the problem, hands it to the checker (in a worker) and
// draws what comes back. Nothing here decides anything about the problem;
// the tableau's steps are replayed exactly as the checker recorded them.
'use strict';
(() => {
  const $ = (id) => document.getElementById(id);
  // The sections the page offers come from the program's table: an id,
  // the option, a label, and whether it takes names. The page asks for them
  // as the program's options, read by the program's own parser.
  let sections = [];
  const DRAWN = new Set(['tableau', 'counterexample', 'preservation']);  // drawn, not printed
  // The page's words come from the program's catalogue in the language
  // chosen; `{name}` in one is a value put in. Until they arrive, the
  // Hungarian ones written into the page stand.
  let language = 'hu';
  let words = {};
  const t = (key, values = {}) =>
    (words[key] ?? key).replace(/\{(\w+)\}/g, (_, name) => String(values[name] ?? ''));
  const EXAMPLE_TEXTS = {
    road: 'exampleRoad',
    five_components: 'exampleFiveComponents',
    three_way_lossy: 'exampleThreeWayLossy',
    whole_schema: 'exampleWholeSchema',
    city_street_zip: 'exampleCityStreetZip',
    minimal_cover: 'exampleMinimalCover',
  };

  // --- the checker, off the main thread --------------------------------
  const workerSource = $('worker-source').textContent;
  let worker = null;
  const waiting = new Map();
  let lastId = 0;
  try {
    worker = new Worker(URL.createObjectURL(new Blob([workerSource], { type: 'text/javascript' })));
    worker.onmessage = (event) => {
      const done = waiting.get(event.data.id);
      waiting.delete(event.data.id);
      if (done) done(event.data);
    };
  } catch (error) {
    worker = null;  // some browsers refuse workers on file://; check on the page instead
  }
  let inlineLoaded = false;
  function loadInline() {
    if (!inlineLoaded) {
      const script = document.createElement('script');
      script.textContent = workerSource;
      document.head.appendChild(script);
      inlineLoaded = true;
    }
  }
  // A question for the checker; answers {id, result} or {id, error}.
  function ask(message) {
    const id = ++lastId;
    if (!worker) {
      loadInline();
      const work = message.sections || message.texts
        ? window.morvelinAsk(message.texts ? 'texts' : 'sections', message.language).then((result) => ({ result }))
        : message.answer
          ? window.morvelinAnswer(message.bytes, message.answer.section, message.answer.text, message.language)
          : window.morvelinCheck(message.bytes, message.args, message.language);
      return work.then((answer) => ({ id, ...answer }), (error) => ({ id, error: String(error) }));
    }
    return new Promise((resolve) => {
      waiting.set(id, resolve);
      worker.postMessage({ id, ...message });
    });
  }
  if (worker) {
    worker.onerror = (event) => {
      // A worker that failed answers nothing: settle every question.
      for (const [id, done] of waiting) done({ id, error: event.message || t('workerStopped') });
      waiting.clear();
    };
  }

  // --- the input ---------------------------------------------------------
  // A file keeps its own bytes (and so its encoding) until the text is edited.
  let fileBytes = null;
  const input = $('input');

  function decodeForDisplay(bytes) {
    if (bytes[0] === 0xff && bytes[1] === 0xfe) return new TextDecoder('utf-16le').decode(bytes);
    if (bytes[0] === 0xfe && bytes[1] === 0xff) return new TextDecoder('utf-16be').decode(bytes);
    try {
      return new TextDecoder('utf-8', { fatal: true }).decode(bytes);
    } catch (error) {
      return new TextDecoder('windows-1250').decode(bytes);
    }
  }
  function currentBytes() {
    return fileBytes || new TextEncoder().encode(input.value);
  }
  // One box per section, in the table's order; the counterexample is on
  // from the start, as it was on the first page.
  function buildOptions() {
    const box = $('options');
    const live = box.querySelector('label.live');
    // Built again in another language: the ticks and names stay.
    const kept = {};
    for (const label of box.querySelectorAll('label.section')) {
      const field = label.querySelector('input');
      kept[field.id] = field.type === 'checkbox' ? field.checked : field.value;
      label.remove();
    }
    for (const s of sections) {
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
        field.addEventListener('input', () => {
          clearTimeout(typing);
          typing = setTimeout(run, 300);
        });
      } else {
        field.type = 'checkbox';
        field.checked = field.id in kept ? kept[field.id] : s.id === 'counterexample';
        label.append(field, ` ${s.label} (${s.option})`);
        field.addEventListener('change', run);
      }
      box.insertBefore(label, live);
    }
  }
  async function loadFile(file) {
    fileBytes = new Uint8Array(await file.arrayBuffer());
    input.value = decodeForDisplay(fileBytes);
    $('file-name').textContent = file.name;
    $('example').value = '';
    run();
  }

  // The problem in the link after '#' (so nothing leaves the machine), as
  // base64url of its UTF-8 text: a teacher sends a student the exact problem.
  // The sections ticked follow as the options the program takes
  // ("&args=-k -m --closure A,B"), and another language than Hungarian as
  // "&lang=en". A link without "&args" ticks what the page ticks at first.
  const LINK = '#feladat=';
  function linkPart(name) {
    for (const part of location.hash.split('&').slice(1)) {
      if (part.startsWith(`${name}=`)) return decodeURIComponent(part.slice(name.length + 1));
    }
    return null;
  }
  function currentArgs() {
    const args = [];
    for (const s of sections) {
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
  function linkOf(text) {
    const bytes = new TextEncoder().encode(text);
    let binary = '';
    for (const b of bytes) binary += String.fromCharCode(b);
    return LINK + btoa(binary).replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/, '') +
      `&args=${encodeURIComponent(currentArgs())}` + (language !== 'hu' ? `&lang=${language}` : '');
  }
  function languageFromLink() {
    return linkPart('lang') || 'hu';
  }
  // The ticks a link asks for, once, when the sections first arrive.
  let linkedArgs = location.hash.startsWith(LINK) ? linkPart('args') : null;
  function applyLinkedArgs() {
    if (linkedArgs === null) return;
    const words = linkedArgs.split(' ').filter((w) => w !== '');
    linkedArgs = null;
    for (const s of sections) {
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
  function problemFromLink() {
    if (!location.hash.startsWith(LINK)) return null;
    try {
      const b64 = location.hash.slice(LINK.length).split('&')[0].replace(/-/g, '+').replace(/_/g, '/');
      const binary = atob(b64 + '='.repeat((4 - (b64.length % 4)) % 4));
      return new TextDecoder('utf-8', { fatal: true }).decode(Uint8Array.from(binary, (c) => c.charCodeAt(0)));
    } catch (error) {
      return null;  // a damaged link opens the page as usual
    }
  }
  // A link opened while the page is open.
  window.addEventListener('hashchange', () => {
    const linked = problemFromLink();
    linkedArgs = linkPart('args');
    applyLinkedArgs();
    if (linked === null || linked === input.value) return run();
    fileBytes = null;
    input.value = linked;
    $('example').value = '';
    run();
  });
  $('share').addEventListener('click', async () => {
    const url = location.href.split('#')[0] + linkOf(input.value);
    history.replaceState(null, '', linkOf(input.value));
    try {
      await navigator.clipboard.writeText(url);
      $('status').textContent = t('linkCopied');
    } catch (error) {
      $('status').textContent = t('linkInBar');
    }
  });

  for (const name of Object.keys(window.MORVELIN_EXAMPLES || {}).sort()) {
    const option = document.createElement('option');
    option.value = name;
    option.textContent = name in EXAMPLE_TEXTS ? t(EXAMPLE_TEXTS[name]) : name;
    $('example').appendChild(option);
  }
  $('example').addEventListener('change', () => {
    const text = window.MORVELIN_EXAMPLES[$('example').value];
    if (text === undefined) return;
    fileBytes = null;
    $('file-name').textContent = t('noFile');
    input.value = text;
    run();
  });
  $('file').addEventListener('change', () => {
    if ($('file').files[0]) loadFile($('file').files[0]);
  });
  document.addEventListener('dragover', (event) => event.preventDefault());
  document.addEventListener('drop', (event) => {
    event.preventDefault();
    if (event.dataTransfer.files[0]) loadFile(event.dataTransfer.files[0]);
  });
  let typing = null;
  input.addEventListener('input', () => {
    fileBytes = null;
    if (!$('live').checked) return;
    clearTimeout(typing);
    typing = setTimeout(run, 300);
  });
  $('check').addEventListener('click', run);

  // --- running -------------------------------------------------------------
  let shown = 0;  // the id of the answer on the page
  let answer = null;
  async function run() {
    const started = performance.now();
    const status = $('status');
    status.textContent = t('checking');
    const ticker = setInterval(() => {
      status.textContent = `${t('checking')} ${((performance.now() - started) / 1000).toFixed(1)} s`;
    }, 100);
    const reply = await ask({ bytes: currentBytes(), args: currentArgs(), language });
    clearInterval(ticker);
    if (reply.id < shown) return;  // a newer check has already answered
    shown = reply.id;
    if (reply.error) {
      status.textContent = `${t('error')} ${reply.error}`;
    } else {
      status.textContent = `${t('done')} ${Math.max(1, Math.round(performance.now() - started))} ms`;
      answer = reply.result;
      render(answer);
    }
    document.body.dataset.answers = String(Number(document.body.dataset.answers || 0) + 1);
  }

  // --- drawing ---------------------------------------------------------------
  const symbol = (s) => (s === 0 ? 'a' : `b${s}`);

  function el(tag, text, className) {
    const node = document.createElement(tag);
    if (text !== undefined) node.textContent = text;
    if (className) node.className = className;
    return node;
  }

  function render(result) {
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
      return message(t('hint'), 'hint');
    verdict.textContent = result.verdict;
    verdict.className = result.lossless ? 'lossless' : result.decided === false ? 'undecided' : 'lossy';
    // How an odd item was read stands right under the verdict.
    $('notes').replaceChildren(...result.notes.map((line) => el('li', line)));
    $('sizes').textContent =
      t('sizes', { components: result.components.length, names: result.universe, deps: result.deps.length }) +
      // The encoding is worth naming only for a file someone opened.
      (fileBytes ? t({ 'utf-8': 'utf8File', 'utf-16': 'utf16File' }[result.encoding] ?? 'cp1250File') : '') +
      (result.drawn ? '' : t('notDrawn'));
    $('download').disabled = false;
    $('copy-sql').disabled = result.sql === '';
    $('copy-sql').title = result.sql === '' ? t('noCounterexampleSql') : '';

    $('chase').hidden = !result.drawn;
    if (result.drawn) {
      const slider = $('slider');
      slider.max = result.steps.length;
      slider.value = result.steps.length;
      drawStep(result.steps.length);
    }
    drawCounterexample(result);
    drawPreservation(result);
    drawTexts(result);
  }

  // The other sections as the program writes them, each under its label.
  function drawTexts(result) {
    const box = $('texts');
    box.replaceChildren();
    for (const s of sections) {
      const text = result.sections[s.id] && result.sections[s.id].text;
      if (DRAWN.has(s.id) || text === undefined) continue;
      const part = el('div');
      part.id = `text-${s.id}`;
      part.append(el('h2', s.label[0].toUpperCase() + s.label.slice(1)), el('pre', text));
      // A decomposition comes as a problem file, in the input's encoding.
      if (s.file && result.files && result.files[s.id]) {
        const button = el('button', t('downloadFile'));
        button.type = 'button';
        button.className = 'download-file';
        button.addEventListener('click', () => download(result.files[s.id], `${s.id}${t('decompositionName')}`));
        part.appendChild(button);
      }
      if (s.answer) part.appendChild(answerBox(s.id));
      box.appendChild(part);
    }
  }

  // "My answer" under a section: what the student typed stays while the
  // page is drawn again, and is checked by its properties as they type.
  const typedAnswers = {};
  const ANSWER_EXAMPLES = {
    closure: '{A}+ = A,B', keys: 'A,C; B,D', cover: 'A->B; B->C', 'normal-forms': '3NF', '3nf': 'A,B; B,C', bcnf: 'A,B; B,C',
  };
  function answerBox(id) {
    const wrap = el('div', undefined, 'my-answer');
    const label = el('label', t('myAnswer'));
    const field = el('textarea');
    field.id = `answer-${id}`;
    field.rows = 2;
    field.spellcheck = false;
    field.placeholder = ANSWER_EXAMPLES[id] || '';
    field.value = typedAnswers[id] || '';
    label.htmlFor = field.id;
    const result = el('ul', undefined, 'answer-result');
    result.id = `answer-result-${id}`;
    let timer;
    let asked = 0;
    const checkIt = async () => {
      typedAnswers[id] = field.value;
      if (field.value.trim() === '') {
        result.replaceChildren();
        result.className = 'answer-result';
        return;
      }
      const mine = ++asked;
      const reply = await ask({ bytes: currentBytes(), answer: { section: id, text: field.value }, language });
      if (mine !== asked) return;  // typed on since
      const answerNow = reply.result || { right: null, lines: [reply.error || ''] };
      result.className = `answer-result ${answerNow.right === true ? 'right' : answerNow.right === false ? 'wrong' : 'undecided'}`;
      result.replaceChildren(...answerNow.lines.map((line) => el('li', line)));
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

  // The tableau after `count` steps, replayed from the initial one: a step
  // turns every `from` in its column into `to`, as the checker did, or adds
  // the row it carries (multivalued and join dependencies).
  function tableauAfter(count) {
    const cells = answer.initial.map((row) => row.slice());
    for (const step of answer.steps.slice(0, count)) {
      if (step.added) cells.push(step.added.slice());
      else for (const row of cells) if (row[step.column] === step.from) row[step.column] = step.to;
    }
    return cells;
  }

  // A row's label: its component, or its number for a row the chase added.
  const rowLabel = (result, i) => i < result.components.length ? result.components[i] : `${i + 1}. ${t('newRow')}`;

  // The columns in the order the report shows them (A2 before A10).
  const columnOrder = (result) => result.order || result.columns.map((_, c) => c);

  function header(result) {
    const row = el('tr');
    row.appendChild(el('th'));
    for (const c of columnOrder(result))
      row.appendChild(el('th', result.columns[c], c >= result.universe ? 'extra' : undefined));
    const head = el('thead');
    head.appendChild(row);
    return head;
  }

  function drawStep(count) {
    const steps = answer.steps;
    const before = count > 0 ? tableauAfter(count - 1) : null;
    const cells = tableauAfter(count);
    const step = count > 0 ? steps[count - 1] : null;
    const lhs = new Set(step ? step.lhs || answer.lhs[step.dep] : []);
    const sources = new Set(step ? step.rows || [step.a, step.b] : []);
    const atEnd = count === steps.length;
    const table = $('tableau');
    table.replaceChildren(header(answer));
    const body = el('tbody');
    cells.forEach((values, i) => {
      const row = el('tr');
      if (sources.has(i)) row.classList.add('agree');
      if (step && step.added && i === cells.length - 1) row.classList.add('added');
      if (atEnd && i === answer.complete) row.classList.add('complete');
      row.appendChild(el('th', rowLabel(answer, i)));
      columnOrder(answer).forEach((c) => {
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
    $('step-number').textContent = t('stepCount', { step: count, steps: steps.length });
    let text = step ? step.text : steps.length === 0 ? t('noEquating') : t('initialTableau');
    if (atEnd) {
      text += text ? ' — ' : '';
      text += answer.complete >= 0
        ? t('finalWithRow', { row: answer.complete + 1 }) +
          (answer.complete < answer.components.length ? ` (${answer.components[answer.complete]})` : '')
        : t('finalNoRow');
    }
    // An arrow is never broken after its '-' on a narrow screen.
    $('step-text').replaceChildren(...text.split(/(\S*->>?\S*)/).map((piece, i) =>
      i % 2 === 1 ? el('span', piece, 'nowrap') : piece));
    $('prev').disabled = count === 0;
    $('first').disabled = count === 0;
    $('next').disabled = atEnd;
    $('last').disabled = atEnd;
  }
  const slider = $('slider');
  const go = (count) => {
    slider.value = Math.max(0, Math.min(answer.steps.length, count));
    drawStep(Number(slider.value));
  };
  slider.addEventListener('input', () => drawStep(Number(slider.value)));
  $('prev').addEventListener('click', () => go(Number(slider.value) - 1));
  $('next').addEventListener('click', () => go(Number(slider.value) + 1));
  $('first').addEventListener('click', () => go(0));
  $('last').addEventListener('click', () => go(answer.steps.length));

  function drawCounterexample(result) {
    const box = $('counterexample');
    box.hidden = result.lossless || !result.drawn || !$('opt-counterexample').checked;
    if (box.hidden) return;
    const table = $('instance');
    table.replaceChildren(header(result));
    const body = el('tbody');
    result.final.forEach((values, i) => {
      const row = el('tr');
      row.appendChild(el('th', rowLabel(result, result.final_rows ? result.final_rows[i] : i)));
      for (const c of columnOrder(result)) {
        const value = values[c];
        row.appendChild(el('td', symbol(value), value === 0 ? 'a' : undefined));
      }
      body.appendChild(row);
    });
    const spurious = el('tr', undefined, 'spurious');
    spurious.appendChild(el('th', `⋈ ${t('projections')}`));
    for (const c of columnOrder(result)) spurious.appendChild(el('td', c < result.universe ? 'a' : '', 'a'));
    body.appendChild(spurious);
    table.appendChild(body);
  }

  function drawPreservation(result) {
    const box = $('preservation');
    const section = result.sections.preservation;
    box.hidden = !section;
    if (box.hidden) return;
    const list = $('preserved');
    list.replaceChildren();
    const preserved = section.dependencies.map((d) => d.preserved);
    preserved.forEach((kept, d) => {
      list.appendChild(el('li', `${result.deps[d]}: ${kept ? t('preserved') : t('notPreserved')}`, kept ? 'kept' : 'lost'));
    });
    $('preserving').textContent = section.preserving ? t('preserving') : t('notPreserving');
  }

  // --- the report and the script ---------------------------------------------
  function download(base64, name) {
    const bytes = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
    const link = el('a');
    link.href = URL.createObjectURL(new Blob([bytes], { type: 'application/octet-stream' }));
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
  }
  $('download').addEventListener('click', () => download(answer.report, t('reportName')));
  $('copy-sql').addEventListener('click', async () => {
    try {
      await navigator.clipboard.writeText(answer.sql);
    } catch (error) {
      // file:// pages may not reach the clipboard API; the old way still works.
      const area = el('textarea');
      area.value = answer.sql;
      document.body.appendChild(area);
      area.select();
      document.execCommand('copy');
      area.remove();
    }
    $('status').textContent = t('sqlCopied');
  });

  window.morvelinPage = { run, usesWorker: worker !== null };  // for the tests
  const linked = problemFromLink();
  input.value = linked !== null ? linked : (window.MORVELIN_EXAMPLES || {}).road || '';
  $('example').value = linked !== null ? '' : 'road';
  // The page's words and the sections' labels in `wanted`, then a check:
  // the answer's words come in that language too.
  async function speak(wanted) {
    const [texts, offered] = await Promise.all([
      ask({ texts: true, language: wanted }),
      ask({ sections: true, language: wanted }),
    ]);
    language = wanted;
    words = texts.result || {};
    sections = offered.result || [];
    document.documentElement.lang = language;
    $('language').value = language;
    for (const node of document.querySelectorAll('[data-text]')) node.textContent = t(node.dataset.text);
    for (const node of document.querySelectorAll('[data-title]')) node.title = t(node.dataset.title);
    for (const node of document.querySelectorAll('[data-label]')) node.setAttribute('aria-label', t(node.dataset.label));
    for (const option of $('example').options) {
      if (option.value in EXAMPLE_TEXTS) option.textContent = t(EXAMPLE_TEXTS[option.value]);
    }
    if (!fileBytes && $('file').files.length === 0) $('file-name').textContent = t('noFile');
    buildOptions();
    applyLinkedArgs();
    run();
  }
  $('language').addEventListener('change', () => {
    const wanted = $('language').value;
    // The link keeps the language (and the ticks) when it holds the problem.
    if (location.hash.startsWith(LINK)) {
      const problem = problemFromLink();
      language = wanted;
      if (problem !== null) history.replaceState(null, '', linkOf(problem));
    }
    speak(wanted);
  });
  speak(languageFromLink() === 'en' ? 'en' : 'hu');
})();
