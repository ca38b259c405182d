// The counterexample is checked as a student would check it, from the
// printed relation alone: it satisfies every dependency, it has no all-a
// row, and every component's projection holds the all-a tuple.
#include "chase/counterexample.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <set>
#include <sstream>

#include "random_problem.h"
#include "run_text.h"

namespace morvelin {
namespace {

// Splits on runs of whitespace, so the padding that lines up the printed columns does not matter.
std::vector<std::string> words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> out;
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

// Splits at commas and drops empty parts, so "A,,B," gives A and B.
std::vector<std::string> names_of(const std::string& side) {
  std::vector<std::string> out;
  std::stringstream in(side);
  for (std::string name; std::getline(in, name, ',');)
    if (!name.empty()) out.push_back(name);
  return out;
}

// Each round runs the program with the counterexample section on. A lossless result must say there
// is none; for a lossy one the relation is read back from the report and tested without using the
// chase's own tableau.
TEST(Counterexample, IsARelationThatTheDecompositionLoses) {
  std::mt19937 rng(11);
  testing::RandomSettings settings;
  settings.names = 5;
  settings.min_components = 1;
  settings.max_components = 5;
  settings.max_deps = 5;
  settings.max_lhs = 2;
  settings.max_rhs = 2;
  settings.empty_lhs_percent = 30;
  settings.outside_percent = 15;
  settings.repeat_percent = 0;
  settings.stray_comma_percent = 0;
  settings.wide_percent = 0;
  int lossy = 0;
  for (int round = 0; round < 3000; ++round) {
    const testing::RandomProblem p = testing::random_problem(rng, settings);
    const std::vector<std::string>& components = p.components;
    const std::string input = p.text();
    const testing::RunOutput run = testing::run_text(input, testing::sections_on({OptionId::kCounterexample}));
    if (run.lossless) {
      EXPECT_NE(run.report.find("\nNincs ellenp\xE9lda"), std::string::npos) << input;
      continue;
    }
    ++lossy;
    // The + 1 steps over the newline before the heading, so the first getline takes the heading
    // and the second the column names.
    std::istringstream report(run.report.substr(run.report.find("\nEllenp\xE9lda:\n") + 1));
    std::string line;
    std::getline(report, line);
    std::getline(report, line);
    const std::vector<std::string> header = words(line);
    std::map<std::string, std::size_t> column;
    for (std::size_t c = 0; c < header.size(); ++c) column[header[c]] = c;
    std::vector<std::vector<std::string>> rows;
    for (std::size_t i = 0; i < components.size(); ++i) {
      std::getline(report, line);
      std::vector<std::string> cells = words(line);
      // The header has no label above the component texts, so each row has one word more than it.
      ASSERT_EQ(cells.size(), header.size() + 1) << input << run.report;
      ASSERT_EQ(cells[0], components[i]) << input;
      rows.emplace_back(cells.begin() + 1, cells.end());
    }
    // Only names found in components count here. A dependency may name others, which get a column
    // in the relation but cannot appear in the join.
    std::set<std::string> universe;
    for (const auto& text : components)
      for (const auto& name : names_of(text)) universe.insert(name);

    for (const fuggoseg& f : p.deps)
      for (const auto& r : rows)
        for (const auto& s : rows) {
          // Starting from true makes an empty left side match every pair of rows, so its right
          // side must then be constant in the whole relation. The at() calls also require a column
          // for each name a dependency uses.
          bool agree = true;
          for (const auto& x : f.X) agree = agree && r[column.at(x)] == s[column.at(x)];
          if (!agree) continue;
          for (const auto& y : f.Y) EXPECT_EQ(r[column.at(y)], s[column.at(y)]) << "a dependency broken\n" << input;
        }
    // A row with a in every universe column counts as all a even if a column outside the universe
    // holds something else.
    for (const auto& r : rows) {
      bool all_a = true;
      for (const auto& name : universe) all_a = all_a && r[column.at(name)] == "a";
      EXPECT_FALSE(all_a) << input;
    }
    // Row i projected on component i gives the all-a tuple, so the join of the projections holds a
    // row the relation lacks.
    for (std::size_t i = 0; i < components.size(); ++i)
      for (const auto& name : names_of(components[i])) EXPECT_EQ(rows[i][column.at(name)], "a") << input;

    // The row the join adds: every attribute of the universe, all a.
    std::getline(report, line);  // what it proves
    std::getline(report, line);
    // The set keeps its names sorted and without repeats, so the joined row's header must be in
    // that order too.
    EXPECT_EQ(words(line), std::vector<std::string>(universe.begin(), universe.end())) << input;
    std::getline(report, line);
    EXPECT_EQ(words(line), std::vector<std::string>(universe.size(), "a")) << input;
  }
  // Lossless rounds skip the checks of the relation, so enough lossy ones are needed for the test
  // to mean anything.
  EXPECT_GT(lossy, 500);
}

// Rows are counted from 1. Row 3 starts with B and E; A->C and B->C give rows 1, 2, 3 and 5 one C,
// C->D then gives them D from row 1, D,E->C gives row 3 its C from row 4, and C,E->A its A from
// row 5.
TEST(Counterexample, LosslessNamesTheAllARow) {
  const testing::RunOutput run = testing::run_text("A,D A,B B,E C,D,E A,E A->C B->C C->D D,E->C C,E->A",
                                                   testing::sections_on({OptionId::kCounterexample}));
  EXPECT_TRUE(run.lossless);
  EXPECT_NE(run.report.find("\n\nNincs ellenp\xE9lda, a felbont\xE1s vesztes\xE9gmentes. "
                            "Csupa a sor: 3. sor (B,E)\n"),
            std::string::npos)
      << run.report;
}

// Sixty components with no name in common and no dependencies: 60 rows by 120 columns, and lossy.
TEST(Counterexample, LargeInstanceIsSizedNotPrinted) {
  std::string input;
  for (int i = 0; i < 60; ++i) input += "a" + std::to_string(i) + ",b" + std::to_string(i) + " ";
  const testing::RunOutput run = testing::run_text(input, testing::sections_on({OptionId::kCounterexample}));
  EXPECT_FALSE(run.lossless);
  EXPECT_NE(run.report.find("\nAz ellenp\xE9lda 60 sorb\xF3l \xE9s 120 oszlopb\xF3l \xE1ll; 50 sorn\xE1l"),
            std::string::npos)
      << run.report.substr(0, 2000);
  // A printed row would begin with its component's text and a space.
  EXPECT_EQ(run.report.find("\na0,b0 "), std::string::npos);
}

// The row of A,B has a in its own columns and b1 under C. No two rows agree on both A and C, so
// A,C->B changes nothing. EXCEPT takes the original rows out of the join and leaves those it adds.
TEST(Counterexample, SqlScriptHoldsTheInstanceAndTheQuery) {
  const testing::RunOutput run = testing::run_text("A,B B,C A,C A,C->B", testing::sections_on({OptionId::kSql}));
  const std::string& sql = run.sql;
  EXPECT_FALSE(run.lossless);
  EXPECT_NE(sql.find("CREATE TABLE \"ellenpelda\" (\"A\" TEXT, \"B\" TEXT, \"C\" TEXT);\n"
                     "INSERT INTO \"ellenpelda\" VALUES ('a', 'a', 'b1');\n"),
            std::string::npos)
      << sql;
  EXPECT_NE(sql.find("SELECT \"A\", \"B\", \"C\" FROM \"R1\" NATURAL JOIN \"R2\" NATURAL JOIN \"R3\"\n"
                     "EXCEPT\nSELECT \"A\", \"B\", \"C\" FROM \"ellenpelda\";\n"),
            std::string::npos)
      << sql;
  EXPECT_EQ(run.report.find("Ellenp"), std::string::npos) << "--sql alone changes no output";

  const testing::RunOutput lossless = testing::run_text("A,B B,C B->C", testing::sections_on({OptionId::kSql}));
  EXPECT_TRUE(lossless.lossless);
  EXPECT_EQ(lossless.sql, "");
}

}  // namespace
}  // namespace morvelin
