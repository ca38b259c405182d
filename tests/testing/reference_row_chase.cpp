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
  std::set<Row> rows;
  for (const Row& row : initial_tableau(schema)) rows.insert(row);
  const std::size_t n = schema.columns.size();
  auto all_a = [&] {
    return std::any_of(rows.begin(), rows.end(), [&](const Row& r) {
      return std::all_of(r.begin(), r.begin() + static_cast<std::ptrdiff_t>(schema.universe_size),
                         [](int v) { return v == 0; });
    });
  };
  for (bool changed = true; changed;) {
    changed = false;
    for (const Schema::Dependency& f : schema.deps)
      for (const int y : f.rhs)
        for (bool again = true; again;) {
          again = false;
          for (const Row& a : rows) {
            for (const Row& b : rows)
              if (agree(a, b, f.lhs) && a[y] != b[y]) {
                const int keep = std::min(a[y], b[y]), drop = std::max(a[y], b[y]);
                std::set<Row> next;
                for (Row r : rows) {
                  if (r[y] == drop) r[y] = keep;
                  next.insert(r);
                }
                rows = std::move(next);
                again = changed = true;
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
      std::vector<std::size_t> pick(parts.size(), 0);
      std::set<Row> added;
      while (true) {
        Row r(n, -1);
        bool fits = true;
        for (std::size_t p = 0; p < parts.size() && fits; ++p)
          for (const int c : parts[p]) {
            if (r[c] >= 0 && r[c] != all[pick[p]][c]) fits = false;
            r[c] = all[pick[p]][c];
          }
        if (fits && std::find(r.begin(), r.end(), -1) == r.end() && rows.count(r) == 0) added.insert(r);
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

bool implies_by_two_rows(const Schema& schema, bool multivalued, const std::vector<int>& x,
                         const std::vector<int>& y) {
  const std::size_t n = schema.columns.size();
  auto mask = [](const std::vector<int>& columns) {
    std::uint32_t m = 0;
    for (const int c : columns) m |= std::uint32_t{1} << c;
    return m;
  };
  const std::uint32_t all = (std::uint32_t{1} << n) - 1;
  // Where two rows agree: S. X->Y holds when X ⊆ S gives Y ⊆ S; X->>Y holds
  // when X ⊆ S gives Y - X ⊆ S or R - X - Y ⊆ S (the swapped rows are the
  // rows themselves).
  auto holds = [&](bool mvd, std::uint32_t lhs, std::uint32_t rhs, std::uint32_t s) {
    if ((lhs & s) != lhs) return true;
    if (!mvd) return (rhs & s) == rhs;
    const std::uint32_t y_part = rhs & ~lhs, rest = all & ~lhs & ~rhs;
    return (y_part & s) == y_part || (rest & s) == rest;
  };
  for (std::uint32_t s = 0; s <= all; ++s) {
    bool sigma = true;
    for (const auto& f : schema.deps) sigma = sigma && holds(false, mask(f.lhs), mask(f.rhs), s);
    for (const auto& m : schema.mvds) sigma = sigma && holds(true, mask(m.lhs), mask(m.rhs), s);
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

}  // namespace morvelin::testing
