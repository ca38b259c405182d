// Finding every minimal functional dependency that holds in a table.
//
// The method is HyFD's (Papenbrock and Naumann, SIGMOD 2016), in three
// steps that feed each other:
//  1. sampling: pairs of rows that agree on a column are compared, nearest
//     first in each cluster of equal values, and each pair's agree set (the
//     columns on which the two rows agree) is a set of non-dependencies: no
//     subset of it determines a column outside it;
//  2. induction: the minimal left sides that no agree set refutes, for each
//     column, by specialising from the empty side;
//  3. validation, one left-side size at a time, on each column's clusters
//     of equal values (position list indexes): a candidate that fails
//     hands back the pair of rows that refutes it, whose agree set goes to
//     step 2 before the next size.
// The result is exact: every candidate left is validated against every
// row, and every refuted one is replaced by all its minimal extensions.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "tables/table.h"

namespace morvelin {

// A column set as bits: column c is bit c.
using ColumnSet = std::uint64_t;
inline constexpr std::size_t kMaxDiscoveryColumns = 64;

struct FoundDependency {
  ColumnSet lhs = 0;
  std::size_t rhs = 0;
};

struct Discovery {
  std::vector<FoundDependency> fds;  // minimal, non-trivial; by left-side size, then columns
  std::size_t distinct_rows = 0;     // rows once each: the relation the table is
  // Stopped at the budget of candidates: the dependencies with a left side
  // of at most `complete_size` names are all found; larger ones may be
  // missing (never a wrong one).
  bool stopped = false;
  std::size_t complete_size = 0;
  std::size_t candidates_checked = 0;  // left sides validated against the rows
  std::size_t agree_sets = 0;          // non-dependencies found
};

// Pairs of rows compared per column and window while sampling: enough to
// compare every neighbour in a table of a hundred thousand rows.
inline constexpr std::size_t kSampleComparisons = std::size_t{1} << 17;

// Every minimal FD of `table` (at most kMaxDiscoveryColumns columns),
// checking at most `budget` left sides against the rows; `progress` is
// told the left-side size being validated. `sample` bounds the sampling
// (the answer is the same for any: the tests make it small so that
// validation finds the non-dependencies).
Discovery discover_dependencies(const Table& table, std::size_t budget,
                                const std::function<void(std::size_t size, std::size_t found)>& progress = {},
                                std::size_t sample = kSampleComparisons);

}  // namespace morvelin
