/*
 * Checks which warnings an input raises and how they are printed. The first test runs the whole
 * decision and folds each warning into a short code, so a table can compare kind, token, name and
 * reading at once. The second feeds the printer directly to test its cap.
 */
#include "reading/diagnostics.h"

#include <gtest/gtest.h>

#include <sstream>

#include "drivers/lossless_test.h"
#include "test_text.h"

namespace morvelin {
namespace {

std::string warnings_for(const std::string& input, Encoding encoding = Encoding::kWindows1250) {
  std::istringstream in(input);
  std::ostringstream console, report;
  std::string out;
  RunOptions options;
  options.input_encoding = encoding;
  options.warn = [&](const Warning& w) {
    // Indexed by the value of the warning's kind, so the names must stay in the enum's order; a
    // kind added without a name here would leave a null pointer.
    const char* kind[kWarningKinds] = {"no-arrow",    "unknown", "no-component", "closure-name",
                                       "empty-right", "greater", "control"};
    out += std::string(kind[static_cast<int>(w.kind)]) + "(" + w.token + (w.name.empty() ? "" : " " + w.name);
    for (const TokenReading& r : w.tokens)
      out += " " + r.token + (r.component ? "=C" : "=" + join(r.dep.X) + ">" + join(r.dep.Y));
    out += ") ";
  };
  Vmentes(in, console, report, options);
  return out;
}

// After the first dependency, a token without an arrow is still read as one: C as an empty left
// side giving C, and A,C as A->C.
TEST(Warnings, NameWhatLooksLikeAMistake) {
  const struct {
    const char* input;
    const char* expected;
  } cases[] = {
      {"A,B B,C B->C", ""},
      {"A,B B,C", ""},
      {"A,B B,C B->C C", "no-arrow(C C=>C) "},
      {"A,B B,C B->C A,C", "no-arrow(A,C A,C=A>C) "},
      {"A,B B,C B->C>A", "greater(B->C>A C>A) "},
      {"A,B B,C B -> C A,C", "no-arrow(A,C A,C=A>C) "},
      {"A,B,C A->B B-> C", ""},  // B-> C reads as B->C
      {"A,B,C A->B B-> C->A", "empty-right(B->) "},
      {"A,B,C A->B B->", "empty-right(B->) "},
      {"A,B B->Z Z->Q,A", "unknown(B->Z Z) unknown(Z->Q,A Q) "},  // each name once
      {"", "no-component() "},
      {"A->B", "no-component(A->B) "},
      {"A->B C", "no-arrow(C C=>C) no-component(A->B) "},
      // Each name with a control character once, dependencies' as they are read.
      {"A\x1b,B B,C\x07 B->C\x07", "control(B->C\x07 C\x07) control(A\x1b,B A\x1b) "},
  };
  for (const auto& c : cases) EXPECT_EQ(warnings_for(c.input), c.expected) << c.input;
}

TEST(Warnings, AreCappedPerKindWithACount) {
  std::vector<std::string> lines;
  // At most two lines per kind: T0 and T1 are printed, three are only counted, and the other kind
  // has its own allowance. With the summary that makes four lines.
  WarningPrinter print([&](const std::string& line) { lines.push_back(line); }, TextEncoding{}, 2);
  for (int i = 0; i < 5; ++i) print(Warning{WarningKind::kNoArrow, "T" + std::to_string(i), {}, {}});
  print(Warning{WarningKind::kNoComponent, "", {}, {}});
  print.summarize();
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_NE(lines[1].find("T1"), std::string::npos);
  EXPECT_EQ(lines[2], "morvelin: figyelmeztet\xE9s: a bemenetben nincs komponens");
  // The literal is split after \xE1 because a hex escape takes in every hex digit that follows,
  // and b is one.
  EXPECT_EQ(lines[3],
            "morvelin: figyelmeztet\xE9s: 3 tov\xE1"
            "bbi hasonl\xF3 figyelmeztet\xE9s elhagyva");
}

}  // namespace
}  // namespace morvelin
