// Runs the checker off the page's main thread. Messages in:
// {id, bytes: Uint8Array, flags}; out: {id, result, ms}.
const morvelinReady = createMorvelin();

async function morvelinCheck(bytes, flags) {
  const module = await morvelinReady;
  const at = module._malloc(Math.max(bytes.length, 1));
  module.HEAPU8.set(bytes, at);
  const started = performance.now();
  const answer = module.UTF8ToString(module._morvelin_check(at, bytes.length, flags));
  const ms = performance.now() - started;
  module._free(at);
  return { result: JSON.parse(answer), ms };
}

if (typeof WorkerGlobalScope !== 'undefined' && self instanceof WorkerGlobalScope) {
  self.onmessage = async (event) => {
    const { id, bytes, flags } = event.data;
    const { result, ms } = await morvelinCheck(bytes, flags);
    self.postMessage({ id, result, ms });
  };
}
