// The proof that a lossy decomposition loses information.
//
// The chased tableau, read as a relation instance (`a` and `b<k>` as
// values), satisfies every dependency: the chase stops only when no
// dependency can equalize anything. Each component's projection of it holds
// the all-`a` tuple over that component (its own row starts so and `a`
// never leaves a cell), so the natural join of the projections holds the
// all-`a` row over the universe; a lossy decomposition is one whose
// instance has no such row.
#pragma once

#include <cstddef>
#include <string>

#include "base/transcript.h"
#include "chase/passes.h"
#include "problem/tableau.h"

namespace morvelin {

// Writes the section for -c. For a lossless decomposition `all_a` is the
// first position whose row is all `a` at the chase's fixpoint, and one line
// names it. For a lossy one (`all_a` < 0): "Ellenpélda:", the instance in
// the layout of the tableau from `cell`, the fixpoint's cells (above 50 rows
// or columns its size instead, and `cell` is not read), what it proves and
// the row the join adds.
// With `tableau_above` (the chase was shown with -t) the relation is the
// final tableau already on the page, and the all-a row was named there.
void write_counterexample(Transcript& out, const Schema& schema, int all_a, const CellAt& cell,
                          bool tableau_above = false);

// An SQL script that a database runs as it is: the instance as a table, one
// SELECT DISTINCT per component, and a query returning the rows that the
// natural join of those projections adds to the instance. Identifiers are
// quoted, values are text, names are written in UTF-8. Meant for a lossy
// decomposition with at least one attribute.
// The largest instance --sql writes unless told otherwise, in cells (rows
// times columns): a script of some ten megabytes.
inline constexpr std::size_t kDefaultSqlMaxCells = 1000000;

// `rows`: how many rows `cell` has, when not one per row of the schema (the
// chase that adds rows).
std::string counterexample_sql(const Schema& schema, const CellAt& cell, Encoding input,
                               std::size_t rows = static_cast<std::size_t>(-1));

}  // namespace morvelin
