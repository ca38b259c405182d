/*
 * Turns a chase's outcome into evidence, as transcript text or as a script for a database. Both
 * forms read the cells through a CellAt callback, so it does not matter which chase produced them.
 * The text form chooses what to show from the verdict, the tableau's size and whether a tableau is
 * already on the page. The script loads the cells into one table, projects it per component and
 * selects the rows that joining the projections adds.
 */
#include "chase/counterexample.h"

#include "base/set_ops.h"
#include "base/texts.h"
#include "chase/fixpoint.h"
#include "chase/tableau_view.h"

namespace morvelin {

void write_counterexample(Transcript& out, const Schema& schema, int all_a, const CellAt& cell, bool tableau_above) {
  out.end_line();
  // Compared with kNoAllARow instead of tested for a negative value: Fixpoint::first_all_a() may
  // return kAllARowNotSought for a lossless decomposition, which belongs in this branch too.
  if (all_a != kNoAllARow) {
    if (tableau_above) {
      out.own(text::kNoCounterexampleAbove).end_line();
      return;
    }
    out.own(text::kNoCounterexample);
    write_distinguished_row(out, schema, all_a);
    return;
  }
  out.own(text::kCounterexample).end_line();
  // Filled in every branch below, even where no table is written, because the added row at the end
  // is laid out with them.
  std::vector<std::size_t> widths;
  if (tableau_above) {
    widths = column_widths(schema, out.input_encoding(), 1,
                           shown_cell_by_cell(schema) ? std::vector<CellAt>{cell} : std::vector<CellAt>{});
    out.own(text::kCounterexampleAbove).end_line();
  } else if (shown_cell_by_cell(schema)) {
    widths = column_widths(schema, out.input_encoding(), 1, {cell});
    write_tableau(out, schema, widths, cell);
  } else {
    widths = column_widths(schema, out.input_encoding(), 1, {});
    write_tableau_size(out, schema, text::kCounterexampleSize, text::kCounterexampleSizeLimitTail);
  }
  out.own(text::kCounterexampleExplained).end_line();
  write_all_a_row(out, schema, widths);
}

namespace {

std::string identifier(const std::string& name, Encoding input) {
  std::string out = "\"";
  // A control character (a NUL would end the statement for sqlite3) as the
  // console shows it: \x00.
  for (const char c : escape_controls(convert(name, input, Encoding::kUtf8), Encoding::kUtf8)) {
    // Doubling keeps a quote inside the identifier: a"b becomes "a""b".
    if (c == '"') out += '"';
    out += c;
  }
  return out + "\"";
}

std::string column_list(const Schema& schema, const std::vector<int>& columns, Encoding input) {
  return join(columns, ", ", [&](int c) { return identifier(schema.columns[c], input); });
}

}  // namespace

std::string counterexample_sql(const Schema& schema, const CellAt& cell, Encoding input, std::size_t rows) {
  if (rows == static_cast<std::size_t>(-1)) rows = schema.row_count();
  const std::string table = "\"ellenpelda\"";
  std::vector<int> all(schema.columns.size()), universe(schema.universe_size);
  for (std::size_t c = 0; c < all.size(); ++c) all[c] = static_cast<int>(c);
  for (std::size_t c = 0; c < universe.size(); ++c) universe[c] = static_cast<int>(c);

  std::string sql = cp1250_to_utf8(text::kSqlHeader);
  sql += "CREATE TABLE " + table + " (";
  for (std::size_t c = 0; c < all.size(); ++c)
    sql += (c > 0 ? ", " : "") + identifier(schema.columns[c], input) + " TEXT";
  sql += ");\n";
  for (std::size_t r = 0; r < rows; ++r) {
    sql += "INSERT INTO " + table + " VALUES (";
    for (std::size_t c = 0; c < all.size(); ++c)
      sql += (c > 0 ? ", '" : "'") + symbol_text(cell(static_cast<int>(r), static_cast<int>(c))) + "'";
    sql += ");\n";
  }
  // One projection per component that holds a name; one holding none
  // projects to the empty tuple, which changes no join.
  std::string with, from;
  for (std::size_t i = 0; i < schema.components.size(); ++i) {
    const std::vector<int>& held = schema.row_columns[schema.row_of[i]];
    if (held.empty()) continue;
    // Numbered by component, so skipping the second leaves R1 followed by R3.
    const std::string name = "\"R" + std::to_string(i + 1) + "\"";
    with += (with.empty() ? "WITH " : ",\n     ") + name + " AS (SELECT DISTINCT " + column_list(schema, held, input) +
            " FROM " + table + ")";
    from += (from.empty() ? "" : " NATURAL JOIN ") + name;
  }
  // EXCEPT compares by position, so both sides list the universe in the same order. With A, B, C
  // split into AB and BC and no dependencies, rows (a, a, b..) and (b.., a, a) meet on B and give
  // (a, a, a), which the table lacks.
  sql += with + "\nSELECT " + column_list(schema, universe, input) + " FROM " + from + "\nEXCEPT\nSELECT " +
         column_list(schema, universe, input) + " FROM " + table + ";\n";
  return sql;
}

}  // namespace morvelin
