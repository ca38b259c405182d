// The problem as the chase sees it, the tableau, and the pass-by-pass chase.
//
// The tableau has one row per distinct component text and one column per
// name: first the attribute universe, then every name a dependency uses that
// no component holds. A cell holds a symbol: 0 is the distinguished symbol,
// k > 0 the symbol first given to the component at position k-1. A row starts
// with 0 where its component holds the column's name and with its own symbol
// elsewhere. Equalizing two cells turns every occurrence of the larger symbol
// in that column into the smaller, so symbols only fall and 0 always wins;
// this is what makes the chase terminate and its result independent of the
// order in which dependencies are applied.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "problem/dependencies.h"
#include "reading/input.h"

namespace morvelin {

// Sorts names byte-wise (as unsigned bytes) and drops repeats, in place.
void racionalizal(std::vector<std::string>& names);

// Fills `universe` (emptied first) with the attribute names of the
// components, sorted and without repeats. Only ',' separates names; empty
// names are not attributes and are dropped.
void attributal(std::vector<std::string>& universe,
                const std::vector<std::string>& components);

// A decomposition as the tableau holds it: the components as read, the
// row each gives and the columns each row holds. The columns' names are
// those of the Dependencies beside it in a Schema.
//
// Invariants:
//  - `row_of` has an entry per component. Equal texts share a row; rows
//    are numbered in the order their text first appears.
//  - `row_symbol[r]` is one more than the last position whose component
//    gives row r: the symbol the row's own cells start with.
//  - `row_columns[r]` is sorted, without repeats, each column in
//    [0, universe_size); every column of that range is held by some row.
struct Decomposition {
  std::vector<std::string> components;  // as read, in input order
  std::size_t universe_size = 0;        // columns [0, universe_size) are the universe
  std::vector<int> row_of;              // component position -> row
  std::vector<int> row_symbol;          // a row's own symbol: its last position + 1
  std::vector<std::vector<int>> row_columns;  // row -> sorted columns its component holds

  std::size_t row_count() const { return row_symbol.size(); }
};

// The problem with names replaced by column numbers: a decomposition and
// the dependencies it is tested under.
//
// Invariants, beside each part's: columns [0, universe_size) are the names
// the components hold, sorted byte-wise; the columns after them are the
// names only dependencies use, in the order they are first used.
struct Schema : Dependencies, Decomposition {};

// Takes the components over; the dependencies are only read, or, given
// to be used up, given back one by one as they are read (a large file's
// names are then never held twice).
Schema build_schema(std::vector<std::string> components, const std::vector<fuggoseg>& deps,
                    const std::vector<MultivaluedDependency>& mvds = {},
                    const std::vector<JoinDependency>& jds = {});
Schema build_schema(std::vector<std::string> components, std::vector<fuggoseg>&& deps,
                    const std::vector<MultivaluedDependency>& mvds = {},
                    const std::vector<JoinDependency>& jds = {});

// A problem of `components` under the dependencies of every kind of each
// schema of `from`, in turn, matched by name: one problem made of parts of
// others, as it would read from their texts put together.
Schema combine_schemas(std::vector<std::string> components, const std::vector<const Schema*>& from);

// A problem read from text as the program reads its input, without the echo.
Schema read_schema(std::string_view text, const ReadingSettings* settings = nullptr);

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
bool Egyenlosit(const Schema& schema, int a, int b, Tableau& tableau,
                const std::vector<int>& names, int dep = -1,
                std::vector<Step>* steps = nullptr);

// The straightforward chase: passes over every dependency and every pair of
// rows, in input order, until a pass changes nothing. Quadratic in the rows
// per pass; kept as the reference and for showing the steps.
void chase_by_passes(const Schema& schema, Tableau& tableau,
                     std::vector<Step>* steps = nullptr);

// The symbol in a cell (row, column) of some tableau.
using CellAt = std::function<int(int row, int column)>;

// The first component position whose row holds 0 in every universe column,
// or -1 if there is none.
int distinguished_row(const Schema& schema, const CellAt& cell);
int distinguished_row(const Schema& schema, const Tableau& tableau);

}  // namespace morvelin
