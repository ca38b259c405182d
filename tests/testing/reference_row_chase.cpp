/*
 * Decides by exhaustive search what the chase with multivalued and join dependencies, implication,
 * 4NF, join trees and acyclicity should give, and replays a recorded chase. The row chase works on
 * a set of rows until a full round changes nothing. The 4NF test calls the two-row implication
 * test for each candidate, and both join tree questions end in join_tree_by_edges, which expects
 * edges that already form a tree.
 */
#include "reference_row_chase.h"

#include <algorithm>
#include <cstdint>
#include <set>

namespace morvelin::testing {

namespace {

using Row = std::vector<int>;

bool agree(const Row& a, const Row& b, const std::vector<int>& columns) {
  return std::all_of(columns.begin(), columns.end(), [&](int c) { return a[c] == b[c]; });
}

}  // namespace

bool reference_row_chase_verdict(const Schema& schema) {
  // A set, so rows that become equal merge into one and rows.count tells whether a generated row
  // is new.
  std::set<Row> rows;
  for (const Row& row : initial_tableau(schema)) rows.insert(row);
  const std::size_t n = schema.columns.size();
  // Only the first universe_size columns have to be 0; columns after them do not affect the
  // verdict.
  auto all_a = [&] {
    return std::any_of(rows.begin(), rows.end(), [&](const Row& r) {
      return std::all_of(r.begin(), r.begin() + static_cast<std::ptrdiff_t>(schema.universe_size),
                         [](int v) { return v == 0; });
    });
  };
  // This ends because no step invents a symbol: equalizing removes one from a column, and the
  // added rows combine symbols already in their columns, so only finitely many rows are possible.
  for (bool changed = true; changed;) {
    changed = false;
    for (const Schema::Dependency& f : schema.deps)
      for (const int y : f.rhs)
        for (bool again = true; again;) {
          again = false;
          for (const Row& a : rows) {
            for (const Row& b : rows)
              if (agree(a, b, f.lhs) && a[y] != b[y]) {
                // The smaller symbol wins, so a 0 is never replaced by another symbol. Both values
                // are copied out because a and b refer into rows, which is replaced below.
                const int keep = std::min(a[y], b[y]), drop = std::max(a[y], b[y]);
                std::set<Row> next;
                for (Row r : rows) {
                  if (r[y] == drop) r[y] = keep;
                  next.insert(r);
                }
                rows = std::move(next);
                again = changed = true;
                // The iterators of both loops belong to the old set, so both loops are left at
                // once and the scan starts afresh.
                break;
              }
            if (again) break;
          }
        }
    for (const Schema::Dependency& m : schema.mvds) {
      std::vector<char> in_y(n, 0);
      for (const int c : m.rhs) in_y[c] = 1;
      std::set<Row> added;
      for (const Row& a : rows)
        for (const Row& b : rows)
          if (agree(a, b, m.lhs)) {
            // The row takes Y from a and the rest from b. For A->>B, a = (0,0,1) and b = (0,2,0)
            // give (0,0,0). The loops visit (b, a) too, which gives the other swapped row.
            Row r = b;
            for (std::size_t c = 0; c < n; ++c)
              if (in_y[c]) r[c] = a[c];
            if (rows.count(r) == 0) added.insert(r);
          }
      changed = changed || !added.empty();
      rows.insert(added.begin(), added.end());
    }
    for (const auto& parts : schema.jds) {
      const std::vector<Row> all(rows.begin(), rows.end());
      // Without rows, all[pick[p]] below would read past the end.
      if (all.empty()) break;  // no component: nothing to join
      std::vector<std::size_t> pick(parts.size(), 0);
      std::set<Row> added;
      while (true) {
        // -1 marks a column no part has filled yet; it cannot clash with a symbol as long as those
        // are not negative.
        Row r(n, -1);
        bool fits = true;
        for (std::size_t p = 0; p < parts.size() && fits; ++p)
          for (const int c : parts[p]) {
            if (r[c] >= 0 && r[c] != all[pick[p]][c]) fits = false;
            r[c] = all[pick[p]][c];
          }
        // A -1 left over means the parts do not cover that column, and such a row is not added.
        if (fits && std::find(r.begin(), r.end(), -1) == r.end() && rows.count(r) == 0) added.insert(r);
        // Counts pick up like an odometer, first digit fastest: two parts over two rows give 00,
        // 10, 01, 11. When every digit has wrapped, p reaches the end and all choices are done.
        std::size_t p = 0;
        while (p < pick.size() && ++pick[p] == all.size()) pick[p++] = 0;
        if (p == pick.size()) break;
      }
      changed = changed || !added.empty();
      rows.insert(added.begin(), added.end());
    }
  }
  return all_a();
}

bool implies_by_two_rows(const Schema& schema, bool multivalued, const std::vector<int>& x, const std::vector<int>& y) {
  const std::size_t n = schema.columns.size();
  auto mask = [](const std::vector<int>& columns) {
    std::uint32_t m = 0;
    for (const int c : columns) m |= std::uint32_t{1} << c;
    return m;
  };
  // Needs fewer than 32 columns, or the shift is undefined.
  const std::uint32_t all = (std::uint32_t{1} << n) - 1;
  // Where two rows agree: S. X->Y holds when X ⊆ S gives Y ⊆ S; X->>Y holds
  // when X ⊆ S gives Y - X ⊆ S or R - X - Y ⊆ S (the swapped rows are the
  // rows themselves).
  auto holds = [&](bool mvd, std::uint32_t lhs, std::uint32_t rhs, std::uint32_t s) {
    if ((lhs & s) != lhs) return true;
    if (!mvd) return (rhs & s) == rhs;
    // For A->>B over A, B, C the masks are y_part = 2 and rest = 4: rows agreeing on A alone (s =
    // 1) break it, while s = 3 and s = 5 satisfy it.
    const std::uint32_t y_part = rhs & ~lhs, rest = all & ~lhs & ~rhs;
    return (y_part & s) == y_part || (rest & s) == rest;
  };
  for (std::uint32_t s = 0; s <= all; ++s) {
    bool sigma = true;
    for (const auto& f : schema.deps) sigma = sigma && holds(false, mask(f.lhs), mask(f.rhs), s);
    for (const auto& m : schema.mvds) sigma = sigma && holds(true, mask(m.lhs), mask(m.rhs), s);
    // Such an s is a counterexample: two rows that satisfy the schema's dependencies and break the
    // one asked about. The schema's join dependencies are not consulted here.
    if (sigma && !holds(multivalued, mask(x), mask(y), s)) return false;
  }
  return true;
}

bool in_4nf_by_definition(const Schema& schema, const std::vector<int>& component) {
  const std::size_t n = schema.columns.size();
  const std::size_t k = component.size();
  for (std::uint32_t xs = 0; xs < (std::uint32_t{1} << k); ++xs) {
    std::vector<int> x, rest_of_component;
    for (std::size_t i = 0; i < k; ++i) ((xs >> i) & 1 ? x : rest_of_component).push_back(component[i]);
    if (implies_by_two_rows(schema, false, x, component)) continue;  // a superkey
    // Y ranges over all columns of the schema, not just the component's, because only its cut with
    // the component matters and Y may need outside columns to be implied.
    for (std::uint32_t ys = 0; ys < (std::uint32_t{1} << n); ++ys) {
      std::vector<int> y;
      std::size_t cut = 0;
      for (std::size_t c = 0; c < n; ++c)
        if ((ys >> c) & 1) {
          y.push_back(static_cast<int>(c));
          cut += std::find(rest_of_component.begin(), rest_of_component.end(), static_cast<int>(c)) !=
                 rest_of_component.end();
        }
      if (cut == 0 || cut == rest_of_component.size()) continue;
      if (implies_by_two_rows(schema, true, x, y)) return false;
    }
  }
  return true;
}

namespace {

// Whether the edges form a tree over k nodes in which, for each column, the
// nodes holding it are connected (running intersection).
bool join_tree_by_edges(const Schema& schema, const std::vector<std::pair<int, int>>& edges) {
  const std::size_t k = schema.row_count();
  for (std::size_t c = 0; c < schema.columns.size(); ++c) {
    std::vector<char> holds(k, 0);
    std::size_t holders = 0;
    for (std::size_t r = 0; r < k; ++r) {
      const std::vector<int>& row = schema.row_columns[r];
      // The binary search relies on each row's columns being in ascending order.
      holds[r] = std::binary_search(row.begin(), row.end(), static_cast<int>(c)) ? 1 : 0;
      holders += holds[r];
    }
    if (holders == 0) continue;
    // Walk the edges among holders from the first holder.
    std::vector<char> reached(k, 0);
    const std::size_t first = static_cast<std::size_t>(std::find(holds.begin(), holds.end(), 1) - holds.begin());
    reached[first] = 1;
    std::size_t count = 1;
    for (bool grew = true; grew;) {
      grew = false;
      for (const auto& [a, b] : edges)
        if (holds[a] && holds[b] && reached[a] != reached[b]) {
          reached[a] = reached[b] = 1;
          ++count;
          grew = true;
        }
    }
    // On the path 0-1-2, a column held by rows 0 and 2 but not 1 has no usable edge, so count
    // stays 1 against 2 holders and the tree is refused.
    if (count != holders) return false;
  }
  return true;
}

}  // namespace

bool is_join_tree(const Schema& schema, const std::vector<int>& parent) {
  const std::size_t k = schema.row_count();
  if (parent.size() != k) return false;
  std::vector<std::pair<int, int>> edges;
  for (std::size_t r = 0; r < k; ++r)
    if (parent[r] >= 0) edges.emplace_back(static_cast<int>(r), parent[r]);
  if (k > 0 && edges.size() != k - 1) return false;
  // k - 1 edges that connect all k nodes make a tree.
  std::vector<int> group(k);
  for (std::size_t r = 0; r < k; ++r) group[r] = static_cast<int>(r);
  for (const auto& [a, b] : edges) {
    const int from = group[a], to = group[b];
    // Both ends already carry the same group label, so this edge would close a cycle.
    if (from == to) return false;
    for (int& g : group)
      if (g == from) g = to;
  }
  return join_tree_by_edges(schema, edges);
}

bool replay_ends_in_final_rows(const Schema& schema, const RowChase& chase) {
  const std::vector<std::vector<int>> added = added_rows(schema, chase);
  Tableau replayed = chase.initial;
  for (std::size_t i = 0; i < chase.steps.size(); ++i) {
    const RowStep& s = chase.steps[i];
    if (s.kind != RowStep::Kind::kEqualize) {
      // A step that adds a row must name the next free index, since later steps and the final
      // comparison go by position.
      if (s.row != static_cast<int>(replayed.size())) return false;
      replayed.push_back(added[i]);
    }
    // Equalizing reaches every row present at this step, including those added earlier in the
    // replay. Rows that become equal both stay, so chase.rows must keep them as well.
    for (std::vector<int>& row : replayed)
      if (s.kind == RowStep::Kind::kEqualize && row[s.column] == s.from) row[s.column] = s.to;
  }
  return replayed == chase.rows;
}

bool acyclic_by_every_tree(const Schema& schema) {
  const int k = static_cast<int>(schema.row_count());
  // With two rows the single edge joins every pair of holders, and with fewer there is nothing to
  // connect. This also keeps k - 2 below from being negative.
  if (k <= 2) return true;
  std::vector<int> sequence(static_cast<std::size_t>(k - 2), 0);
  for (;;) {
    // The tree of the Prüfer sequence.
    std::vector<int> degree(static_cast<std::size_t>(k), 1);
    for (const int v : sequence) ++degree[v];
    std::vector<std::pair<int, int>> edges;
    for (const int v : sequence) {
      // Takes the lowest leaf. For k = 4 and sequence 1, 1 the degrees are 1, 3, 1, 1, giving
      // edges 0-1 and 2-1; nodes 1 and 3 are then left with degree 1 and make the last edge.
      const int leaf = static_cast<int>(std::find(degree.begin(), degree.end(), 1) - degree.begin());
      edges.emplace_back(leaf, v);
      --degree[leaf];
      --degree[v];
    }
    int u = -1;
    for (int v = 0; v < k; ++v)
      if (degree[v] == 1) {
        if (u < 0)
          u = v;
        else
          edges.emplace_back(u, v);
      }
    if (join_tree_by_edges(schema, edges)) return true;
    std::size_t i = 0;
    while (i < sequence.size() && ++sequence[i] == k) sequence[i++] = 0;
    if (i == sequence.size()) return false;
  }
}

}  // namespace morvelin::testing
