// An existing database's design as a problem: each table a component, each
// primary key and UNIQUE a dependency (the key determines the table's
// columns), each foreign key a shared name. Read from CREATE TABLE
// statements (a .sql file, or SQLite's catalogue, which keeps them) or from
// PostgreSQL's catalogue.
//
// A column is named "table.column"; a foreign key's columns take the names
// of the columns they refer to, so that the tables they join share them.
// What cannot be read into dependencies (a CHECK, a partial index, a
// statement of another kind) is named in a note, never guessed.
#pragma once

#include <string>
#include <vector>

#include "tables/csv.h"

namespace morvelin {

struct CatalogTable {
  std::string name;
  std::vector<std::string> columns;
  std::vector<std::vector<std::string>> keys;  // primary key first, where there is one
  struct ForeignKey {
    std::vector<std::string> columns;
    std::string table;
    std::vector<std::string> referred;  // empty: the referred table's primary key
  };
  std::vector<ForeignKey> foreign_keys;
};

struct Catalog {
  std::string source;
  std::vector<CatalogTable> tables;
  std::vector<std::string> notes;  // what was not read, and why (UTF-8)
};

// The CREATE TABLE (and CREATE UNIQUE INDEX) statements of `sql`.
Catalog parse_create_tables(const std::string& sql);

// From a .sql file, an SQLite file or a PostgreSQL connection string.
bool read_catalog(const std::string& source, Catalog& catalog, TableError& error);

// The problem the catalogue makes, as a problem file writes it. A name the
// notation cannot hold is written otherwise, and a note says how.
std::string problem_from_catalog(Catalog& catalog);

}  // namespace morvelin
