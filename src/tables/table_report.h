// What a run says about a table: the dependencies found in it, the
// problem's dependencies held against its rows, whether a row must be in
// it. The table's texts are UTF-8; the report gets them in the input's
// encoding.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/transcript.h"
#include "tables/csv.h"
#include "problem/tableau.h"
#include "tables/check.h"
#include "tables/discover.h"
#include "tables/table.h"

namespace morvelin {

struct TableInput {
  // Columns only while the rows are checked where they are; read when an
  // analysis needs them after all (load_rows), hence mutable.
  mutable Table table;
  std::vector<std::pair<std::string, std::string>> renamed;  // a column's name -> its name in the problem
  std::optional<Discovery> found;                            // when the search ran
  mutable bool rows_read = true;
  std::function<bool(Table&)> load_rows;  // where the rows can be read later
  // Checks functional dependencies where the rows are, when they are not
  // read into memory: by SQL in the database, or on a CSV file's rows
  // streamed past.
  std::function<std::vector<FdCheck>(const FdSides& fds)> check_fds;
  std::string sql_name;  // the table's name in its database; empty for a file
  std::string types_of;  // the dialect the columns' types are written in: "sqlite", "postgresql", or none
  std::string engine;    // the database that runs the SQL: "SQLite 3.40.1"; empty for a stream
};

// The columns of a dependency's two sides; the names the table lacks go
// to `unknown`.
void dependency_columns(const TableInput& input, const Schema& schema, const Schema::Dependency& dep, Encoding encoding,
                        Columns& lhs, Columns& rhs, std::vector<std::string>& unknown);

// Whether the rows are here, read now if they can be (a CSV file's, left
// where they were while only checks read them).
bool has_rows(const TableInput& input);

// Column names as the problem notation can hold them: characters that
// separate names or write dependencies become '_'. Fills `renamed`.
void name_columns(TableInput& input);

// The problem the table's dependencies make, as a problem file writes it:
// the relation of every column as its one component, then the minimal
// dependencies found, those with one left side on one line.
std::string problem_from_table(const TableInput& input);

// Why a table could not be read, for a stream of `encoding` (a database's
// own message as it said it, UTF-8).
std::string table_error_words(const TableError& error, const TextEncoding& encoding);

void write_table_heading(Transcript& out, const TableInput& input);
void write_discovery(Transcript& out, const TableInput& input, const Discovery& found);
// What the check found of one dependency, for the JSON document.
struct CheckResult {
  enum Outcome { kHolds, kFails, kUnknownColumn, kUndecided };
  std::string dependency;  // as the schema writes it, in the input's encoding
  Outcome outcome = kHolds;
  std::size_t groups = 0;  // a failing functional one's left-side values that break it
};
void write_check(Transcript& out, const TableInput& input, const Schema& schema, std::size_t max_rows,
                 std::vector<CheckResult>* results = nullptr);
void write_row_answer(Transcript& out, const TableInput& input, const Schema& schema, const std::string& row,
                      std::size_t max_rows);

}  // namespace morvelin
