// Multivalued and join dependencies: the chase that adds rows, the
// dependency basis and 4NF, each against the definitions.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "analyses/decompose.h"
#include "analyses/fourth_normal_form.h"
#include "analyses/keys.h"
#include "chase/dependency_basis.h"
#include "chase/fixpoint.h"
#include "chase/join_tree.h"
#include "chase/row_chase.h"
#include "problem/names.h"
#include "problem/tableau.h"
#include "reading/input.h"
#include "reference_row_chase.h"

namespace morvelin {
namespace {

using testing::acyclic_by_every_tree;
using testing::implies_by_two_rows;
using testing::in_4nf_by_definition;
using testing::is_join_tree;
using testing::reference_row_chase_verdict;

TEST(Multivalued, KnownAnswers) {
  const struct {
    const char* problem;
    bool lossless;
  } cases[] = {
      {"A,C A,B,D A->B B->>C", true},
      {"A,B C,D A->B C->>D", false},
      {"A,B C,G,H A,I A,C,G A->>B B->>H,I C,G->>H", true},
      {"A,B B,C *[A,B;B,C;C,A]", false},
      {"A,B B,C A,C *[A,B;B,C;A,C]", true},
      // Two components: lossless exactly when R1∩R2 ->> R1-R2.
      {"A,B A,C A->>B", true},
      {"A,B A,C A->>C", true},
      {"A,B A,C B->>C", false},
      // The empty left side: the relation is the product of its two parts.
      {"A B ->>A", true},
  };
  for (const auto& c : cases) {
    const Schema schema = read_schema(c.problem);
    Fixpoint fixpoint(schema);
    EXPECT_EQ(fixpoint.lossless(), c.lossless) << c.problem;
    EXPECT_TRUE(fixpoint.decided()) << c.problem;
    EXPECT_EQ(reference_row_chase_verdict(schema), c.lossless) << c.problem;
    // Asked for the all-a row first (as the page asks), the verdict stays.
    Fixpoint asked_for_row_first(schema);
    asked_for_row_first.first_all_a();
    EXPECT_EQ(asked_for_row_first.lossless(), c.lossless) << c.problem;
  }
}

// A problem over A..F: random components, and dependencies of all three
// kinds over the names the components hold.
std::string random_problem(std::mt19937& rng, bool joins) {
  auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
  const int names = 3 + pick(4);
  auto subset = [&](int at_least) {
    std::string out;
    int taken = 0;
    for (int i = 0; i < names; ++i)
      if (pick(100) < 45 || (i == names - 1 && taken < at_least)) {
        out += (out.empty() ? "" : ",") + std::string(1, static_cast<char>('A' + i));
        ++taken;
      }
    return out;
  };
  std::string every;
  for (int i = 0; i < names; ++i) every += (every.empty() ? "" : ",") + std::string(1, static_cast<char>('A' + i));
  std::string text;
  for (int i = 2 + pick(3); i > 0; --i) text += subset(1) + "\n";
  // Every name in some component, so that dependencies name no other.
  std::string uncovered;
  for (char c = 'A'; c < 'A' + names; ++c)
    if (text.find(c) == std::string::npos) uncovered += (uncovered.empty() ? "" : ",") + std::string(1, c);
  if (!uncovered.empty()) text += uncovered + "\n";
  for (int i = pick(3); i > 0; --i) text += subset(0) + "->" + subset(1) + "\n";
  for (int i = pick(4); i > 0; --i) text += subset(0) + "->>" + subset(1) + "\n";
  if (joins && pick(2) == 0) {
    std::string parts = subset(1) + ";" + subset(1) + ";" + every;
    if (pick(2) == 0) {
      // Parts that cover without one of them holding everything.
      parts = subset(1) + ";" + subset(1);
      for (char c = 'A'; c < 'A' + names; ++c)
        if (parts.find(c) == std::string::npos) parts += ";" + std::string(1, c) + "," + std::string(1, 'A');
    }
    text += "*[" + parts + "]\n";
  }
  return text;
}

TEST(Multivalued, ChaseAgreesWithThePlainChase) {
  std::mt19937 rng(24);
  for (int round = 0; round < 400; ++round) {
    const std::string text = random_problem(rng, true);
    const Schema schema = read_schema(text);
    if (!schema.adds_rows()) continue;
    Fixpoint fixpoint(schema);
    ASSERT_TRUE(fixpoint.decided()) << text;
    // Replayed step by step as the page draws it, the chase ends in its own
    // final rows.
    const RowChase& chase = fixpoint.rows();
    if (!chase.stopped) {
      EXPECT_TRUE(testing::replay_ends_in_final_rows(schema, chase)) << text;
    }
    // The plain chase tries every choice of rows for a join dependency: a
    // tableau past a few dozen rows would take it minutes.
    if (fixpoint.rows().rows.size() > 30) continue;
    // The verdict may come from the join tree: the chase must agree too.
    EXPECT_EQ(fixpoint.lossless(), reference_row_chase_verdict(schema)) << text;
    EXPECT_EQ(chase.lossless(), fixpoint.lossless()) << text;
    // A budget too small to finish never gives a wrong verdict.
    const RowChase small = chase_with_rows(schema, schema.row_count() + 1);
    if (small.decided()) {
      EXPECT_EQ(small.lossless(), fixpoint.lossless()) << text;
    }
  }
}

// Random hypergraphs over A..F, with dependencies of both kinds: the
// reduction finds a join tree exactly when one exists, and the tree's
// verdict is the chase's.
TEST(Multivalued, JoinTreeAgreesWithTheDefinitionAndTheChase) {
  std::mt19937 rng(1983);
  auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
  int acyclic = 0, cyclic = 0;
  for (int round = 0; round < 600; ++round) {
    std::string text;
    for (int i = 2 + pick(5); i > 0; --i) {
      std::string component;
      for (char c = 'A'; c <= 'F'; ++c)
        if (pick(100) < 40) component += (component.empty() ? "" : ",") + std::string(1, c);
      text += (component.empty() ? std::string("A") : component) + "\n";
    }
    text += "A,B,C,D,E,F\n";
    if (pick(3) != 0) text.erase(text.rfind("A,B,C,D,E,F"));  // one component holding all, now and then
    const std::string names = "ABCDEF";
    for (int i = pick(3); i > 0; --i)
      text += std::string(1, names[pick(6)]) + "->" + std::string(1, names[pick(6)]) + "\n";
    for (int i = pick(4); i > 0; --i)
      text += std::string(1, names[pick(6)]) + "," + std::string(1, names[pick(6)]) + "->>" +
              std::string(1, names[pick(6)]) + "\n";
    const Schema schema = read_schema(text);
    const std::optional<std::vector<int>> tree = join_tree(schema);
    ASSERT_EQ(tree.has_value(), acyclic_by_every_tree(schema)) << text;
    (tree ? acyclic : cyclic) += 1;
    if (!tree) continue;
    EXPECT_TRUE(is_join_tree(schema, *tree)) << text;
    const std::optional<JoinTreeTest> test = join_tree_test(schema);
    if (!test) continue;  // names only the dependencies use
    EXPECT_EQ(test->lossless, reference_row_chase_verdict(schema)) << text;
    if (!schema.adds_rows()) {
      EXPECT_EQ(test->lossless, Fixpoint(schema).lossless()) << text;
    }
  }
  // Both kinds were met often enough to mean something.
  EXPECT_GT(acyclic, 100);
  EXPECT_GT(cyclic, 50);
}

TEST(Multivalued, BasisAndClosureAgreeWithTwoRowRelations) {
  std::mt19937 rng(7);
  for (int round = 0; round < 150; ++round) {
    const std::string text = random_problem(rng, false);
    const Schema schema = read_schema(text);
    const int n = static_cast<int>(schema.columns.size());
    for (int xs = 0; xs < (1 << n); xs += 1 + static_cast<int>(rng() % 5)) {
      std::vector<int> x;
      for (int c = 0; c < n; ++c)
        if ((xs >> c) & 1) x.push_back(c);
      const DependencyBasis basis = dependency_basis(schema, x);
      for (int a = 0; a < n; ++a) {
        const bool in_closure = std::binary_search(basis.closure.begin(), basis.closure.end(), a);
        EXPECT_EQ(in_closure, implies_by_two_rows(schema, false, x, {a})) << text << " X=" << xs << " A=" << a;
      }
      const int ys = static_cast<int>(rng() % (1u << n));
      std::vector<int> y;
      for (int c = 0; c < n; ++c)
        if ((ys >> c) & 1) y.push_back(c);
      EXPECT_EQ(implies_multivalued(schema, x, y), implies_by_two_rows(schema, true, x, y))
          << text << " X=" << xs << " Y=" << ys;
    }
  }
}

TEST(Multivalued, FourthNormalFormAgreesWithTheDefinition) {
  std::mt19937 rng(4);
  for (int round = 0; round < 120; ++round) {
    const std::string text = random_problem(rng, false);
    const Schema schema = read_schema(text);
    for (std::size_t r = 0; r < schema.row_count(); ++r) {
      const FourthNormalForm f = check_4nf(schema, schema.row_columns[r], 1000000);
      ASSERT_TRUE(f.decided);
      EXPECT_EQ(f.in_4nf, in_4nf_by_definition(schema, schema.row_columns[r])) << text << " row " << r;
    }
  }
  // Past the budget it says so instead of answering.
  const Schema wide = read_schema("A,B,C,D,E A,B");
  EXPECT_FALSE(check_4nf(wide, wide.row_columns[0], 3).decided);
}

TEST(Multivalued, FifthNormalForm) {
  using Verdict = FifthNormalForm::Verdict;
  const struct {
    const char* problem;
    Verdict verdict;  // of the first component
  } cases[] = {
      {"A,B,C *[A,B;B,C;A,C]", Verdict::kNo},  // the only key is A,B,C
      {"A,B,C A->B,C *[A,B;B,C;A,C]", Verdict::kYes},
      {"A,B,C A->B,C B->A *[A,B;A,C]", Verdict::kYes},
      {"A,B,C A->B *[A,B;B,C;A,C]", Verdict::kNot4nf},
      {"A,B B,C A,C *[A,B;B,C;A,C]", Verdict::kYesTwoNames},  // over two names: 4NF is 5NF
      {"A,B,C A,B,C,D *[A,B,C;B,C,D;A,D]", Verdict::kUndecidedPart},
  };
  for (const auto& c : cases) {
    const Schema schema = read_schema(c.problem);
    EXPECT_EQ(check_5nf(schema, schema.row_columns[0], 100000, 1000).verdict, c.verdict) << c.problem;
  }
  // By the definition over three names: a "yes" means every join
  // dependency over R that follows from all the dependencies follows from
  // the keys too; a "no" names one that follows and is not trivial, with
  // no functional dependency about to make the keys smaller.
  std::mt19937 rng(5);
  const char* subsets[] = {"A", "B", "C", "A,B", "A,C", "B,C"};
  int yes = 0, no = 0;
  for (int round = 0; round < 150; ++round) {
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    std::string deps;
    for (int i = pick(2); i > 0; --i) deps += std::string(subsets[pick(6)]) + "->" + subsets[pick(3)] + "\n";
    std::string join = "*[A,B;B,C;A,C]";
    if (pick(2) == 0) join = std::string("*[") + subsets[3 + pick(3)] + ";" + subsets[pick(3)] + ";A,B,C]";
    const Schema schema = read_schema("A,B,C\n" + deps + join + "\n");
    const FifthNormalForm f = check_5nf(schema, schema.row_columns[0], 100000, 1000);
    if (f.verdict == Verdict::kNo) {
      ++no;
      EXPECT_TRUE(schema.deps.empty());
      for (const auto& part : schema.jds[f.join]) EXPECT_LT(part.size(), 3u);
    }
    if (f.verdict != Verdict::kYes) continue;
    ++yes;
    const CandidateKeys keys = candidate_keys(schema, 1000);
    std::string key_deps;
    for (const auto& key : keys.keys) key_deps += names_text(schema, key) + "->A,B,C\n";
    for (int family = 1; family < 64; ++family) {
      std::string parts;
      for (int k = 0; k < 6; ++k)
        if ((family >> k) & 1) parts += std::string(subsets[k]) + "\n";
      const Schema under_all = read_schema(parts + deps + join + "\n");
      if (under_all.universe_size != 3) continue;  // the parts do not cover R
      if (!reference_row_chase_verdict(under_all)) continue;
      EXPECT_TRUE(Fixpoint(read_schema(parts + key_deps)).lossless()) << deps << join << " / " << parts;
    }
  }
  EXPECT_GT(yes, 10);
  EXPECT_GT(no, 10);
}

}  // namespace
}  // namespace morvelin

namespace morvelin {
namespace {

// With functional dependencies alone --4nf takes the BCNF path: every part
// it gives is in 4NF by the exhaustive test, and the parts join losslessly.
TEST(FourthNormalForm, FunctionalDependenciesAloneTakeThePolynomialPath) {
  std::mt19937 random(11);
  const std::string letters = "ABCDEF";
  for (int round = 0; round < 200; ++round) {
    const int n = 2 + static_cast<int>(random() % 5);
    std::string problem = letters.substr(0, 1);
    for (int c = 1; c < n; ++c) problem += std::string(",") + letters[c];
    problem += "\n";
    for (int d = static_cast<int>(random() % 5); d > 0; --d)
      problem +=
          std::string(1, letters[random() % n]) + "," + letters[random() % n] + "->" + letters[random() % n] + "\n";
    const Schema schema = read_schema(problem);
    const FourthNormalFormDecomposition d = decompose_4nf(schema, SIZE_MAX);
    SCOPED_TRACE(problem);
    ASSERT_FALSE(d.stopped);
    for (const std::vector<int>& part : d.parts) EXPECT_TRUE(check_4nf(schema, part, SIZE_MAX).in_4nf);
    EXPECT_TRUE(d.check.lossless);
  }
}

}  // namespace
}  // namespace morvelin
