// libFuzzer target: the doors tables come in by, the CSV reader and the
// reader of CREATE TABLE statements. The first byte picks the door. Aborts
// when
//  - a table read has a row of another width, or a cell numbered past its
//    column's values,
//  - the dependencies found in a small table differ from every subset
//    tried (the slow reference), or one found does not hold on its rows,
//  - the problem a table or a schema makes does not read back as a
//    problem, with one component per table and its columns as names.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "reading/notation.h"
#include "reference_tables.h"
#include "tables/csv.h"
#include "tables/discover.h"
#include "tables/schema_input.h"
#include "tables/table_report.h"

namespace {

void check(bool ok) {
  if (!ok) std::abort();
}

using namespace morvelin;

Reading read_made(const std::string& problem) {
  ReadingSettings settings;
  settings.encoding = Encoding::kUtf8;
  return read_notation(problem, settings);
}

void csv_door(const std::string& text, NullRule nulls) {
  Table table;
  TableError error;
  if (!read_csv_text(text, nulls, table, error)) {
    check(error.kind != TableErrorKind::kNone);
    return;
  }
  check(table.cells.size() == table.columns.size() && table.values.size() == table.columns.size());
  for (std::size_t c = 0; c < table.columns.size(); ++c) {
    check(table.cells[c].size() == table.rows && table.missing[c].size() == table.values[c].size());
    for (const std::uint32_t v : table.cells[c]) check(v < table.values[c].size());
  }
  if (table.columns.empty() || table.columns.size() > 8 || table.rows > 64) return;
  const Discovery found = discover_dependencies(table, std::size_t{1} << 20);
  check(!found.stopped);
  const std::vector<FoundDependency> expected = testing::minimal_dependencies_by_subsets(table);
  check(found.fds.size() == expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    check(found.fds[i].lhs == expected[i].lhs && found.fds[i].rhs == expected[i].rhs);
    check(testing::holds_by_pairs(table, found.fds[i].lhs, found.fds[i].rhs));
  }
  TableInput input;
  input.table = std::move(table);
  input.found = found;
  name_columns(input);
  const Reading reading = read_made(problem_from_table(input));
  check(!reading.error && reading.components.size() == 1);
  check(reading.deps.size() <= found.fds.size());
}

void schema_door(const std::string& sql) {
  Catalog catalog = parse_create_tables(sql);
  std::size_t with_columns = 0;
  for (const CatalogTable& table : catalog.tables) with_columns += table.columns.empty() ? 0 : 1;
  if (with_columns == 0) return;
  const Reading reading = read_made(problem_from_catalog(catalog));
  check(!reading.error);
  check(reading.components.size() == with_columns);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
  switch (data[0] % 3) {
    case 0: csv_door(text, NullRule::kEqual); break;
    case 1: csv_door(text, NullRule::kNeverEqual); break;
    default: schema_door(text);
  }
  return 0;
}
