// Runs the checker off the page's main thread. Messages in:
// {id, bytes: Uint8Array, flags, closures} or {id, sections: true};
// out: {id, result} or {id, error}.
const morvelinReady = createMorvelin();

async function morvelinCheck(bytes, flags, closures) {
  const module = await morvelinReady;
  const at = module._malloc(Math.max(bytes.length, 1));
  const text = new TextEncoder().encode(`${closures || ''}\0`);
  const names = module._malloc(text.length);
  module.HEAPU8.set(text, names);
  try {
    module.HEAPU8.set(bytes, at);
    return { result: JSON.parse(module.UTF8ToString(module._morvelin_check(at, bytes.length, flags, names))) };
  } finally {
    module._free(names);
    module._free(at);
  }
}

async function morvelinSections() {
  const module = await morvelinReady;
  return JSON.parse(module.UTF8ToString(module._morvelin_sections()));
}

if (typeof WorkerGlobalScope !== 'undefined' && self instanceof WorkerGlobalScope) {
  self.onmessage = async (event) => {
    const { id, bytes, flags, closures, sections } = event.data;
    try {
      if (sections) {
        self.postMessage({ id, result: await morvelinSections() });
      } else {
        self.postMessage({ id, ...(await morvelinCheck(bytes, flags, closures)) });
      }
    } catch (error) {
      self.postMessage({ id, error: String(error && error.message ? error.message : error) });
    }
  };
}
