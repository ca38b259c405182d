// The tableau as the chase works on it, and the pass-by-pass chase: the
// straightforward engine, kept as the reference and for showing the steps.
// What a symbol means and why 0 always wins: see problem/tableau.h.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "problem/tableau.h"

namespace morvelin {

// One symbol as a student writes it: `a` for 0, `b<k>` for k.
std::string symbol_text(int symbol);

// Above this many rows or columns a tableau's steps are counted, not listed,
// and the page draws no tableau; the chase that adds rows takes them one by
// one up to it, so that what is listed is short.
inline constexpr std::size_t kStepListLimit = 50;

// A dense tableau: cell[row][column].
using Tableau = std::vector<std::vector<int>>;

Tableau initial_tableau(const Schema& schema);

// One change the chase made: in `column`, symbol `from` became `to`,
// because rows `a` and `b` (component positions) agreed on the left side of
// dependency `dep`.
struct Step {
  int dep, a, b, column, from, to;
};

// Equalizes rows a and b (component positions) in every column of `names`.
// Appends a Step per column that changed to `steps` when it is given.
// Returns whether any cell changed.
bool Egyenlosit(const Schema& schema, int a, int b, Tableau& tableau, const std::vector<int>& names, int dep = -1,
                std::vector<Step>* steps = nullptr);

// The straightforward chase: passes over every dependency and every pair of
// rows, in input order, until a pass changes nothing. Quadratic in the rows
// per pass; kept as the reference and for showing the steps.
void chase_by_passes(const Schema& schema, Tableau& tableau, std::vector<Step>* steps = nullptr);

// The symbol in a cell (row, column) of some tableau.
using CellAt = std::function<int(int row, int column)>;

// The first component position whose row holds 0 in every universe column,
// or -1 if there is none.
int distinguished_row(const Schema& schema, const CellAt& cell);
int distinguished_row(const Schema& schema, const Tableau& tableau);

}  // namespace morvelin
