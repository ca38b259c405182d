// The chase that adds rows: for a problem with multivalued or join
// dependencies beside the functional ones.
//
// A functional dependency equalizes symbols as in the chase of one row per
// component (the larger symbol becomes the smaller in the whole column). A
// multivalued dependency X->>Y on two rows t1, t2 that agree on X asks for
// the row that takes Y from t1 and every other column from t2. A join
// dependency *[S1;...;Sk] asks for every row of the natural join of the
// tableau's projections onto S1, ..., Sk. No step makes a symbol, so the
// rows come from a finite set and the chase ends; the decomposition is
// lossless exactly when a row of distinguished symbols appears.
//
// The chase can need exponentially many rows (deciding it is NP-hard with
// join dependencies), so it runs within a budget of rows: past it, it says
// that it stopped and what it had reached, and decides nothing.
#pragma once

#include <cstddef>
#include <vector>

#include "chase/passes.h"
#include "problem/tableau.h"

namespace morvelin {

// The budget of rows when none is given.
inline constexpr std::size_t kDefaultMaxRows = 100000;

struct RowStep {
  enum class Kind {
    kEqualize,     // deps[dep]: rows a and b agreed; in `column`, `from` became `to`
    kMultivalued,  // mvds[dep]: row `row` takes the right side from a, the rest from b
    kJoin,         // jds[dep]: row `row` joins part p of row sources[p]
  };
  Kind kind = Kind::kEqualize;
  int dep = 0;
  int a = -1, b = -1;
  int column = -1, from = 0, to = 0;
  int row = -1;
  std::vector<int> sources;
};

struct RowChase {
  // Rows by number: first the schema's rows, then the added ones. Symbols
  // are final (equalizations applied) in `rows`.
  Tableau initial;
  Tableau rows;
  // A row that became equal to an earlier one: the earlier one's number,
  // else -1. Such a row is no longer used.
  std::vector<int> same_as;
  std::vector<RowStep> steps;
  int all_a = -1;        // the first row all 0 on the universe, or -1
  bool stopped = false;  // the budget ran out before a fixpoint or an all-0 row
  std::size_t max_rows = kDefaultMaxRows;

  bool lossless() const { return all_a >= 0; }
  bool decided() const { return lossless() || !stopped; }
};

// Chases from the schema's tableau until an all-0 row appears, nothing
// changes, or the tableau would grow past `max_rows` rows.
RowChase chase_with_rows(const Schema& schema, std::size_t max_rows = kDefaultMaxRows);

// The chase replayed from its initial tableau, for a page that steps through
// it: per step, the symbols of the row it added as they stood then (the
// final rows hold them after every later equalization); empty for an
// equalization.
std::vector<std::vector<int>> added_rows(const Schema& schema, const RowChase& chase);

}  // namespace morvelin
