// Where a table comes from: a CSV or TSV file, a table of an SQLite
// database file (read through SQLite's own library), or a table of a
// PostgreSQL database (through libpq, its rows streamed by a server-side
// cursor). Either database can also check a functional dependency itself,
// by plain SQL, so that a table larger than the memory is checked where
// it lives.
#pragma once

#include <string>

#include "tables/csv.h"
#include "tables/table_report.h"

namespace morvelin {

struct TableSettings {
  NullRule nulls = NullRule::kEqual;
  std::string table;  // the table's name in a database; empty: its only one
  bool rows = true;   // false: the columns only, the database checks the rows
  // With `rows` false: only a CSV file is left where it is (its rows
  // stream past the checks); a database's rows are read.
  bool stream_csv_only = false;
  ReadProgress progress;  // while the rows are read, here or streamed past a check
};

enum class SourceKind { kCsv, kSqlite, kPostgres };

// A connection string (postgresql://..., postgres://..., or libpq's
// "key=value" words) is PostgreSQL; a file that starts as SQLite's do is
// SQLite; anything else is CSV.
SourceKind source_kind(const std::string& source);

// Fills `input` (its table, and for a database asked to check the rows
// itself, check_in_database and engine). False with `error` on failure.
bool read_table(const std::string& source, const TableSettings& settings, TableInput& input, TableError& error);

// The SQL that counts the values of the left side whose rows differ on
// the right side, under `nulls`: plain SQL that SQLite and PostgreSQL both
// run. Names are quoted identifiers already.
std::string violation_count_sql(const std::string& table, const std::vector<std::string>& lhs,
                                const std::vector<std::string>& rhs, NullRule nulls, bool examples);

// A PostgreSQL database's tables, keys and foreign keys, asked of its
// catalogue and written as CREATE TABLE and ALTER TABLE statements.
bool postgres_catalog_sql(const std::string& conninfo, std::string& sql, TableError& error);

// A string literal in single quotes, a quote inside doubled (a NUL,
// which SQL cannot hold, dropped).
std::string sql_literal(const std::string& text);

// The named columns as quoted identifiers, joined by ", ".
std::string identifier_list(const std::vector<std::string>& names, const std::vector<int>& columns);

// An identifier in double quotes, a quote inside doubled.
std::string quoted_identifier(const std::string& name);

}  // namespace morvelin
