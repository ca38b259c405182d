#include "reference.h"

#include <algorithm>

namespace morvelin::testing {

Tableau reference_tableau(const Schema& schema) {
  Tableau t = initial_tableau(schema);
  chase_by_passes(schema, t);
  return t;
}

bool reference_verdict(const Schema& schema) { return distinguished_row(schema, reference_tableau(schema)) >= 0; }

std::vector<char> closure_by_passes(const std::vector<Schema::Dependency>& deps, std::vector<char> set) {
  for (bool grew = true; grew;) {
    grew = false;
    for (const Schema::Dependency& d : deps) {
      if (!std::all_of(d.lhs.begin(), d.lhs.end(), [&](int c) { return set[c] != 0; })) continue;
      for (int c : d.rhs) {
        grew |= set[c] == 0;
        set[c] = 1;
      }
    }
  }
  return set;
}

std::vector<bool> preserved_dependencies_plainly(const Schema& schema) {
  const std::size_t columns = schema.columns.size();
  std::vector<bool> result;
  for (const Schema::Dependency& dep : schema.deps) {
    std::vector<char> z(columns, 0);
    for (int c : dep.lhs) z[c] = 1;
    for (bool grew = true; grew;) {
      grew = false;
      for (const std::vector<int>& row : schema.row_columns) {
        std::vector<char> part(columns, 0);
        for (int c : row) part[c] = z[c];
        const std::vector<char> reached = closure_by_passes(schema.deps, part);
        for (int c : row) {
          grew |= reached[c] != 0 && z[c] == 0;
          z[c] |= reached[c];
        }
      }
    }
    result.push_back(std::all_of(dep.rhs.begin(), dep.rhs.end(), [&](int c) { return z[c] != 0; }));
  }
  return result;
}

std::vector<std::vector<int>> keys_by_subsets(const Schema& schema) {
  const std::size_t n = schema.columns.size();
  std::vector<unsigned> superkeys;
  for (unsigned mask = 0; mask < (1u << n); ++mask) {
    std::vector<char> set(n, 0);
    for (std::size_t c = 0; c < n; ++c) set[c] = (mask >> c) & 1;
    const std::vector<char> closure = closure_by_passes(schema.deps, set);
    if (std::all_of(closure.begin(), closure.end(), [](char x) { return x != 0; })) superkeys.push_back(mask);
  }
  std::vector<std::vector<int>> keys;
  for (const unsigned mask : superkeys) {
    const bool minimal = std::none_of(superkeys.begin(), superkeys.end(),
                                      [&](unsigned other) { return other != mask && (other & mask) == other; });
    if (!minimal) continue;
    std::vector<int> key;
    for (std::size_t c = 0; c < n; ++c)
      if ((mask >> c) & 1) key.push_back(static_cast<int>(c));
    keys.push_back(key);
  }
  return keys;
}

bool implies(const std::vector<Schema::Dependency>& deps, std::size_t columns, const std::vector<int>& x, int y) {
  std::vector<char> set(columns, 0);
  for (int c : x) set[c] = 1;
  return closure_by_passes(deps, set)[y] != 0;
}

}  // namespace morvelin::testing
