// Tables: the CSV reader on what RFC 4180 and spreadsheets write, and the
// search for dependencies against every subset tried on random tables.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "reference_tables.h"
#include "tables/armstrong.h"
#include "tables/check.h"
#include "tables/csv.h"
#include "tables/discover.h"

namespace morvelin {
namespace {

// The table's rows as text, "|" between cells, "?" for a missing one.
std::vector<std::string> rows_of(const Table& t) {
  std::vector<std::string> out;
  for (std::size_t r = 0; r < t.rows; ++r) {
    std::string line;
    // Missing cells are asked about first and shown as "?", which keeps them apart from cells with
    // text.
    for (std::size_t c = 0; c < t.columns.size(); ++c)
      line += (c ? "|" : "") + (t.is_missing(c, r) ? std::string("?") : t.text(c, r));
    out.push_back(line);
  }
  return out;
}

std::string joined(const std::vector<std::string>& v) {
  std::string out;
  for (const std::string& s : v) out += (out.empty() ? "" : "/") + s;
  return out;
}

TEST(Csv, ReadsWhatRfc4180AndSpreadsheetsWrite) {
  struct Case {
    const char* name;
    // A std::string and not a char pointer, because the UTF-16 case holds zero bytes. Its length
    // of 16 is given by hand: 2 bytes of mark and 7 characters of 2 bytes each.
    std::string text;
    const char* columns;
    const char* rows;
  };
  // The separator is found from the text: with semicolons in use, "2,5" stays one cell. A quoted
  // empty cell counts as missing, like a bare one. In the last case the blanks around A are cut,
  // the empty second name becomes C2 after its position, and the repeated A becomes A_2.
  const Case cases[] = {
      {"plain", "A,B\n1,2\n3,4\n", "A/B", "1|2/3|4"},
      {"no final line end", "A,B\n1,2", "A/B", "1|2"},
      {"CR LF and CR", "A,B\r\n1,2\r3,4\r\n", "A/B", "1|2/3|4"},
      {"quotes hold separators, quotes and line ends", "A,B\n\"x,y\",\"say \"\"hi\"\"\"\n\"two\nlines\",z\n", "A/B",
       "x,y|say \"hi\"/two\nlines|z"},
      {"semicolons", "A;B;C\n1;2,5;3\n", "A/B/C", "1|2,5|3"},
      {"tabs", "A\tB\n1\t2\n", "A/B", "1|2"},
      {"bars", "A|B\n1|2\n", "A/B", "1|2"},
      {"empty cells are missing", "A,B,C\n,2,\"\"\n", "A/B/C", "?|2|?"},
      {"blank lines are no rows", "A,B\n\n1,2\n\n", "A/B", "1|2"},
      {"one column: a blank line is a missing value", "A\n1\n\n2\n", "A", "1/?/2"},
      {"UTF-8 mark",
       "\xEF\xBB\xBF"
       "A,B\n1,2\n",
       "A/B", "1|2"},
      {"Windows-1250 becomes UTF-8", "N\xE9v,K\n\xE1,1\n", "N\xC3\xA9v/K", "\xC3\xA1|1"},
      {"UTF-16 LE with its mark",
       std::string("\xFF\xFE"
                   "A\0,\0B\0\n\0"
                   "1\0,\0"
                   "2\0",
                   16),
       "A/B", "1|2"},
      {"header names: blanks, empty, repeated", " A ,,A\n1,2,3\n", "A/C2/A_2", "1|2|3"},
  };
  for (const Case& c : cases) {
    Table t;
    TableError e;
    // ASSERT, because after a failed read there is no table worth comparing.
    ASSERT_TRUE(read_csv_text(c.text, NullRule::kEqual, t, e)) << c.name;
    EXPECT_EQ(joined(t.columns), c.columns) << c.name;
    EXPECT_EQ(joined(rows_of(t)), c.rows) << c.name;
  }
}

TEST(Csv, RefusesWhatItCannotReadAndSaysWhere) {
  struct Case {
    std::string text;
    TableErrorKind kind;
    std::size_t line;
  };
  const Case cases[] = {
      {"A,B\n1,2\n3\n", TableErrorKind::kRagged, 3},
      {"A,B\n\"x\ny\",1\n1,2,3\n", TableErrorKind::kRagged, 4},
      {"A,B\n1,\"open\n2,3\n", TableErrorKind::kOpenQuote, 2},
      {"", TableErrorKind::kNoHeader, 0},
      // No table anyone meant (/dev/zero, a binary file): refused before
      // it fills the memory.
      {"A\n1\n" + std::string(kMaxRowBytes + 1, 'x'), TableErrorKind::kRowTooLong, 3},
      {"A,B\n\"" + std::string(kMaxRowBytes + 1, 'x'), TableErrorKind::kRowTooLong, 2},
      {std::string(kMaxFields, ','), TableErrorKind::kRowTooLong, 1},
  };
  for (const Case& c : cases) {
    Table t;
    TableError e;
    // Only the first 40 characters are printed, as some of these texts are longer than
    // kMaxRowBytes.
    EXPECT_FALSE(read_csv_text(c.text, NullRule::kEqual, t, e)) << c.text.substr(0, 40);
    EXPECT_EQ(e.kind, c.kind) << c.text.substr(0, 40);
    EXPECT_EQ(e.line, c.line) << c.text.substr(0, 40);
  }
}

TEST(Csv, MissingValuesAreEqualOrNeverEqualByTheRule) {
  for (const NullRule rule : {NullRule::kEqual, NullRule::kNeverEqual}) {
    Table t;
    TableError e;
    ASSERT_TRUE(read_csv_text("A,B\n1,\n1,\n", rule, t, e));
    // cells is indexed by column, then row. B is missing in both rows, so the two codes match
    // under kEqual and must differ under kNeverEqual.
    EXPECT_EQ(t.cells[1][0] == t.cells[1][1], rule == NullRule::kEqual);
  }
}

TEST(Discovery, FindsExactlyTheMinimalDependenciesOfRandomTables) {
  // Few values make many dependencies fail; few rows make many hold:
  // between them every shape of lattice is met, repeated rows and
  // constant columns too.
  // The last ones are larger and barely sampled: validation must find
  // what sampling missed, through the kept clusters of column sets.
  int tables = 0;
  for (std::uint32_t seed = 1; seed <= 340; ++seed) {
    const bool large = seed > 300;
    // Seeds up to 300 give 2 to 9 columns, 1 to 44 rows and 1 to 4 values. Seed 8, for instance,
    // gives 2 columns, 4 rows and a single value. From 301 on there are 8 columns and 150 rows.
    const std::size_t columns = large ? 8 : 2 + seed % 8;
    const std::size_t rows = large ? 150 : seed % 4 == 0 ? 1 + seed % 5 : 5 + seed % 40;
    const std::size_t values = large ? 2 + seed % 3 : 1 + seed % 4;
    const Table t = testing::random_table(seed, rows, columns, values);
    // The budget of 1000000 is meant to be ample, which the check on stopped confirms. The last
    // argument, 3 for the large tables, takes the place of the usual kSampleComparisons.
    const Discovery found = discover_dependencies(t, 1000000, {}, large ? 3 : kSampleComparisons);
    const std::vector<FoundDependency> expected = testing::minimal_dependencies_by_subsets(t);
    ASSERT_FALSE(found.stopped);
    // The sizes must match before the loop below reads both lists by index. The loop also expects
    // both to be in the same order.
    ASSERT_EQ(found.fds.size(), expected.size()) << "seed " << seed;
    for (std::size_t i = 0; i < expected.size(); ++i) {
      EXPECT_EQ(found.fds[i].lhs, expected[i].lhs) << "seed " << seed << " #" << i;
      EXPECT_EQ(found.fds[i].rhs, expected[i].rhs) << "seed " << seed << " #" << i;
    }
    ++tables;
  }
  EXPECT_EQ(tables, 340);
}

TEST(Discovery, CountsDistinctRowsAndStopsAtItsBudgetWithWhatIsComplete) {
  Table t;
  TableError e;
  ASSERT_TRUE(read_csv_text("A,B,C\n1,1,1\n1,1,1\n1,2,2\n2,1,3\n", NullRule::kEqual, t, e));
  const Discovery all = discover_dependencies(t, 1000);
  // Four rows are read, but 1,1,1 occurs twice.
  EXPECT_EQ(all.distinct_rows, 3u);
  const Discovery cut = discover_dependencies(t, 1);
  EXPECT_TRUE(cut.stopped);
  // A search that was cut short may list only dependencies whose left side has at most
  // complete_size columns. lhs is a bit mask, so its set bits are the columns. The next loop
  // checks that each one listed really holds in the table.
  for (const FoundDependency& fd : cut.fds)
    EXPECT_LE(static_cast<std::size_t>(__builtin_popcountll(fd.lhs)), cut.complete_size);
  for (const FoundDependency& fd : cut.fds) EXPECT_TRUE(testing::holds_by_pairs(t, fd.lhs, fd.rhs));
}

}  // namespace
}  // namespace morvelin

namespace morvelin {
namespace {

// A table as CSV text, missing values where a cell is "0" (so that both
// rules are tried).
std::string csv_of(const Table& t) {
  // Cells are written without quotes, so no name or value may hold a comma, a quote or a line end.
  std::string out;
  for (std::size_t c = 0; c < t.columns.size(); ++c) out += (c ? "," : "") + t.columns[c];
  out += "\n";
  for (std::size_t r = 0; r < t.rows; ++r) {
    for (std::size_t c = 0; c < t.columns.size(); ++c)
      out += (c ? "," : "") + (t.text(c, r) == "0" ? "" : t.text(c, r));
    out += "\n";
  }
  return out;
}

TEST(Checks, StreamedRowsGiveWhatTheTableInMemoryGives) {
  // The tables have 31 to 90 rows and 2 to 4 values. With so few values, left sides repeat and
  // violations are there to be compared.
  for (std::uint32_t seed = 1; seed <= 60; ++seed) {
    const std::string text = csv_of(testing::random_table(seed, 30 + seed, 4, 2 + seed % 3));
    for (const NullRule rule : {NullRule::kEqual, NullRule::kNeverEqual}) {
      Table t;
      TableError e;
      ASSERT_TRUE(read_csv_text(text, rule, t, e));
      // Columns are given by number: A->B, then A,B->C, then an empty left side, which puts all
      // rows into one group, then C->B,D.
      const FdSides fds = {{{0}, {1}}, {{0, 1}, {2}}, {{}, {3}}, {{2}, {1, 3}}};
      // The lambda parses the text from its start whenever it is called and hands the rows to the
      // sink. The header callback does nothing, as the column names come from t, read just before.
      const std::vector<FdCheck> streamed = check_fds_streaming(4, fds, rule, t.columns, [&](const RowSink& sink) {
        return parse_csv(
            text, 0, [](auto) {}, sink, e);
      });
      for (std::size_t f = 0; f < fds.size(); ++f) {
        const FdCheck held = check_fd(t, fds[f].first, fds[f].second);
        // Both the groups and the example pairs must match, so the two ways have to pick the same
        // rows as examples, in the same order.
        EXPECT_EQ(streamed[f].groups, held.groups) << "seed " << seed << " fd " << f;
        EXPECT_EQ(streamed[f].pairs, held.pairs) << "seed " << seed << " fd " << f;
        // By definition: each pair agrees on the left side, differs on the right.
        for (const auto& [a, b] : held.pairs) {
          // For the dependency with an empty left side this loop has nothing to check, since any
          // two rows agree on no columns.
          for (const std::size_t c : fds[f].first) EXPECT_EQ(t.cells[c][a], t.cells[c][b]);
          EXPECT_TRUE(std::any_of(fds[f].second.begin(), fds[f].second.end(),
                                  [&](std::size_t c) { return t.cells[c][a] != t.cells[c][b]; }));
        }
      }
    }
  }
}

TEST(Checks, MultivaluedAndJoinDependenciesAndRequiredRows) {
  // A->>B fails: (1,x,p) and (1,y,q) require (1,x,q).
  Table t;
  TableError e;
  ASSERT_TRUE(read_csv_text("A,B,C\n1,x,p\n1,y,q\n2,z,r\n", NullRule::kEqual, t, e));
  const MvdCheck mvd = check_mvd(t, {0}, {1});
  ASSERT_FALSE(mvd.holds);
  // required holds one index per column into that column's values. B and C together spell the
  // missing row; (1,y,p) is missing as well, but x,q is the one expected.
  EXPECT_EQ(t.values[1][mvd.required[1]] + t.values[2][mvd.required[2]], "xq");
  // *[AB; AC] is the same dependency.
  const JdCheck jd = check_jd(t, {{0, 1}, {0, 2}}, 1000);
  ASSERT_FALSE(jd.holds);
  // A component with all the columns makes the join give back just the table's own rows, so this
  // dependency cannot fail.
  EXPECT_EQ(check_jd(t, {{0, 1}, {0, 1, 2}}, 1000).holds, true);
  // The chase adds (1,x,q) and (1,y,p): required; (2,x,r) is not.
  RowQuestion q;
  // A->>B swaps B values among rows with the same A. The two rows with A = 1 give two more, so 3
  // rows become the 5 checked below. A = 2 has a single row and adds none.
  q.mvds = {{{0}, {1}}};
  EXPECT_TRUE(must_contain(t, q, {"1", "x", "q"}, 1000).must);
  EXPECT_FALSE(must_contain(t, q, {"2", "x", "r"}, 1000).must);
  EXPECT_EQ(must_contain(t, q, {"1", "x", "q"}, 1000).rows, 5u);
  // With B->C as well the chased rows break it: no relation holds them.
  q.fds = {{{1}, {2}}};
  // A->C is already broken by the first two rows of the table, yet the answer expected below is
  // index 0, B->C, which breaks only once the chase has added rows.
  q.fds.push_back({{0}, {2}});
  const RowAnswer broken = must_contain(t, q, {"1", "x", "q"}, 1000);
  ASSERT_TRUE(broken.broken_fd.has_value());
  EXPECT_EQ(*broken.broken_fd, 0u);  // B->C: (1,x,p) and the chased (1,x,q)
  // The table alone has 3 rows and the chase needs 5, so with a limit of 3 the question stays
  // undecided.
  EXPECT_FALSE(must_contain(t, q, {"1", "x", "q"}, 3).decided);
}

}  // namespace
}  // namespace morvelin

namespace morvelin {
namespace {

// X -> a under `fds` (masks), by closure.
bool implies(const std::vector<std::pair<ColumnSet, ColumnSet>>& fds, ColumnSet x, ColumnSet a) {
  // Goes round until no dependency adds a column; x only grows, so this ends. With A->B and B->C
  // as masks (1,2) and (2,4), x = 1 becomes 3 and then 7, so A->C, a = 4, is implied. An empty
  // left side applies to any x.
  for (bool grew = true; grew;) {
    grew = false;
    for (const auto& [l, r] : fds)
      if ((l & ~x) == 0 && (r & ~x) != 0) x |= r, grew = true;
  }
  return (a & ~x) == 0;
}

TEST(Armstrong, TheDependenciesFoundInItAreTheOnesItWasBuiltFrom) {
  std::mt19937 random(7);
  for (int round = 0; round < 200; ++round) {
    const int n = 2 + round % 6;
    Dependencies schema;
    for (int c = 0; c < n; ++c) schema.columns.push_back(std::string(1, static_cast<char>('A' + c)));
    std::vector<std::pair<ColumnSet, ColumnSet>> given;
    // Between 1 and 5 dependencies over 2 to 7 columns. Either side may come out empty, and the
    // sides may overlap.
    for (int k = 0; k < 1 + round % 5; ++k) {
      Dependencies::Dependency d;
      for (int c = 0; c < n; ++c) {
        if (random() % 3 == 0) d.lhs.push_back(c);
        if (random() % 4 == 0) d.rhs.push_back(c);
      }
      // The same dependency is kept a second time as masks, with bit c for column c, the form that
      // implies() works on.
      ColumnSet l = 0, r = 0;
      for (const int c : d.lhs) l |= ColumnSet{1} << c;
      for (const int c : d.rhs) r |= ColumnSet{1} << c;
      given.emplace_back(l, r);
      schema.deps.push_back(d);
    }
    const ArmstrongRelation relation = armstrong_relation(schema, 100000);
    ASSERT_FALSE(relation.stopped);
    Table t;
    TableError e;
    // The relation goes through CSV text and back, so armstrong_csv is tested along with it: a
    // value lost or merged on the way would change the dependencies found.
    ASSERT_TRUE(read_csv_text(armstrong_csv(schema, relation), NullRule::kEqual, t, e));
    std::vector<std::pair<ColumnSet, ColumnSet>> found;
    // The temporary result lives until the loop ends, because the range refers to a member of it.
    // rhs is a column number and is shifted into a mask here.
    for (const FoundDependency& fd : discover_dependencies(t, 1000000).fds)
      found.emplace_back(fd.lhs, ColumnSet{1} << fd.rhs);
    // The two lists are compared by what they imply, as the search reports minimal dependencies
    // while the given ones are arbitrary. This line shows that each given dependency holds in the
    // relation, the next that nothing holds beyond what they imply.
    for (const auto& [l, r] : given) EXPECT_TRUE(implies(found, l, r)) << "round " << round;
    for (const auto& [l, r] : found) EXPECT_TRUE(implies(given, l, r)) << "round " << round;
  }
}

}  // namespace
}  // namespace morvelin
