// libFuzzer target: arbitrary bytes through the decoder, the reader, the
// splitter and every section. Aborts when the echo is not the same on both
// outputs, when an engine disagrees with the pass-by-pass chase (the verdict,
// the first all-a row, the final tableau), when preservation disagrees with
// its definition, or when a closure, the keys, the cover, a normal form or a
// proposed decomposition break theirs; with multivalued and join
// dependencies, when the chase that adds rows, the join tree or 4NF do; and
// when the reader gives another problem than the plain reading without a
// note.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <sstream>
#include <string>

#include "analyses/attribute_closure.h"
#include "analyses/cover.h"
#include "analyses/decompose.h"
#include "analyses/fourth_normal_form.h"
#include "analyses/keys.h"
#include "analyses/normal_forms.h"
#include "analyses/preservation.h"
#include "base/encoding.h"
#include "chase/chase.h"
#include "chase/join_tree.h"
#include "chase/row_chase.h"
#include "engines.h"
#include "reading/input.h"
#include "reading/notation.h"
#include "reference.h"
#include "reference_row_chase.h"

namespace {

void check(bool ok) {
  if (!ok) std::abort();
}

// Multivalued and join dependencies: the chase that adds rows against the
// plain one, its replay against its own final rows, the join tree against
// every tree and the chase, 4NF against its definition.
void check_multivalued(const morvelin::Schema& schema) {
  using namespace morvelin;
  if (!schema.adds_rows() || schema.row_count() > 6 || schema.columns.size() > 8) return;
  const RowChase chase = chase_with_rows(schema, 2000);
  // The plain chase tries every choice of rows for each part of a join.
  bool small = chase.rows.size() <= 16;
  for (const auto& parts : schema.jds) small = small && parts.size() <= 3;
  if (chase.decided() && small) check(chase.lossless() == testing::reference_row_chase_verdict(schema));
  if (!chase.stopped) check(testing::replay_ends_in_final_rows(schema, chase));
  const std::optional<std::vector<int>> tree = join_tree(schema);
  check(tree.has_value() == testing::acyclic_by_every_tree(schema));
  if (tree) check(testing::is_join_tree(schema, *tree));
  if (const std::optional<JoinTreeTest> test = join_tree_test(schema); test && chase.decided())
    check(test->lossless == chase.lossless());
  if (!schema.jds.empty()) return;  // the two-row oracle knows both other kinds only
  for (const std::vector<int>& component : schema.row_columns) {
    const FourthNormalForm f = check_4nf(schema, component, SIZE_MAX);
    check(f.decided && f.in_4nf == testing::in_4nf_by_definition(schema, component));
  }
}

}  // namespace

// The grammar against the plain reading (tokens; components, then X->Y):
// an input read without a note, a refusal, a multivalued or a join
// dependency reads as the plain reading does.
void check_plain_reading(const std::string& input, morvelin::Encoding encoding) {
  using namespace morvelin;
  ReadingSettings settings;
  settings.encoding = encoding;
  const Reading reading = read_notation(input, settings);
  if (reading.error || !reading.mvds.empty() || !reading.jds.empty()) return;
  if (std::any_of(reading.items.begin(), reading.items.end(), [](const Item& i) { return i.noted; })) return;
  const testing::LiteralReading plain = testing::literal_reading(input);
  check(reading.components == plain.components);
  check(reading.deps.size() == plain.deps.size());
  for (std::size_t i = 0; i < plain.deps.size(); ++i)
    check(reading.deps[i].X == plain.deps[i].X && reading.deps[i].Y == plain.deps[i].Y);
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace morvelin;
  std::string bytes(reinterpret_cast<const char*>(data), size);
  const DecodedInput decoded = decode_input(bytes);
  if (decoded.error != DecodeError::kNone) return 0;
  check_plain_reading(bytes, decoded.encoding);
  std::istringstream in(bytes);
  std::ostringstream console, report;
  std::vector<std::string> components;
  std::vector<fuggoseg> deps;
  kinyer(in, console, report, components, deps);
  check(console.str() == report.str());

  check_multivalued(read_schema(bytes));

  const Schema schema = build_schema(components, deps);
  // The references are slow; keep them to problems they finish fast.
  if (schema.row_count() > 40 || schema.columns.size() > 60 || schema.deps.size() > 60) return 0;
  const Tableau reference = testing::reference_tableau(schema);
  const int first = distinguished_row(schema, reference);
  for (const testing::Engine& engine : testing::engines())
    check(engine.first_all_a(schema) == (engine.exact_row ? first : (first >= 0 ? 0 : -1)));
  Chase full(schema);
  full.run(false);
  for (std::size_t r = 0; r < schema.row_count(); ++r)
    for (std::size_t c = 0; c < schema.columns.size(); ++c)
      check(full.symbol(static_cast<int>(r), static_cast<int>(c)) == reference[r][c]);

  check(preserved_dependencies(schema) == testing::preserved_dependencies_plainly(schema));

  const std::size_t columns = schema.columns.size();
  std::string asked;
  for (std::size_t c = 0; c < columns; ++c)
    if ((size >> (c % 16)) & 1) asked += (asked.empty() ? "" : ",") + schema.columns[c];
  const ClosureTrace trace = closure_trace(schema, asked);
  std::vector<char> start(columns, 0), got(columns, 0);
  for (int c : trace.start) start[c] = 1;
  for (int c : trace.closure) got[c] = 1;
  check(got == testing::closure_by_passes(schema.deps, start));

  if (columns <= 12) {
    const CandidateKeys found = candidate_keys(schema, SIZE_MAX);
    const std::vector<std::vector<int>> expected = testing::keys_by_subsets(schema);
    check(std::set<std::vector<int>>(found.keys.begin(), found.keys.end()) ==
          std::set<std::vector<int>>(expected.begin(), expected.end()));
  }

  const MinimalCover cover = minimal_cover(schema, size % 2 == 0);
  std::vector<Schema::Dependency> result;
  for (int e : cover.kept) result.push_back(cover.reduced[e]);
  for (const Schema::Dependency& d : schema.deps)
    for (int y : d.rhs) check(testing::implies(result, columns, d.lhs, y));
  for (std::size_t k = 0; k < result.size(); ++k) {
    check(testing::implies(schema.deps, columns, result[k].lhs, result[k].rhs[0]));
    std::vector<Schema::Dependency> rest = result;
    rest.erase(rest.begin() + static_cast<std::ptrdiff_t>(k));
    check(!testing::implies(rest, columns, result[k].lhs, result[k].rhs[0]));
  }

  // Normal forms against their definition, and the decompositions the
  // program proposes read back and checked as any problem.
  if (columns > 10) return 0;
  ProjectionContext context(schema);
  for (const std::vector<int>& component : schema.row_columns) {
    const ComponentAnalysis a = context.analyse(component, SIZE_MAX, SIZE_MAX);
    check(a.computed && static_cast<int>(a.form) == testing::normal_form_by_definition(schema, component));
  }
  for (const bool bcnf : {false, true}) {
    const Normalization d =
        bcnf ? decompose_bcnf(schema, SIZE_MAX, SIZE_MAX) : synthesize_3nf(schema, SIZE_MAX, SIZE_MAX);
    if (unwritable_name(schema, d) >= 0) continue;
    const std::string text = decomposition_text(schema, d);
    const Schema proposed = read_schema(text);
    if (proposed.columns.empty()) continue;
    check(testing::reference_verdict(proposed));
    const std::vector<bool> preserved = preserved_dependencies(proposed);
    check(bcnf || std::all_of(preserved.begin(), preserved.end(), [](bool p) { return p; }));
    for (const std::vector<int>& component : proposed.row_columns)
      check(testing::normal_form_by_definition(proposed, component) >= (bcnf ? 3 : 2));
  }
  return 0;
}
