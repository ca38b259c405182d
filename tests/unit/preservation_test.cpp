/*
 * Checks which dependencies of a schema survive its decomposition into components. Hand-worked
 * inputs come first, then random problems on which preserved_dependencies must agree with the
 * plain reference, then the wording of the report that run_text returns. marks() turns the answers
 * into a string with one sign per dependency, in input order, so a mismatch shows which dependency
 * differs. The last test follows one lost dependency through both the trace and the report.
 */
#include "analyses/preservation.h"

#include <gtest/gtest.h>

#include <random>
#include <sstream>

#include "random_problem.h"
#include "reference.h"
#include "run_text.h"

namespace morvelin {
namespace {

// Per dependency '+' (preserved) or '-'.
std::string marks(const std::vector<bool>& preserved) {
  std::string out;
  for (const bool p : preserved) out += p ? '+' : '-';
  return out;
}

// Traced for "A,C B,C A->B B->C": Z starts as A. Within A,C the closure of A adds C; within B,C
// the closure of C adds nothing. B is never reached, so A->B gets '-', while B->C lies inside B,C
// and gets '+'.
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
      {"A,B B,C A->", "+"},     // an empty right side
      {"A,B B,C A->Z", "-"},    // a name no component holds
      {"A,B B,C A,Z->Z", "+"},  // ... is preserved only trivially
      {"A,B B,C ->C", "+"},     // an empty left side reaches every component
      {"A,B C,D\n->C C->D B->D", "+++"},
  };
  for (const auto& c : cases) {
    const Schema schema = read_schema(c.input);
    EXPECT_EQ(marks(preserved_dependencies(schema)), c.expected) << c.input;
    // The reference has to pass the same hand-worked cases, as the random test below takes its
    // answers for the truth.
    EXPECT_EQ(marks(testing::preserved_dependencies_plainly(schema)), c.expected) << c.input;
  }
}

TEST(Preservation, AgreesWithTheDefinitionOnRandomProblems) {
  // The fixed seed gives the same problems on every run with the same standard library, so a
  // failure can be repeated.
  std::mt19937 rng(7);
  testing::RandomSettings settings;
  settings.names = 7;
  settings.min_components = 1;
  settings.max_components = 5;
  settings.min_deps = 1;
  settings.max_lhs = 2;
  settings.max_rhs = 2;
  settings.wide_percent = 0;
  for (int round = 0; round < 3000; ++round) {
    const testing::RandomProblem p = testing::random_problem(rng, settings);
    const Schema schema = build_schema(p.components, p.deps);
    // ASSERT ends the test at the first disagreement, with the problem's text printed, instead of
    // going on through the other rounds.
    ASSERT_EQ(marks(preserved_dependencies(schema)), marks(testing::preserved_dependencies_plainly(schema)))
        << p.text();
  }
}

TEST(Preservation, SectionNamesEachDependencyAndTheAnswer) {
  const testing::RunOutput run =
      testing::run_text("S,Z C,Z C,S->Z Z->C", testing::sections_on({OptionId::kPreservation}));
  // The literals are split after \xF5 because a hex escape takes in every hex digit that follows:
  // "\xF5dik" would swallow the d.
  EXPECT_NE(run.report.find("\n\nF\xFCgg\xF5s\xE9g\xF5rz\xE9s:\n"
                            "C,S->Z: nem \xF5rz\xF5"
                            "dik meg\n"
                            "  Z itt meg\xE1llt: C,S; hi\xE1nyzik bel\xF5le: Z\n"
                            "Z->C: meg\xF5rz\xF5"
                            "dik\n"
                            "Nem f\xFCgg\xF5s\xE9g\xF5rz\xF5\n"),
            std::string::npos)
      << run.report;
}

}  // namespace
}  // namespace morvelin

namespace morvelin {
namespace {

TEST(Preservation, ALostDependencySaysWhereZStoppedAndWithTheTableauHowItGrew) {
  const std::string five = "A,D A,B B,E C,D,E A,E A->C B->C C->D D,E->C C,E->A";
  // Index 0 is A->C. From Z = A, the component A,D adds D, since A gives C and C gives D. No other
  // component adds anything, so Z stops at A,D without C.
  const PreservationTrace trace = preservation_trace(read_schema(five), 0);  // A->C
  const Schema schema = read_schema(five);
  EXPECT_EQ(trace.lacks, std::vector<int>{2});  // C
  const testing::RunOutput plain = testing::run_text(five, testing::sections_on({OptionId::kPreservation}));
  EXPECT_NE(plain.report.find("A->C: nem \xF5rz\xF5"
                              "dik meg\n  Z itt meg\xE1llt: A,D; hi\xE1nyzik bel\xF5le: C\n"),
            std::string::npos)
      << plain.report;
  const testing::RunOutput steps =
      testing::run_text(five, testing::sections_on({OptionId::kPreservation, OptionId::kTableau}));
  // With the tableau on, a line for the component that added D stands before the stop line. In the
  // plain report above, the stop line follows the verdict directly.
  EXPECT_NE(steps.report.find("A->C: nem \xF5rz\xF5"
                              "dik meg\n  A,D: Z b\xF5v\xFCl: D\n  Z itt meg\xE1llt: A,D;"),
            std::string::npos)
      << steps.report;
  // Ties the number 2 in trace.lacks to the name C.
  EXPECT_EQ(schema.columns[2], "C");
}

}  // namespace
}  // namespace morvelin
