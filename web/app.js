// The page: reads the problem, hands it to the checker (in a worker) and
// draws what comes back. Nothing here decides anything about the problem;
// the tableau's steps are replayed exactly as the checker recorded them.
'use strict';
(() => {
  const $ = (id) => document.getElementById(id);
  // The sections the page offers come from the program's table: an id,
  // the option, a bit, a label, and whether it takes names.
  let sections = [];
  const DRAWN = new Set(['tableau', 'counterexample', 'preservation']);  // drawn, not printed
  const EXAMPLE_NAMES = {
    road: 'A,B · B,C · B->C (veszteségmentes)',
    five_components: 'öt komponens, öt függőség (tankönyvi)',
    three_way_lossy: 'három komponens, A,C->B (veszteséges)',
    whole_schema: 'egy komponens a teljes séma',
    city_street_zip: 'város, utca, irányítószám (nem függőségőrző)',
    minimal_cover: 'minimális fedés lépésenként (-m)',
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
      const work = message.sections
        ? window.morvelinSections().then((result) => ({ result }))
        : window.morvelinCheck(message.bytes, message.flags, message.closures);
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
      for (const [id, done] of waiting) done({ id, error: event.message || 'A munkaszál leállt.' });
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
  function currentFlags() {
    let flags = 0;
    for (const s of sections) if (!s.names && $(`opt-${s.id}`).checked) flags |= s.flag;
    for (const s of sections) if (s.names && $(`opt-${s.id}`).value.trim() !== '') flags |= s.flag;
    return flags;
  }
  function currentClosures() {
    const field = sections.find((s) => s.names);
    return field ? $(`opt-${field.id}`).value : '';
  }
  // One box per section, in the table's order; the counterexample is on
  // from the start, as it was on the first page.
  function buildOptions() {
    const box = $('options');
    const live = box.querySelector('label.live');
    for (const s of sections) {
      const label = el('label');
      const field = el('input');
      field.id = `opt-${s.id}`;
      if (s.names) {
        field.type = 'text';
        field.placeholder = 'A,B C';
        field.spellcheck = false;
        field.size = 10;
        label.append(`${s.label} (${s.option}): `, field);
        field.addEventListener('input', () => {
          clearTimeout(typing);
          typing = setTimeout(run, 300);
        });
      } else {
        field.type = 'checkbox';
        field.checked = s.id === 'counterexample';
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
  const LINK = '#feladat=';
  function linkOf(text) {
    const bytes = new TextEncoder().encode(text);
    let binary = '';
    for (const b of bytes) binary += String.fromCharCode(b);
    return LINK + btoa(binary).replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/, '');
  }
  function problemFromLink() {
    if (!location.hash.startsWith(LINK)) return null;
    try {
      const b64 = location.hash.slice(LINK.length).replace(/-/g, '+').replace(/_/g, '/');
      const binary = atob(b64 + '='.repeat((4 - (b64.length % 4)) % 4));
      return new TextDecoder('utf-8', { fatal: true }).decode(Uint8Array.from(binary, (c) => c.charCodeAt(0)));
    } catch (error) {
      return null;  // a damaged link opens the page as usual
    }
  }
  // A link opened while the page is open.
  window.addEventListener('hashchange', () => {
    const linked = problemFromLink();
    if (linked === null || linked === input.value) return;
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
      $('status').textContent = 'A hivatkozás a vágólapon.';
    } catch (error) {
      $('status').textContent = 'A hivatkozás a címsorban.';
    }
  });

  for (const name of Object.keys(window.MORVELIN_EXAMPLES || {}).sort()) {
    const option = document.createElement('option');
    option.value = name;
    option.textContent = EXAMPLE_NAMES[name] || name;
    $('example').appendChild(option);
  }
  $('example').addEventListener('change', () => {
    const text = window.MORVELIN_EXAMPLES[$('example').value];
    if (text === undefined) return;
    fileBytes = null;
    $('file-name').textContent = 'nincs fájl kiválasztva';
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
    status.textContent = 'Ellenőrzés…';
    const ticker = setInterval(() => {
      status.textContent = `Ellenőrzés… ${((performance.now() - started) / 1000).toFixed(1)} s`;
    }, 100);
    const reply = await ask({ bytes: currentBytes(), flags: currentFlags(), closures: currentClosures() });
    clearInterval(ticker);
    if (reply.id < shown) return;  // a newer check has already answered
    shown = reply.id;
    if (reply.error) {
      status.textContent = `Hiba: ${reply.error}`;
    } else {
      status.textContent = `Kész: ${Math.max(1, Math.round(performance.now() - started))} ms`;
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
      return message('Írjon be egy feladatot (például: A,B B,C B->C), vagy válasszon egy példát.', 'hint');
    verdict.textContent = result.verdict;
    verdict.className = result.lossless ? 'lossless' : result.decided === false ? 'undecided' : 'lossy';
    // How an odd item was read stands right under the verdict.
    $('notes').replaceChildren(...result.notes.map((line) => el('li', line)));
    $('sizes').textContent =
      `${result.components.length} komponens, ${result.universe} attribútum, ${result.deps.length} függőség` +
      // The encoding is worth naming only for a file someone opened.
      (fileBytes ? { 'utf-8': ', UTF-8 fájl', 'utf-16': ', UTF-16 fájl' }[result.encoding] ?? ', Windows-1250 fájl' : '') +
      (result.drawn ? '' : '. 50 sornál vagy oszlopnál nagyobb tablót az oldal nem rajzol ki; a jegyzőkönyv letölthető.');
    $('download').disabled = false;
    $('copy-sql').disabled = result.sql === '';
    $('copy-sql').title = result.sql === '' ? 'Veszteségmentes felbontáshoz nincs ellenpélda.' : '';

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
        const button = el('button', 'Feladatfájl letöltése');
        button.type = 'button';
        button.className = 'download-file';
        button.addEventListener('click', () => download(result.files[s.id], `${s.id}-felbontas.txt`));
        part.appendChild(button);
      }
      box.appendChild(part);
    }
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
  const rowLabel = (result, i) => i < result.components.length ? result.components[i] : `${i + 1}. (új)`;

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
    $('step-number').textContent = `${count}. / ${steps.length} lépés`;
    let text = step ? step.text : steps.length === 0 ? 'Kezdeti tabló (nincs egyenlősítés)' : 'Kezdeti tabló';
    if (atEnd) {
      text += text ? ' — ' : '';
      text += answer.complete >= 0
        ? `végső tabló, csupa a sor: ${answer.complete + 1}. sor` +
          (answer.complete < answer.components.length ? ` (${answer.components[answer.complete]})` : '')
        : 'végső tabló, nincs csupa a sor';
    }
    $('step-text').textContent = text;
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
    spurious.appendChild(el('th', '⋈ vetületek'));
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
      list.appendChild(el('li', `${result.deps[d]}: ${kept ? 'megőrződik' : 'nem őrződik meg'}`, kept ? 'kept' : 'lost'));
    });
    $('preserving').textContent = section.preserving ? 'Függőségőrző' : 'Nem függőségőrző';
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
  $('download').addEventListener('click', () => download(answer.report, 'jegyzokonyv.txt'));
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
    $('status').textContent = 'Az SQL-szkript a vágólapon.';
  });

  window.morvelinPage = { run, usesWorker: worker !== null };  // for the tests
  const linked = problemFromLink();
  input.value = linked !== null ? linked : (window.MORVELIN_EXAMPLES || {}).road || '';
  $('example').value = linked !== null ? '' : 'road';
  ask({ sections: true }).then((reply) => {
    sections = reply.result || [];
    buildOptions();
    run();
  });
})();
