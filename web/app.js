// The page: reads the problem, hands it to the checker (in a worker) and
// draws what comes back, as a model (what the page knows, and the checker
// it asks), a view (what it shows) and a controller (what it does when
// something happens). Nothing here decides anything about the problem; the
// tableau's steps are replayed exactly as the checker recorded them.
const model = new Model(new Checker($('worker-source').textContent));
const view = new View(model);
const controller = new Controller(model, view);
window.morvelinPage = { run: () => controller.run(), usesWorker: model.checker.usesWorker };  // for the tests
controller.start();
