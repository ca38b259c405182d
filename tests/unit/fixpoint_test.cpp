#include "chase/fixpoint.h"

#include <gtest/gtest.h>

#include <random>

#include "chase/chase.h"
#include "chase/merging_chase.h"
#include "chase/zero_pass.h"
#include "engines.h"
#include "random_problem.h"
#include "reference.h"

namespace morvelin {
namespace {

using testing::reference_tableau;
using testing::reference_verdict;

// Every way to the verdict against the pass-by-pass chase: each engine, the
// merging chase alone (an all-0 row it finds must be real; with only keys
// its answer is the answer), and key proofs cut short at random.
TEST(Verdict, EveryPathAgreesWithThePassByPassChase) {
  std::mt19937 rng(20261216);
  int all_keys_lossless = 0, all_keys_lossy = 0, some_keys_merged = 0, some_keys_fell_back = 0, no_keys = 0,
      cut_short = 0, zero_pass_decided = 0, zero_pass_fixpoint = 0;
  for (int n = 0; n < 30000; ++n) {
    const testing::RandomProblem p =
        n % 2 == 0 ? testing::random_problem(rng) : random_problem(rng, testing::key_rich_settings());
    const Schema schema = build_schema(p.components, p.deps);
    const Tableau reference = reference_tableau(schema);
    const bool expected = distinguished_row(schema, reference) >= 0;

    const int first = distinguished_row(schema, reference);
    for (const testing::Engine& engine : testing::engines())
      ASSERT_EQ(engine.first_all_a(schema), engine.exact_row ? first : (expected ? 0 : -1))
          << p.text() << " engine: " << engine.name;

    const KeyAnalysis keys = find_keys(schema, SIZE_MAX);
    const bool merged = MergingChase(schema, keys).run();
    if (merged) {
      ASSERT_TRUE(expected) << p.text();
    }
    if (keys.all_keys()) {
      ASSERT_EQ(merged, expected) << p.text();
      ++(expected ? all_keys_lossless : all_keys_lossy);
    } else if (keys.keys > 0) {
      ++(merged ? some_keys_merged : some_keys_fell_back);
    } else {
      ++no_keys;
    }

    // The bit-parallel pass only makes cells 0 that the chase makes 0, and
    // the chase going on from where it stopped ends where the chase ends.
    // Where it says it reached the chase's fixpoint, its 0 cells are the
    // fixpoint's.
    const ZeroPass pass = zero_pass(schema, keys.deps);
    const ZeroColumns& zeros = pass.zeros;
    for (std::size_t row = 0; row < schema.row_count(); ++row)
      for (std::size_t c = 0; c < schema.columns.size(); ++c) {
        const bool zero = zeros.has(static_cast<int>(row), static_cast<int>(c));
        if (zero || pass.fixpoint) {
          ASSERT_EQ(reference[row][c] == 0, zero) << p.text() << " row " << row << " column " << c;
        }
      }
    if (pass.complete) {
      ASSERT_TRUE(expected) << p.text();
      ++zero_pass_decided;
    } else if (pass.fixpoint) {
      ASSERT_FALSE(expected) << p.text();
      ++zero_pass_fixpoint;
    }
    Chase going_on(schema, zeros);
    going_on.run(false);
    for (std::size_t row = 0; row < schema.row_count(); ++row)
      for (std::size_t c = 0; c < schema.columns.size(); ++c)
        ASSERT_EQ(going_on.symbol(static_cast<int>(row), static_cast<int>(c)) == 0, reference[row][c] == 0)
            << p.text() << " row " << row << " column " << schema.columns[c];

    const KeyAnalysis partial = find_keys(schema, std::uniform_int_distribution<std::size_t>(0, 12)(rng));
    cut_short += partial.keys < keys.keys;
    for (std::size_t d = 0; d < partial.key.size(); ++d)
      ASSERT_TRUE(partial.key[d] == 0 || keys.key[d] != 0) << "a key proven only when cut short";
    if (MergingChase(schema, partial).run()) {
      ASSERT_TRUE(expected) << p.text();
    }
  }
  // Every path was taken often enough to mean something.
  for (const int count : {all_keys_lossless, all_keys_lossy, some_keys_merged, some_keys_fell_back, no_keys, cut_short,
                          zero_pass_decided, zero_pass_fixpoint})
    EXPECT_GT(count, 200);
}

TEST(Verdict, KeysAreFoundInTheShapesThatMatter) {
  const struct {
    std::vector<std::string> components;
    std::vector<fuggoseg> deps;
    std::size_t keys, effective;
    bool lossless;
  } cases[] = {
      // K->Z0, K->Z1: K's closure holds every name used, so K is a key and
      // every row merges; no row holds A0 and A1 both.
      {{"K,A0", "K,A1"}, {{{"K"}, {"Z0"}}, {{"K"}, {"Z1"}}}, 2, 2, false},
      {{"K,A0", "K,A1", "A0,A1"}, {{{"K"}, {"Z0"}}}, 1, 1, false},
      // A chain: only the first left side reaches every name.
      {{"A,B", "B,C", "C,D"}, {{{"A"}, {"B"}}, {{"B"}, {"C"}}, {{"C"}, {"D"}}}, 1, 3, true},
      // A right side within the left changes nothing and does not count.
      {{"A,B", "B,C"}, {{{"A", "B"}, {"A"}}, {{"B"}, {"C"}}}, 1, 1, true},
      {{"A,B", "B,C"}, {{{}, {"C"}}}, 1, 1, true},  // an empty left side
  };
  for (const auto& c : cases) {
    const Schema schema = build_schema(c.components, c.deps);
    const KeyAnalysis keys = find_keys(schema, SIZE_MAX);
    EXPECT_EQ(keys.keys, c.keys) << c.components[0];
    EXPECT_EQ(keys.deps.size(), c.effective) << c.components[0];
    EXPECT_EQ(Fixpoint(schema).lossless(), c.lossless) << c.components[0];
    EXPECT_EQ(reference_verdict(schema), c.lossless) << c.components[0];
  }
}

// A tableau too large to show is described within a budget of cell
// changes: past it the count and the first all-a row are not given, and
// nothing wrong is; within it both are exact. A chain written backwards,
// lossless, and the same chain broken, lossy: of 40 names, and of 24,000,
// whose first all-a row only the class-based chase finds.
Schema backward_chain(int n, bool broken) {
  std::vector<std::string> components;
  std::vector<fuggoseg> deps;
  for (int i = 0; i < n; ++i) components.push_back("A" + std::to_string(i) + ",A" + std::to_string(i + 1));
  for (int i = n - 1; i >= 0; --i)
    if (!broken || i != n / 2) deps.push_back({{"A" + std::to_string(i)}, {"A" + std::to_string(i + 1)}});
  return build_schema(components, deps);
}

TEST(Verdict, TheCountAndTheFirstCompleteRowStopAtTheirBudget) {
  for (const bool broken : {false, true}) {
    const Schema schema = backward_chain(40, broken);
    Fixpoint whole(schema);
    const std::optional<std::uint64_t> changes = whole.cell_changes(~std::uint64_t{0});
    ASSERT_TRUE(changes.has_value());
    const int first = whole.first_all_a();
    EXPECT_EQ(first, broken ? kNoAllARow : 0);

    Fixpoint exact(schema);  // a budget the chase just fits in
    exact.set_all_a_budget(*changes);
    EXPECT_EQ(exact.cell_changes(*changes), changes);
    EXPECT_EQ(exact.first_all_a(), first);

    Fixpoint short_of_it(schema);
    short_of_it.set_all_a_budget(*changes - 1);
    EXPECT_EQ(short_of_it.cell_changes(*changes - 1), std::nullopt);
    const int found = short_of_it.first_all_a();
    EXPECT_TRUE(found == first || (!broken && found == kAllARowNotSought)) << found;
    EXPECT_EQ(short_of_it.lossless(), !broken);

    const Schema long_chain = backward_chain(24000, broken);
    Fixpoint large(long_chain);
    large.set_all_a_budget(10000);
    EXPECT_EQ(large.first_all_a(), broken ? kNoAllARow : kAllARowNotSought);
    EXPECT_EQ(large.lossless(), !broken);
  }
}

}  // namespace
}  // namespace morvelin
