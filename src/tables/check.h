// Dependencies held against a table's rows: does each hold, and if not,
// the rows that show it. Rows are numbered from 1 after the header, as a
// spreadsheet's data rows are counted.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tables/csv.h"
#include "tables/table.h"

namespace morvelin {

using Columns = std::vector<std::size_t>;
// A row as the numbers of its values, a number per column of the table.
using TableRow = std::vector<std::uint32_t>;

// X -> Y: rows that agree on X and differ on Y.
struct FdCheck {
  std::size_t groups = 0;                                  // values of X whose rows differ on Y
  std::vector<std::pair<std::size_t, std::size_t>> pairs;  // the first few such pairs (row indexes)
  // Checked in a database: the first few left-side values that break it
  // ("A=1, B=x", UTF-8), the rows having no numbers there.
  std::vector<std::string> examples;
  // Checked on rows streamed past: the values of each row of `pairs`, two
  // a pair ("A=1, B=x", UTF-8), the rows being gone.
  std::vector<std::string> pair_texts;
  bool holds() const { return groups == 0; }
};
FdCheck check_fd(const Table& table, const Columns& lhs, const Columns& rhs, std::size_t max_pairs = 3);

// Row r of the table.
TableRow row_of(const Table& table, std::size_t r);

using FdSides = std::vector<std::pair<Columns, Columns>>;

// The same for several dependencies in one pass over rows that stream
// past (`read` calls its sink once per row, a cell per column of `width`),
// none of them kept: memory grows with each column's distinct values and
// each left side's, not with the rows.
std::vector<FdCheck> check_fds_streaming(std::size_t width, const FdSides& fds, NullRule nulls,
                                         const std::vector<std::string>& names,
                                         const std::function<bool(const RowSink&)>& read, std::size_t max_pairs = 3);

// X ->> Y: two rows that agree on X require the row with the first's Y
// and the second's rest; the first such row the table lacks.
struct MvdCheck {
  bool holds = true;
  std::size_t first = 0, second = 0;  // the rows that require it
  TableRow required;                  // the row missing
};
MvdCheck check_mvd(const Table& table, const Columns& lhs, const Columns& rhs);

// *[R1; ...; Rk]: a row of the join of the projections that the table
// lacks. The join is built part by part within `max_rows` rows; past that
// the answer is unknown (decided false).
struct JdCheck {
  bool holds = true;
  bool decided = true;
  TableRow extra;  // a row of the join not in the table
};
JdCheck check_jd(const Table& table, const std::vector<Columns>& parts, std::size_t max_rows);

// The rows of the natural join of the table's projections on `parts` that
// the table lacks: how many, and the first few. Within `max_rows` rows of
// the join; past them `decided` is false.
struct Spurious {
  bool decided = true;
  std::size_t count = 0;
  std::vector<TableRow> first;
};
Spurious spurious_rows(const Table& table, const std::vector<Columns>& parts, std::size_t max_rows,
                       std::size_t shown = 3);

// Must `row` be in every relation that holds the table's rows and
// satisfies the dependencies? The table is chased: the multivalued and
// join dependencies add the rows they require, within `max_rows`; the
// functional ones are checked on the result.
struct RowQuestion {
  std::vector<std::pair<Columns, Columns>> fds, mvds;
  std::vector<std::vector<Columns>> jds;
};
struct RowAnswer {
  bool must = false;
  bool decided = true;
  std::size_t rows = 0;  // rows after the chase
  // A functional dependency that the chased rows break: then no relation
  // holding these rows satisfies the dependencies at all.
  std::optional<std::size_t> broken_fd;
  std::pair<std::size_t, std::size_t> broken_rows{0, 0};
  std::vector<TableRow> chased;  // the chased rows, the table's own first
};
// `row` holds the texts of the asked row, one per column; a text no cell
// of its column holds cannot be required (no chase makes values).
RowAnswer must_contain(const Table& table, const RowQuestion& question, const std::vector<std::string>& row,
                       std::size_t max_rows);

}  // namespace morvelin
