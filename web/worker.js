// Runs the checker off the page's main thread. Messages in:
// {id, bytes: Uint8Array, args, language} (args: the options as the
// program takes them, "-k --closure A,B"), {id, bytes, answer:
// {section, text}, language} (a student's answer to one section),
// {id, sections: true, language}, {id, texts: true, language} or {id,
// bytes, decode: true} (a file's text as the checker reads it) or {id,
// bytes, table: true, problem, language} (a CSV table); out:
// {id, result} or {id, error}.
const morvelinReady = createMorvelin();

// A string for the module, in its memory; freed by the caller.
function morvelinString(module, text) {
  const bytes = new TextEncoder().encode(`${text || ''}\0`);
  const at = module._malloc(bytes.length);
  module.HEAPU8.set(bytes, at);
  return at;
}

async function morvelinCheck(bytes, args, language) {
  const module = await morvelinReady;
  const at = module._malloc(Math.max(bytes.length, 1));
  const options = morvelinString(module, args);
  const lang = morvelinString(module, language);
  try {
    module.HEAPU8.set(bytes, at);
    return { result: JSON.parse(module.UTF8ToString(module._morvelin_check(at, bytes.length, options, lang))) };
  } finally {
    module._free(lang);
    module._free(options);
    module._free(at);
  }
}

async function morvelinAnswer(bytes, section, text, language) {
  const module = await morvelinReady;
  const at = module._malloc(Math.max(bytes.length, 1));
  const strings = [section, text, language].map((value) => morvelinString(module, value));
  try {
    module.HEAPU8.set(bytes, at);
    return { result: JSON.parse(module.UTF8ToString(module._morvelin_answer(at, bytes.length, ...strings))) };
  } finally {
    for (const string of strings) module._free(string);
    module._free(at);
  }
}

// A file's bytes decoded as the checker decodes them, as a string.
async function morvelinDecode(bytes) {
  const module = await morvelinReady;
  const at = module._malloc(Math.max(bytes.length, 1));
  try {
    module.HEAPU8.set(bytes, at);
    return module.UTF8ToString(module._morvelin_decode(at, bytes.length));
  } finally {
    module._free(at);
  }
}

// A CSV table's dependencies, found, as a problem for the box; the
// dependencies of `problem` held against its rows.
async function morvelinTable(bytes, problem, language) {
  const module = await morvelinReady;
  const at = module._malloc(Math.max(bytes.length, 1));
  const given = morvelinString(module, problem);
  const lang = morvelinString(module, language);
  try {
    module.HEAPU8.set(bytes, at);
    return JSON.parse(module.UTF8ToString(module._morvelin_table(at, bytes.length, given, lang)));
  } finally {
    module._free(lang);
    module._free(given);
    module._free(at);
  }
}

// The sections' table or the page's words, in `language`.
async function morvelinAsk(what, language) {
  const module = await morvelinReady;
  const lang = morvelinString(module, language);
  try {
    const answer = what === 'texts' ? module._morvelin_texts(lang) : module._morvelin_sections(lang);
    return JSON.parse(module.UTF8ToString(answer));
  } finally {
    module._free(lang);
  }
}

if (typeof WorkerGlobalScope !== 'undefined' && self instanceof WorkerGlobalScope) {
  self.onmessage = async (event) => {
    const { id, bytes, args, sections, texts, answer, decode, table, language } = event.data;
    try {
      if (table) {
        self.postMessage({ id, result: await morvelinTable(bytes, event.data.problem, language) });
      } else if (decode) {
        self.postMessage({ id, result: await morvelinDecode(bytes) });
      } else if (answer) {
        self.postMessage({ id, ...(await morvelinAnswer(bytes, answer.section, answer.text, language)) });
      } else if (sections || texts) {
        self.postMessage({ id, result: await morvelinAsk(texts ? 'texts' : 'sections', language) });
      } else {
        self.postMessage({ id, ...(await morvelinCheck(bytes, args, language)) });
      }
    } catch (error) {
      self.postMessage({ id, error: String(error && error.message ? error.message : error) });
    }
  };
}
