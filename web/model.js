// The model: what the page knows, and the checker it asks. Nothing here
// touches the page; nothing here decides anything about the problem either,
// the checker (the program itself, compiled to WebAssembly) does.

// The checker, off the main thread: a question in, a promise of
// {id, result} or {id, error} out. Some browsers refuse workers on file://;
// the checker then runs on the page itself.
class Checker {
  constructor(source) {
    this.source = source;
    this.waiting = new Map();
    this.lastId = 0;
    this.inlineLoaded = false;
    this.stoppedText = () => 'worker stopped';  // the model gives it words
    try {
      this.worker = new Worker(URL.createObjectURL(new Blob([source], { type: 'text/javascript' })));
      this.worker.onmessage = (event) => {
        const done = this.waiting.get(event.data.id);
        this.waiting.delete(event.data.id);
        if (done) done(event.data);
      };
      // A worker that failed answers nothing: settle every question.
      this.worker.onerror = (event) => {
        for (const [id, done] of this.waiting) done({ id, error: event.message || this.stoppedText() });
        this.waiting.clear();
      };
    } catch (error) {
      this.worker = null;
    }
  }

  get usesWorker() {
    return this.worker !== null;
  }

  ask(message) {
    const id = ++this.lastId;
    if (!this.worker) {
      if (!this.inlineLoaded) {
        const script = document.createElement('script');
        script.textContent = this.source;
        document.head.appendChild(script);
        this.inlineLoaded = true;
      }
      const work = message.decode
        ? window.morvelinDecode(message.bytes).then((result) => ({ result }))
        : message.table
        ? window.morvelinTable(message.bytes, message.problem, message.language).then((result) => ({ result }))
        : message.sections || message.texts
        ? window.morvelinAsk(message.texts ? 'texts' : 'sections', message.language).then((result) => ({ result }))
        : message.answer
          ? window.morvelinAnswer(message.bytes, message.answer.section, message.answer.text, message.language)
          : window.morvelinCheck(message.bytes, message.args, message.language);
      return work.then((answer) => ({ id, ...answer }), (error) => ({ id, error: String(error) }));
    }
    return new Promise((resolve) => {
      this.waiting.set(id, resolve);
      this.worker.postMessage({ id, ...message });
    });
  }
}

// The problem in a link after '#' (so nothing leaves the machine), as
// base64url of its UTF-8 text: a teacher sends a student the exact problem.
// The sections ticked follow as the options the program takes
// ("&args=-k -m --closure A,B"), and another language than Hungarian as
// "&lang=en". A link without "&args" ticks what the page ticks at first.
const LINK = '#feladat=';

const Link = {
  holdsProblem(hash) {
    return hash.startsWith(LINK);
  },
  part(hash, name) {
    for (const part of hash.split('&').slice(1)) {
      if (part.startsWith(`${name}=`)) return decodeURIComponent(part.slice(name.length + 1));
    }
    return null;
  },
  // The problem's text, or null for no link or a damaged one (the page
  // then opens as usual).
  problem(hash) {
    if (!Link.holdsProblem(hash)) return null;
    try {
      const b64 = hash.slice(LINK.length).split('&')[0].replace(/-/g, '+').replace(/_/g, '/');
      const binary = atob(b64 + '='.repeat((4 - (b64.length % 4)) % 4));
      return new TextDecoder('utf-8', { fatal: true }).decode(Uint8Array.from(binary, (c) => c.charCodeAt(0)));
    } catch (error) {
      return null;
    }
  },
  of(text, args, language) {
    const bytes = new TextEncoder().encode(text);
    let binary = '';
    for (const b of bytes) binary += String.fromCharCode(b);
    return LINK + btoa(binary).replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/, '') +
      `&args=${encodeURIComponent(args)}` + (language !== 'hu' ? `&lang=${language}` : '');
  },
};

class Model {
  constructor(checker) {
    this.checker = checker;
    // The sections the page offers come from the program's table: an id,
    // the option, a label, and whether it takes names or writes a file.
    this.sections = [];
    // The page's words in the language chosen; `{name}` in one is a value
    // put in. Until they arrive, the Hungarian ones written into the page
    // stand.
    this.language = 'hu';
    this.words = {};
    // A file keeps its own bytes (and so its encoding) until the text is
    // edited.
    this.fileBytes = null;
    this.answer = null;  // the last answer drawn
    this.shown = 0;      // its question's id
    this.checker.stoppedText = () => this.t('workerStopped');
  }

  t(key, values = {}) {
    return (this.words[key] ?? key).replace(/\{(\w+)\}/g, (_, name) => String(values[name] ?? ''));
  }

  bytes(text) {
    return this.fileBytes || new TextEncoder().encode(text);
  }

  // The words and the sections in `language`.
  async speak(language) {
    const [texts, offered] = await Promise.all([
      this.checker.ask({ texts: true, language }),
      this.checker.ask({ sections: true, language }),
    ]);
    this.language = language;
    this.words = texts.result || {};
    this.sections = offered.result || [];
  }

  // The problem `text` checked with the options `args`: the reply, or null
  // when a newer check has already answered.
  async check(text, args) {
    const reply = await this.checker.ask({ bytes: this.bytes(text), args, language: this.language });
    if (reply.id < this.shown) return null;
    this.shown = reply.id;
    if (!reply.error) this.answer = reply.result;
    return reply;
  }

  // A file's text for the box, decoded as the checker decodes it (UTF-16
  // without its mark among the rest): never its raw bytes.
  async decoded(bytes) {
    const reply = await this.checker.ask({ bytes, decode: true });
    return reply.error ? new TextDecoder('utf-8').decode(bytes) : reply.result;
  }

  // A CSV table: the problem its dependencies make, {problem, rows,
  // columns, found, header, shown, dependencies, checks}, or {error};
  // `problem` (the box's text) has its dependencies held against the rows.
  async table(bytes, problem = '') {
    const reply = await this.checker.ask({ bytes, table: true, problem, language: this.language });
    return reply.error ? { error: reply.error } : reply.result;
  }

  // A student's answer to one section: {right, lines}.
  async checkAnswer(text, section, answer) {
    const reply = await this.checker.ask({ bytes: this.bytes(text), answer: { section, text: answer }, language: this.language });
    return reply.result || { right: null, lines: [reply.error || ''] };
  }

  // The tableau after `count` steps, replayed from the initial one: a step
  // turns every `from` in its column into `to`, as the checker did, or adds
  // the row it carries (multivalued and join dependencies).
  tableauAfter(count) {
    const cells = this.answer.initial.map((row) => row.slice());
    for (const step of this.answer.steps.slice(0, count)) {
      if (step.added) cells.push(step.added.slice());
      else for (const row of cells) if (row[step.column] === step.from) row[step.column] = step.to;
    }
    return cells;
  }
}


