// Each component's projection, keys and normal form against the
// definitions, and the decompositions the program proposes against the
// properties they promise.
#include "analyses/normal_forms.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <sstream>

#include "analyses/decompose.h"
#include "random_problem.h"
#include "reading/input.h"
#include "reference.h"
#include "run_text.h"

namespace morvelin {
namespace {

testing::RandomSettings small_components() {
  testing::RandomSettings s;
  s.names = 6;
  s.min_components = 1;
  s.max_components = 4;
  s.max_deps = 8;
  s.wide_percent = 0;
  return s;
}

// Whether every dependency of `a` follows from `b`.
bool implies_all(const std::vector<Schema::Dependency>& b, const std::vector<Schema::Dependency>& a,
                 std::size_t columns) {
  for (const Schema::Dependency& d : a)
    for (int y : d.rhs)
      if (!testing::implies(b, columns, d.lhs, y)) return false;
  return true;
}

TEST(NormalForms, ProjectionKeysAndFormAreTheDefinitions) {
  std::mt19937 rng(16);
  int forms[4] = {};
  for (int round = 0; round < 5000; ++round) {
    const testing::RandomProblem p = testing::random_problem(rng, small_components());
    const Schema schema = build_schema(p.components, p.deps);
    ProjectionContext context(schema);
    for (std::size_t row = 0; row < schema.row_count(); ++row) {
      const std::vector<int>& names = schema.row_columns[row];
      const ComponentAnalysis a = context.analyse(names, 1000000, 1000);
      ASSERT_TRUE(a.computed && a.keys_complete) << p.text();
      const std::vector<Schema::Dependency> projection = testing::projection_by_subsets(schema, names);
      ASSERT_TRUE(implies_all(a.cover, projection, schema.columns.size())) << "a cover too weak: " << p.text();
      ASSERT_TRUE(implies_all(projection, a.cover, schema.columns.size())) << "a cover too strong: " << p.text();
      std::vector<std::vector<int>> keys;
      const int form = testing::normal_form_by_definition(schema, names, &keys);
      std::vector<std::vector<int>> got = a.keys;
      for (auto& k : got) std::sort(k.begin(), k.end());
      ASSERT_EQ(std::set<std::vector<int>>(got.begin(), got.end()),
                std::set<std::vector<int>>(keys.begin(), keys.end()))
          << p.text();
      ASSERT_EQ(static_cast<int>(a.form), form) << p.text() << " component " << row;
      ++forms[form];
    }
  }
  for (const int count : forms) EXPECT_GT(count, 50);  // every form met often enough
}

// The problem file a decomposition writes, read back.
Schema read_back(const std::string& text) { return read_schema(text); }

TEST(Decompositions, TheMethodWithoutProjectionGivesBcnfPartsLosslessly) {
  std::mt19937 rng(29);
  for (int round = 0; round < 2000; ++round) {
    testing::RandomSettings settings = small_components();
    settings.outside_percent = 0;
    const testing::RandomProblem p = testing::random_problem(rng, settings);
    const Schema schema = build_schema(p.components, p.deps);
    if (schema.columns.empty()) continue;
    ProjectionContext context(schema);
    std::vector<int> all(schema.columns.size());
    for (std::size_t c = 0; c < all.size(); ++c) all[c] = static_cast<int>(c);
    Normalization d;
    d.components = bcnf_without_projection(context, all);
    d.deps = schema.deps;
    const std::string text = decomposition_text(schema, d);
    const Schema proposed = read_back(text);
    ASSERT_EQ(proposed.universe_size, schema.columns.size()) << p.text() << "\n" << text;
    ASSERT_TRUE(testing::reference_verdict(proposed)) << "lossy: " << p.text() << "\n" << text;
    for (const std::vector<int>& component : proposed.row_columns)
      ASSERT_EQ(testing::normal_form_by_definition(proposed, component), 3) << p.text() << "\n" << text;
  }
}

TEST(Decompositions, Are3nfOrBcnfLosslessAndAsPreservingAsPromised) {
  std::mt19937 rng(17);
  for (int round = 0; round < 2000; ++round) {
    testing::RandomSettings settings = small_components();
    settings.outside_percent = 0;
    settings.empty_lhs_percent = 3;
    const testing::RandomProblem p = testing::random_problem(rng, settings);
    const Schema schema = build_schema(p.components, p.deps);
    if (schema.columns.empty()) continue;
    // A budget of one left side sends the BCNF split to the method without
    // projections wherever it needs one.
    for (const auto& [bcnf, budget] : {std::pair{false, 1000000}, {true, 1000000}, {false, 1}, {true, 1}}) {
      const Normalization d = bcnf ? decompose_bcnf(schema, budget, 1000) : synthesize_3nf(schema, budget, 1000);
      ASSERT_TRUE(d.complete);
      const Schema proposed = read_back(decomposition_text(schema, d));
      const std::string what = p.text() + (bcnf ? " (BCNF)" : " (3NF)") + "\n" + decomposition_text(schema, d);
      ASSERT_EQ(proposed.universe_size, schema.columns.size()) << what;
      ASSERT_TRUE(testing::reference_verdict(proposed)) << "lossy: " << what;
      // The file's dependencies are equivalent to the input's: both read
      // into one schema, the input's first.
      testing::RandomProblem deps_only = p;
      deps_only.components.clear();
      const Schema both = read_back(decomposition_text(schema, d) + " " + deps_only.text());
      std::vector<Schema::Dependency> theirs(both.deps.begin(),
                                             both.deps.begin() + static_cast<std::ptrdiff_t>(proposed.deps.size()));
      std::vector<Schema::Dependency> ours(both.deps.begin() + static_cast<std::ptrdiff_t>(proposed.deps.size()),
                                           both.deps.end());
      ASSERT_TRUE(implies_all(theirs, ours, both.columns.size()) && implies_all(ours, theirs, both.columns.size()))
          << what;
      const std::vector<bool> preserved = testing::preserved_dependencies_plainly(proposed);
      if (!bcnf) {
        ASSERT_TRUE(std::all_of(preserved.begin(), preserved.end(), [](bool k) { return k; })) << what;
      }
      for (const std::vector<int>& component : proposed.row_columns)
        ASSERT_GE(testing::normal_form_by_definition(proposed, component), bcnf ? 3 : 2) << what;
      // A form said is the form, or (made by a method, past the budget) at most it.
      for (std::size_t i = 0; i < d.components.size(); ++i) {
        const ComponentAnalysis& a = d.analyses[i];
        if (!a.form_known()) continue;
        const int truth = testing::normal_form_by_definition(schema, d.components[i]);
        if (a.computed) {
          ASSERT_EQ(static_cast<int>(a.form), truth) << what;
        } else {
          ASSERT_LE(static_cast<int>(a.form), truth) << what;
        }
      }
    }
  }
}

TEST(NormalForms, TextbookCases) {
  const struct {
    const char* input;
    const char* expected;  // a part of the report
  } cases[] = {
      // City, street, zip: 3NF, not BCNF, and no BCNF decomposition keeps C,S->Z.
      {"C,S,Z C,S->Z Z->C", "  normalforma: 3NF; nem BCNF: Z->C: Z nem szuperkulcs\n"},
      {"A,B,C A->B,C", "  normalforma: BCNF\n"},
      {"A,B,C A->B B->C", "  normalforma: 2NF; nem 3NF: B->C: B nem szuperkulcs, C nem elsodleges attributum\n"},
      {"A,B,C,D A,B->C A->D",
       "  normalforma: 1NF; nem 2NF: A->D: A a(z) A,B kulcs valodi resze, D nem elsodleges attributum\n"},
      // A component sees what the others' dependencies imply on it.
      {"A,C A,B B,C A->B B->C", "A,C\n  fuggosegek: A->C\n"},
  };
  for (const auto& c : cases) {
    const testing::RunOutput run = testing::run_text(c.input, testing::sections_on({OptionId::kNormalForms}));
    std::string plain;  // the report without its accents, to keep the table readable
    for (const char ch : run.report) {
      switch (static_cast<unsigned char>(ch)) {
        case 0xE1: plain += 'a'; break;
        case 0xE9: plain += 'e'; break;
        case 0xED: plain += 'i'; break;
        case 0xF3:
        case 0xF5:
        case 0xF6: plain += 'o'; break;
        case 0xFA:
        case 0xFC:
        case 0xFB: plain += 'u'; break;
        default: plain += ch;
      }
    }
    EXPECT_NE(plain.find(c.expected), std::string::npos) << c.input << "\n" << plain;
  }
}

// Forty names, each pair of neighbours determining the next: many sets to
// try for a projection; `extra` components beside them.
std::string neighbours(const std::string& extra) {
  std::string text;
  for (int i = 0; i < 40; ++i) text += (i > 0 ? "," : "") + std::string("N") + std::to_string(i);
  text += extra;
  for (int i = 0; i + 2 < 40; ++i)
    text += " N" + std::to_string(i) + ",N" + std::to_string(i + 2) + "->N" + std::to_string(i + 1);
  return text;
}

TEST(NormalForms, TheWholeSchemaNeedsNoProjectionAndNoBudget) {
  // A chain of forty names in one component: its own dependencies, however
  // small the budget of left sides.
  std::string text;
  for (int i = 0; i < 40; ++i) text += (i > 0 ? "," : "") + std::string("N") + std::to_string(i);
  for (int i = 0; i + 1 < 40; ++i) text += " N" + std::to_string(i) + "->N" + std::to_string(i + 1);
  RunOptions options = testing::sections_on({OptionId::kNormalForms});
  options[OptionId::kMaxSubsets].values = {"1"};
  const testing::RunOutput run = testing::run_text(text, options);
  EXPECT_EQ(run.report.find("meg\xE1llt"), std::string::npos);
  EXPECT_NE(run.report.find("A felbont\xE1s norm\xE1lform\xE1ja: 2NF"), std::string::npos);
}

TEST(NormalForms, BudgetStopsWithASentenceNotAGuess) {
  // A component of forty names beside another: its dependencies come from a projection.
  const std::string text = neighbours(" N0,Z");
  RunOptions options = testing::sections_on({OptionId::kNormalForms, OptionId::kBcnf});
  options[OptionId::kMaxSubsets].values = {"50"};
  const testing::RunOutput run = testing::run_text(text, options);
  EXPECT_NE(run.report.find(" 50 bal oldal vizsg\xE1lata ut\xE1n a keres\xE9s meg\xE1llt"), std::string::npos)
      << run.report;
  // What is known without the projection: a dependency of the input breaks BCNF.
  EXPECT_NE(run.report.find("norm\xE1lforma: nem BCNF: N0,N2->N1: N0,N2 nem szuperkulcs; a 3NF \xE9s a 2NF a "
                            "--max-subsets korl\xE1ton bel\xFCl nem d\xF6nthet\xF5 el"),
            std::string::npos);
  EXPECT_NE(run.report.find("A felbont\xE1s norm\xE1lform\xE1ja nem \xE1llap\xEDthat\xF3 meg"), std::string::npos);
  // The BCNF split goes on without the projection, and says how.
  EXPECT_NE(run.report.find("Tsou \xE9s Fischer"), std::string::npos);
  EXPECT_NE(run.bcnf, "");
}

}  // namespace
}  // namespace morvelin

namespace morvelin {
namespace {

TEST(Decompositions, WhatIsLostIsExactlyWhatIsLost) {
  // B,C holds B->C; nothing brings D to B: of B->C,D only B->D is lost.
  const Schema schema = read_schema("A,B,C,D B->C,D A->D");
  Normalization d;
  d.components = {{1, 2}, {0, 1}, {0, 3}};  // B,C; A,B; A,D
  d.deps = schema.deps;
  ProjectionContext context(schema);
  for (const std::vector<int>& c : d.components) d.analyses.push_back(context.analyse(c, 1000, 1000));
  std::ostringstream console, report;
  Transcript out(console, report);
  write_decomposition(out, schema, d, check_file(decomposition_text(schema, d)), true);
  EXPECT_NE(report.str().find("elv\xE9sz: B->D\n"), std::string::npos) << report.str();
}

TEST(Decompositions, ANameNoFileCouldHoldIsNamedAndNothingIsWritten) {
  // A token after the dependencies without an arrow: a right side named ">C",
  // which a dependency in a file would read back as "C".
  RunOptions options = testing::sections_on({OptionId::k3nf});
  const testing::RunOutput run = testing::run_text("A,B A->B >C", options);
  EXPECT_EQ(run.three_nf, "");
  EXPECT_NE(run.report.find("A felbont\xE1s nem \xEDrhat\xF3 feladatf\xE1jlba: a(z) \x84>C\x94 n\xE9v"),
            std::string::npos)
      << run.report;
}

}  // namespace
}  // namespace morvelin
