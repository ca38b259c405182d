// The controller: the page's events turned into questions for the model
// and drawings by the view.
class Controller {
  constructor(model, view) {
    this.model = model;
    this.view = view;
    this.typing = null;  // a check waiting for the typing to pause
    // The ticks a link asks for, once, when the sections first arrive.
    this.linkedArgs = Link.holdsProblem(location.hash) ? Link.part(location.hash, 'args') : null;

    view.bindProblemTyped(() => {
      model.fileBytes = null;
      if (view.live) this.runSoon();
    });
    view.bindCheck(() => this.run());
    view.bindExample(() => {
      const text = window.MORVELIN_EXAMPLES[view.exampleChosen];
      if (text === undefined) return;
      model.fileBytes = null;
      model.tableBytes = null;
      view.showProblem(text, { fileName: model.t('noFile'), example: view.exampleChosen });
      this.run();
    });
    view.bindFile((file) => this.loadFile(file));
    view.bindShare(() => this.share());
    view.bindLanguage((wanted) => this.changeLanguage(wanted));
    view.bindSteps();
    view.bindDownload(() => view.download(model.answer.report, model.t('reportName')));
    view.bindCopySql(async () => {
      if (!(await view.copy(model.answer.sql))) view.copyTheOldWay(model.answer.sql);
      view.status(model.t('sqlCopied'));
    });
    // A table pasted into the box as CSV.
    view.bindTableFromText(() => this.loadTableBytes(new TextEncoder().encode(view.text), ''));
    view.bindUseFound(() => {
      if (!this.table) return;
      view.showProblem(this.table.problem, { fileName: this.tableName, example: '' });
      this.run();
    });
    // A link opened while the page is open.
    window.addEventListener('hashchange', () => this.linkOpened());
  }

  // The problem of the link, or the first example, in the link's language.
  start() {
    const linked = Link.problem(location.hash);
    this.view.showProblem(linked !== null ? linked : (window.MORVELIN_EXAMPLES || {}).road || '',
                          { example: linked !== null ? '' : 'road' });
    this.speak(Link.part(location.hash, 'lang') === 'en' ? 'en' : 'hu');
  }

  runSoon() {
    clearTimeout(this.typing);
    this.typing = setTimeout(() => this.run(), 300);
  }

  async run() {
    const { model, view } = this;
    const reply = await view.whileChecking(model.check(view.text, view.args()));
    if (reply === null) return;  // a newer check has already answered
    if (reply.error) {
      view.status(`${model.t('error')} ${reply.error}`);
    } else {
      view.status(`${model.t('done')} ${view.elapsed} ms`);
      view.render(reply.result, { checkAnswer: (section, text) => model.checkAnswer(view.text, section, text) });
    }
    // The box's dependencies held against the table's rows, as they change.
    if (model.tableBytes) {
      const table = await model.table(model.tableBytes, view.text);
      if (!table.error) this.table = table;
      view.drawTable(table.error ? null : table);
    } else {
      view.drawTable(null);
    }
    view.counted();
  }

  async loadFile(file) {
    if (/\.(csv|tsv)$/i.test(file.name)) return this.loadTable(file);
    this.model.tableBytes = null;
    this.model.fileBytes = new Uint8Array(await file.arrayBuffer());
    this.view.showProblem(await this.model.decoded(this.model.fileBytes), { fileName: file.name, example: '' });
    this.run();
  }

  // A table: the dependencies that hold in its rows become the problem;
  // the rows stay, to hold the box's dependencies against as they change.
  async loadTable(file) {
    return this.loadTableBytes(new Uint8Array(await file.arrayBuffer()), file.name);
  }

  async loadTableBytes(bytes, name) {
    const table = await this.model.table(bytes);
    if (table.error) return this.view.status(`${this.model.t('error')} ${table.error}`);
    this.model.fileBytes = null;
    this.model.tableBytes = bytes;
    this.table = table;
    const read = this.model.t('tableRead', { rows: table.rows, columns: table.columns, found: table.found });
    this.tableName = name ? `${name}: ${read}` : read;
    this.view.showProblem(table.problem, { fileName: this.tableName, example: '' });
    return this.run();
  }

  async share() {
    const link = Link.of(this.view.text, this.view.args(), this.model.language);
    history.replaceState(null, '', link);
    const copied = await this.view.copy(location.href.split('#')[0] + link);
    this.view.status(this.model.t(copied ? 'linkCopied' : 'linkInBar'));
  }

  linkOpened() {
    const linked = Link.problem(location.hash);
    this.linkedArgs = Link.part(location.hash, 'args');
    this.applyLinkedArgs();
    if (linked === null || linked === this.view.text) return this.run();
    this.model.fileBytes = null;
    this.model.tableBytes = null;
    this.view.showProblem(linked, { example: '' });
    return this.run();
  }

  applyLinkedArgs() {
    if (this.linkedArgs === null) return;
    const args = this.linkedArgs;
    this.linkedArgs = null;
    this.view.tick(args);
  }

  changeLanguage(wanted) {
    // The link keeps the language (and the ticks) when it holds the problem.
    if (Link.holdsProblem(location.hash)) {
      const problem = Link.problem(location.hash);
      if (problem !== null) history.replaceState(null, '', Link.of(problem, this.view.args(), wanted));
    }
    this.speak(wanted);
  }

  // The page's words and the sections' labels in `wanted`, then a check:
  // the answer's words come in that language too.
  async speak(wanted) {
    await this.model.speak(wanted);
    this.view.translate();
    this.view.buildOptions((typed) => (typed ? this.runSoon() : this.run()));
    this.applyLinkedArgs();
    this.run();
  }
}
