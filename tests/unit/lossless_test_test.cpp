#include "chase/passes.h"
#include "drivers/lossless_test.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <sstream>

#include "problem/tableau.h"
#include "random_problem.h"
#include "test_text.h"

namespace morvelin {
namespace {

TEST(Universe, HoldsEveryNamedAttributeOnceSortedByUnsignedBytes) {
  const struct {
    std::vector<std::string> components;
    const char* expected;
  } cases[] = {
      {{}, ""},
      {{"A,B", "B,C"}, "A|B|C"},
      {{"AB,C", "A,D"}, "A|AB|C|D"},
      {{"B,A,B", "a", "A"}, "A|B|a"},
      {{",A,,B,", ","}, "A|B"},  // empty names are not attributes
      {{"A-B,A>B"}, "A-B|A>B"},  // only ',' separates names here
      {{"\xE9,z,Z"}, "Z|z|\xE9"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> universe = {"stale"};
    attributal(universe, c.components);
    EXPECT_EQ(join(universe), c.expected) << join(c.components);
  }
}

struct VerdictCase {
  const char* input;
  bool lossless;
};

void expect_verdicts(const std::vector<VerdictCase>& cases) {
  for (const auto& c : cases) {
    std::istringstream in(c.input);
    std::ostringstream console, report;
    EXPECT_EQ(Vmentes(in, console, report), c.lossless) << c.input;
  }
}

TEST(Verdict, DecidesTheProblemsOfTheTextbook) {
  expect_verdicts({
      {"A,B B,C B->C", true},
      {"A,B B,C A->B", false},
      {"A,B B,C", false},
      {"A,D A,B B,E C,D,E A,E A->C B->C C->D D,E->C C,E->A", true},
      {"A,B B,C A,C A,C->B", false},
      {"A,B,C A,B", true},    // one component holds everything
      {"A,B B,C ->C", true},  // an empty left side relates every pair
      {"A,B,C C,D A->B C->D", true},
      {"A,B,C C,D A->B", false},
      {"", false},
      {"A->B", false},  // no component at all
      {"A,B", true},    // a single component is the whole schema
      {"A,B A,B B->A", true},
  });
}

TEST(Verdict, NamesAreWholeWordsBetweenCommas) {
  expect_verdicts({
      // A component holds exactly the names its commas separate: AB is
      // neither A nor B.
      {"AB A,B", false},
      {"AB,C A,D", false},
      {"A,B,C AB,BC A->B", false},
      // Empty names from stray commas change nothing.
      {",A,,B,\nB,C,\nB->C", true},
      {"A,B, B,C, A->B", false},
  });
}

TEST(Verdict, NamesNoComponentHoldsStartAsEachRowsOwnSymbol) {
  expect_verdicts({
      // B is in no component: the rows disagree on it, so B->D relates none.
      {"AB,C A,D B->D", false},
      // Such a column can still be equalized and then relate rows.
      {"A,B B,C ->Z Z->C", true},
      {"A,B B,C A->Z Z->C", false},
      // On a right side it is never looked at by the verdict.
      {"A,B B,C B->Z", false},
      {"A,B B,C B->C,Z", true},
  });
}

// What the header of Dependencies, Decomposition and Schema promises, term
// by term.
void expect_invariants(const Schema& s, const std::string& problem) {
  SCOPED_TRACE(problem);
  // Dependencies: distinct names; every number a column; join parts sorted.
  EXPECT_EQ(std::set<std::string>(s.columns.begin(), s.columns.end()).size(), s.columns.size());
  auto in_range = [&](const std::vector<int>& set) {
    for (const int c : set) EXPECT_TRUE(c >= 0 && static_cast<std::size_t>(c) < s.columns.size());
  };
  for (const auto* list : {&s.deps, &s.mvds})
    for (const Schema::Dependency& d : *list) in_range(d.lhs), in_range(d.rhs);
  for (const auto& jd : s.jds)
    for (const std::vector<int>& part : jd) {
      in_range(part);
      EXPECT_TRUE(std::adjacent_find(part.begin(), part.end(), std::greater_equal<int>()) == part.end());
    }
  // Decomposition: a row per distinct text, in order of first appearance;
  // a row's symbol one past its last position; its columns sorted in the
  // universe, which the rows cover.
  ASSERT_EQ(s.row_of.size(), s.components.size());
  std::vector<std::string> first_text;
  std::vector<int> last(s.row_count(), -1);
  for (std::size_t i = 0; i < s.components.size(); ++i) {
    const int row = s.row_of[i];
    ASSERT_TRUE(row >= 0 && static_cast<std::size_t>(row) <= first_text.size());
    if (static_cast<std::size_t>(row) == first_text.size()) first_text.push_back(s.components[i]);
    EXPECT_EQ(first_text[row], s.components[i]);
    last[row] = static_cast<int>(i);
  }
  ASSERT_EQ(first_text.size(), s.row_count());
  std::vector<char> held(s.universe_size, 0);
  for (std::size_t r = 0; r < s.row_count(); ++r) {
    EXPECT_EQ(s.row_symbol[r], last[r] + 1);
    const std::vector<int>& columns = s.row_columns[r];
    EXPECT_TRUE(std::adjacent_find(columns.begin(), columns.end(), std::greater_equal<int>()) == columns.end());
    for (const int c : columns) {
      ASSERT_TRUE(c >= 0 && static_cast<std::size_t>(c) < s.universe_size);
      held[c] = 1;
    }
  }
  EXPECT_TRUE(std::all_of(held.begin(), held.end(), [](char h) { return h != 0; }));
  // Schema: the universe first, sorted byte-wise.
  ASSERT_LE(s.universe_size, s.columns.size());
  EXPECT_TRUE(std::is_sorted(s.columns.begin(), s.columns.begin() + static_cast<std::ptrdiff_t>(s.universe_size)));
}

// Every way a schema is made keeps them: read from random problems (with
// repeated components, stray commas and names no component holds), with
// multivalued and join dependencies, and combined from two others.
TEST(Schema, EveryWayOfMakingOneKeepsItsInvariants) {
  std::mt19937 rng(23);
  for (int round = 0; round < 300; ++round) {
    const testing::RandomProblem p = testing::random_problem(rng);
    const Schema schema = build_schema(p.components, p.deps);
    expect_invariants(schema, p.text());
    const testing::RandomProblem q = testing::random_problem(rng);
    const Schema other = build_schema(q.components, q.deps);
    expect_invariants(combine_schemas(q.components, {&schema, &other}), p.text() + "\n" + q.text());
  }
  for (const char* text : {"A,B B,C A,B C,D\nA->>B\n*[A,B;B,C,D]\nZ->>A", "B,A\n*[B;A]\nA,Z->>B"})
    expect_invariants(read_schema(text), text);
}

// The tableau as "row: cells" lines, one per component position.
std::string show(const Schema& schema, const Tableau& t) {
  std::string out;
  for (std::size_t i = 0; i < schema.row_of.size(); ++i) {
    out += schema.components[i] + ":";
    for (int v : t[schema.row_of[i]]) out += " " + std::to_string(v);
    out += "\n";
  }
  return out;
}

TEST(Tableau, StartsWithZeroWhereTheComponentHoldsTheName) {
  const Schema s = build_schema({"A,B", "B,C", "A,B", "C"}, {{{"Z"}, {"A"}}});
  ASSERT_EQ(join(s.columns), "A|B|C|Z");
  EXPECT_EQ(s.universe_size, 3u);
  // Repeated text: one row, carrying the symbol of its later position.
  EXPECT_EQ(show(s, initial_tableau(s)),
            "A,B: 0 0 3 3\n"
            "B,C: 2 0 0 2\n"
            "A,B: 0 0 3 3\n"
            "C: 4 4 0 4\n");
}

TEST(Tableau, ChaseTurnsTheLargerSymbolIntoTheSmallerAcrossTheColumn) {
  const Schema s = build_schema({"A,B", "B,C", "C,D"}, {{{"B"}, {"C"}}, {{"C"}, {"D"}}});
  Tableau t = initial_tableau(s);
  std::vector<Step> steps;
  chase_by_passes(s, t, &steps);
  EXPECT_EQ(show(s, t),
            "A,B: 0 0 0 0\n"
            "B,C: 2 0 0 0\n"
            "C,D: 3 3 0 0\n");
  ASSERT_EQ(steps.size(), 3u);
  EXPECT_EQ(distinguished_row(s, t), 0);
}

TEST(Tableau, EqualizingTwoNonDistinguishedSymbolsKeepsTheSmaller) {
  const Schema s = build_schema({"A,B", "A,C", "A,D"}, {});
  Tableau t = initial_tableau(s);
  const int B = 1;
  EXPECT_TRUE(Egyenlosit(s, 1, 2, t, {B}));
  EXPECT_EQ(t[1][B], 2);
  EXPECT_EQ(t[2][B], 2);
  EXPECT_FALSE(Egyenlosit(s, 2, 1, t, {B}));
  EXPECT_TRUE(Egyenlosit(s, 2, 0, t, {B}));
  EXPECT_EQ(show(s, t),
            "A,B: 0 0 1 1\n"
            "A,C: 0 0 0 2\n"
            "A,D: 0 0 3 0\n");
}

}  // namespace
}  // namespace morvelin
