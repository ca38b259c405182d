// The counterexample is checked as a student would check it, from the
// printed relation alone: it satisfies every dependency, it has no all-a
// row, and every component's projection holds the all-a tuple.
#include "counterexample.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <set>
#include <sstream>

#include "lossless_test.h"

namespace morvelin {
namespace {

std::vector<std::string> words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> out;
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

std::vector<std::string> names_of(const std::string& side) {
  std::vector<std::string> out;
  std::stringstream in(side);
  for (std::string name; std::getline(in, name, ',');)
    if (!name.empty()) out.push_back(name);
  return out;
}

struct CheckedRun {
  bool lossless;
  std::string report;
};

CheckedRun run_with_counterexample(const std::string& input) {
  std::istringstream in(input);
  std::ostringstream console, report;
  RunOptions options;
  options.counterexample = true;
  const bool lossless = Vmentes(in, console, report, options);
  return {lossless, report.str()};
}

TEST(Counterexample, IsARelationThatTheDecompositionLoses) {
  std::mt19937 rng(11);
  const char* pool[] = {"A", "B", "C", "D", "E", "Z"};  // no component holds Z
  auto pick = [&](int least, int most, int from) {
    std::string out;
    const int count = std::uniform_int_distribution<int>(least, most)(rng);
    for (int k = 0; k < count; ++k)
      out += (k > 0 ? "," : "") + std::string(pool[std::uniform_int_distribution<int>(0, from)(rng)]);
    return out;
  };
  int lossy = 0;
  for (int round = 0; round < 2000; ++round) {
    std::vector<std::string> components;
    std::vector<std::pair<std::string, std::string>> deps;
    std::string input;
    const int count = std::uniform_int_distribution<int>(1, 5)(rng);
    for (int i = 0; i < count; ++i) components.push_back(pick(1, 3, 4)), input += components.back() + "\n";
    const int dep_count = std::uniform_int_distribution<int>(0, 5)(rng);
    for (int i = 0; i < dep_count; ++i) {
      deps.emplace_back(pick(0, 2, 5), pick(1, 2, 5));
      input += deps.back().first + "->" + deps.back().second + "\n";
    }
    const CheckedRun run = run_with_counterexample(input);
    if (run.lossless) {
      EXPECT_NE(run.report.find("\nNincs ellenp\xE9lda"), std::string::npos) << input;
      continue;
    }
    ++lossy;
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
      ASSERT_EQ(cells.size(), header.size() + 1) << input << run.report;
      ASSERT_EQ(cells[0], components[i]) << input;
      rows.emplace_back(cells.begin() + 1, cells.end());
    }
    std::set<std::string> universe;
    for (const auto& text : components)
      for (const auto& name : names_of(text)) universe.insert(name);

    for (const auto& [lhs, rhs] : deps)
      for (const auto& r : rows)
        for (const auto& s : rows) {
          bool agree = true;
          for (const auto& x : names_of(lhs)) agree = agree && r[column.at(x)] == s[column.at(x)];
          if (!agree) continue;
          for (const auto& y : names_of(rhs))
            EXPECT_EQ(r[column.at(y)], s[column.at(y)]) << lhs << "->" << rhs << " broken\n" << input;
        }
    for (const auto& r : rows) {
      bool all_a = true;
      for (const auto& name : universe) all_a = all_a && r[column.at(name)] == "a";
      EXPECT_FALSE(all_a) << input;
    }
    for (std::size_t i = 0; i < components.size(); ++i)
      for (const auto& name : names_of(components[i])) EXPECT_EQ(rows[i][column.at(name)], "a") << input;

    // The row the join adds: every attribute of the universe, all a.
    std::getline(report, line);  // what it proves
    std::getline(report, line);
    EXPECT_EQ(words(line), std::vector<std::string>(universe.begin(), universe.end())) << input;
    std::getline(report, line);
    EXPECT_EQ(words(line), std::vector<std::string>(universe.size(), "a")) << input;
  }
  EXPECT_GT(lossy, 500);
}

TEST(Counterexample, LosslessNamesTheAllARow) {
  const CheckedRun run = run_with_counterexample("A,D A,B B,E C,D,E A,E A->C B->C C->D D,E->C C,E->A");
  EXPECT_TRUE(run.lossless);
  EXPECT_NE(run.report.find("\n\nNincs ellenp\xE9lda, a felbont\xE1s vesztes\xE9gmentes. "
                            "Csupa a sor: 3. sor (B,E)\n"),
            std::string::npos)
      << run.report;
}

TEST(Counterexample, LargeInstanceIsSizedNotPrinted) {
  std::string input;
  for (int i = 0; i < 60; ++i) input += "a" + std::to_string(i) + ",b" + std::to_string(i) + " ";
  const CheckedRun run = run_with_counterexample(input);
  EXPECT_FALSE(run.lossless);
  EXPECT_NE(run.report.find("\nAz ellenp\xE9lda 60 sorb\xF3l \xE9s 120 oszlopb\xF3l \xE1ll; 50 sorn\xE1l"),
            std::string::npos)
      << run.report.substr(0, 2000);
  EXPECT_EQ(run.report.find("\na0,b0 "), std::string::npos);
}

TEST(Counterexample, SqlScriptHoldsTheInstanceAndTheQuery) {
  std::istringstream in("A,B B,C A,C A,C->B");
  std::ostringstream console, report;
  std::string sql;
  RunOptions options;
  options.sql_script = &sql;
  EXPECT_FALSE(Vmentes(in, console, report, options));
  EXPECT_NE(sql.find("CREATE TABLE \"ellenpelda\" (\"A\" TEXT, \"B\" TEXT, \"C\" TEXT);\n"
                     "INSERT INTO \"ellenpelda\" VALUES ('a', 'a', 'b1');\n"),
            std::string::npos)
      << sql;
  EXPECT_NE(sql.find("SELECT \"A\", \"B\", \"C\" FROM \"R1\" NATURAL JOIN \"R2\" NATURAL JOIN \"R3\"\n"
                     "EXCEPT\nSELECT \"A\", \"B\", \"C\" FROM \"ellenpelda\";\n"),
            std::string::npos)
      << sql;
  EXPECT_EQ(report.str().find("Ellenp"), std::string::npos) << "--sql alone changes no output";

  std::istringstream lossless_in("A,B B,C B->C");
  std::string none;
  options.sql_script = &none;
  EXPECT_TRUE(Vmentes(lossless_in, console, report, options));
  EXPECT_EQ(none, "");
}

}  // namespace
}  // namespace morvelin
