#include "chase/join_tree.h"

#include <algorithm>
#include <cstddef>

#include "chase/dependency_basis.h"

namespace morvelin {

std::optional<std::vector<int>> join_tree(const Schema& schema) {
  const int rows = static_cast<int>(schema.row_count());
  std::vector<int> parent(static_cast<std::size_t>(rows), -1);
  if (rows == 0) return parent;
  // How many rows still there hold each column, and which rows hold it.
  std::vector<int> holders(schema.columns.size(), 0);
  std::vector<std::vector<int>> rows_of(schema.columns.size());
  for (int r = 0; r < rows; ++r)
    for (const int c : schema.row_columns[r]) {
      ++holders[c];
      rows_of[c].push_back(r);
    }
  std::vector<char> alive(static_cast<std::size_t>(rows), 1);
  std::vector<char> in_row(schema.columns.size(), 0);
  int left = rows;
  // Removing an ear never stops another row from being one, so one pass
  // after another removes them until none is left to remove.
  for (bool removed = true; removed && left > 1;) {
    removed = false;
    for (int i = 0; i < rows && left > 1; ++i) {
      if (!alive[i]) continue;
      std::vector<int> shared;
      for (const int c : schema.row_columns[i])
        if (holders[c] >= 2) shared.push_back(c);
      int found = -1;
      if (shared.empty()) {
        // Sharing nothing, it hangs under any row still there.
        for (int j = 0; j < rows && found < 0; ++j)
          if (j != i && alive[j]) found = j;
      } else {
        // A parent holds every shared column: look among the holders of
        // the rarest one.
        const int rarest =
            *std::min_element(shared.begin(), shared.end(), [&](int a, int b) { return holders[a] < holders[b]; });
        for (const int j : rows_of[rarest]) {
          if (j == i || !alive[j]) continue;
          for (const int c : schema.row_columns[j]) in_row[c] = 1;
          const bool holds_all = std::all_of(shared.begin(), shared.end(), [&](int c) { return in_row[c] != 0; });
          for (const int c : schema.row_columns[j]) in_row[c] = 0;
          if (holds_all) {
            found = j;
            break;
          }
        }
      }
      if (found < 0) continue;
      parent[i] = found;
      alive[i] = 0;
      for (const int c : schema.row_columns[i]) --holders[c];
      --left;
      removed = true;
    }
  }
  if (left > 1) return std::nullopt;
  return parent;
}

std::optional<JoinTreeTest> join_tree_test(const Schema& schema) {
  // Names only the dependencies use would be columns outside every
  // component, and a join dependency is no multivalued one.
  if (!schema.jds.empty() || schema.columns.size() != schema.universe_size) return std::nullopt;
  const std::optional<std::vector<int>> parent = join_tree(schema);
  if (!parent) return std::nullopt;
  // Each row after all its children, so that a row's subtree, gathered in
  // `below`, is complete when its edge is reached.
  const int rows = static_cast<int>(parent->size());
  std::vector<int> children(static_cast<std::size_t>(rows), 0);
  for (const int p : *parent)
    if (p >= 0) ++children[p];
  std::vector<int> order;
  for (int r = 0; r < rows; ++r)
    if (children[r] == 0) order.push_back(r);
  for (std::size_t k = 0; k < order.size(); ++k) {
    const int p = (*parent)[order[k]];
    if (p >= 0 && --children[p] == 0) order.push_back(p);
  }
  std::vector<std::vector<char>> below(static_cast<std::size_t>(rows), std::vector<char>(schema.columns.size(), 0));
  for (int r = 0; r < rows; ++r)
    for (const int c : schema.row_columns[r]) below[r][c] = 1;
  JoinTreeTest test;
  for (const int r : order) {
    const int p = (*parent)[r];
    if (p < 0) continue;
    JoinTreeTest::Edge edge;
    edge.row = r;
    edge.parent = p;
    std::set_intersection(schema.row_columns[r].begin(), schema.row_columns[r].end(), schema.row_columns[p].begin(),
                          schema.row_columns[p].end(), std::back_inserter(edge.lhs));
    for (int c = 0; c < static_cast<int>(schema.columns.size()); ++c)
      if (below[r][c] && !std::binary_search(edge.lhs.begin(), edge.lhs.end(), c)) edge.rhs.push_back(c);
    edge.implied = edge.rhs.empty() || implies_multivalued(schema, edge.lhs, edge.rhs);
    test.lossless = test.lossless && edge.implied;
    for (int c = 0; c < static_cast<int>(schema.columns.size()); ++c) below[p][c] |= below[r][c];
    test.edges.push_back(std::move(edge));
  }
  return test;
}

}  // namespace morvelin
