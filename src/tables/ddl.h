// A design as SQL that runs: a CREATE TABLE per component with its keys
// and the foreign keys between components, triggers for the dependencies
// the keys cannot enforce, and, where a table was read, the migration of
// its rows into the components with the queries that prove it.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "analyses/normal_forms.h"
#include "problem/tableau.h"
#include "tables/table_report.h"

namespace morvelin {

enum class Dialect { kSqlite, kPostgres };

// "sqlite" or "postgresql" (also "postgres", "pg"); false for another.
bool dialect_named(const std::string& name, Dialect& dialect);

struct DesignSql {
  std::string script;
  std::size_t tables = 0;
  std::size_t triggers = 0;
  std::size_t foreign_keys = 0;
  bool migrates = false;
  std::size_t cells_before = 0;  // the table's distinct rows times its columns
  std::size_t cells_after = 0;   // each component's distinct rows times its columns, summed
};

// "CREATE TABLE name (" with the columns (NOT NULL in the primary key),
// the primary key (the first key; every column without one) and UNIQUE for
// the others, without the closing parenthesis. `types` per name, or empty
// for text.
std::string create_table_start(const std::string& name, const std::vector<std::string>& names,
                               const std::vector<int>& columns, const std::vector<std::vector<int>>& keys,
                               const std::vector<std::string>& types);

// The components (distinct, as `forms` analysed them) as tables named R1,
// R2, ...; `preserved` per dependency of the schema. `input` may be null;
// names are in `encoding` and come out UTF-8, as the script is.
DesignSql design_sql(const Schema& schema, const NormalFormsAnalysis& forms, const std::vector<bool>& preserved,
                     Dialect dialect, const TableInput* input, Encoding encoding, std::size_t max_cells);

}  // namespace morvelin
