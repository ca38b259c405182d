#include "diagnostics.h"

#include <gtest/gtest.h>

#include <sstream>

#include "lossless_test.h"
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
    const char* kind[kWarningKinds] = {"no-arrow", "unknown", "no-component", "look-alike", "blanks",
                                             "closure-name", "second-arrow", "empty-right"};
    out += std::string(kind[static_cast<int>(w.kind)]) + "(" + w.token +
           (w.name.empty() ? "" : " " + w.name);
    for (const TokenReading& r : w.tokens)
      out += " " + r.token + (r.component ? "=C" : "=" + join(r.dep.X) + ">" + join(r.dep.Y));
    out += ") ";
  };
  Vmentes(in, console, report, options);
  return out;
}

TEST(Warnings, NameWhatLooksLikeAMistake) {
  const struct {
    const char* input;
    const char* expected;
  } cases[] = {
      {"A,B B,C B->C", ""},
      {"A,B B,C", ""},
      {"A,B B,C B->C C", "no-arrow(C C=>C) "},
      {"A,B B,C B->C A,C", "no-arrow(A,C A,C=A>C) "},
      {"A,B B,C B->C->A", "second-arrow(B->C->A B->C->A=B>C-A) unknown(B->C->A C-A) "},
      {"A,B B->Z Z->Q,A", "unknown(B->Z Z) unknown(Z->Q,A Q) "},  // each name once
      {"A,B ->", "blanks( A,B=C ->=>) "},
      {"", "no-component() "},
      {"A->B", "no-component(A->B) "},
      {"A->B C", "no-arrow(C C=>C) no-component(A->B) "},
  };
  for (const auto& c : cases) EXPECT_EQ(warnings_for(c.input), c.expected) << c.input;
}

TEST(Warnings, NameEveryTokenOfADependencyCutApartByBlanks) {
  const struct {
    const char* input;
    const char* expected;
  } cases[] = {
      {"A,B A,C B -> C", "blanks( B=C ->=> C=>C) "},
      {"A,B A,C B ->C", "blanks( B=C ->C=>C) "},
      {"A,B A,C B-> C", "blanks( B->=B> C=>C) "},
      {"A,B,C A->B C -> A", "blanks( C=>C ->=> A=>A) "},
      {"A,B A->B -> ->", "blanks( ->=>) blanks( ->=>) "},
      {"A,B,C A->B B-> C->A", "empty-right(B-> B->=B>) "},  // an empty right side, then a dependency
  };
  for (const auto& c : cases) EXPECT_EQ(warnings_for(c.input), c.expected) << c.input;
}

TEST(Warnings, NameArrowsPastedFromAWordProcessor) {
  const struct {
    const char* input;
    Encoding encoding;
    const char* expected;
  } cases[] = {
      {"A,B B,C B\xE2\x86\x92" "C", Encoding::kUtf8, "look-alike(B\xE2\x86\x92" "C B\xE2\x86\x92" "C=C) "},
      {"A,B B,C B\xE2\x87\x92" "C", Encoding::kUtf8, "look-alike(B\xE2\x87\x92" "C B\xE2\x87\x92" "C=C) "},
      {"A,B B,C B\xE2\x80\x93>C", Encoding::kUtf8, "look-alike(B\xE2\x80\x93>C B\xE2\x80\x93>C=C) "},
      {"A,B B,C B\xE2\x80\x94>C", Encoding::kUtf8, "look-alike(B\xE2\x80\x94>C B\xE2\x80\x94>C=C) "},
      {"A,B B,C B\x96>C", Encoding::kWindows1250, "look-alike(B\x96>C B\x96>C=C) "},
      {"A,B B,C B\x97>C", Encoding::kWindows1250, "look-alike(B\x97>C B\x97>C=C) "},
      {"A,B B,C B=>C", Encoding::kWindows1250, "look-alike(B=>C B=>C=C) "},
      // After the first dependency: said once, not also as a missing arrow.
      {"A,B B,C A->B B\x96>C", Encoding::kWindows1250, "look-alike(B\x96>C B\x96>C=>B\x96>C) "},
      // In UTF-8 0x96 is only part of a letter.
      {"A,\xC4\x96>B,B A->B", Encoding::kUtf8, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(warnings_for(c.input, c.encoding), c.expected) << c.input;
}

TEST(Warnings, AreCappedPerKindWithACount) {
  std::vector<std::string> lines;
  WarningPrinter print([&](const std::string& line) { lines.push_back(line); }, TextEncoding{}, 2);
  for (int i = 0; i < 5; ++i) print(Warning{WarningKind::kNoArrow, "T" + std::to_string(i), {}, {}});
  print(Warning{WarningKind::kNoComponent, "", {}, {}});
  print.summarize();
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_NE(lines[1].find("T1"), std::string::npos);
  EXPECT_EQ(lines[2], "morvelin: figyelmeztet\xE9s: a bemenetben nincs komponens");
  EXPECT_EQ(lines[3], "morvelin: figyelmeztet\xE9s: 3 tov\xE1" "bbi hasonl\xF3 figyelmeztet\xE9s elhagyva");
}

}  // namespace
}  // namespace morvelin
