#include "preservation.h"

#include <gtest/gtest.h>

#include <random>
#include <sstream>

#include "lossless_test.h"

namespace morvelin {
namespace {

struct Problem {
  std::vector<std::string> components;
  std::vector<fuggoseg> deps;
};

Problem read(const std::string& text) {
  std::istringstream in(text);
  std::ostringstream sink;
  Problem p;
  kinyer(in, sink, sink, p.components, p.deps);
  return p;
}

// Per dependency '+' (preserved) or '-'.
std::string marks(const std::vector<bool>& preserved) {
  std::string out;
  for (const bool p : preserved) out += p ? '+' : '-';
  return out;
}

TEST(Preservation, TextbookCases) {
  const struct {
    const char* input;
    const char* expected;
  } cases[] = {
      {"A,B B,C A->B B->C", "++"},
      {"A,B B,C A->B B->C A->C", "+++"},  // A->C follows from the other two
      {"A,C B,C A->B B->C", "-+"},
      // The classic BCNF decomposition of city, street, zip that loses CS->Z.
      {"S,Z C,Z C,S->Z Z->C", "-+"},
      {"A,D A,B B,E C,D,E A,E A->C B->C C->D D,E->C C,E->A", "--++-"},
      {"A,B B,C A->", "+"},                // an empty right side
      {"A,B B,C A->Z", "-"},               // a name no component holds
      {"A,B B,C A,Z->Z", "+"},             // ... is preserved only trivially
      {"A,B B,C ->C", "+"},                // an empty left side reaches every component
      {"A,B C,D ->C C->D B->D", "+++"},
  };
  for (const auto& c : cases) {
    const Problem p = read(c.input);
    const Schema schema = build_schema(p.components, p.deps);
    EXPECT_EQ(marks(preserved_dependencies(schema)), c.expected) << c.input;
    EXPECT_EQ(marks(preserved_dependencies_plainly(schema)), c.expected) << c.input;
  }
}

TEST(Preservation, AgreesWithTheDefinitionOnRandomProblems) {
  std::mt19937 rng(7);
  const char* names[] = {"A", "B", "C", "D", "E", "F", "G", "Z"};
  auto pick = [&](int most, int names_from) {
    std::string out;
    const int count = std::uniform_int_distribution<int>(0, most)(rng);
    for (int k = 0; k < count; ++k)
      out += (k > 0 ? "," : "") + std::string(names[std::uniform_int_distribution<int>(0, names_from)(rng)]);
    return out;
  };
  for (int round = 0; round < 3000; ++round) {
    std::string text;
    const int components = std::uniform_int_distribution<int>(1, 5)(rng);
    for (int i = 0; i < components; ++i) text += "X," + pick(4, 6) + " ";  // X keeps a token non-empty
    const int deps = std::uniform_int_distribution<int>(1, 8)(rng);
    for (int i = 0; i < deps; ++i) text += pick(2, 7) + "->" + pick(2, 7) + " ";
    const Problem p = read(text);
    const Schema schema = build_schema(p.components, p.deps);
    ASSERT_EQ(marks(preserved_dependencies(schema)), marks(preserved_dependencies_plainly(schema))) << text;
  }
}

TEST(Preservation, SectionNamesEachDependencyAndTheAnswer) {
  std::istringstream in("S,Z C,Z C,S->Z Z->C");
  std::ostringstream console, report;
  RunOptions options;
  options.preservation = true;
  Vmentes(in, console, report, options);
  EXPECT_NE(report.str().find("\n\nF\xFCgg\xF5s\xE9g\xF5rz\xE9s:\n"
                              "C,S->Z: nem \xF5rz\xF5" "dik meg\n"
                              "Z->C: meg\xF5rz\xF5" "dik\n"
                              "Nem f\xFCgg\xF5s\xE9g\xF5rz\xF5\n"),
            std::string::npos)
      << report.str();
}

}  // namespace
}  // namespace morvelin
