/*
 * Finds the dependencies of a small table by comparing pairs of rows for one left side after
 * another, and builds random tables to try this on. Column sets are bit masks, bit c being column
 * c.
 */
#include "reference_tables.h"

#include <algorithm>
#include <random>
#include <string>

namespace morvelin::testing {

// With an empty lhs every pair agrees, so the dependency holds only if column rhs is constant.
// Tables of fewer than two rows satisfy everything.
bool holds_by_pairs(const Table& table, ColumnSet lhs, std::size_t rhs) {
  for (std::size_t i = 0; i < table.rows; ++i)
    for (std::size_t j = i + 1; j < table.rows; ++j) {
      bool agree = true;
      for (std::size_t c = 0; c < table.columns.size() && agree; ++c)
        if ((lhs >> c & 1) && table.cells[c][i] != table.cells[c][j]) agree = false;
      if (agree && table.cells[rhs][i] != table.cells[rhs][j]) return false;
    }
  return true;
}

std::vector<FoundDependency> minimal_dependencies_by_subsets(const Table& table) {
  const std::size_t m = table.columns.size();
  std::vector<FoundDependency> out;
  std::vector<std::vector<ColumnSet>> minimal(m);
  // Subsets in increasing size: a holding side is minimal when no smaller
  // holding side is inside it.
  std::vector<ColumnSet> subsets(ColumnSet{1} << m);
  for (ColumnSet s = 0; s < subsets.size(); ++s) subsets[s] = s;
  std::stable_sort(subsets.begin(), subsets.end(),
                   [](ColumnSet p, ColumnSet q) { return __builtin_popcountll(p) < __builtin_popcountll(q); });
  for (const ColumnSet x : subsets)
    for (std::size_t a = 0; a < m; ++a) {
      if (x >> a & 1) continue;
      // A set containing a side already found also determines a, but is not minimal: once A->C is
      // found, AB is skipped for C.
      if (std::any_of(minimal[a].begin(), minimal[a].end(), [&](ColumnSet y) { return (y & ~x) == 0; })) continue;
      if (holds_by_pairs(table, x, a)) {
        minimal[a].push_back(x);
        out.push_back({x, a});
      }
    }
  std::sort(out.begin(), out.end(), [](const FoundDependency& p, const FoundDependency& q) {
    if (__builtin_popcountll(p.lhs) != __builtin_popcountll(q.lhs))
      return __builtin_popcountll(p.lhs) < __builtin_popcountll(q.lhs);
    if (p.lhs != q.lhs) {
      // Isolates the lowest column in which the sides differ; the side having it comes first. For
      // AB = 011 and AC = 101, differ is 110 and its lowest bit 010 is in AB.
      const ColumnSet differ = p.lhs ^ q.lhs;
      return (p.lhs & differ & (~differ + 1)) != 0;
    }
    return p.rhs < q.rhs;
  });
  return out;
}

Table random_table(std::uint32_t seed, std::size_t rows, std::size_t columns, std::size_t values) {
  std::mt19937 random(seed);
  std::vector<std::string> names;
  for (std::size_t c = 0; c < columns; ++c) names.push_back(std::string(1, static_cast<char>('A' + c)));
  TableBuilder builder(names, NullRule::kEqual);
  // values must be at least 1, as 0 - 1 wraps round to the largest size_t.
  std::uniform_int_distribution<std::size_t> value(0, values - 1);
  std::vector<std::string> cells(columns);
  std::vector<std::string_view> views(columns);
  const std::vector<char> missing(columns, 0);
  for (std::size_t r = 0; r < rows; ++r) {
    // Each view is taken after its string is assigned, since the assignment may move the
    // characters.
    for (std::size_t c = 0; c < columns; ++c) cells[c] = std::to_string(value(random)), views[c] = cells[c];
    builder.add(views, missing);
  }
  return builder.finish("random");
}

}  // namespace morvelin::testing
