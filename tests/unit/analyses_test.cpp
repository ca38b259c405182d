// Closures, candidate keys and the minimal cover, each held against its
// definition on random problems, and their sections on textbook cases.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <set>
#include <sstream>

#include "analyses/attribute_closure.h"
#include "analyses/cover.h"
#include "analyses/keys.h"
#include "base/transcript.h"
#include "problem/closures.h"
#include "problem/names.h"
#include "random_problem.h"
#include "reference.h"
#include "run_text.h"

namespace morvelin {
namespace {

// Keeps the random schemas small enough for the brute-force checks below. The tests here use these
// settings as they are or start from them and narrow them, so raising a value lengthens several
// tests at once and can trip the bound of ten columns in the keys test.
testing::RandomSettings small_schemas() {
  testing::RandomSettings s;
  s.names = 7;
  s.max_deps = 9;
  s.wide_percent = 0;
  return s;
}

// Turns a list of column indexes into one flag per column, so that two sets compare equal whatever
// the order of their lists: marks(4, {3, 1}) is 0,1,0,1. Indexes must lie in 0..columns-1, as the
// write is unchecked.
std::vector<char> marks(std::size_t columns, const std::vector<int>& set) {
  std::vector<char> out(columns, 0);
  for (int c : set) out[c] = 1;
  return out;
}

// Holds the closure in two ways: the final set against the reference, and the recorded steps by
// replaying them from the start set. A right result with a wrong explanation fails in the second.
TEST(Closure, IsTheDefinitionsAndItsStepsReplay) {
  std::mt19937 rng(15);
  for (int round = 0; round < 3000; ++round) {
    const testing::RandomProblem p = testing::random_problem(rng, small_schemas());
    const Schema schema = build_schema(p.components, p.deps);
    std::string asked;
    // Each name is asked for with a chance of one in three, so the start set can also be empty,
    // where only dependencies with an empty left side can begin to add names.
    for (std::size_t c = 0; c < schema.columns.size(); ++c)
      if (rng() % 3 == 0) asked += (asked.empty() ? "" : ",") + schema.columns[c];
    const ClosureTrace trace = closure_trace(schema, asked);
    // The reference starts from trace.start, the set the trace says it began with, so both sides
    // close the same set.
    const std::vector<char> expected =
        testing::closure_by_passes(schema.deps, marks(schema.columns.size(), trace.start));
    ASSERT_EQ(marks(schema.columns.size(), trace.closure), expected) << p.text() << " {" << asked << "}+";
    // Each step's dependency applies to what was reached before it, and
    // adds names not reached yet.
    std::vector<char> reached = marks(schema.columns.size(), trace.start);
    // The steps are replayed in order, since each may rely on names added before it. With A->B and
    // B->C from A, the step for B->C passes only after the step for A->B has marked B.
    for (const ClosureTrace::Step& step : trace.steps) {
      for (int x : schema.deps[step.dep].lhs) ASSERT_TRUE(reached[x]) << p.text();
      for (int y : step.added) {
        // Tested before the name is marked, so a name listed twice within one step fails as surely
        // as one added by an earlier step.
        ASSERT_FALSE(reached[y]) << p.text();
        ASSERT_NE(std::find(schema.deps[step.dep].rhs.begin(), schema.deps[step.dep].rhs.end(), y),
                  schema.deps[step.dep].rhs.end());
        reached[y] = 1;
      }
    }
    // The loop shows only that each step is allowed. This shows that the steps are enough: a name
    // in the closure that no step added would still be unmarked here.
    ASSERT_EQ(reached, expected) << p.text();
  }
}

TEST(Closure, EverySingleNamesBitsetIsItsClosure) {
  // Both ways of making them: from each part's successors where every left
  // side is one name, by a closure per part otherwise.
  std::mt19937 rng(16);
  // A limit of one name on the left leads to the successor method, and a limit of three lets wider
  // left sides in, which need a closure per part.
  for (const int max_lhs : {1, 3}) {
    testing::RandomSettings settings = small_schemas();
    settings.max_lhs = max_lhs;
    // An empty left side is not one name, so a single such dependency would take the problem out
    // of the first method. It is ruled out only in that pass; the other keeps the default share.
    settings.empty_lhs_percent = max_lhs == 1 ? 0 : settings.empty_lhs_percent;
    for (int round = 0; round < 1500; ++round) {
      const testing::RandomProblem p = testing::random_problem(rng, settings);
      const Schema schema = build_schema(p.components, p.deps);
      const std::size_t columns = schema.columns.size();
      // Without columns there is no single name to ask about.
      if (columns == 0) continue;
      const EffectiveDependencies deps(schema);
      Closures closures(columns, deps);
      const SingleClosures single(columns, deps, closures);
      ASSERT_FALSE(single.empty());
      for (std::size_t x = 0; x < columns; ++x) {
        const std::vector<char> expected =
            testing::closure_by_passes(schema.deps, marks(columns, {static_cast<int>(x)}));
        // Both answers are compared for each pair, so a name wrongly reached fails just as a
        // missing one does. The closure of x also holds x itself.
        for (std::size_t c = 0; c < columns; ++c)
          ASSERT_EQ(single.reaches(static_cast<int>(x), static_cast<int>(c)), expected[c] != 0)
              << p.text() << schema.columns[x] << " reaches " << schema.columns[c];
      }
    }
  }
}

// Compares the whole set of keys with the reference, so a missing key, a superkey that is not
// minimal and a set that is no superkey all fail.
TEST(Keys, AreEveryMinimalSuperkeyAndNothingElse) {
  std::mt19937 rng(16);
  for (int round = 0; round < 3000; ++round) {
    const testing::RandomProblem p = testing::random_problem(rng, small_schemas());
    const Schema schema = build_schema(p.components, p.deps);
    // Ten columns have 1024 subsets, and as no key contains another, at most 252 of them (the sets
    // of five) can be keys together. The limit of 1000 below therefore cannot cut the list short,
    // and complete must be true.
    ASSERT_LE(schema.columns.size(), 10u);
    CandidateKeys found = candidate_keys(schema, 1000);
    ASSERT_TRUE(found.complete);
    // The set drops repeats, so a size below that of the list means a key was found twice. Keys
    // compare element by element, so both sides must list the columns of a key in the same order.
    std::set<std::vector<int>> got(found.keys.begin(), found.keys.end());
    ASSERT_EQ(got.size(), found.keys.size()) << "a key found twice: " << p.text();
    const std::vector<std::vector<int>> expected = testing::keys_by_subsets(schema);
    ASSERT_EQ(got, std::set<std::vector<int>>(expected.begin(), expected.end())) << p.text();
  }
}

// The steps -k writes, read back: a candidate is called a key exactly when
// it is one by the definition, every key is among the candidates, and each
// minimality line leaves out one name at a time to a closure short of all.
TEST(Keys, StepsAgreeWithTheDefinition) {
  // Fewer rounds than in the test above, as here each problem's report is also written out and
  // parsed line by line.
  std::mt19937 rng(61);
  for (int round = 0; round < 300; ++round) {
    const testing::RandomProblem p = testing::random_problem(rng, small_schemas());
    const Schema schema = build_schema(p.components, p.deps);
    std::ostringstream console, report;
    Transcript out(console, report);
    write_keys(out, schema, list_keys(schema, 1000));
    const std::vector<std::vector<int>> expected = testing::keys_by_subsets(schema);
    // Keys are held as text from here on, because the report gives names and not column indexes.
    // names_text has to write a set just as the report does for the lookups to match.
    std::set<std::string> keys;
    for (const std::vector<int>& key : expected) keys.insert(names_text(schema, key));
    std::set<std::string> called_keys;
    std::istringstream lines(report.str());
    for (std::string line; std::getline(lines, line);) {
      // A candidate's line looks like "{A,C}+ = A,B,C,D: kulcs". The set's text starts after the
      // brace and ends before "}+ = ", here at position 4, which leaves the three characters
      // "A,C".
      if (line.rfind("{", 0) == 0 && line.find("}+ = ") != std::string::npos) {
        const std::string set = line.substr(1, line.find("}+ = ") - 1);
        // The colon belongs to the match: a line ending in ": nem kulcs" has "m kulcs" as its last
        // seven characters and so is not taken for a key. The size test comes first to keep the
        // subtraction from wrapping round.
        const bool called = line.size() >= 7 && line.compare(line.size() - 7, 7, ": kulcs") == 0;
        EXPECT_EQ(called, keys.count(set) == 1) << p.text() << line;
        if (called) called_keys.insert(set);
      }
      // A minimality line starts with the key itself, up to the first colon, and then gives the
      // closures, as in "A,C: ...: {C}+ = C,D; {A}+ = A,B".
      if (line.find(": minim\xE1lis") != std::string::npos) {
        EXPECT_EQ(keys.count(line.substr(0, line.find(':'))), 1u) << line;
        // Every closure after a name left out misses some name.
        std::size_t at = 0, closures = 0;
        // Each "+ = " opens one closure, which runs to the next semicolon or, for the last one, to
        // the end of the line. "C,D" has one comma and so two names, which must be fewer than the
        // schema's columns.
        while ((at = line.find("+ = ", at)) != std::string::npos) {
          const std::size_t end = line.find(';', at);
          const std::string reached = line.substr(at + 4, end == std::string::npos ? std::string::npos : end - at - 4);
          EXPECT_LT(static_cast<std::size_t>(std::count(reached.begin(), reached.end(), ',')) + 1,
                    schema.columns.size())
              << line;
          ++closures;
          // Steps over the mark just found; without it the search would find the same one again
          // without end.
          at += 4;
        }
        // One closure is due for each name of the key. The commas before the first colon plus one
        // give that number: "A,C" has two names and needs {C}+ and {A}+.
        EXPECT_EQ(closures, static_cast<std::size_t>(std::count(
                                line.begin(), line.begin() + static_cast<std::ptrdiff_t>(line.find(':')), ',')) +
                                1)
            << line;
      }
    }
    // A report that mentions Lucchesi is excused from showing every key as a candidate line. The
    // checks above still hold for whatever lines it has.
    if (report.str().find("Lucchesi") == std::string::npos) {
      EXPECT_EQ(called_keys, keys) << p.text();
    }
  }
}

// A key takes one name from each pair, A_i or B_i, which gives 2*2*2*2 choices. The test runs the
// same problem with a limit below that number and with the default limit.
TEST(Keys, StopAtTheLimitAndSaySo) {
  // A_i <-> B_i for four pairs: 16 keys.
  std::string text = "A1,A2,A3,A4,B1,B2,B3,B4";
  for (int i = 1; i <= 4; ++i) {
    const std::string a = "A" + std::to_string(i), b = "B" + std::to_string(i);
    text += " " + a + "->" + b + " " + b + "->" + a;
  }
  // With no dependencies no name can be derived, so the only key is all eight names together, well
  // within the limit of 10.
  EXPECT_EQ(candidate_keys(build_schema({"A1,A2,A3,A4,B1,B2,B3,B4"}, {}), 10).keys.size(), 1u);
  RunOptions options = testing::sections_on({OptionId::kKeys});
  options[OptionId::kMaxKeys].values = {"5"};
  const testing::RunOutput limited = testing::run_text(text, options);
  // The report has to name the limit it stopped at, here 5 of the 16 keys, so that a cut list is
  // not taken for the full one.
  EXPECT_NE(limited.report.find("\nA keres\xE9s az els\xF5 5 kulcs ut\xE1n meg\xE1llt"), std::string::npos)
      << limited.report;
  const testing::RunOutput all = testing::run_text(text, testing::sections_on({OptionId::kKeys}));
  EXPECT_NE(all.report.find("\nKulcsok sz\xE1ma: 16\n"), std::string::npos) << all.report;
}

// Takes the definition apart: single right sides, nothing lost, nothing gained, no redundant
// dependency and no extraneous name on the left. The text in each failure message tells which of
// these broke.
TEST(Cover, IsEquivalentMinimalAndSplit) {
  std::mt19937 rng(17);
  for (int round = 0; round < 3000; ++round) {
    const testing::RandomProblem p = testing::random_problem(rng, small_schemas());
    const Schema schema = build_schema(p.components, p.deps);
    const std::size_t columns = schema.columns.size();
    // The flag alternates from round to round, and the cover must meet the same definition with
    // either value.
    const MinimalCover cover = minimal_cover(schema, round % 2 == 0);
    std::vector<Schema::Dependency> result;
    // kept holds indexes into reduced, so the cover is the kept entries with their left sides
    // already cut.
    for (int e : cover.kept) result.push_back(cover.reduced[e]);
    // Comes before the other checks because they read only rhs[0].
    for (const Schema::Dependency& d : result) ASSERT_EQ(d.rhs.size(), 1u) << p.text();
    for (const Schema::Dependency& d : schema.deps)
      for (int y : d.rhs) ASSERT_TRUE(testing::implies(result, columns, d.lhs, y)) << "lost: " << p.text();
    for (const Schema::Dependency& d : result)
      ASSERT_TRUE(testing::implies(schema.deps, columns, d.lhs, d.rhs[0])) << "gained: " << p.text();
    // Each dependency is taken out in turn and must not follow from the rest. A repeated
    // dependency fails here too, as its twin still implies it.
    for (std::size_t k = 0; k < result.size(); ++k) {
      std::vector<Schema::Dependency> rest = result;
      rest.erase(rest.begin() + static_cast<std::ptrdiff_t>(k));
      ASSERT_FALSE(testing::implies(rest, columns, result[k].lhs, result[k].rhs[0])) << "redundant: " << p.text();
      // The shorter left side is tried against the whole result, the dependency itself included.
      // With A->B and A,B->C, A alone reaches B and then C, so B would be extraneous.
      for (std::size_t b = 0; b < result[k].lhs.size(); ++b) {
        std::vector<int> smaller = result[k].lhs;
        smaller.erase(smaller.begin() + static_cast<std::ptrdiff_t>(b));
        ASSERT_FALSE(testing::implies(result, columns, smaller, result[k].rhs[0])) << "extraneous: " << p.text();
      }
    }
  }
}

// Every cover the textbook algorithm can give, by brute force: each split
// dependency's left side cut to each of its minimal parts, then every
// subset that is equivalent and has no redundant member (step 3 reaches
// exactly those, in some order). Each cover as sorted "X->A" texts.
std::set<std::vector<std::string>> every_cover(const Schema& schema, const MinimalCover& cover) {
  // The work is the product of the left-side choices times two to the number of split
  // dependencies, and the masks have 32 bits, so callers must keep that number small.
  const std::size_t columns = schema.columns.size();
  const std::vector<Schema::Dependency>& split = cover.split_deps;
  std::vector<std::vector<std::vector<int>>> lefts(split.size());
  for (std::size_t e = 0; e < split.size(); ++e) {
    const std::vector<int>& x = split[e].lhs;
    // Bit i of m chooses x[i], so the masks run through every part of the left side, from the
    // empty one at 0 to the whole. The empty part counts when the right side follows from nothing.
    for (std::uint32_t m = 0; m < (1u << x.size()); ++m) {
      std::vector<int> part;
      for (std::size_t i = 0; i < x.size(); ++i)
        if ((m >> i) & 1) part.push_back(x[i]);
      if (!testing::implies(split, columns, part, split[e].rhs[0])) continue;
      bool minimal = true;
      // Leaving out one name at a time is enough: a larger set reaches at least what a smaller one
      // does, so if some smaller part sufficed, a part with just one name fewer would too.
      for (std::size_t i = 0; i < part.size() && minimal; ++i) {
        std::vector<int> less = part;
        less.erase(less.begin() + static_cast<std::ptrdiff_t>(i));
        minimal = !testing::implies(split, columns, less, split[e].rhs[0]);
      }
      if (minimal) lefts[e].push_back(part);
    }
  }
  std::set<std::vector<std::string>> covers;
  // One index per dependency into its list of minimal parts. No list is empty, because the full
  // left side implies its own right side and can be cut down to a minimal part, so index 0 is
  // valid.
  std::vector<std::size_t> choice(split.size(), 0);
  for (;;) {
    std::vector<Schema::Dependency> reduced = split;
    for (std::size_t e = 0; e < split.size(); ++e) reduced[e].lhs = lefts[e][choice[e]];
    for (std::uint32_t m = 0; m < (1u << reduced.size()); ++m) {
      std::vector<Schema::Dependency> k;
      for (std::size_t i = 0; i < reduced.size(); ++i)
        if ((m >> i) & 1) k.push_back(reduced[i]);
      bool ok = true;
      // It is enough that k implies the whole reduced set. The members of k come from that set,
      // and each cut left side was shown above to follow from the split dependencies.
      for (const Schema::Dependency& d : reduced) ok = ok && testing::implies(k, columns, d.lhs, d.rhs[0]);
      for (std::size_t i = 0; i < k.size() && ok; ++i) {
        std::vector<Schema::Dependency> rest = k;
        rest.erase(rest.begin() + static_cast<std::ptrdiff_t>(i));
        ok = !testing::implies(rest, columns, k[i].lhs, k[i].rhs[0]);
      }
      if (!ok) continue;
      // Sorted text makes covers equal whatever the order of their members, so the set counts a
      // cover once even when several choices lead to it.
      std::vector<std::string> texts;
      for (const Schema::Dependency& d : k) texts.push_back(dependency_text(schema, d));
      std::sort(texts.begin(), texts.end());
      texts.erase(std::unique(texts.begin(), texts.end()), texts.end());
      covers.insert(texts);
    }
    // Counts like an odometer: the first index goes up, and one that reaches the end of its list
    // returns to 0 and carries. With lists of 2, 1 and 2 parts the choices are 000, 100, 001, 101.
    // A carry past the last index ends the loop; with no dependencies that happens after one pass,
    // which yields the empty cover.
    std::size_t e = 0;
    while (e < split.size() && ++choice[e] == lefts[e].size()) choice[e++] = 0;
    if (e == split.size()) break;
  }
  return covers;
}

// What -m says of uniqueness holds against every cover the algorithm can
// give: "unique" only when there is one, "not unique" with a cover that is
// one of them and not ours.
TEST(Cover, UniqueOnlyWhenNoOtherChoiceGivesAnotherCover) {
  std::mt19937 rng(23);
  testing::RandomSettings settings = small_schemas();
  // Tighter than the shared settings, since every_cover grows exponentially with the number of
  // split dependencies.
  settings.names = 5;
  settings.max_deps = 5;
  int unique = 0, not_unique = 0;
  for (int round = 0; round < 400; ++round) {
    const testing::RandomProblem p = testing::random_problem(rng, settings);
    const Schema schema = build_schema(p.components, p.deps);
    const MinimalCover cover = minimal_cover(schema, true);
    // Right sides are split into single names, so five dependencies can give more than eight. At
    // eight there are 256 subsets for each choice of left sides.
    if (cover.split_deps.size() > 8) continue;
    const std::set<std::vector<std::string>> covers = every_cover(schema, cover);
    const testing::RunOutput run = testing::run_text(p.text(), testing::sections_on({OptionId::kCover}));
    if (run.report.find("\nA minim\xE1lis fed\xE9s egy\xE9rtelm\xFB") != std::string::npos) {
      ++unique;
      EXPECT_EQ(covers.size(), 1u) << run.report;
    }
    // The report introduces the other cover by one of two phrases. The second is written in two
    // pieces because a hex escape takes in all hex digits after it, and the d of "dik" is one.
    const std::string order = "fed\xE9st adja: ", left_side =
                                                      "ez a fed\xE9s ad\xF3"
                                                      "dik: ";
    const std::size_t at = run.report.find(order), left = run.report.find(left_side);
    if (at != std::string::npos || left != std::string::npos) {
      ++not_unique;
      EXPECT_GE(covers.size(), 2u) << p.text();
      const std::size_t from = at != std::string::npos ? at + order.size() : left + left_side.size();
      // The other cover is listed on the rest of that line.
      std::string listed = run.report.substr(from, run.report.find('\n', from) - from);
      std::vector<std::string> other;
      // Splits at a comma with a space. Names within a left side are joined by a comma alone, so
      // "A,B->C, C->A" gives "A,B->C" and "C->A". The last piece ends at the end of the text, and
      // end + 2 then stops the loop.
      for (std::size_t i = 0; i <= listed.size();) {
        const std::size_t end = std::min(listed.find(", ", i), listed.size());
        other.push_back(listed.substr(i, end - i));
        i = end + 2;
      }
      // The same sorted form that every_cover stores; without it the lookup below would depend on
      // the order in the report.
      std::sort(other.begin(), other.end());
      other.erase(std::unique(other.begin(), other.end()), other.end());
      EXPECT_EQ(covers.count(other), 1u) << run.report << "[" << listed << "]";
    }
  }
  // Without these floors the test could pass with neither message ever seen, for instance after a
  // change to the wording.
  EXPECT_GT(unique, 20);
  EXPECT_GT(not_unique, 5);
}

// The list is in the expected order, and each pair is compared both ways, an entry with itself
// included, which must give false. A2 comes before A10 because 2 is less than 10, A2 before A02
// although the numbers are equal, and the byte E1 after the ASCII letters, so bytes must not
// compare as negative chars.
TEST(NaturalOrder, ComparesRunsOfDigitsAsNumbers) {
  const std::vector<std::string> sorted = {"", "A", "A2", "A02", "A10", "A10b", "B", "a", "a1", "\xE1"};
  for (std::size_t i = 0; i < sorted.size(); ++i)
    for (std::size_t j = 0; j < sorted.size(); ++j)
      EXPECT_EQ(natural_less(sorted[i], sorted[j]), i < j) << sorted[i] << " vs " << sorted[j];
}

TEST(Sections, TextbookTranscripts) {
  // The expected texts hold accented letters as single bytes. Where a letter from a to f follows
  // such an escape the literal is split in two, or the letter would be read as part of the escape.
  const struct {
    const char* input;
    RunOptions options;
    const char* expected;  // a part of the report
  } cases[] = {
      {"A,B,C,D,E A->B B->C C,D->E",
       [] {
         RunOptions o;
         o[OptionId::kClosure] = {true, {"A", "A,D"}};
         return o;
       }(),
       "\n\nLez\xE1rt: {A}+\nA->B: B\nB->C: C\n{A}+ = A,B,C\n"
       "\nLez\xE1rt: {A,D}+\nA->B: B\nB->C: C\nC,D->E: E\n{A,D}+ = A,B,C,D,E\n"},
      {"A,B,C A->A",
       [] {
         RunOptions o;
         o[OptionId::kClosure] = {true, {"B"}};
         return o;
       }(),
       "\n\nLez\xE1rt: {B}+\n(egyik f\xFCgg\xF5s\xE9g sem b\xF5v\xEDti)\n{B}+ = B\n"},
      {"A,B,C,D A->B B->A C->D", testing::sections_on({OptionId::kKeys}),
       "\n{C}+ = C,D: nem kulcs\n{A,C}+ = A,B,C,D: kulcs\n{B,C}+ = A,B,C,D: kulcs\nA,C\nB,C\nKulcsok sz\xE1ma: 2\n"
       "A,C: minim\xE1lis, mert egy nev\xE9t elhagyva a lez\xE1rt nem tartalmaz minden nevet: {C}+ = C,D; {A}+ = A,B\n"
       "B,C: minim\xE1lis, mert egy nev\xE9t elhagyva a lez\xE1rt nem tartalmaz minden nevet: {C}+ = C,D; {B}+ = A,B\n"
       "Els\xF5"
       "dleges attrib\xFAtumok: A,B,C\nNem els\xF5"
       "dleges attrib\xFAtumok: D\n"},
      {"A1,A2,A10 A10->A2 A2->A10", testing::sections_on({OptionId::kKeys}),
       "\n{A1}+ = A1: nem kulcs\n{A1,A2}+ = A1,A2,A10: kulcs\n{A1,A10}+ = A1,A2,A10: kulcs\nA1,A2\nA1,A10\n"},
      {"A,B,C A->B,C B->C A,B->C A->A C->", testing::sections_on({OptionId::kCover}),
       "\n\nMinim\xE1lis fed\xE9s:\n"
       "1. A jobb oldalak felbont\xE1sa:\n"
       "A->B,C: A->B, A->C\n"
       "A->A: elhagyva, a jobb oldala a bal oldal\xE1"
       "ban van\n"
       "C->: elhagyva, \xFCres a jobb oldala\n"
       "2. F\xF6l\xF6sleges attrib\xFAtumok a bal oldalakon:\n"
       "A,B->C: A f\xF6l\xF6sleges, mert {B}+ = B,C\n"
       "3. F\xF6l\xF6sleges f\xFCgg\xF5s\xE9gek:\n"
       "A->B: sz\xFCks\xE9ges, mert a t\xF6"
       "bbib\xF5l {A}+ = A\n"
       "A->C: elhagyhat\xF3, mert a t\xF6"
       "bbib\xF5l {A}+ = A,B,C\n"
       "B->C: elhagyhat\xF3, mert k\xE9tszer szerepel\n"
       "B->C: sz\xFCks\xE9ges, mert a t\xF6"
       "bbib\xF5l {B}+ = B\n"
       "Eredm\xE9ny:\nA->B\nB->C\n"
       "Kanonikus alak (azonos bal oldalak \xF6sszevonva):\nA->B\nB->C\n"},
  };
  for (const auto& c : cases) {
    const testing::RunOutput run = testing::run_text(c.input, c.options);
    EXPECT_NE(run.report.find(c.expected), std::string::npos) << c.input << "\n" << run.report;
    // The console has to begin with the very text of the report; anything beyond it is left out of
    // the comparison.
    EXPECT_EQ(run.console.substr(0, run.report.size()), run.report) << c.input;
  }
}

// An unknown name is reported but not dropped: Q stays in the set, adds nothing through A->B and
// comes out in the closure beside A and B.
TEST(Sections, ClosureWarnsAboutANameNoOneMentions) {
  RunOptions options;
  options[OptionId::kClosure] = {true, {"A,Q"}};
  const testing::RunOutput run = testing::run_text("A,B A->B", options);
  ASSERT_EQ(run.warnings.size(), 1u);
  EXPECT_EQ(run.warnings[0].kind, WarningKind::kUnknownClosureName);
  EXPECT_EQ(run.warnings[0].name, "Q");
  EXPECT_NE(run.report.find("{A,Q}+ = A,B,Q\n"), std::string::npos) << run.report;
}

}  // namespace
}  // namespace morvelin
