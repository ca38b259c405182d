// --implies and --equivalent against the definitions: every derivation
// checked line by line against the rule it names, every "no" against the
// two rows it gives, random problems against closures by passes.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <sstream>
#include <string>

#include "analyses/implication.h"
#include "problem/names.h"
#include "problem/tableau.h"
#include "reading/input.h"
#include "reference.h"

namespace morvelin {
namespace {

bool inside(const std::vector<int>& part, const std::vector<int>& whole) {
  return std::includes(whole.begin(), whole.end(), part.begin(), part.end());
}

// Empty when every line follows by its rule from the lines before it and
// the last is X->Y; otherwise what is wrong.
std::string derivation_fault(const Schema& schema, const Implication& r) {
  using Rule = Derivation::Rule;
  const auto& lines = r.derivation.lines;
  if (lines.empty()) return "no line";
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const Derivation::Line& l = lines[i];
    const std::string at = "line " + std::to_string(i + 1) + ": ";
    for (const int from : {l.first, l.second})
      if (from >= static_cast<int>(i)) return at + "uses a later line";
    auto line = [&](int k) -> const Derivation::Line& { return lines[static_cast<std::size_t>(k)]; };
    switch (l.rule) {
      case Rule::kGiven: {
        const Schema::Dependency& d = schema.deps[static_cast<std::size_t>(l.dep)];
        if (sorted_unique(d.lhs) != l.lhs || sorted_unique(d.rhs) != l.rhs) return at + "not the given dependency";
        break;
      }
      case Rule::kReflexivity:
        if (!inside(l.rhs, l.lhs)) return at + "no reflexivity";
        break;
      case Rule::kTransitivity:
        if (line(l.first).lhs != l.lhs || line(l.first).rhs != line(l.second).lhs || line(l.second).rhs != l.rhs)
          return at + "no transitivity";
        break;
      case Rule::kUnion: {
        std::vector<int> both;
        std::set_union(line(l.first).rhs.begin(), line(l.first).rhs.end(), line(l.second).rhs.begin(),
                       line(l.second).rhs.end(), std::back_inserter(both));
        if (line(l.first).lhs != l.lhs || line(l.second).lhs != l.lhs || both != l.rhs) return at + "no union";
        break;
      }
      case Rule::kDecomposition:
        if (line(l.first).lhs != l.lhs || !inside(l.rhs, line(l.first).rhs)) return at + "no decomposition";
        break;
    }
  }
  if (lines.back().lhs != r.lhs || lines.back().rhs != r.rhs) return "the last line is not X->Y";
  return {};
}

TEST(Implication, DerivationsFollowTheirRulesAndNoesShowTwoRows) {
  std::mt19937 rng(25);
  auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
  int yes = 0, no = 0;
  for (int round = 0; round < 300; ++round) {
    const int names = 3 + pick(5);
    auto subset = [&](int at_least) {
      std::string out;
      for (int i = 0; i < names; ++i)
        if (pick(100) < 30 || (i == names - 1 && out.empty() && at_least > 0))
          out += (out.empty() ? "" : ",") + std::string(1, static_cast<char>('A' + i));
      return out;
    };
    std::string text;
    for (int i = 0; i < names; ++i) text += (i > 0 ? "," : "") + std::string(1, static_cast<char>('A' + i));
    text += "\n";
    for (int i = 1 + pick(6); i > 0; --i) text += subset(1) + "->" + subset(1) + "\n";
    const Schema schema = read_schema(text);
    const std::string asked = subset(0) + "->" + subset(1);
    const Implication r = check_implication(schema, asked);
    std::vector<char> start(schema.columns.size(), 0);
    for (const int c : r.lhs) start[c] = 1;
    const std::vector<char> closure = testing::closure_by_passes(schema.deps, start);
    const bool expected = std::all_of(r.rhs.begin(), r.rhs.end(), [&](int c) { return closure[c] != 0; });
    ASSERT_EQ(r.implied, expected) << text << asked;
    if (r.implied) {
      ++yes;
      EXPECT_EQ(derivation_fault(schema, r), "") << text << asked;
      continue;
    }
    ++no;
    // Two rows that agree exactly on X+: every dependency holds, X->Y not.
    auto agree = [&](const std::vector<int>& side) {
      return std::all_of(side.begin(), side.end(), [&](int c) { return closure[c] != 0; });
    };
    for (const Schema::Dependency& d : schema.deps) EXPECT_TRUE(!agree(d.lhs) || agree(d.rhs)) << text;
    EXPECT_TRUE(agree(r.lhs) && !agree(r.rhs)) << text << asked;
  }
  EXPECT_GT(yes, 50);
  EXPECT_GT(no, 50);
}

TEST(Implication, KnownAnswersAndTheirText) {
  const Schema schema = read_schema("A,B,C,D A->B B->C C,D->A");
  const struct {
    const char* asked;
    bool implied;
    std::size_t lines;
  } cases[] = {
      {"A->C", true, 3},    // the text below
      {"A,B->B", true, 1},  // reflexivity
      {"A->B", true, 1},    // given
      {"C,D->B", true, 3},   {"B->A", false, 0},
      {"A->Z", false, 0},  // a name the schema lacks follows only from itself
      {"A,Z->Z,C", true, 9},
  };
  for (const auto& c : cases) {
    const Implication r = check_implication(schema, c.asked);
    EXPECT_EQ(r.implied, c.implied) << c.asked;
    EXPECT_EQ(r.derivation.lines.size(), c.lines) << c.asked;
  }
  std::ostringstream console, report;
  Transcript out(console, report);
  write_implication(out, schema, "A->C", check_implication(schema, "A->C"));
  EXPECT_EQ(console.str(),
            "\nK\xF6vetkezik-e: A->C\n{A}+ = A,B,C\n"
            "Igen, k\xF6vetkezik. Levezet\xE9s az Armstrong-axi\xF3m\xE1kkal:\n"
            "1. A->B (adott)\n2. B->C (adott)\n3. A->C (tranzitivit\xE1s: 1., 2.)\n");
}

TEST(Implication, NotImpliedListsEachDependencyTheOtherSetLacks) {
  // The input's three, then a file's two: B->C and A->C, A->D.
  const Schema both = read_schema("A,B,C,D A->B B->C C,D->A A->C A->D");
  EXPECT_EQ(not_implied(both, 0, 3, 3, 5), (std::vector<std::size_t>{0, 1, 2}));
  EXPECT_EQ(not_implied(both, 3, 5, 0, 3), (std::vector<std::size_t>{4}));
  EXPECT_EQ(first_not_implied(both, 3, 5, 0, 3), std::optional<std::size_t>(4));
  EXPECT_EQ(first_not_implied(both, 3, 4, 0, 3), std::nullopt);
}

}  // namespace
}  // namespace morvelin

namespace morvelin {
namespace {

// Functional and multivalued dependencies imply X->Y or X->>Y exactly when
// every relation of two rows satisfying them satisfies it too (two rows
// suffice for the two kinds: the counterexample, if any, has two rows).
// The reference tries every such relation: rows equal but on a set S.
bool holds_on_two_rows(unsigned apart, const std::vector<int>& x, const std::vector<int>& y, bool multivalued,
                       unsigned all) {
  unsigned xs = 0, ys = 0;
  for (const int c : x) xs |= 1u << c;
  for (const int c : y) ys |= 1u << c;
  if ((apart & xs) != 0) return true;  // the rows do not agree on X
  if (!multivalued) return (apart & ys) == 0;
  // The rows X->>Y asks for: the first's X ∪ Y with the second's rest, and
  // back; each must be one of the two.
  const unsigned mixed = apart & ~(xs | ys) & all;
  return mixed == 0 || mixed == apart;
}

TEST(Implication, BothKindsAgreeWithEveryTwoRowRelation) {
  std::mt19937 random(7);
  const std::string letters = "ABCDEFG";
  int implied = 0, not_implied = 0;
  for (int round = 0; round < 400; ++round) {
    const int n = 3 + static_cast<int>(random() % 5);
    auto side = [&](int most) {
      std::string out;
      const int count = 1 + static_cast<int>(random() % static_cast<unsigned>(most));
      for (int k = 0; k < count; ++k) out += std::string(out.empty() ? "" : ",") + letters[random() % n];
      return out;
    };
    std::string problem = letters.substr(0, 1);
    for (int c = 1; c < n; ++c) problem += std::string(",") + letters[c];
    problem += "\n";
    for (int d = static_cast<int>(random() % 3); d > 0; --d) problem += side(2) + "->" + side(2) + "\n";
    for (int d = 1 + static_cast<int>(random() % 3); d > 0; --d) problem += side(2) + "->>" + side(3) + "\n";
    const Schema schema = read_schema(problem);
    const bool multivalued = random() % 2 == 0;
    const std::string asked = side(2) + (multivalued ? "->>" : "->") + side(3);
    const Implication r = check_implication(schema, asked);
    const unsigned all = (1u << schema.columns.size()) - 1;
    bool reference = true;
    for (unsigned apart = 0; apart <= all && reference; ++apart) {
      bool given = true;
      for (const Schema::Dependency& d : schema.deps)
        given = given && holds_on_two_rows(apart, d.lhs, d.rhs, false, all);
      for (const Schema::Dependency& d : schema.mvds)
        given = given && holds_on_two_rows(apart, d.lhs, d.rhs, true, all);
      if (given && !holds_on_two_rows(apart, r.lhs, r.rhs, multivalued, all)) reference = false;
    }
    SCOPED_TRACE(problem + "asked " + asked);
    ASSERT_EQ(r.implied, reference);
    if (!r.implied) {
      // The rows shown: every given dependency holds on them, the asked one not.
      unsigned apart = 0;
      for (const int c : r.apart) apart |= 1u << c;
      for (const Schema::Dependency& d : schema.deps) EXPECT_TRUE(holds_on_two_rows(apart, d.lhs, d.rhs, false, all));
      for (const Schema::Dependency& d : schema.mvds) EXPECT_TRUE(holds_on_two_rows(apart, d.lhs, d.rhs, true, all));
      EXPECT_FALSE(holds_on_two_rows(apart, r.lhs, r.rhs, multivalued, all));
      EXPECT_TRUE(counterexample_holds(schema, r));
    }
    ++(r.implied ? implied : not_implied);
  }
  // Both answers come up often: the table tests something either way.
  EXPECT_GT(implied, 50);
  EXPECT_GT(not_implied, 50);
}

}  // namespace
}  // namespace morvelin
