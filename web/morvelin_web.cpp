// The page's way into the checker: one call that takes the input file's
// bytes and the options, runs exactly what the console program runs, and
// answers in JSON with everything the page draws.
#include <emscripten/emscripten.h>

#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "base/encoding.h"
#include "base/json.h"
#include "base/language.h"
#include "base/texts.h"
#include "base/transcript.h"
#include "chase/fixpoint.h"
#include "chase/row_chase.h"
#include "chase/row_chase_view.h"
#include "chase/tableau_view.h"
#include "drivers/options.h"
#include "drivers/report_json.h"
#include "drivers/run.h"
#include "drivers/sections.h"
#include "reading/diagnostics.h"
#include "reading/notation.h"
#include "tables/csv.h"
#include "tables/discover.h"
#include "tables/table_report.h"
#include "teaching/grade.h"

namespace morvelin::web {
namespace {

// One step as the report writes it, in UTF-8, without its line end.
class StepText {
 public:
  explicit StepText(Encoding encoding)
      : out_(lines_, TextEncoding{Encoding::kUtf8, encoding}, no_report_, TextEncoding{}) {}
  template <typename Write>
  std::string operator()(Write&& write) {
    lines_.str("");
    write(out_);
    std::string line = lines_.str();
    line.pop_back();  // the line end
    return line;
  }

 private:
  std::ostringstream lines_;
  std::ostream no_report_{nullptr};
  Transcript out_;
};

std::string tableau_json(const Schema& schema, const CellAt& cell) {
  std::string out = "[";
  for (std::size_t i = 0; i < schema.components.size(); ++i) {
    out += i > 0 ? ",[" : "[";
    for (std::size_t c = 0; c < schema.columns.size(); ++c)
      out += (c > 0 ? "," : "") + json_number(cell(schema.row_of[i], static_cast<int>(c)));
    out += "]";
  }
  return out + "]";
}

// The chase that adds rows, drawn step by step: an equalization as in the
// chase of one row per component, and each added row with its symbols as
// they stood then, the rows it came from and the left side to mark. The
// final tableau is its rows in use, numbered as the report numbers them.
void row_chase_json(Json& json, const Schema& schema, const RowChase& chase, Encoding encoding) {
  const bool drawn = shown_row_by_row(schema, chase);
  json.field("drawn", json_bool(drawn));
  if (!drawn) return;
  auto numbers = [](const std::vector<int>& list) { return json_array(list, [](int v) { return json_number(v); }); };
  auto rows_json = [&](const std::vector<int>& which, const Tableau& rows) {
    return json_array(which, [&](int r) { return numbers(rows[r]); });
  };
  std::vector<int> initial(chase.initial.size());
  for (std::size_t r = 0; r < initial.size(); ++r) initial[r] = static_cast<int>(r);
  const std::vector<int> in_use = rows_in_use(chase);
  const std::vector<std::vector<int>> added = added_rows(schema, chase);
  StepText step_text(encoding);
  std::size_t i = 0;
  json.field("initial", rows_json(initial, chase.initial))
      .field("final", rows_json(in_use, chase.rows))
      .field("final_rows", numbers(in_use))
      .field("complete", json_number(chase.all_a))
      .field("steps", json_array(chase.steps, [&](const RowStep& s) {
               const std::string line = step_text([&](Transcript& out) { write_row_step(out, schema, s); });
               std::vector<int> from = s.kind == RowStep::Kind::kJoin ? s.sources : std::vector<int>{s.a, s.b};
               const std::vector<int> lhs = s.kind == RowStep::Kind::kEqualize      ? schema.deps[s.dep].lhs
                                            : s.kind == RowStep::Kind::kMultivalued ? schema.mvds[s.dep].lhs
                                                                                    : std::vector<int>{};
               Json step;
               step.field("a", json_number(s.a))
                   .field("b", json_number(s.b))
                   .field("rows", numbers(from))
                   .field("lhs", numbers(lhs))
                   .field("text", json_string(line));
               if (s.kind == RowStep::Kind::kEqualize)
                 step.field("column", json_number(s.column))
                     .field("from", json_number(s.from))
                     .field("to", json_number(s.to));
               else
                 step.field("added", numbers(added[i]));
               ++i;
               return step.done();
             }));
}

// The page's own words, by the name the page knows them by.
const std::pair<const char*, const char*> kPageTexts[] = {
    {"title", text::kPageTitle},
    {"tagline", text::kPageTagline},
    {"problem", text::kPageProblem},
    {"inputLabel", text::kPageInputLabel},
    {"language", text::kPageLanguage},
    {"example", text::kPageExample},
    {"choose", text::kPageChoose},
    {"openFile", text::kPageOpenFile},
    {"noFile", text::kPageNoFile},
    {"shareTitle", text::kPageShareTitle},
    {"share", text::kPageShare},
    {"live", text::kPageLive},
    {"check", text::kPageCheck},
    {"warnings", text::kPageWarnings},
    {"dropHint", text::kPageDropHint},
    {"result", text::kPageResult},
    {"reading", text::kPageReading},
    {"downloadReport", text::kPageDownloadReport},
    {"copySql", text::kPageCopySql},
    {"tableau", text::kPageTableau},
    {"initialTableau", text::kPageInitialTableau},
    {"first", text::kPageFirst},
    {"prev", text::kPagePrev},
    {"step", text::kPageStep},
    {"next", text::kPageNext},
    {"finalTableau", text::kPageFinalTableau},
    {"last", text::kPageLast},
    {"legendA", text::kPageLegendA},
    {"legendRow", text::kPageLegendRow},
    {"legendAgree", text::kPageLegendAgree},
    {"legendColumn", text::kPageLegendColumn},
    {"legendLhs", text::kPageLegendLhs},
    {"legendCell", text::kPageLegendCell},
    {"legendChanged", text::kPageLegendChanged},
    {"counterexample", text::kPageCounterexample},
    {"counterexampleExplained", text::kPageCounterexampleExplained},
    {"preservation", text::kPagePreservation},
    {"exampleRoad", text::kPageExampleRoad},
    {"exampleFiveComponents", text::kPageExampleFiveComponents},
    {"exampleThreeWayLossy", text::kPageExampleThreeWayLossy},
    {"exampleWholeSchema", text::kPageExampleWholeSchema},
    {"exampleCityStreetZip", text::kPageExampleCityStreetZip},
    {"exampleMinimalCover", text::kPageExampleMinimalCover},
    {"workerStopped", text::kPageWorkerStopped},
    {"linkCopied", text::kPageLinkCopied},
    {"linkInBar", text::kPageLinkInBar},
    {"tableRead", text::kPageTableRead},
    {"checking", text::kPageChecking},
    {"done", text::kPageDone},
    {"error", text::kPageError},
    {"hint", text::kPageHint},
    {"sizes", text::kPageSizes},
    {"utf8File", text::kPageUtf8File},
    {"utf16File", text::kPageUtf16File},
    {"cp1250File", text::kPageCp1250File},
    {"notDrawn", text::kPageNotDrawn},
    {"noCounterexampleSql", text::kPageNoCounterexampleSql},
    {"downloadFile", text::kPageDownloadFile},
    {"newRow", text::kPageNewRow},
    {"stepCount", text::kPageStepCount},
    {"noEquating", text::kPageNoEquating},
    {"finalWithRow", text::kPageFinalWithRow},
    {"finalNoRow", text::kPageFinalNoRow},
    {"projections", text::kPageProjections},
    {"preserved", text::kPagePreserved},
    {"notPreserved", text::kPageNotPreserved},
    {"sqlCopied", text::kPageSqlCopied},
    {"table", text::kPageTable},
    {"copyFile", text::kPageCopyFile},
    {"downloadScript", text::kPageDownloadScript},
    {"fileCopied", text::kPageFileCopied},
    {"tableFromText", text::kPageTableFromText},
    {"useFound", text::kPageUseFound},
    {"tableFound", text::kPageTableFound},
    {"tableChecks", text::kPageTableChecks},
    {"checkHolds", text::kPageCheckHolds},
    {"checkFails", text::kPageCheckFails},
    {"rowsShown", text::kPageRowsShown},
    {"reportName", text::kPageReportName},
    {"preserving", text::kPreserving},
    {"notPreserving", text::kNotPreserving},
    {"decompositionName", text::kPageDecompositionName},
    {"myAnswer", text::kPageMyAnswer},
};

std::string page_texts_json() {
  Json json;
  for (const auto& [name, words] : kPageTexts) json.field(name, json_string(cp1250_to_utf8(words)));
  return json.done();
}

// The language a page asks for; Hungarian for a name no file gives.
void speak(const char* name) {
  Language language = Language::kHungarian;
  language_named(name != nullptr ? name : "", language);
  set_language(language);
}

// The page's name of a section: its long option without the dashes.
std::string page_id(const Section& row) { return std::string(option(row.option).long_name).substr(2); }

// The answer a student may check under a section (a part of an answer file
// under its heading, in ASCII, which reads alike in every encoding; or a
// decomposition of their own in the form the section makes), from the
// registry; null where there is none.
const Answer* answer_box(OptionId id) {
  const Section* row = section_of(id);
  return row != nullptr && row->answer.offered ? &row->answer : nullptr;
}

// A student's answer to the section `id` (the page's name of it) of the
// problem `input`: {right, lines}, right null when it is not decided.
std::string check_answer(std::string input, const std::string& id, const std::string& answer_utf8) {
  const DecodedInput decoded = decode_input(input);
  const Answer* box = nullptr;
  for (const Section& row : kSections)
    if (row.web_label != nullptr && page_id(row) == id) box = answer_box(row.option);
  if (decoded.error != DecodeError::kNone || box == nullptr)
    return Json().field("right", "null").field("lines", "[]").done();
  const Encoding encoding = decoded.encoding;
  std::string answer = convert(answer_utf8, Encoding::kUtf8, encoding);
  if (box->heading != nullptr) answer = std::string(box->heading) + ":\n" + answer;
  const Grade g = grade_answer(input, encoding, answer, encoding, box->form, kDefaultSubsetBudget);
  std::vector<std::string> lines;
  std::string right = "null";
  if (box->heading != nullptr && !g.parts.empty()) {
    lines.push_back(part_feedback(g.parts[0], encoding));
    if (g.parts[0].right) right = json_bool(*g.parts[0].right);
  } else if (box->heading == nullptr && !g.no_component && g.decomposition) {
    // The feedback without the file's name; a BCNF decomposition need not
    // preserve every dependency, so its loss is told but is no fault.
    std::istringstream feedback(grade_feedback("", g, box->form));
    std::string line;
    std::getline(feedback, line);
    while (std::getline(feedback, line)) lines.push_back(line);
    const bool faults = !g.missing.empty() || !g.extra.empty() || !g.contained.empty() || g.lossless != true ||
                        g.forms_ok != true || (box->form == NormalForm::k3NF && !g.lost.empty());
    if (g.lossless.has_value() && g.forms_ok.has_value()) right = json_bool(!faults);
  } else {
    lines.push_back(cp1250_to_utf8(text::kGradeNoComponent));
  }
  return Json()
      .field("right", right)
      .field("lines", json_array(lines, [](const std::string& l) { return json_string(l); }))
      .done();
}

// The sections the page can ask for, from the table: its option, its
// label, whether it takes names and whether an answer may be checked.
std::string offered_sections_json() {
  std::vector<const Section*> rows;
  for (const Section& row : kSections)
    if (row.web_label != nullptr) rows.push_back(&row);
  return json_array(rows, [](const Section* row) {
    const Option& o = option(row->option);
    return Json()
        .field("id", json_string(page_id(*row)))
        .field("option", json_string(o.short_name != nullptr ? o.short_name : o.long_name))
        .field("long", json_string(o.long_name))
        .field("label", json_string(cp1250_to_utf8(row->web_label)))
        .field("names", json_bool(o.value == OptionValue::kNames))
        .field("file", json_bool(o.value == OptionValue::kFile))
        .field("answer", json_bool(answer_box(row->option) != nullptr))
        .done();
  });
}

// The options the page asks for, as the program takes them on its command
// line ("-k --closure A,B --3nf"), read by the program's own parser. Only
// the sections the page offers are taken; a decomposition's option needs no
// file name here (the page offers the file for download).
RunOptions page_options(const std::string& args, Encoding encoding) {
  std::vector<std::string> words;
  std::istringstream split(args);
  for (std::string word; split >> word;) {
    words.push_back(word);
    for (const Section& row : kSections) {
      const Option& o = option(row.option);
      const bool named = word == o.long_name || (o.short_name != nullptr && word == o.short_name);
      if (named && row.web_label != nullptr && o.value == OptionValue::kFile) words.push_back("-");
    }
  }
  const Options parsed = parse_options(words);
  RunOptions options;
  for (const Section& row : kSections) {
    if (row.web_label == nullptr) continue;
    const OptionId id = row.option;
    options[id].on = parsed[id].on;
    for (const std::string& value : parsed[id].values)
      options[id].values.push_back(option(id).value == OptionValue::kNames ? convert(value, Encoding::kUtf8, encoding)
                                                                           : value);
  }
  return options;
}

// `args`: the options, in UTF-8 (see page_options).
std::string check(std::string input, const std::string& args) {
  Json json;
  const DecodedInput decoded = decode_input(input);
  if (decoded.error != DecodeError::kNone) {
    const char* reason = utf16_error_text(decoded.error);
    return json
        .field("error", json_string(cp1250_to_utf8(text::kInputUnreadable) + " (" + cp1250_to_utf8(reason) + ")"))
        .done();
  }
  const Encoding encoding = decoded.encoding;
  auto shown = [&](const std::string& bytes) { return json_string(convert(bytes, encoding, Encoding::kUtf8)); };

  // The report, exactly as the console program writes it.
  std::ostringstream report;
  std::ostream no_console(nullptr);
  Transcript transcript(no_console, TextEncoding{encoding, encoding}, report, TextEncoding{encoding, encoding});
  std::vector<std::string> warnings;
  WarningPrinter printer([&](const std::string& line) { warnings.push_back(line); },
                         TextEncoding{Encoding::kUtf8, encoding});
  RunOptions options = page_options(args, encoding);
  options.warn = std::ref(printer);
  options.input_encoding = encoding;
  // The page always offers the script of a lossy decomposition.
  options[OptionId::kSql].on = true;
  SectionFiles files;
  options.files = &files;
  // Each section's results and text, to show it on its own.
  SectionJson sections;
  options.json = &sections;
  ReadReport reading;
  options.read_report = &reading;
  bool undecided = false;
  options.undecided = &undecided;
  bool no_decomposition = false;
  options.no_decomposition = &no_decomposition;

  const bool lossless = run_problem(input, transcript, options, [&](const Schema& schema, Fixpoint& fixpoint) {
    json.field("encoding", json_string(decoded.utf16                 ? "utf-16"
                                       : encoding == Encoding::kUtf8 ? "utf-8"
                                                                     : "windows-1250"))
        .field("components", json_array(schema.components, shown))
        .field("columns", json_array(schema.columns, shown))
        .field("universe", json_number(static_cast<long long>(schema.universe_size)))
        .field("order", json_array(display_order(schema, false), [](int c) { return json_number(c); }))
        .field("deps",
               json_array(schema.deps, [&](const Schema::Dependency& d) { return shown(dependency_text(schema, d)); }))
        .field("lhs", json_array(schema.deps, [&](const Schema::Dependency& d) {
                 return json_array(d.lhs, [](int c) { return json_number(c); });
               }));
    if (schema.adds_rows()) return row_chase_json(json, schema, fixpoint.rows(), encoding);
    const bool drawn = shown_cell_by_cell(schema);
    json.field("drawn", json_bool(drawn));
    if (drawn) {
      const Walk& walk = fixpoint.walk();
      StepText step_text(encoding);
      json.field("initial", tableau_json(schema, [&](int r, int c) { return walk.initial[r][c]; }))
          .field("final", tableau_json(schema, [&](int r, int c) { return walk.final_tableau[r][c]; }))
          .field("complete", json_number(fixpoint.first_all_a()))
          .field("steps", json_array(walk.steps, [&](const Step& s) {
                   const std::string line = step_text([&](Transcript& out) { write_step(out, schema, s); });
                   return "{\"dep\":" + json_number(s.dep) + ",\"a\":" + json_number(s.a) +
                          ",\"b\":" + json_number(s.b) + ",\"column\":" + json_number(s.column) +
                          ",\"from\":" + json_number(s.from) + ",\"to\":" + json_number(s.to) +
                          ",\"text\":" + json_string(line) + "}";
                 }));
    }
  });
  if (reading.error)
    return Json()
        .field("error", json_string(cp1250_to_utf8(text::kInputUnreadable) + ": " +
                                    format_read_error(*reading.error, TextEncoding{Encoding::kUtf8, encoding})))
        .done();
  printer.summarize();
  transcript.verdict(lossless, !undecided, !no_decomposition);
  std::vector<std::string> notes;
  for (std::size_t i = 0; i < reading.notes.size(); ++i)
    notes.push_back(note_text(reading, i, TextEncoding{Encoding::kUtf8, encoding}));
  json.field("notes", json_array(notes, [](const std::string& n) { return json_string(n); }));
  json.field("lossless", json_bool(lossless))
      .field("decided", json_bool(!undecided))
      .field("verdict", json_string(cp1250_to_utf8(verdict_words(lossless, !undecided, !no_decomposition))))
      .field("warnings", json_array(warnings, [](const std::string& w) { return json_string(w); }))
      .field("report", json_string(base64(report.str())))
      .field("sql", json_string(files[static_cast<std::size_t>(OptionId::kSql)]))
      .field("files", Json()
                          .field("3nf", json_string(base64(files[static_cast<std::size_t>(OptionId::k3nf)])))
                          .field("bcnf", json_string(base64(files[static_cast<std::size_t>(OptionId::kBcnf)])))
                          .field("ddl", json_string(base64(files[static_cast<std::size_t>(OptionId::kDdl)])))
                          .field("why", json_string(base64(files[static_cast<std::size_t>(OptionId::kWhy)])))
                          .done())
      .field("sections", sections_json(sections));
  return json.done();
}

// The rows the page shows of a table, and the most of them it marks.
constexpr std::size_t kShownRows = 200;
constexpr std::size_t kMarkedPairs = 20;

// The functional dependencies of `problem` (UTF-8) held against the rows:
// each written as read, whether it holds, and the rows of the first pairs
// that break it. A name the table lacks leaves the dependency out.
std::string checks_json(const TableInput& input, const std::string& problem) {
  ReadingSettings settings;
  settings.encoding = Encoding::kUtf8;
  const Schema schema = read_schema(problem, &settings);
  std::vector<std::string> out;
  for (const Schema::Dependency& dep : schema.deps) {
    Columns lhs, rhs;
    std::vector<std::string> unknown;
    dependency_columns(input, schema, dep, Encoding::kUtf8, lhs, rhs, unknown);
    if (!unknown.empty() || rhs.empty()) continue;
    const FdCheck check = check_fd(input.table, lhs, rhs, kMarkedPairs);
    std::vector<std::size_t> rows;
    for (const auto& [a, b] : check.pairs) rows.push_back(a), rows.push_back(b);
    Columns both = lhs;
    both.insert(both.end(), rhs.begin(), rhs.end());
    out.push_back(
        Json()
            .field("dependency", json_string(dependency_text(schema, dep)))
            .field("holds", json_bool(check.holds()))
            .field("groups", json_number(static_cast<long long>(check.groups)))
            .field("rows", json_array(rows, [](std::size_t r) { return json_number(static_cast<long long>(r)); }))
            .field("columns", json_array(both, [](std::size_t c) { return json_number(static_cast<long long>(c)); }))
            .done());
  }
  return json_array(out, [](const std::string& item) { return item; });
}

// A CSV table (UTF-8, UTF-16 or Windows-1250): the problem its
// dependencies make, for the box, its size, its first rows and the
// dependencies found; with `problem`, its dependencies held against the
// rows.
std::string table(std::string bytes, const std::string& problem) {
  Json json;
  // The table last read, with the dependencies found in it: the page asks
  // again at each keystroke in the box, the table unchanged.
  static std::string last_bytes;
  static TableInput input;
  if (bytes.empty() || bytes != last_bytes) {
    last_bytes.clear();
    input = TableInput();
    TableError error;
    if (read_csv_text(bytes, NullRule::kEqual, input.table, error) && input.table.columns.size() > kMaxDiscoveryColumns)
      error.kind = TableErrorKind::kTooWide;
    if (error.kind != TableErrorKind::kNone)
      return json
          .field("error", json_string(cp1250_to_utf8(text::kTableUnreadable) + ": " +
                                      table_error_words(error, TextEncoding{Encoding::kUtf8, Encoding::kUtf8})))
          .done();
    name_columns(input);
    input.found = discover_dependencies(input.table, kDefaultSubsetBudget);
    last_bytes = std::move(bytes);
  }
  const Table& t = input.table;
  std::vector<std::string> shown;
  for (std::size_t r = 0; r < t.rows && r < kShownRows; ++r) {
    std::vector<std::string> cells;
    for (std::size_t c = 0; c < t.columns.size(); ++c) cells.push_back(t.is_missing(c, r) ? "" : t.text(c, r));
    shown.push_back(json_array(cells, [](const std::string& cell) { return json_string(cell); }));
  }
  // The problem's lines after the relation: the dependencies found.
  const std::string made = problem_from_table(input);
  std::vector<std::string> found;
  std::istringstream lines(made);
  std::string line;
  std::getline(lines, line);
  while (std::getline(lines, line))
    if (!line.empty()) found.push_back(line);
  return json.field("problem", json_string(made))
      .field("rows", json_number(static_cast<long long>(t.rows)))
      .field("columns", json_number(static_cast<long long>(t.columns.size())))
      .field("found", json_number(static_cast<long long>(input.found->fds.size())))
      .field("header", json_array(t.columns, [](const std::string& name) { return json_string(name); }))
      .field("shown", json_array(shown, [](const std::string& row) { return row; }))
      .field("dependencies", json_array(found, [](const std::string& line) { return json_string(line); }))
      .field("checks", problem.empty() ? "[]" : checks_json(input, problem))
      .done();
}

}  // namespace
}  // namespace morvelin::web

extern "C" {

// The problem a CSV table's dependencies make, from `size` bytes at
// `data`: {"problem", "rows", "columns", "found", "header", "shown",
// "dependencies", "checks"} or {"error"}, in `language`; `problem` (UTF-8,
// may be empty) the dependencies to hold against the rows. Valid until
// the next call.
EMSCRIPTEN_KEEPALIVE const char* morvelin_table(const char* data, int size, const char* problem, const char* language) {
  static std::string answer;
  morvelin::web::speak(language);
  answer = morvelin::web::table(std::string(data, static_cast<std::size_t>(size)), problem != nullptr ? problem : "");
  return answer.c_str();
}

// Checks the problem in `size` bytes at `data`; `args` holds the options
// of the sections asked for as the program takes them ("-k --closure A,B",
// UTF-8; see morvelin_sections), `language` the language of the answer's
// words ("hu", "en"). The answer stays valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* morvelin_check(const char* data, int size, const char* args, const char* language) {
  static std::string answer;
  morvelin::web::speak(language);
  answer = morvelin::web::check(std::string(data, static_cast<std::size_t>(size)), args != nullptr ? args : "");
  return answer.c_str();
}

// The sections the page offers, as a JSON array, labelled in `language`
// ("hu", "en"); valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* morvelin_sections(const char* language) {
  static std::string answer;
  morvelin::web::speak(language);
  answer = morvelin::web::offered_sections_json();
  return answer.c_str();
}

// A student's answer (UTF-8) to the section `section` ("keys", "3nf", ...)
// of the problem in `size` bytes at `data`, checked by its properties:
// {"right": true|false|null, "lines": [...]}, in `language`; valid until
// the next call.
EMSCRIPTEN_KEEPALIVE const char* morvelin_answer(const char* data, int size, const char* section, const char* answer,
                                                 const char* language) {
  static std::string reply;
  morvelin::web::speak(language);
  reply = morvelin::web::check_answer(std::string(data, static_cast<std::size_t>(size)),
                                      section != nullptr ? section : "", answer != nullptr ? answer : "");
  return reply.c_str();
}

// The problem in `size` bytes at `data` as the checker decodes it (UTF-16
// with or without its mark, UTF-8, Windows-1250), in UTF-8, for the page's
// text box; valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* morvelin_decode(const char* data, int size) {
  static std::string text;
  text.assign(data, static_cast<std::size_t>(size));
  const morvelin::DecodedInput decoded = morvelin::decode_input(text);
  if (decoded.encoding != morvelin::Encoding::kUtf8) text = morvelin::cp1250_to_utf8(text);
  return text.c_str();
}

// The page's own words in `language`, as a JSON object; valid until the
// next call.
EMSCRIPTEN_KEEPALIVE const char* morvelin_texts(const char* language) {
  static std::string answer;
  morvelin::web::speak(language);
  answer = morvelin::web::page_texts_json();
  return answer.c_str();
}
}
