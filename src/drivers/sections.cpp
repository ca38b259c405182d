#include "drivers/sections.h"

#include <cassert>
#include <algorithm>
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
#include "base/files.h"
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
#include "problem/names.h"
#include "reading/input.h"
#include "teaching/exercises.h"

namespace morvelin {

namespace {


JsonNames json_names(const SectionContext& s) { return JsonNames{s.schema, s.out.input_encoding()}; }

// What decided the question after the chase stopped: the join tree's edges,
// each with its multivalued dependency (two components: the one edge).
void write_join_tree_test(Transcript& out, const Schema& schema, const JoinTreeTest& tree) {
  const bool two = tree.edges.size() == 1 && schema.row_count() == 2;
  out.own(two ? text::kTwoComponentTest : text::kJoinTreeTest).own(verdict_words(tree.lossless)).end_line();
  if (two) return;
  // A row by the first component written for it.
  auto component = [&](int row) {
    return schema.components[std::find(schema.row_of.begin(), schema.row_of.end(), row) - schema.row_of.begin()];
  };
  for (const JoinTreeTest::Edge& e : tree.edges)
    out.user("  " + multivalued_text(schema, Schema::Dependency{e.lhs, e.rhs}))
        .own(text::kJoinTreeEdgeOpen).user(component(e.row))
        .own(text::kJoinTreeEdgeParent).user(component(e.parent))
        .own(e.implied ? text::kJoinTreeImplied : text::kJoinTreeNotImplied).end_line();
}

void write_tableau_section(SectionContext& s) {
  if (s.schema.adds_rows()) {
    write_row_chase(s.out, s.schema, s.fixpoint.rows());
    if (!s.fixpoint.rows().decided())
      if (const JoinTreeTest* tree = s.fixpoint.join_tree_test()) write_join_tree_test(s.out, s.schema, *tree);
    if (s.json != nullptr) s.json->field("all_a_row", json_number(s.fixpoint.first_all_a()));
    return;
  }
  write_chase_walkthrough(s.schema, s.out, s.fixpoint);
  if (s.json != nullptr) s.json->field("all_a_row", json_number(s.fixpoint.first_all_a()));
}

void write_counterexample_section(SectionContext& s) {
  const bool above = s.options.on(SectionId::kTableau);
  if (s.schema.adds_rows()) {
    const RowChase& chase = s.fixpoint.rows();
    const JoinTreeTest* tree = s.fixpoint.join_tree_test();
    write_row_counterexample(s.out, s.schema, chase, above,
                             tree != nullptr ? std::optional<bool>(tree->lossless) : std::nullopt);
    if (s.json != nullptr)
      s.json->field("all_a_row", json_number(s.fixpoint.first_all_a()))
          .field("rows", json_number(static_cast<long long>(rows_in_use(chase).size())))
          .field("columns", json_number(static_cast<long long>(s.schema.columns.size())));
    return;
  }
  if (s.fixpoint.lossless()) {
    write_counterexample(s.out, s.schema, s.fixpoint.first_all_a(), {}, above);
  } else {
    write_counterexample(s.out, s.schema, -1, s.fixpoint.cells(), above);
  }
  if (s.json == nullptr) return;
  s.json->field("all_a_row", json_number(s.fixpoint.lossless() ? s.fixpoint.first_all_a() : -1))
      .field("rows", json_number(static_cast<long long>(s.schema.components.size())))
      .field("columns", json_number(static_cast<long long>(s.schema.columns.size())));
}

// The script holds the whole instance, rows times columns: past the limit
// it would run to gigabytes, so it is left out with its size.
void write_sql(SectionContext& s) {
  if (s.file == nullptr || s.fixpoint.lossless() || !s.fixpoint.decided() || s.schema.universe_size == 0) return;
  // The chase that adds rows leaves out the rows equal to an earlier one.
  const bool adds_rows = s.schema.adds_rows();
  const std::vector<int> in_use = adds_rows ? rows_in_use(s.fixpoint.rows()) : std::vector<int>();
  const std::size_t rows = adds_rows ? in_use.size() : s.schema.components.size();
  const std::size_t columns = s.schema.columns.size();
  const std::size_t limit = setting(s.options, SectionId::kSqlMaxCells);
  if (rows * columns > limit) {
    // Each cell at most a symbol (b and the row's number) in quotes and ", ".
    const std::size_t per_cell = 5 + std::to_string(rows).size();
    const std::size_t megabytes = (rows * columns * per_cell) / (1024 * 1024) + 1;
    if (s.file_note != nullptr)
      *s.file_note = words(text::kSqlTooLarge) + std::to_string(rows) + words(text::kCounterexampleSizeRows) +
                     std::to_string(columns) + words(text::kSqlTooLargeCells) + std::to_string(rows * columns) +
                     words(text::kSqlTooLargeBytes) + std::to_string(megabytes) + words(text::kSqlTooLargeLimit) +
                     std::to_string(limit) + words(text::kSqlTooLargeHint);
    return;
  }
  if (adds_rows) {
    const Tableau& final_rows = s.fixpoint.rows().rows;
    *s.file = counterexample_sql(
        s.schema, [&](int r, int c) { return final_rows[in_use[r]][c]; }, s.out.input_encoding(), rows);
    return;
  }
  *s.file = counterexample_sql(s.schema, s.fixpoint.cells(), s.out.input_encoding());
}

void write_preservation_section(SectionContext& s) {
  const Preservation p = check_preservation(s.schema, setting(s.options, SectionId::kMaxSubsets),
                                            setting(s.options, SectionId::kMaxKeys));
  write_preservation(s.out, s.schema, p, s.options.on(SectionId::kTableau));
  if (s.json != nullptr) write_preservation_json(*s.json, json_names(s), p);
}

void write_closure_section(SectionContext& s) {
  std::vector<std::string> closures;
  const JsonNames j = json_names(s);
  for (const std::string& names : s.request.values) {
    const ClosureTrace trace = closure_trace(s.schema, names);
    for (const std::string& name : trace.unknown)
      if (s.options.warn) s.options.warn(Warning{WarningKind::kUnknownClosureName, names, name, {}});
    write_closure(s.out, s.schema, trace);
    if (s.schema.adds_rows()) write_dependency_basis(s.out, s.schema, trace.start);
    if (s.json != nullptr) closures.push_back(closure_json(j, trace));
  }
  if (s.json != nullptr) s.json->field("closures", json_array(closures, [](const std::string& c) { return c; }));
}


void write_implies_section(SectionContext& s) {
  std::vector<std::string> results;
  for (const std::string& written : s.request.values) {
    const Implication r = check_implication(s.schema, written);
    write_implication(s.out, s.schema, written, r);
    if (s.json == nullptr) continue;
    results.push_back(implication_json(json_names(s), written, r));
  }
  if (s.json != nullptr) s.json->field("dependencies", json_array(results, [](const std::string& r) { return r; }));
}

void write_equivalent_section(SectionContext& s) {
  const Equivalence e = check_equivalence(s.schema, read_schema(s.options.equivalent));
  write_equivalence(s.out, e);
  if (s.json != nullptr) write_equivalence_json(*s.json, json_names(s), e);
}

void write_keys_section(SectionContext& s) {
  const std::size_t limit = setting(s.options, SectionId::kMaxKeys);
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
  const CoverAnalysis cover = analyse_cover(s.schema, kStepListLimit);
  write_cover(s.out, s.schema, cover);
  if (s.json != nullptr) write_cover_json(*s.json, json_names(s), cover);
}

void write_normal_forms_section(SectionContext& s) {
  const NormalFormsAnalysis forms =
      analyse_normal_forms(s.schema, setting(s.options, SectionId::kMaxSubsets),
                           setting(s.options, SectionId::kMaxKeys), s.options.progress);
  write_normal_forms(s.out, s.schema, forms);
  if (s.json == nullptr) return;
  std::vector<std::vector<int>> names;
  for (const ComponentAnalysis& a : forms.analyses) names.push_back(a.names);
  s.json->field("components", analyses_json(json_names(s), names, forms.analyses));
}

void write_decomposition_section(SectionContext& s, bool bcnf) {
  const std::size_t budget = setting(s.options, SectionId::kMaxSubsets);
  const std::size_t max_keys = setting(s.options, SectionId::kMaxKeys);
  const Normalization d =
      bcnf ? decompose_bcnf(s.schema, budget, max_keys) : synthesize_3nf(s.schema, budget, max_keys);
  const std::string text =
      d.complete && unwritable_name(s.schema, d) < 0 ? decomposition_text(s.schema, d) : std::string();
  const DecompositionCheck check = text.empty() ? DecompositionCheck() : check_file(text);
  write_decomposition(s.out, s.schema, d, check, bcnf);
  if (s.file != nullptr) *s.file = text;
  if (s.json != nullptr) write_decomposition_json(*s.json, json_names(s), d, check, !text.empty());
}

void write_4nf_section(SectionContext& s) {
  const FourthNormalFormDecomposition d = decompose_4nf(s.schema, setting(s.options, SectionId::kMaxSubsets));
  write_4nf_decomposition(s.out, s.schema, d);
  if (s.file != nullptr) *s.file = d.file;
  if (s.json != nullptr) s.json->field("written", json_bool(!d.file.empty()));
}

void write_3nf_section(SectionContext& s) { write_decomposition_section(s, false); }
void write_bcnf_section(SectionContext& s) { write_decomposition_section(s, true); }

}  // namespace

constexpr std::array<Section, kSectionCount> kSections = {{
    {SectionId::kTableau, "-t", "--tableau", OptionValue::kNone, nullptr, text::kHelpTableau,
     text::kWebTableau, write_tableau_section},
    {SectionId::kCounterexample, "-c", "--counterexample", OptionValue::kNone, nullptr,
     text::kHelpCounterexample, text::kWebCounterexample, write_counterexample_section},
    {SectionId::kSql, nullptr, "--sql", OptionValue::kFile, text::kValueFile, text::kHelpSql, nullptr,
     write_sql, text::kNoSqlScript, text::kSqlNotWritten},
    {SectionId::kSqlMaxCells, nullptr, "--sql-max-cells", OptionValue::kNumber, text::kValueNumber,
     text::kHelpSqlMaxCells, nullptr, nullptr, nullptr, nullptr, kDefaultSqlMaxCells},
    {SectionId::kMaxRows, nullptr, "--max-rows", OptionValue::kNumber, text::kValueNumber, text::kHelpMaxRows,
     nullptr, nullptr, nullptr, nullptr, kDefaultMaxRows},
    {SectionId::kPreservation, "-p", "--preservation", OptionValue::kNone, nullptr, text::kHelpPreservation,
     text::kWebPreservation, write_preservation_section},
    {SectionId::kClosure, nullptr, "--closure", OptionValue::kNames, text::kValueNames, text::kHelpClosure,
     text::kWebClosure, write_closure_section},
    {SectionId::kImplies, nullptr, "--implies", OptionValue::kDependency, text::kValueDependency,
     text::kHelpImplies, nullptr, write_implies_section},
    {SectionId::kEquivalent, nullptr, "--equivalent", OptionValue::kFile, text::kValueFile, text::kHelpEquivalent,
     nullptr, write_equivalent_section},
    {SectionId::kKeys, "-k", "--keys", OptionValue::kNone, nullptr, text::kHelpKeys,
     text::kWebKeys, write_keys_section},
    {SectionId::kMaxKeys, nullptr, "--max-keys", OptionValue::kNumber, text::kValueNumber, text::kHelpMaxKeys, nullptr, nullptr, nullptr, nullptr, kDefaultMaxKeys},
    {SectionId::kCover, "-m", "--cover", OptionValue::kNone, nullptr, text::kHelpCover,
     text::kWebCover, write_cover_section},
    {SectionId::kNormalForms, "-n", "--normal-forms", OptionValue::kNone, nullptr, text::kHelpNormalForms,
     text::kWebNormalForms, write_normal_forms_section},
    {SectionId::kMaxSubsets, nullptr, "--max-subsets", OptionValue::kNumber, text::kValueNumber,
     text::kHelpMaxSubsets, nullptr, nullptr, nullptr, nullptr, kDefaultSubsetBudget},
    {SectionId::k3nf, nullptr, "--3nf", OptionValue::kFile, text::kValueFile, text::kHelp3nf,
     text::kWeb3nf, write_3nf_section, text::kDecompositionNotWritten, text::kDecompositionWriteFailed},
    {SectionId::kBcnf, nullptr, "--bcnf", OptionValue::kFile, text::kValueFile, text::kHelpBcnf,
     text::kWebBcnf, write_bcnf_section, text::kDecompositionNotWritten, text::kDecompositionWriteFailed},
    {SectionId::k4nf, nullptr, "--4nf", OptionValue::kFile, text::kValueFile, text::kHelp4nf, nullptr,
     write_4nf_section, text::kDecompositionNotWritten, text::kDecompositionWriteFailed},
    // Written by the driver from every section's results.
    {SectionId::kJson, nullptr, "--json", OptionValue::kFile, text::kValueFile, text::kHelpJson, nullptr, nullptr,
     nullptr, text::kJsonWriteFailed},
    {SectionId::kLatex, nullptr, "--latex", OptionValue::kFile, text::kValueFile, text::kHelpLatex, nullptr, nullptr,
     nullptr, text::kLatexWriteFailed},
    // For teachers: grading answers, generating exercises (see main.cpp).
    {SectionId::kGrade, nullptr, "--grade", OptionValue::kFile, text::kValueTask, text::kHelpGrade, nullptr,
     nullptr},
    {SectionId::kRequire, nullptr, "--require", OptionValue::kForm, text::kValueForm, text::kHelpRequire, nullptr,
     nullptr},
    {SectionId::kFeedback, nullptr, "--feedback", OptionValue::kFile, text::kValueDir, text::kHelpFeedback,
     nullptr, nullptr},
    {SectionId::kGenerate, nullptr, "--generate", OptionValue::kNumber, text::kValueNumber, text::kHelpGenerate,
     nullptr, nullptr, nullptr, nullptr, 1},
    {SectionId::kSeed, nullptr, "--seed", OptionValue::kNumber, text::kValueNumber, text::kHelpSeed, nullptr,
     nullptr, nullptr, nullptr, kDefaultSeed},
    {SectionId::kNames, nullptr, "--names", OptionValue::kNumber, text::kValueNumber, text::kHelpNames, nullptr,
     nullptr, nullptr, nullptr, kDefaultExerciseNames},
    {SectionId::kComponents, nullptr, "--components", OptionValue::kNumber, text::kValueNumber, text::kHelpComponents, nullptr, nullptr, nullptr, nullptr, kDefaultExerciseComponents},
    {SectionId::kUtf8, nullptr, "--utf8", OptionValue::kNone, nullptr, text::kHelpUtf8, nullptr, nullptr},
    {SectionId::kLetters, nullptr, "--letters", OptionValue::kNone, nullptr, text::kHelpLetters, nullptr, nullptr},
    {SectionId::kMaxInput, nullptr, "--max-input", OptionValue::kNumber, text::kValueMegabytes, text::kHelpMaxInput,
     nullptr, nullptr, nullptr, nullptr, kDefaultInputLimitMb},
    {SectionId::kLang, nullptr, "--lang", OptionValue::kLanguage, text::kValueLanguage, text::kHelpLang, nullptr,
     nullptr},
}};

// The rows stand in SectionId order, so that section() finds a row by its id.
constexpr bool in_order(const std::array<Section, kSectionCount>& rows) {
  for (std::size_t i = 0; i < rows.size(); ++i)
    if (static_cast<std::size_t>(rows[i].id) != i) return false;
  return true;
}
static_assert(in_order(kSections), "kSections must list the sections in SectionId order");

std::string section_help() {
  constexpr std::size_t kColumn = 24;  // where the help texts start
  std::string out;
  for (const Section& row : kSections) {
    std::string line = "  ";
    line += row.short_name != nullptr ? std::string(row.short_name) + ", " : "    ";
    line += row.long_name;
    if (row.value_name != nullptr) line += std::string(" ") + words(row.value_name);
    line += std::string(line.size() + 2 <= kColumn ? kColumn - line.size() : 2, ' ');
    std::string help = words(row.help);
    if (const std::size_t at = help.find("{default}"); at != std::string::npos)
      help.replace(at, 9, std::to_string(row.default_value));
    for (const char c : help) {
      line += c;
      if (c == '\n') line += std::string(kColumn, ' ');
    }
    out += line + '\n';
  }
  return out;
}

void write_sections(const Schema& schema, Transcript& out, Fixpoint& fixpoint, const RunOptions& options) {
  for (const Section& row : kSections) {
    const SectionRequest& request = options[row.id];
    if (!request.on || row.write == nullptr) continue;
    std::string* file = options.files != nullptr ? &(*options.files)[static_cast<std::size_t>(row.id)] : nullptr;
    std::string* note =
        options.file_notes != nullptr ? &(*options.file_notes)[static_cast<std::size_t>(row.id)] : nullptr;
    Json json;
    std::string text;
    // A tap set before (the whole report, for --latex) gets the section's
    // text after it.
    std::string* const outer = out.tap();
    if (options.json != nullptr) out.set_tap(&text);
    SectionContext context{schema,  out,  fixpoint, options, request,
                           file,    note, options.json != nullptr ? &json : nullptr};
    row.write(context);
    if (options.json != nullptr) {
      out.set_tap(outer);
      if (outer != nullptr) *outer += text;
      // Without the empty line that opens a section.
      if (!text.empty() && text[0] == '\n') text.erase(0, 1);
      (*options.json)[static_cast<std::size_t>(row.id)] = json.field("text", json_string(text)).done();
    }
  }
}

}  // namespace morvelin
