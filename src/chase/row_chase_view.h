// The chase that adds rows as a student draws it: rows numbered, each new
// row with the dependency that asked for it and the rows it came from.
#pragma once

#include <optional>
#include <string>

#include "base/transcript.h"
#include "chase/row_chase.h"
#include "problem/tableau.h"

namespace morvelin {

// -t: the initial tableau, every step, the final tableau and the all-a row
// (or that the budget stopped the chase). Returns whether an all-a row
// appeared.
bool write_row_chase(Transcript& out, const Schema& schema, const RowChase& chase);

// -c: for a lossy decomposition the final tableau as a relation and the row
// its projections' join adds; `above` when -t showed that tableau already.
// `decided_otherwise`: the verdict of a polynomial test, for a chase that
// stopped at its budget.
void write_row_counterexample(Transcript& out, const Schema& schema, const RowChase& chase, bool above,
                              std::optional<bool> decided_otherwise = std::nullopt);

// Whether the tableau is small enough to list every step and draw it.
bool shown_row_by_row(const Schema& schema, const RowChase& chase);

// One step of -t: "B->>C: új 3. sor (C: 1. sorból; többi: 2. sorból)".
void write_row_step(Transcript& out, const Schema& schema, const RowStep& step);

// The rows still in use at the end (not equal to an earlier one).
std::vector<int> rows_in_use(const RowChase& chase);

}  // namespace morvelin
