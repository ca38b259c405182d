#include "chase/row_chase.h"

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "chase/passes.h"
#include "problem/names.h"

namespace morvelin {

namespace {

struct TupleHash {
  std::size_t operator()(const std::vector<int>& t) const {
    std::uint64_t h = 0x9E3779B97F4A7C15ull;
    for (const int v : t) h = (h ^ static_cast<std::uint32_t>(v)) * 0x100000001B3ull + (h >> 29);
    return static_cast<std::size_t>(h ^ (h >> 32));
  }
};

// Rows by their symbols, for finding a row that is already there.
using RowIndex = std::unordered_map<std::vector<int>, int, TupleHash>;

class RowChaser {
 public:
  RowChaser(const Schema& schema, std::size_t max_rows) : schema_(schema) {
    result_.max_rows = max_rows;
    result_.initial = initial_tableau(schema);
    result_.rows = result_.initial;
    result_.same_as.assign(result_.rows.size(), -1);
    int top = 0;
    for (const auto& row : result_.rows)
      for (const int v : row) top = std::max(top, v);
    // Symbols never change their column, so each column equalizes its own.
    parent_.assign(schema.columns.size(), std::vector<int>(static_cast<std::size_t>(top) + 1));
    for (auto& p : parent_) std::iota(p.begin(), p.end(), 0);
  }

  RowChase run() {
    reindex();
    while (!done()) {
      if (equalize()) reindex();
      if (done()) break;
      candidates_.clear();
      offered_.clear();
      for (std::size_t m = 0; m < schema_.mvds.size() && !full(); ++m) multivalued(m);
      for (std::size_t j = 0; j < schema_.jds.size() && !full() && !result_.stopped; ++j) join(j);
      if (result_.stopped || candidates_.empty()) break;
      // While the tableau is small enough to show, only a row with the most
      // distinguished symbols goes in, and the dependencies are applied
      // again before the next: the steps a student writes, not every row
      // the dependencies allow. The chase ends at the same verdict either
      // way; a larger tableau takes every row at once.
      std::size_t best = 0;
      for (const auto& [row, step] : candidates_) best = std::max(best, distinguished(row));
      const bool small = result_.rows.size() <= kStepListLimit;
      for (auto& [row, step] : candidates_) {
        if (small && distinguished(row) < best) continue;
        if (!add(std::move(row), std::move(step)) || result_.all_a >= 0 || small) break;
      }
    }
    return std::move(result_);
  }

 private:
  bool full() const { return candidates_.size() >= result_.max_rows; }

  std::size_t distinguished(const std::vector<int>& row) const {
    std::size_t n = 0;
    for (std::size_t c = 0; c < schema_.universe_size; ++c) n += row[c] == 0;
    return n;
  }

  // A row some dependency asks for, unless it is there or offered already.
  void offer(std::vector<int> row, RowStep step) {
    if (index_.count(row) != 0 || !offered_.insert(row).second) return;
    candidates_.emplace_back(std::move(row), std::move(step));
  }

  bool done() const { return result_.all_a >= 0 || result_.stopped; }

  int find(int column, int symbol) {
    std::vector<int>& p = parent_[static_cast<std::size_t>(column)];
    int root = symbol;
    while (p[root] != root) root = p[root];
    while (p[symbol] != root) symbol = std::exchange(p[symbol], root);
    return root;
  }

  bool all_a(const std::vector<int>& row) const { return distinguished(row) == schema_.universe_size; }

  std::vector<int> values(int row, const std::vector<int>& columns) {
    std::vector<int> key;
    key.reserve(columns.size());
    for (const int c : columns) key.push_back(find(c, result_.rows[row][c]));
    return key;
  }

  // Functional dependencies until none changes a symbol.
  bool equalize() {
    bool any = false;
    for (bool changed = true; changed;) {
      changed = false;
      for (std::size_t d = 0; d < schema_.deps.size(); ++d) {
        const Schema::Dependency& dep = schema_.deps[d];
        RowIndex first;
        for (int r = 0; r < static_cast<int>(result_.rows.size()); ++r) {
          if (result_.same_as[r] >= 0) continue;
          const auto [it, added] = first.emplace(values(r, dep.lhs), r);
          if (added) continue;
          const int a = it->second;
          for (const int y : dep.rhs) {
            const int va = find(y, result_.rows[a][y]);
            const int vb = find(y, result_.rows[r][y]);
            if (va == vb) continue;
            const int keep = std::min(va, vb), drop = std::max(va, vb);
            parent_[y][drop] = keep;
            RowStep step;
            step.kind = RowStep::Kind::kEqualize;
            step.dep = static_cast<int>(d);
            step.a = a;
            step.b = r;
            step.column = y;
            step.from = drop;
            step.to = keep;
            result_.steps.push_back(std::move(step));
            changed = any = true;
          }
        }
      }
    }
    return any;
  }

  // Writes the equalizations into the rows, marks the rows that became equal
  // to an earlier one and finds an all-0 row.
  void reindex() {
    index_.clear();
    for (int r = 0; r < static_cast<int>(result_.rows.size()); ++r) {
      std::vector<int>& row = result_.rows[r];
      for (std::size_t c = 0; c < row.size(); ++c) row[c] = find(static_cast<int>(c), row[c]);
      if (result_.same_as[r] >= 0) continue;
      const auto [it, added] = index_.emplace(row, r);
      if (!added) {
        result_.same_as[r] = it->second;
        continue;
      }
      if (result_.all_a < 0 && all_a(row)) result_.all_a = r;
    }
  }

  // Adds a row unless it is there; false when the budget stops the chase.
  bool add(std::vector<int> row, RowStep step) {
    if (index_.count(row) != 0) return true;
    if (result_.rows.size() >= result_.max_rows) {
      result_.stopped = true;
      return false;
    }
    const int number = static_cast<int>(result_.rows.size());
    step.row = number;
    if (all_a(row)) result_.all_a = number;
    index_.emplace(row, number);
    result_.rows.push_back(std::move(row));
    result_.same_as.push_back(-1);
    result_.steps.push_back(std::move(step));
    return true;
  }

  std::vector<int> live_rows() const {
    std::vector<int> live;
    for (int r = 0; r < static_cast<int>(result_.rows.size()); ++r)
      if (result_.same_as[r] < 0) live.push_back(r);
    return live;
  }

  // X->>Y: within each group of rows that agree on X, every combination of
  // a Y part and a part of the rest.
  void multivalued(std::size_t m) {
    const Schema::Dependency& dep = schema_.mvds[m];
    const std::vector<int> x = sorted_unique(dep.lhs);
    std::vector<char> in_y(schema_.columns.size(), 0);
    for (const int c : dep.rhs) in_y[c] = 1;
    for (const int c : x) in_y[c] = 0;
    std::vector<int> y, rest;
    for (int c = 0; c < static_cast<int>(schema_.columns.size()); ++c)
      if (in_y[c])
        y.push_back(c);
      else if (!std::binary_search(x.begin(), x.end(), c))
        rest.push_back(c);

    struct Group {
      std::vector<std::pair<std::vector<int>, int>> y_parts, rest_parts;  // (values, first row)
      RowIndex y_seen, rest_seen;
    };
    std::unordered_map<std::vector<int>, std::size_t, TupleHash> group_of;
    std::vector<Group> groups;
    for (const int r : live_rows()) {
      const auto [it, added] = group_of.emplace(values(r, x), groups.size());
      if (added) groups.emplace_back();
      Group& g = groups[it->second];
      std::vector<int> yv = values(r, y), rv = values(r, rest);
      if (g.y_seen.emplace(yv, r).second) g.y_parts.emplace_back(std::move(yv), r);
      if (g.rest_seen.emplace(rv, r).second) g.rest_parts.emplace_back(std::move(rv), r);
    }
    for (const Group& g : groups) {
      if (g.y_parts.size() < 2 || g.rest_parts.size() < 2) continue;
      for (const auto& [yv, a] : g.y_parts)
        for (const auto& [rv, b] : g.rest_parts) {
          if (full()) return;
          std::vector<int> row = result_.rows[b];
          for (std::size_t i = 0; i < y.size(); ++i) row[y[i]] = yv[i];
          RowStep step;
          step.kind = RowStep::Kind::kMultivalued;
          step.dep = static_cast<int>(m);
          step.a = a;
          step.b = b;
          offer(std::move(row), std::move(step));
        }
    }
  }

  // *[S1;...;Sk]: the natural join of the projections, part by part, each
  // partial row remembering the rows it took its parts from.
  void join(std::size_t j) {
    const auto& parts = schema_.jds[j];
    const std::vector<int> live = live_rows();
    struct Partial {
      std::vector<int> cells;  // -1 where no part has set it yet
      std::vector<int> sources;
    };
    std::vector<Partial> partials(1, Partial{std::vector<int>(schema_.columns.size(), -1), {}});
    std::vector<char> covered(schema_.columns.size(), 0);
    for (const std::vector<int>& part : parts) {
      std::vector<int> shared;
      for (const int c : part)
        if (covered[c]) shared.push_back(c);
      // The part's projection, by its values on the shared columns.
      std::unordered_map<std::vector<int>, std::vector<std::pair<std::vector<int>, int>>, TupleHash> by_shared;
      RowIndex seen;
      for (const int r : live) {
        std::vector<int> tuple = values(r, part);
        if (!seen.emplace(tuple, r).second) continue;
        by_shared[values(r, shared)].emplace_back(std::move(tuple), r);
      }
      std::vector<Partial> next;
      for (const Partial& p : partials) {
        std::vector<int> key;
        key.reserve(shared.size());
        for (const int c : shared) key.push_back(p.cells[c]);
        const auto found = by_shared.find(key);
        if (found == by_shared.end()) continue;
        for (const auto& [tuple, r] : found->second) {
          if (next.size() >= result_.max_rows) {
            result_.stopped = true;
            return;
          }
          Partial q = p;
          for (std::size_t i = 0; i < part.size(); ++i) q.cells[part[i]] = tuple[i];
          q.sources.push_back(r);
          next.push_back(std::move(q));
        }
      }
      partials = std::move(next);
      for (const int c : part) covered[c] = 1;
    }
    for (Partial& p : partials) {
      if (full()) return;
      if (std::find(p.cells.begin(), p.cells.end(), -1) != p.cells.end()) continue;  // REQUIRES: parts cover
      RowStep step;
      step.kind = RowStep::Kind::kJoin;
      step.dep = static_cast<int>(j);
      step.sources = std::move(p.sources);
      offer(std::move(p.cells), std::move(step));
    }
  }

  const Schema& schema_;
  RowChase result_;
  std::vector<std::vector<int>> parent_;
  RowIndex index_;  // the rows in use, by their symbols
  std::vector<std::pair<std::vector<int>, RowStep>> candidates_;
  std::unordered_set<std::vector<int>, TupleHash> offered_;
};

}  // namespace

RowChase chase_with_rows(const Schema& schema, std::size_t max_rows) { return RowChaser(schema, max_rows).run(); }

std::vector<std::vector<int>> added_rows(const Schema& schema, const RowChase& chase) {
  Tableau rows = chase.initial;
  std::vector<std::vector<int>> added(chase.steps.size());
  for (std::size_t i = 0; i < chase.steps.size(); ++i) {
    const RowStep& s = chase.steps[i];
    std::vector<int> row;
    switch (s.kind) {
      case RowStep::Kind::kEqualize:
        for (std::vector<int>& r : rows)
          if (r[s.column] == s.from) r[s.column] = s.to;
        continue;
      case RowStep::Kind::kMultivalued:
        // The left side agrees in both rows; the right side comes from a.
        row = rows[s.b];
        for (const int c : schema.mvds[s.dep].rhs) row[c] = rows[s.a][c];
        break;
      case RowStep::Kind::kJoin:
        row = rows[s.sources.front()];
        for (std::size_t p = 0; p < s.sources.size(); ++p)
          for (const int c : schema.jds[s.dep][p]) row[c] = rows[s.sources[p]][c];
        break;
    }
    added[i] = row;
    rows.push_back(std::move(row));
  }
  return added;
}

}  // namespace morvelin
