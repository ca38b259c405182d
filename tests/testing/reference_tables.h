// Slow answers about tables, straight from the definitions: every subset
// tried, every pair of rows compared. Small tables only.
#pragma once

#include <cstdint>
#include <vector>

#include "tables/discover.h"
#include "tables/table.h"

namespace morvelin::testing {

// Whether lhs -> rhs holds: no two rows agree on lhs and differ on rhs.
bool holds_by_pairs(const Table& table, ColumnSet lhs, std::size_t rhs);

// Every minimal non-trivial FD, by trying every left side (at most 12
// columns), sorted as discover_dependencies sorts them.
std::vector<FoundDependency> minimal_dependencies_by_subsets(const Table& table);

// A table of `rows` rows over `columns` columns, each cell drawn from
// `values` values; every name a letter.
Table random_table(std::uint32_t seed, std::size_t rows, std::size_t columns, std::size_t values);

}  // namespace morvelin::testing
