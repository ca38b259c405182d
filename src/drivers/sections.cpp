/*
 * Writes the part of the report that each option asked for, and with it a file and a JSON object
 * where the caller takes them. write_sections walks kSections, packs the run's schema, transcript,
 * fixpoint and options into a SectionContext and calls the row's writer. A writer runs its
 * analysis, prints through s.out and tests s.file and s.json for null before it fills them. All
 * writers share one fixpoint, so the tableau, the counterexample and the SQL script speak of the
 * same chase. The rows come from options.def, expanded by a macro near the end and checked at
 * compile time.
 */
#include "drivers/sections.h"

#include <cassert>
#include <algorithm>
#include <iterator>
#include <optional>
#include <string>

#include "analyses/attribute_closure.h"
#include "analyses/cover.h"
#include "analyses/decompose.h"
#include "analyses/fourth_normal_form.h"
#include "analyses/implication.h"
#include "analyses/keys.h"
#include "analyses/normal_forms.h"
#include "analyses/preservation.h"
#include "base/json.h"
#include "base/set_ops.h"
#include "base/texts.h"
#include "chase/counterexample.h"
#include "chase/dependency_basis.h"
#include "chase/fixpoint.h"
#include "chase/row_chase.h"
#include "chase/row_chase_view.h"
#include "chase/tableau_view.h"
#include "problem/json_names.h"
#include "reading/input.h"
#include "reading/notation.h"
#include "tables/armstrong.h"
#include "tables/ddl.h"
#include "tables/why.h"

namespace morvelin {

namespace {

JsonNames json_names(const SectionContext& s) { return JsonNames{s.schema, s.out.input_encoding()}; }

// What decided the question after the chase stopped: the join tree's edges,
// each with its multivalued dependency (two components: the one edge).
void write_join_tree_test(Transcript& out, const Schema& schema, const JoinTreeTest& tree) {
  // With one edge between two rows, the verdict on that edge is the verdict on the whole tree, so
  // the heading line says everything and the list of edges is left out.
  const bool two = tree.edges.size() == 1 && schema.row_count() == 2;
  out.own(two ? text::kTwoComponentTest : text::kJoinTreeTest).own(verdict_words(tree.lossless)).end_line();
  if (two) return;
  // A row by the first component written for it.
  auto component = [&](int row) {
    // Several components may share a row: with row_of = {0, 1, 0}, row 0 gives component 0 and
    // never component 2. The row must be one that row_of holds, since a failed find would index
    // past the last component.
    return schema.components[std::find(schema.row_of.begin(), schema.row_of.end(), row) - schema.row_of.begin()];
  };
  for (const JoinTreeTest::Edge& e : tree.edges)
    out.user("  " + multivalued_text(schema, Schema::Dependency{e.lhs, e.rhs}))
        .own(text::kJoinTreeEdgeOpen)
        .user(component(e.row))
        .own(text::kJoinTreeEdgeParent)
        .user(component(e.parent))
        .own(e.implied ? text::kJoinTreeImplied : text::kJoinTreeNotImplied)
        .end_line();
}

void write_tableau_section(SectionContext& s) {
  // The schema decides which chase ran. When it adds rows, they are in fixpoint.rows(); otherwise
  // the tableau keeps one row set and its cells are in fixpoint.cells(). The counterexample and
  // the SQL script split on the same test.
  if (s.schema.adds_rows()) {
    write_row_chase(s.out, s.schema, s.fixpoint.rows());
    // The join tree test matters only when the row chase stopped without an answer. A null pointer
    // means there was no such test, and the section then ends with the chase itself.
    if (!s.fixpoint.rows().decided())
      if (const JoinTreeTest* tree = s.fixpoint.join_tree_test()) write_join_tree_test(s.out, s.schema, *tree);
    if (s.json != nullptr) s.json->field("all_a_row", json_number(s.fixpoint.first_all_a()));
    return;
  }
  write_chase_walkthrough(s.schema, s.out, s.fixpoint);
  if (s.json != nullptr) s.json->field("all_a_row", json_number(s.fixpoint.first_all_a()));
}

void write_counterexample_section(SectionContext& s) {
  // Tells the counterexample's writers whether this run was asked for the tableau section as well.
  const bool above = s.options.on(OptionId::kTableau);
  if (s.schema.adds_rows()) {
    const RowChase& chase = s.fixpoint.rows();
    // Null when no join tree test was made. It is handed on as an empty optional, so that "not
    // tested" stays apart from "tested and lossy".
    const JoinTreeTest* tree = s.fixpoint.join_tree_test();
    write_row_counterexample(s.out, s.schema, chase, above,
                             tree != nullptr ? std::optional<bool>(tree->lossless) : std::nullopt);
    // Here the rows are those in use at the end of the chase, not the components: the chase may
    // have added rows, and rows equal to an earlier one do not count.
    if (s.json != nullptr)
      s.json->field("all_a_row", json_number(s.fixpoint.first_all_a()))
          .field("rows", json_number(static_cast<long long>(rows_in_use(chase).size())))
          .field("columns", json_number(static_cast<long long>(s.schema.columns.size())));
    return;
  }
  // The writer takes one of two pairs: the index of the row of all a's with no cells, or -1 with
  // the chased cells, which are then the counterexample. The index and the cells must change
  // together.
  if (s.fixpoint.lossless()) {
    write_counterexample(s.out, s.schema, s.fixpoint.first_all_a(), {}, above);
  } else {
    write_counterexample(s.out, s.schema, -1, s.fixpoint.cells(), above);
  }
  if (s.json == nullptr) return;
  // A lossy decomposition has no row of all a's, and a reader of the JSON sees that as -1, the
  // same value the writer was given.
  s.json->field("all_a_row", json_number(s.fixpoint.lossless() ? s.fixpoint.first_all_a() : -1))
      .field("rows", json_number(static_cast<long long>(s.schema.components.size())))
      .field("columns", json_number(static_cast<long long>(s.schema.columns.size())));
}

// The script holds the whole instance, rows times columns: past the limit
// it would run to gigabytes, so it is left out with its size.
void write_sql(SectionContext& s) {
  // A lossless decomposition has no counterexample, an undecided chase has not settled one, and
  // without attributes there is no column to create. In these cases the file is left as it was,
  // which is how the caller learns that there is nothing to write.
  if (s.file == nullptr || s.fixpoint.lossless() || !s.fixpoint.decided() || s.schema.universe_size == 0) return;
  // The chase that adds rows leaves out the rows equal to an earlier one.
  const bool adds_rows = s.schema.adds_rows();
  // Holds indices into the chase's rows, not the rows themselves, and is empty for the chase that
  // adds none.
  const std::vector<int> in_use = adds_rows ? rows_in_use(s.fixpoint.rows()) : std::vector<int>();
  const std::size_t rows = adds_rows ? in_use.size() : s.schema.components.size();
  const std::size_t columns = s.schema.columns.size();
  const std::size_t limit = setting(s.options, OptionId::kSqlMaxCells);
  // The limit counts cells, not bytes or rows, and an instance exactly at the limit is still
  // written.
  if (rows * columns > limit) {
    // Each cell at most a symbol (b and the row's number) in quotes and ", ".
    const std::size_t per_cell = 5 + std::to_string(rows).size();
    // The division rounds down and the + 1 makes up for it, so the figure is never 0. For 2000
    // rows and 1000 columns per_cell is 5 + 4 = 9, the script takes up to 18000000 bytes, the
    // division gives 17 and the note says 18.
    const std::size_t megabytes = (rows * columns * per_cell) / (1024 * 1024) + 1;
    if (s.file_note != nullptr)
      *s.file_note = words(text::kSqlTooLarge) + std::to_string(rows) + words(text::kCounterexampleSizeRows) +
                     std::to_string(columns) + words(text::kSqlTooLargeCells) + std::to_string(rows * columns) +
                     words(text::kSqlTooLargeBytes) + std::to_string(megabytes) + words(text::kSqlTooLargeLimit) +
                     std::to_string(limit) + words(text::kSqlTooLargeHint);
    return;
  }
  if (adds_rows) {
    // Row r of the script is row in_use[r] of the chase: with in_use = {0, 2}, the script's row 1
    // is the chase's row 2. Passing r straight through would bring back the rows that were left
    // out.
    const Tableau& final_rows = s.fixpoint.rows().rows;
    *s.file = counterexample_sql(
        s.schema, [&](int r, int c) { return final_rows[in_use[r]][c]; }, s.out.input_encoding(), rows);
    return;
  }
  *s.file = counterexample_sql(s.schema, s.fixpoint.cells(), s.out.input_encoding());
}

void write_preservation_section(SectionContext& s) {
  // Judged from the schema alone, without the fixpoint, so it does not depend on whether the chase
  // came to an answer.
  const Preservation p =
      check_preservation(s.schema, setting(s.options, OptionId::kMaxSubsets), setting(s.options, OptionId::kMaxKeys));
  write_preservation(s.out, s.schema, p, s.options.on(OptionId::kTableau));
  if (s.json != nullptr) write_preservation_json(*s.json, json_names(s), p);
}

void write_closure_section(SectionContext& s) {
  // The JSON objects are gathered here while the report is written closure by closure, because the
  // array goes into the section's object as one field after the loop.
  std::vector<std::string> closures;
  const JsonNames j = json_names(s);
  for (const std::string& names : s.request.values) {
    // The value is read by the problem's own settings and joined again with commas, so under
    // --letters the value AB reaches closure_trace as A,B.
    const ClosureTrace trace = closure_trace(s.schema, join(read_names(names, reading_settings(s.options)), ","));
    // A name that the relation does not have draws a warning and does not end the section: the
    // closure of the value is written all the same.
    for (const std::string& name : trace.unknown)
      if (s.options.warn) s.options.warn(Warning{WarningKind::kUnknownClosureName, names, name, {}});
    write_closure(s.out, s.schema, trace);
    // Added only for a schema whose chase adds rows, and taken from the closure's own starting set
    // so that the two answers belong together.
    if (s.schema.adds_rows()) write_dependency_basis(s.out, s.schema, trace.start);
    if (s.json != nullptr) closures.push_back(closure_json(j, trace));
  }
  // The elements are finished JSON objects already, so the function passes them through. Making
  // strings of them here would quote them a second time.
  if (s.json != nullptr) s.json->field("closures", json_array(closures, [](const std::string& c) { return c; }));
}

void write_implies_section(SectionContext& s) {
  std::vector<std::string> results;
  for (const std::string& written : s.request.values) {
    // As the problem's dependencies are read: "A -> C", "A→C", "AB->C"
    // under --letters.
    const std::optional<std::string> asked = read_asked_dependency(written, reading_settings(s.options));
    // A text that does not read as a dependency goes on as it was written, so check_implication
    // still answers for it. The report and the JSON quote the text as written in either case, not
    // the form it was read into.
    const Implication r = check_implication(s.schema, asked.value_or(written));
    write_implication(s.out, s.schema, written, r);
    if (s.json == nullptr) continue;
    results.push_back(implication_json(json_names(s), written, r));
  }
  if (s.json != nullptr) s.json->field("dependencies", json_array(results, [](const std::string& r) { return r; }));
}

void write_equivalent_section(SectionContext& s) {
  const ReadingSettings reading = reading_settings(s.options);
  // The other problem is read with this run's settings, so --letters and the encoding hold for
  // both sides and their names can be compared.
  const Equivalence e = check_equivalence(s.schema, read_schema(s.options.equivalent, &reading));
  write_equivalence(s.out, e);
  if (s.json != nullptr) write_equivalence_json(*s.json, json_names(s), e);
}

// The table sections: each needs the rows of --table.
const TableInput* table_of(SectionContext& s) {
  // The message goes out here, so a caller that gets null only has to return. Its JSON object then
  // holds nothing but the text.
  if (s.options.table == nullptr) s.out.end_line().own(text::kNoTableForSection).end_line();
  return s.options.table;
}

// The dependencies found, as the JSON document gives them: each left side's
// names and the name it determines (UTF-8).
void discovery_json(SectionContext& s, const TableInput& input, const Discovery& found) {
  if (s.json == nullptr) return;
  const std::vector<std::string>& columns = input.table.columns;
  s.json->field("rows", json_number(static_cast<long long>(input.table.rows)))
      .field("distinct_rows", json_number(static_cast<long long>(found.distinct_rows)))
      .field("complete", json_bool(!found.stopped))
      .field("dependencies", json_array(found.fds, [&](const FoundDependency& fd) {
               // fd.lhs is a bit mask over the table's columns, where bit c stands for column c.
               // With columns A, B, C the mask 5 (binary 101) gives A and C, and the mask 0 gives
               // an empty array.
               std::vector<std::string> lhs;
               for (std::size_t c = 0; c < columns.size(); ++c)
                 if (fd.lhs >> c & 1) lhs.push_back(columns[c]);
               return Json()
                   .field("lhs", json_array(lhs, [](const std::string& n) { return json_string(n); }))
                   .field("rhs", json_string(columns[fd.rhs]))
                   .done();
             }));
}

void write_discover_section(SectionContext& s) {
  const TableInput* input = table_of(s);
  if (input == nullptr) return;
  write_table_heading(s.out, *input);
  // Dependencies that came with the table are written as they are: a second search would cost the
  // same time again.
  if (input->found) {
    write_discovery(s.out, *input, *input->found);
    return discovery_json(s, *input, *input->found);
  }
  // Left sides are masks with a bit for each column, so the width is tested before the search
  // starts. A table that is too wide gets the message and no JSON fields.
  if (input->table.columns.size() > kMaxDiscoveryColumns) {
    s.out.own(text::kTableTooWide).end_line();
    return;
  }
  // Stays empty when the caller does not listen. Otherwise it turns the search's two counts into
  // one line of text, and because it refers to s it may be used only during this call.
  std::function<void(std::size_t, std::size_t)> progress;
  if (s.options.progress)
    progress = [&](std::size_t size, std::size_t found) {
      s.options.progress(
          fill(words(text::kDiscoverProgress), {{"{size}", std::to_string(size)}, {"{found}", std::to_string(found)}}));
    };
  const Discovery found = discover_dependencies(input->table, setting(s.options, OptionId::kMaxSubsets), progress);
  write_discovery(s.out, *input, found);
  discovery_json(s, *input, found);
}

void write_check_section(SectionContext& s) {
  const TableInput* input = table_of(s);
  if (input == nullptr) return;
  // The discover section writes the same heading, so with both asked for it appears once.
  if (!s.options.on(OptionId::kDiscover)) write_table_heading(s.out, *input);
  std::vector<CheckResult> results;
  write_check(s.out, *input, s.schema, setting(s.options, OptionId::kMaxRows), &results);
  if (s.json == nullptr) return;
  // Indexed by a result's outcome, so the words must stay in the order of its values 0 to 3. A new
  // outcome needs its word here, or the index runs past the array.
  static constexpr const char* kOutcomes[] = {"holds", "fails", "unknown column", "undecided"};
  s.json->field("dependencies", json_array(results, [&](const CheckResult& r) {
                  return Json()
                      .field("dependency",
                             json_string(convert(r.dependency, s.options.input_encoding, Encoding::kUtf8)))
                      .field("outcome", json_string(kOutcomes[r.outcome]))
                      .field("groups", json_number(static_cast<long long>(r.groups)))
                      .done();
                }));
}

// Answers one row for each value given, in the order given. The answers go to the report alone, so
// the JSON object gets no field from here.
void write_row_section(SectionContext& s) {
  const TableInput* input = table_of(s);
  if (input == nullptr) return;
  for (const std::string& row : s.request.values)
    write_row_answer(s.out, *input, s.schema, row, setting(s.options, OptionId::kMaxRows));
}

void write_schema_section(SectionContext& s) {
  if (s.options.catalog == nullptr) return;
  const Catalog& catalog = *s.options.catalog;
  // The catalogue's texts are UTF-8, while the transcript takes user text in the input's encoding.
  const auto as_input = [&](const std::string& utf8) {
    return convert(utf8, Encoding::kUtf8, s.options.input_encoding);
  };
  const std::string line = fill(words(text::kSchemaHeading), {{"{tables}", std::to_string(catalog.tables.size())}});
  // fill leaves the {source} mark in place, and the line is cut there by hand, because the source
  // is user text and must go through user() while the words around it go through own(). The 8 is
  // the length of "{source}", so the mark and the number change together, and the heading must
  // contain the mark.
  const std::size_t at = line.find("{source}");
  s.out.end_line().own(line.substr(0, at)).user(as_input(catalog.source)).own(line.substr(at + 8)).end_line();
  for (std::size_t i = 0; i < catalog.tables.size(); ++i) s.out.user(as_input(catalog.tables[i].name)).end_line();
  for (const std::string& note : catalog.notes) s.out.own(text::kSchemaNote).user(" " + as_input(note)).end_line();
}

void write_ddl_section(SectionContext& s) {
  // SQLite unless --dialect says otherwise. The last value given wins, and back() needs at least
  // one value, hence the test that the option is on. An unknown name ends the section before any
  // analysis runs.
  Dialect dialect = Dialect::kSqlite;
  if (s.options.on(OptionId::kDialect) && !dialect_named(s.options[OptionId::kDialect].values.back(), dialect)) {
    s.out.end_line().own(text::kDdlUnknownDialect).end_line();
    return;
  }
  // Without components there are no tables to create, and the section writes nothing, not even a
  // heading.
  if (s.schema.components.empty()) return;
  const NormalFormsAnalysis forms =
      analyse_normal_forms(s.schema, setting(s.options, OptionId::kMaxSubsets), setting(s.options, OptionId::kMaxKeys));
  const DesignSql design = design_sql(s.schema, forms, preserved_dependencies(s.schema), dialect, s.options.table,
                                      s.options.input_encoding, setting(s.options, OptionId::kSqlMaxCells));
  s.out.end_line()
      .own(fill(words(text::kDdlHeading), {{"{dialect}", dialect == Dialect::kSqlite ? "SQLite" : "PostgreSQL"},
                                           {"{tables}", std::to_string(design.tables)},
                                           {"{keys}", std::to_string(design.foreign_keys)},
                                           {"{triggers}", std::to_string(design.triggers)}}))
      .end_line();
  if (design.migrates)
    s.out
        .own(fill(words(text::kDdlMigration),
                  {{"{before}", std::to_string(design.cells_before)}, {"{after}", std::to_string(design.cells_after)}}))
        .end_line();
  if (s.file != nullptr) *s.file = design.script;
}

// A case of --why in the JSON; its texts are UTF-8 already.
std::string why_case_json(const WhyCase& c) {
  const auto text = [](const std::string& utf8) { return json_string(utf8); };
  // The lambdas follow the data: a case holds tables, a table rows, a row cells, and json_array
  // applies the next one down at each level. Cells always become JSON strings, even where they
  // hold numbers.
  const auto table = [&](const WhyTable& t) {
    const auto row = [&](const std::vector<std::string>& cells) { return json_array(cells, text); };
    return Json()
        .field("name", text(t.name))
        .field("columns", json_array(t.columns, text))
        .field("rows", json_array(t.rows, row))
        .done();
  };
  return Json()
      .field("kind", text(c.kind))
      .field("dependency", text(c.dependency))
      .field("tables", json_array(c.tables, table))
      .done();
}

void write_why_section(SectionContext& s) {
  if (s.schema.components.empty()) return;
  const NormalFormsAnalysis forms =
      analyse_normal_forms(s.schema, setting(s.options, OptionId::kMaxSubsets), setting(s.options, OptionId::kMaxKeys));
  // One call writes the report and returns the script and the cases, so the file and the JSON show
  // the same examples as the text.
  const WhyRows why = write_why(s.out, s.schema, forms, preserved_dependencies(s.schema), s.fixpoint.lossless(),
                                s.options.table, setting(s.options, OptionId::kMaxRows));
  if (s.file != nullptr) *s.file = why.script;
  if (s.json == nullptr) return;
  s.json->field("cases", json_array(why.cases, why_case_json));
}

void write_armstrong_section(SectionContext& s) {
  const std::size_t budget = setting(s.options, OptionId::kMaxSubsets);
  const ArmstrongRelation relation = armstrong_relation(s.schema, budget);
  s.out.end_line();
  // No part of the relation is shown when the work was not finished. An Armstrong relation
  // satisfies exactly the dependencies that follow from the given ones, and one built from only
  // some of the closed sets could satisfy more.
  if (relation.too_wide || relation.stopped) {
    s.out
        .own(relation.too_wide ? words(text::kArmstrongTooWide)
                               : fill(words(text::kArmstrongStopped), {{"{budget}", std::to_string(budget)}}))
        .end_line();
    return;
  }
  s.out
      .own(fill(words(text::kArmstrongHeading),
                {{"{rows}", std::to_string(relation.rows.size())}, {"{closed}", std::to_string(relation.closed_sets)}}))
      .end_line();
  const std::string csv = armstrong_csv(s.schema, relation);
  // Shows the CSV line by line, as the file will hold it. For "A,B\n1,2\n" the lines start at 0
  // and 4, and start = 8 ends the loop. The CSV must end in a newline: after a last line without
  // one, end + 1 would wrap round to 0.
  for (std::size_t start = 0; start < csv.size();) {
    const std::size_t end = csv.find('\n', start);
    s.out.user(csv.substr(start, end - start)).end_line();
    start = end + 1;
  }
  if (s.file != nullptr) *s.file = csv;
}

void write_keys_section(SectionContext& s) {
  const std::size_t limit = setting(s.options, OptionId::kMaxKeys);
  std::function<void(std::size_t)> progress;
  if (s.options.progress) {
    progress = [&](std::size_t found) {
      s.options.progress(std::string(words(text::kKeySearchProgress)) + " " + std::to_string(found) + " " +
                         text::kKeySearchProgressTail);
    };
  }
  const KeyList keys = list_keys(s.schema, limit, progress);
  write_keys(s.out, s.schema, keys);
  if (s.json != nullptr) write_keys_json(*s.json, json_names(s), keys);
}

void write_cover_section(SectionContext& s) {
  // The limit is a constant and not an option's setting, unlike the budgets of the neighbouring
  // sections.
  const CoverAnalysis cover = analyse_cover(s.schema, kStepListLimit);
  write_cover(s.out, s.schema, cover);
  if (s.json != nullptr) write_cover_json(*s.json, json_names(s), cover);
}

void write_normal_forms_section(SectionContext& s) {
  // Three sections here run this analysis, and only this one hands on the progress sink; the DDL
  // and why sections run it silently.
  const NormalFormsAnalysis forms = analyse_normal_forms(s.schema, setting(s.options, OptionId::kMaxSubsets),
                                                         setting(s.options, OptionId::kMaxKeys), s.options.progress);
  write_normal_forms(s.out, s.schema, forms);
  if (s.json == nullptr) return;
  // Kept parallel to forms.analyses: names[i] are the names of the component that analyses[i] is
  // about.
  std::vector<std::vector<int>> names;
  for (const ComponentAnalysis& a : forms.analyses) names.push_back(a.names);
  s.json->field("components", analyses_json(json_names(s), names, forms.analyses));
}

void write_decomposition_section(SectionContext& s, bool bcnf) {
  const std::size_t budget = setting(s.options, OptionId::kMaxSubsets);
  const std::size_t max_keys = setting(s.options, OptionId::kMaxKeys);
  const Normalization d =
      bcnf ? decompose_bcnf(s.schema, budget, max_keys) : synthesize_3nf(s.schema, budget, max_keys);
  // The text stays empty when the search was cut short or when a name cannot be written in the
  // notation. From here on empty means "not written": no check is made, the file is empty and the
  // JSON is told false.
  const std::string text =
      d.complete && unwritable_name(s.schema, d) < 0 ? decomposition_text(s.schema, d) : std::string();
  // Checks the finished text and not the decomposition in memory, so the check covers what the
  // user will get.
  const DecompositionCheck check = text.empty() ? DecompositionCheck() : check_file(text);
  write_decomposition(s.out, s.schema, d, check, bcnf);
  if (s.file != nullptr) *s.file = text;
  if (s.json != nullptr) write_decomposition_json(*s.json, json_names(s), d, check, !text.empty());
}

void write_4nf_section(SectionContext& s) {
  const FourthNormalFormDecomposition d =
      decompose_4nf(s.schema, setting(s.options, OptionId::kMaxSubsets), setting(s.options, OptionId::kMaxKeys));
  write_4nf_decomposition(s.out, s.schema, d);
  // The decomposition brings its file text along, and an empty text means that none was written,
  // which is what the JSON field reports.
  if (s.file != nullptr) *s.file = d.file;
  if (s.json != nullptr) s.json->field("written", json_bool(!d.file.empty()));
}

// A row's writer takes the context and nothing else, so these two functions fix the flag.
void write_3nf_section(SectionContext& s) { write_decomposition_section(s, false); }
void write_bcnf_section(SectionContext& s) { write_decomposition_section(s, true); }

}  // namespace

bool relation_section_asked(const RunOptions& options) {
  // Goes by each row's reads column instead of a list of options, so a new row in options.def is
  // counted without a change here. kRelationByFunctional counts in this function and in the next
  // one, kTable in neither.
  for (const Section& row : kSections)
    if (options.on(row.option) && (row.reads == Reads::kRelation || row.reads == Reads::kRelationByFunctional))
      return true;
  return false;
}

bool functional_only_section_asked(const RunOptions& options) {
  for (const Section& row : kSections)
    if (options.on(row.option) &&
        (row.reads == Reads::kDecompositionByFunctional || row.reads == Reads::kRelationByFunctional))
      return true;
  return false;
}

ReadingSettings reading_settings(const RunOptions& options) {
  ReadingSettings settings;
  settings.single_letters = options.on(OptionId::kLetters);
  settings.encoding = options.input_encoding;
  return settings;
}

// Each entry of options.def becomes one initializer in the order of Section's members. The macro
// takes the writer before the label and the struct wants the label first, so the two change
// places. Writers must be declared above this point.
constexpr Section kSectionRows[] = {
#define MORVELIN_SECTION(id, writer, web_label, file_empty, reads, answer) \
  {OptionId::k##id, web_label, writer, file_empty, Reads::k##reads, answer},
#include "drivers/options.def"
};

// Every row writes, and names an option of its own, in the options' order.
template <std::size_t kRows>
constexpr bool well_formed(const Section (&rows)[kRows]) {
  // The options must rise strictly, so one listed twice fails just like one out of order. The
  // first row has none before it to compare with.
  for (std::size_t i = 0; i < kRows; ++i)
    if (rows[i].write == nullptr || (i > 0 && rows[i - 1].option >= rows[i].option)) return false;
  return true;
}
static_assert(well_formed(kSectionRows), "kSections: a row without a writer, or out of the options' order");

// A constexpr variable is internal to its unit by default; the extern declaration in sections.h,
// seen first, is what lets other units link to this one.
constexpr SectionRows kSections{std::begin(kSectionRows), std::end(kSectionRows)};

const Section* section_of(OptionId id) {
  for (const Section& row : kSections)
    if (row.option == id) return &row;
  return nullptr;
}

void write_sections(const Schema& schema, Transcript& out, Fixpoint& fixpoint, const RunOptions& options) {
  for (const Section& row : kSections) {
    const OptionRequest& request = options[row.option];
    if (!request.on) continue;
    // Files, notes and JSON have a slot for each option, also for options without a section, so
    // the index is the option's and not the row's place in kSections.
    const std::size_t at = static_cast<std::size_t>(row.option);
    std::string* file = options.files != nullptr ? &(*options.files)[at] : nullptr;
    std::string* note = options.file_notes != nullptr ? &(*options.file_notes)[at] : nullptr;
    Json json;
    std::string text;
    // A tap set before (the whole report, for --latex) gets the section's
    // text after it.
    std::string* const outer = out.tap();
    // The section's text is collected only when JSON is wanted; otherwise a tap set earlier stays
    // in place and receives it directly.
    if (options.json != nullptr) out.set_tap(&text);
    SectionContext context{schema,  out,  fixpoint, options,
                           request, file, note,     options.json != nullptr ? &json : nullptr};
    row.write(context);
    if (options.json != nullptr) {
      // The order matters: the earlier tap comes back first, then gets the text with its opening
      // newline, and only after that is the newline removed for the JSON. The text field is added
      // last, so even a section that set no fields gives an object.
      out.set_tap(outer);
      if (outer != nullptr) *outer += text;
      // Without the empty line that opens a section.
      if (!text.empty() && text[0] == '\n') text.erase(0, 1);
      (*options.json)[at] = json.field("text", json_string(text)).done();
    }
  }
}

}  // namespace morvelin
