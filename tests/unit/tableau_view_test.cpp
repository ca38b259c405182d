/*
 * Checks the Hungarian text that shows a chase: the initial tableau, the steps, the final tableau
 * and the row made up of a's. walk() runs write_chase_walkthrough on its own and keeps the console
 * and report texts apart, as they may differ in encoding. The later tests go through run_text,
 * where the tableau meets the other sections. Small inputs are compared as drawn, large ones by
 * the summary that stands in for rows and steps.
 */
#include "chase/tableau_view.h"

#include <gtest/gtest.h>

#include <sstream>

#include "chase/fixpoint.h"
#include "run_text.h"

namespace morvelin {
namespace {

// Both outputs of one run, and what write_chase_walkthrough returned.
struct Walkthrough {
  std::string console, report;
  bool complete;
};

Walkthrough walk(const std::vector<std::string>& components, const std::vector<fuggoseg>& deps,
                 TextEncoding encoding = {}) {
  const Schema schema = build_schema(components, deps);
  std::ostringstream console, report;
  // The report is given the input's encoding for both parts, so it keeps the input's bytes
  // whatever the console uses.
  Transcript out(console, encoding, report, TextEncoding{encoding.tokens, encoding.tokens});
  Fixpoint fixpoint(schema);
  const bool complete = write_chase_walkthrough(schema, out, fixpoint);
  return {console.str(), report.str(), complete};
}

// Both rows have a in column B, so B->C must make their C cells equal, and b1 gives way to a. That
// completes row 1. The number after b is the row's: row 1 starts with b1 and row 2 with b2.
TEST(TableauView, ShowsTheStartTheStepsAndTheEnd) {
  const Walkthrough w = walk({"A,B", "B,C"}, {{{"B"}, {"C"}}});
  EXPECT_TRUE(w.complete);
  EXPECT_EQ(w.report,
            "\nKezdeti tabl\xF3:\n"
            "    A  B C\n"
            "A,B a  a b1\n"
            "B,C b2 a a\n"
            "\nL\xE9p\xE9sek:\n"
            "B->C: 1. \xE9s 2. sor, C oszlop: b1 -> a\n"
            "\nV\xE9gs\xF5 tabl\xF3:\n"
            "    A  B C\n"
            "A,B a  a a\n"
            "B,C b2 a a\n"
            "\nCsupa a sor: 1. sor (A,B)\n");
  EXPECT_EQ(w.console, w.report);
}

// The name \xE9 in the input becomes \xC3\xA9 on the console and stays one byte in the report. The
// program's own words change encoding in the same way.
TEST(TableauView, AUtf8ConsoleGetsEverythingInUtf8TheReportTheInputsBytes) {
  const Walkthrough w = walk({"\xE9,B", "B,C"}, {{{"B"}, {"C"}}}, TextEncoding{Encoding::kUtf8});
  EXPECT_NE(w.console.find("Kezdeti tabl\xC3\xB3:"), std::string::npos);
  EXPECT_NE(w.console.find("\n\xC3\xA9,B a"), std::string::npos) << w.console;
  EXPECT_NE(w.report.find("Kezdeti tabl\xF3:"), std::string::npos);
  EXPECT_NE(w.report.find("\n\xE9,B a"), std::string::npos) << w.report;
}

// The longest label has 9 characters but 10 bytes, so the header starts with 10 blanks: 9 for the
// label and one as a gap. Padding by bytes would shift the columns.
TEST(TableauView, AlignsColumnsByCharactersNotBytes) {
  const TextEncoding utf8{Encoding::kUtf8, Encoding::kUtf8};
  const Walkthrough w = walk({"N\xC3\xA9v,Kor", "Kor,V\xC3\xA1ros"}, {{{"Kor"}, {"V\xC3\xA1ros"}}}, utf8);
  EXPECT_NE(w.report.find("          Kor N\xC3\xA9v V\xC3\xA1ros\n"
                          "N\xC3\xA9v,Kor   a   a   b1\n"
                          "Kor,V\xC3\xA1ros a   b2  a\n"),
            std::string::npos)
      << w.report;
}

// No component holds Z, so neither row starts with a there. B->Z can only join two b's, and the
// lower number stays: b2 becomes b1. Then the rows agree on Z, and Z->C applies.
TEST(TableauView, ShowsColumnsForNamesOnlyADependencyUses) {
  const Walkthrough w = walk({"A,B", "B,C"}, {{{"B"}, {"Z"}}, {{"Z"}, {"C"}}});
  EXPECT_TRUE(w.complete);
  EXPECT_NE(w.report.find("    A  B C  Z\nA,B a  a b1 b1\n"), std::string::npos) << w.report;
  EXPECT_NE(w.report.find("B->Z: 1. \xE9s 2. sor, Z oszlop: b2 -> b1\n"), std::string::npos);
}

TEST(TableauView, CountsTheStepsOfALargeTableauInsteadOfListingThem) {
  std::vector<std::string> components;
  std::vector<fuggoseg> deps;
  for (int i = 0; i < 60; ++i) {
    components.push_back("a" + std::to_string(i) + ",a" + std::to_string(i + 1));
    // The dependencies run from the end of the chain to its start, so one pass in this order
    // carries an a just one column further along a row.
    deps.push_back({{"a" + std::to_string(59 - i)}, {"a" + std::to_string(60 - i)}});
  }
  const Walkthrough w = walk(components, deps);
  EXPECT_TRUE(w.complete);
  EXPECT_EQ(w.report.find(": 1. \xE9s "), std::string::npos) << "no single step is listed";
  // Counting rows from 0, row i starts with a in columns i and i + 1 and gains it in columns i + 2
  // to 60, which is 59 - i cells. Over 60 rows that is 59 + 58 + ... + 0 = 1770.
  EXPECT_NE(w.report.find("\nL\xE9p\xE9sek:\n1770 cella v\xE1ltozott; 50 sorn\xE1l"), std::string::npos);
  EXPECT_NE(w.report.find("\nCsupa a sor: 1. sor (a0,a1)\n"), std::string::npos);
}

}  // namespace
}  // namespace morvelin

namespace morvelin {
namespace {

TEST(TableauView, LargeTableauxAreSizedNotWrittenAndColumnsGoInNameOrder) {
  std::string chain;
  for (int i = 0; i < 60; ++i) chain += "a" + std::to_string(i) + ",a" + std::to_string(i + 1) + " ";
  for (int i = 59; i >= 0; --i) chain += "a" + std::to_string(i) + "->a" + std::to_string(i + 1) + " ";
  const testing::RunOutput large = testing::run_text(chain, testing::sections_on({OptionId::kTableau}));
  EXPECT_NE(large.report.find("Kezdeti tabl\xF3:\nA tabl\xF3 60 sorb\xF3l \xE9s 61 oszlopb\xF3l \xE1ll; 50 sorn\xE1l"),
            std::string::npos)
      << large.report.substr(0, 3000);
  // A written row would start a line with its component. The closing "1. sor (a0,a1)" does not
  // match, as a bracket stands before the name there.
  EXPECT_EQ(large.report.find("\na0,a1 "), std::string::npos);
  EXPECT_NE(large.report.find("\nCsupa a sor: 1. sor (a0,a1)\n"), std::string::npos);

  const testing::RunOutput small = testing::run_text("A10,A2 A2,A1 A2->A1", testing::sections_on({OptionId::kTableau}));
  // Names are ordered by the number in them: plain text order would put A10 before A2.
  EXPECT_NE(small.report.find("\n       A1 A2 A10\nA10,A2 b1 a  a\n"), std::string::npos) << small.report;
}

TEST(TableauView, WithTheTableauTheCounterexampleRefersToItOnce) {
  // No two rows agree on both A and C, so the chase changes nothing and no row becomes all a. The
  // final tableau is then itself the counterexample.
  const testing::RunOutput lossy =
      testing::run_text("A,B B,C A,C A,C->B", testing::sections_on({OptionId::kTableau, OptionId::kCounterexample}));
  const std::string& r = lossy.report;
  EXPECT_NE(r.find("\nEllenp\xE9lda:\na fenti v\xE9gs\xF5 tabl\xF3, soronk\xE9nt egy sorral.\nEz a rel\xE1"
                   "ci\xF3"),
            std::string::npos)
      << r;
  // The first and the last place found are the same, so the heading does not occur twice.
  EXPECT_EQ(r.find("V\xE9gs\xF5 tabl\xF3:"), r.rfind("V\xE9gs\xF5 tabl\xF3:"));
  // The final tableau is written once: its first row appears twice in all
  // (initial and final), not three times.
  std::size_t rows = 0;
  for (std::size_t at = r.find("\nA,B "); at != std::string::npos; at = r.find("\nA,B ", at + 1)) ++rows;
  EXPECT_EQ(rows, 2u) << r;
}

}  // namespace
}  // namespace morvelin
