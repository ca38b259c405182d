// The problem as the chase sees it.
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
#include "problem/problem.h"

namespace morvelin {

// Sorts names byte-wise (as unsigned bytes) and drops repeats, in place.
void racionalizal(std::vector<std::string>& names);

// Fills `universe` (emptied first) with the attribute names of the
// components, sorted and without repeats. Only ',' separates names; empty
// names are not attributes and are dropped.
void attributal(std::vector<std::string>& universe, const std::vector<std::string>& components);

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
  std::vector<std::string> components;        // as read, in input order
  std::size_t universe_size = 0;              // columns [0, universe_size) are the universe
  std::vector<int> row_of;                    // component position -> row
  std::vector<int> row_symbol;                // a row's own symbol: its last position + 1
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
                    const std::vector<MultivaluedDependency>& mvds = {}, const std::vector<JoinDependency>& jds = {});
Schema build_schema(std::vector<std::string> components, std::vector<fuggoseg>&& deps,
                    const std::vector<MultivaluedDependency>& mvds = {}, const std::vector<JoinDependency>& jds = {});
// The same from a problem, taken over.
Schema build_schema(Problem&& problem);

// A problem of `components` under the dependencies of every kind of each
// schema of `from`, in turn, matched by name: one problem made of parts of
// others, as it would read from their texts put together.
Schema combine_schemas(std::vector<std::string> components, const std::vector<const Schema*>& from);

}  // namespace morvelin
