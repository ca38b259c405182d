/*
 * Compares the chase with a simpler pass-by-pass chase, verdict and tableau cell by cell, on
 * random problems from a fixed seed, then checks it on a long chain whose final tableau can be
 * worked out by hand. In both tests a cell of symbol 0 is distinguished, and a row full of them
 * means the decomposition is lossless.
 */
#include "chase/chase.h"
#include "chase/passes.h"

#include <gtest/gtest.h>

#include <random>
#include <sstream>

#include "random_problem.h"

namespace morvelin {
namespace {

TEST(Chase, AgreesWithThePassByPassChaseOnRandomProblems) {
  std::mt19937 rng(20261215);
  for (int n = 0; n < 20000; ++n) {
    const testing::RandomProblem p = testing::random_problem(rng);
    const Schema schema = build_schema(p.components, p.deps);
    Tableau reference = initial_tableau(schema);
    chase_by_passes(schema, reference);
    const bool expected = distinguished_row(schema, reference) >= 0;

    ASSERT_EQ(Chase(schema).run(true), expected) << p.text();
    // Only the tableau left by run(false) is compared; run(true) is held to the verdict alone, on
    // an object of its own.
    Chase full(schema);
    ASSERT_EQ(full.run(false), expected) << p.text();
    for (std::size_t r = 0; r < schema.row_count(); ++r)
      for (std::size_t c = 0; c < schema.columns.size(); ++c)
        ASSERT_EQ(full.symbol(static_cast<int>(r), static_cast<int>(c)), reference[r][c])
            << p.text() << " row " << r << " column " << schema.columns[c];
  }
}

// a0,a1 a1,a2 ... with a(i)->a(i+1) listed from the last to the first.
Schema reversed_chain(int length, int missing = -1) {
  std::vector<std::string> components;
  std::vector<fuggoseg> deps;
  for (int i = 0; i < length; ++i) components.push_back("a" + std::to_string(i) + ",a" + std::to_string(i + 1));
  // In this order one pass lengthens a row by one attribute: a58->a59 gives row 57 its a59 only
  // after a59->a60 has been tried. The default missing of -1 leaves no dependency out.
  for (int i = length - 1; i >= 0; --i)
    if (i != missing) deps.push_back({{"a" + std::to_string(i)}, {"a" + std::to_string(i + 1)}});
  return build_schema(components, deps);
}

// Row r starts with a(r) and a(r+1) and gains everything after them from the rows below, never
// anything before, so only row 0 fills up. Without a30->a31, row 0 stops at a30 and the chain is
// lossy.
TEST(Chase, ReversedChainEndsWithEveryRowDistinguishedFromItsStartOn) {
  const int length = 60;
  const Schema schema = reversed_chain(length);
  Chase chase(schema);
  EXPECT_TRUE(chase.run(false));
  for (std::size_t c = 0; c < schema.columns.size(); ++c) {
    const int attribute = std::stoi(schema.columns[c].substr(1));  // a<i> is attribute i
    for (int r = 0; r < length; ++r)
      ASSERT_EQ(chase.symbol(r, static_cast<int>(c)) == 0, attribute >= r)
          << "row " << r << " column " << schema.columns[c];
  }
  EXPECT_FALSE(Chase(reversed_chain(length, length / 2)).run());
}

}  // namespace
}  // namespace morvelin
