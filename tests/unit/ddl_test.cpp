// The SQL of a design, run in a real SQLite: on random problems, the 3NF
// and BCNF designs of an Armstrong table of the dependencies take its rows
// and the proof queries find the join equal to them; a key refuses a row
// that breaks it.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <sstream>
#include <string>

#include "analyses/decompose.h"
#include "analyses/preservation.h"
#include "reading/input.h"
#include "tables/armstrong.h"
#include "tables/csv.h"
#include "tables/databases.h"
#include "tables/ddl.h"
#include "tables/why.h"

#ifdef MORVELIN_HAVE_SQLITE
#include <sqlite3.h>

namespace morvelin {
namespace {

// Runs `sql`; the rows of its last statement's result, "|" between values.
struct Executed {
  bool ok = false;
  std::string error;
  std::vector<std::string> rows;
};
Executed run(sqlite3* db, const std::string& sql) {
  Executed out;
  char* message = nullptr;
  const int rc = sqlite3_exec(
      db, sql.c_str(),
      [](void* to, int n, char** values, char**) {
        std::string row;
        for (int i = 0; i < n; ++i) row += (i ? "|" : "") + std::string(values[i] ? values[i] : "NULL");
        static_cast<Executed*>(to)->rows.push_back(row);
        return 0;
      },
      &out, &message);
  out.ok = rc == SQLITE_OK;
  if (message != nullptr) out.error = message, sqlite3_free(message);
  return out;
}

// A problem of 3 to 6 names and up to four random dependencies, as a
// problem file writes it.
std::string random_problem(std::mt19937& random, int round) {
  const int n = 3 + round % 4;
  std::string problem;
  for (int c = 0; c < n; ++c) problem += (c ? "," : "") + std::string(1, static_cast<char>('A' + c));
  problem += "\n\n";
  for (int k = 0; k < 1 + round % 4; ++k) {
    std::string lhs, rhs;
    for (int c = 0; c < n; ++c) {
      const std::string name(1, static_cast<char>('A' + c));
      if (random() % 3 == 0)
        lhs += (lhs.empty() ? "" : ",") + name;
      else if (random() % 3 == 0)
        rhs += (rhs.empty() ? "" : ",") + name;
    }
    if (!lhs.empty() && !rhs.empty()) problem += lhs + "->" + rhs + "\n";
  }
  return problem;
}

TEST(DesignSql, RunsInSqliteAndProvesTheMigrationOnRandomProblems) {
  std::mt19937 random(11);
  int designs = 0;
  for (int round = 0; round < 150; ++round) {
    const std::string problem = random_problem(random, round);
    const Schema whole = read_schema(problem);
    // The table: exactly the dependencies that follow hold in it.
    const ArmstrongRelation armstrong = armstrong_relation(whole, 100000);
    TableInput input;
    TableError e;
    ASSERT_TRUE(read_csv_text(armstrong_csv(whole, armstrong), NullRule::kEqual, input.table, e));
    for (const bool bcnf : {false, true}) {
      const Normalization design = bcnf ? decompose_bcnf(whole, 100000, 1000) : synthesize_3nf(whole, 100000, 1000);
      const Schema schema = read_schema(decomposition_text(whole, design));
      const DesignSql sql =
          design_sql(schema, analyse_normal_forms(schema, 100000, 1000), preserved_dependencies(schema),
                     Dialect::kSqlite, &input, Encoding::kUtf8, 1000000);
      ASSERT_TRUE(sql.migrates) << problem;
      sqlite3* db = nullptr;
      ASSERT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
      const Executed result = run(db, sql.script);
      EXPECT_TRUE(result.ok) << result.error << "\n" << sql.script;
      ASSERT_EQ(result.rows.size(), 1u) << sql.script;
      // original|joined|spurious|missing: lossless, so the join is the table.
      const std::string rows = std::to_string(armstrong.rows.size());
      EXPECT_EQ(result.rows[0], rows + "|" + rows + "|0|0") << sql.script;
      sqlite3_close(db);
      ++designs;
    }
  }
  EXPECT_EQ(designs, 300);
}

TEST(DesignSql, KeysAndTriggersRefuseWhatTheSchemaRefused) {
  // The classic: C,S->Z and Z->C; the BCNF design Z,C / Z,S loses C,S->Z.
  const Schema whole = read_schema("C,S,Z\n\nC,S->Z\nZ->C\n");
  const Normalization design = decompose_bcnf(whole, 100000, 1000);
  const Schema schema = read_schema(decomposition_text(whole, design));
  const std::vector<bool> preserved = preserved_dependencies(schema);
  const DesignSql sql = design_sql(schema, analyse_normal_forms(schema, 100000, 1000), preserved, Dialect::kSqlite,
                                   nullptr, Encoding::kUtf8, 1000);
  EXPECT_EQ(sql.triggers, 4u);  // insert and update on each of the two tables
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
  ASSERT_TRUE(run(db, sql.script).ok);
  // The design's tables: "R1" (C,Z) and "R2" (S,Z).
  ASSERT_TRUE(run(db, "INSERT INTO R1 (C, Z) VALUES ('Budapest', '1011'), ('Budapest', '1012');").ok);
  ASSERT_TRUE(run(db, "INSERT INTO R2 (S, Z) VALUES ('Fo utca', '1011');").ok);
  // Each table's key accepts this row; the join would break C,S->Z.
  const Executed broken = run(db, "INSERT INTO R2 (S, Z) VALUES ('Fo utca', '1012');");
  EXPECT_FALSE(broken.ok);
  EXPECT_NE(broken.error.find("would be broken"), std::string::npos) << broken.error;
  // A row that breaks nothing is taken; one that breaks a key is not.
  EXPECT_TRUE(run(db, "INSERT INTO R2 (S, Z) VALUES ('Ut', '1012');").ok);
  EXPECT_FALSE(run(db, "INSERT INTO R1 (C, Z) VALUES ('Szeged', '1011');").ok);
  sqlite3_close(db);
}

// The rows that show why for a lossless design, the report's text let go.
WhyRows quiet_why(const Schema& schema, const NormalFormsAnalysis& forms, const std::vector<bool>& preserved) {
  std::ostringstream quiet;
  Transcript out(quiet, quiet);
  return write_why(out, schema, forms, preserved, true, nullptr, 1000);
}

TEST(WhyRows, EveryAnomalyAndLostDependencyShowsOnItsRows) {
  // Each "broken" query of the script counts 1: the rows do what the
  // report says they do, in a real SQLite.
  std::mt19937 random(5);
  int shown = 0;
  for (int round = 0; round < 120; ++round) {
    const Schema whole = read_schema(random_problem(random, round));
    const Schema bcnf = read_schema(decomposition_text(whole, decompose_bcnf(whole, 100000, 1000)));
    for (const Schema* schema : {&whole, &bcnf}) {
      const NormalFormsAnalysis forms = analyse_normal_forms(*schema, 100000, 1000);
      const std::vector<bool> preserved = preserved_dependencies(*schema);
      const WhyRows why = quiet_why(*schema, forms, preserved);
      std::size_t expected = static_cast<std::size_t>(std::count(preserved.begin(), preserved.end(), false));
      for (const ComponentAnalysis& a : forms.analyses) expected += a.not_bcnf ? 1 : 0;
      sqlite3* db = nullptr;
      ASSERT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
      const Executed result = run(db, why.script);
      EXPECT_TRUE(result.ok) << result.error << "\n" << why.script;
      EXPECT_EQ(result.rows, std::vector<std::string>(expected, "1")) << why.script;
      shown += static_cast<int>(expected);
      sqlite3_close(db);
    }
  }
  EXPECT_GT(shown, 50);  // the rounds meet many of both kinds
}

// On random designs, every lost dependency's trigger: the rows that show
// why (each component's keys accept them) go into the design's own tables;
// the first row of each is taken, and the second rows, after which the join
// would break the dependency, are refused by a trigger, not by a key.
TEST(DesignSql, TriggersRefuseWhatBreaksALostDependencyAndTakeWhatDoesNot) {
  std::mt19937 random(23);
  int refused = 0;
  for (int round = 0; round < 200; ++round) {
    const Schema whole = read_schema(random_problem(random, round));
    const Schema schema = read_schema(decomposition_text(whole, decompose_bcnf(whole, 100000, 1000)));
    const NormalFormsAnalysis forms = analyse_normal_forms(schema, 100000, 1000);
    const std::vector<bool> preserved = preserved_dependencies(schema);
    const DesignSql sql = design_sql(schema, forms, preserved, Dialect::kSqlite, nullptr, Encoding::kUtf8, 1000);
    const WhyRows why = quiet_why(schema, forms, preserved);
    for (const WhyCase& lost : why.cases) {
      if (lost.kind != "lost") continue;
      sqlite3* db = nullptr;
      ASSERT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
      ASSERT_TRUE(run(db, sql.script).ok) << sql.script;
      auto insert = [&](std::size_t i, const std::vector<std::string>& row) {
        const WhyTable& t = lost.tables[i];
        std::string columns, values;
        for (std::size_t c = 0; c < row.size(); ++c) {
          columns += (c ? ", " : "") + quoted_identifier(t.columns[c]);
          values += (c ? ", " : "") + sql_literal(row[c]);
        }
        return run(db, "INSERT INTO \"R" + std::to_string(i + 1) + "\" (" + columns + ") VALUES (" + values + ");");
      };
      const std::size_t components = lost.tables.size() - 1;  // the last is the join
      for (std::size_t i = 0; i < components; ++i) {
        const Executed taken = insert(i, lost.tables[i].rows[0]);
        EXPECT_TRUE(taken.ok) << lost.dependency << ": " << taken.error << "\n" << sql.script;
      }
      std::string refusal;
      for (std::size_t i = 0; i < components; ++i)
        if (lost.tables[i].rows.size() > 1)
          if (const Executed second = insert(i, lost.tables[i].rows[1]); !second.ok) refusal = second.error;
      EXPECT_NE(refusal.find("would be broken"), std::string::npos) << lost.dependency << ": " << refusal << "\n"
                                                                    << sql.script;
      refused += refusal.empty() ? 0 : 1;
      sqlite3_close(db);
    }
  }
  EXPECT_GT(refused, 20);  // the rounds lose many dependencies
}

}  // namespace
}  // namespace morvelin
#endif
