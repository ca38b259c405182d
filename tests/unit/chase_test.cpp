#include "chase.h"

#include <gtest/gtest.h>

#include <random>
#include <sstream>

namespace morvelin {
namespace {

// A random problem over few names, so that rows agree often. Components may
// hold stray commas or repeat; dependencies may have empty sides and use
// names that no component holds.
struct RandomProblem {
  std::vector<std::string> components;
  std::vector<fuggoseg> deps;

  std::string text() const {
    std::string out;
    for (const auto& c : components) out += c + " ";
    for (const auto& f : deps) {
      std::string side;
      for (const auto& x : f.X) side += (side.empty() ? "" : ",") + x;
      out += side + "->";
      side.clear();
      for (const auto& y : f.Y) side += (side.empty() ? "" : ",") + y;
      out += side + " ";
    }
    return out;
  }
};

RandomProblem random_problem(std::mt19937& rng) {
  const char* names[] = {"A", "B", "C", "D", "E", "F", "Z"};
  const int attributes = std::uniform_int_distribution<int>(1, 6)(rng);
  auto pick = [&](int n) { return names[std::uniform_int_distribution<int>(0, n - 1)(rng)]; };
  auto chance = [&](int percent) { return std::uniform_int_distribution<int>(0, 99)(rng) < percent; };
  RandomProblem p;
  const int components = std::uniform_int_distribution<int>(0, 7)(rng);
  for (int i = 0; i < components; ++i) {
    if (i > 0 && chance(10)) {
      p.components.push_back(p.components[i - 1]);
      continue;
    }
    std::string text = chance(5) ? "," : "";
    const int size = std::uniform_int_distribution<int>(1, attributes)(rng);
    for (int k = 0; k < size; ++k) text += std::string(k > 0 ? "," : "") + pick(attributes);
    p.components.push_back(text);
  }
  // Sometimes a wide component, so that rows keep their cells in a table
  // for a while before a bitmap is worth it.
  if (chance(25)) {
    std::string wide = "W0";
    for (int k = 1; k < 300; ++k) wide += ",W" + std::to_string(k);
    p.components.push_back(wide);
  }
  const int deps = std::uniform_int_distribution<int>(0, 8)(rng);
  for (int i = 0; i < deps; ++i) {
    fuggoseg f;
    const int left = chance(10) ? 0 : std::uniform_int_distribution<int>(1, 3)(rng);
    for (int k = 0; k < left; ++k) f.X.push_back(chance(8) ? "Z" : pick(attributes));
    const int right = std::uniform_int_distribution<int>(1, 3)(rng);
    for (int k = 0; k < right; ++k) f.Y.push_back(chance(8) ? "Z" : pick(attributes));
    p.deps.push_back(f);
  }
  return p;
}

TEST(Chase, AgreesWithThePassByPassChaseOnRandomProblems) {
  std::mt19937 rng(20261215);
  for (int n = 0; n < 20000; ++n) {
    const RandomProblem p = random_problem(rng);
    const Schema schema = build_schema(p.components, p.deps);
    Tableau reference = initial_tableau(schema);
    chase_by_passes(schema, reference);
    const bool expected = distinguished_row(schema, reference) >= 0;

    ASSERT_EQ(Chase(schema).run(true), expected) << p.text();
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
  for (int i = 0; i < length; ++i)
    components.push_back("a" + std::to_string(i) + ",a" + std::to_string(i + 1));
  for (int i = length - 1; i >= 0; --i)
    if (i != missing) deps.push_back({{"a" + std::to_string(i)}, {"a" + std::to_string(i + 1)}});
  return build_schema(components, deps);
}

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
