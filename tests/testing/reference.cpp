/*
 * Answers questions about dependencies by brute force: a plain tokenizer, the chase by passes, and
 * closures, keys, projections and normal forms found by enumeration. The closure work rests on
 * closure_by_passes, which takes and returns one mark per schema column. Subsets are bit masks,
 * where bit i is the i-th column of the schema or the i-th name of a component, so the work at
 * least doubles with each one added.
 */
#include "reference.h"

#include <algorithm>

#include "chase/passes.h"
#include "reading/input.h"

namespace morvelin::testing {

LiteralReading literal_reading(std::string_view input) {
  LiteralReading out;
  bool dependencies = false;
  for (std::size_t at = 0; at < input.size();) {
    if (is_blank(input[at])) {
      ++at;
      continue;
    }
    std::size_t end = at;
    while (end < input.size() && !is_blank(input[end])) ++end;
    const std::string_view token = input.substr(at, end - at);
    // The flag stays set once an arrow is seen: in "A,B A->B C" the last token goes to the
    // dependencies although it has no arrow.
    dependencies = dependencies || has_arrow(token);
    if (dependencies) {
      fuggoseg& f = out.deps.emplace_back();
      split_dependency(token, f.X, f.Y);
    } else {
      out.components.emplace_back(token);
    }
    at = end;
  }
  return out;
}

Tableau reference_tableau(const Schema& schema) {
  Tableau t = initial_tableau(schema);
  chase_by_passes(schema, t);
  return t;
}

bool reference_verdict(const Schema& schema) { return distinguished_row(schema, reference_tableau(schema)) >= 0; }

std::vector<char> closure_by_passes(const std::vector<Schema::Dependency>& deps, std::vector<char> set) {
  // Marks only go from 0 to 1, and another round needs at least one new mark, so the loop ends
  // after at most one round more than there are columns.
  for (bool grew = true; grew;) {
    grew = false;
    for (const Schema::Dependency& d : deps) {
      // An empty left side passes this test, so its right side is marked whatever the set holds.
      if (!std::all_of(d.lhs.begin(), d.lhs.end(), [&](int c) { return set[c] != 0; })) continue;
      for (int c : d.rhs) {
        // Compared before the mark is set; the other way round, grew would stay false and the loop
        // would stop after one round.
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
    // One round is not enough. With A->B, B->C, C->A and rows AB, BC, testing C->A starts from
    // {C}: AB gives nothing, BC adds B, and only the second round gets A through AB.
    for (bool grew = true; grew;) {
      grew = false;
      for (const std::vector<int>& row : schema.row_columns) {
        // Only what the row holds of z goes into the closure, and only the row's own columns are
        // taken back, so a column moves between rows solely through z.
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
  // The shift needs fewer columns than unsigned has bits. With no columns the single mask 0 counts
  // as a superkey, and the result is one empty key.
  for (unsigned mask = 0; mask < (1u << n); ++mask) {
    std::vector<char> set(n, 0);
    for (std::size_t c = 0; c < n; ++c) set[c] = (mask >> c) & 1;
    const std::vector<char> closure = closure_by_passes(schema.deps, set);
    if (std::all_of(closure.begin(), closure.end(), [](char x) { return x != 0; })) superkeys.push_back(mask);
  }
  std::vector<std::vector<int>> keys;
  for (const unsigned mask : superkeys) {
    // Drops a superkey that contains another. With A->B and B->A over A, B the superkeys are 1, 2
    // and 3; 3 goes because 1 & 3 == 1, leaving {A} and {B}.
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

namespace morvelin::testing {

namespace {

std::vector<int> subset_of(const std::vector<int>& names, unsigned mask) {
  std::vector<int> out;
  for (std::size_t i = 0; i < names.size(); ++i)
    if ((mask >> i) & 1) out.push_back(names[i]);
  return out;
}

std::vector<char> closure_of(const Schema& schema, const std::vector<int>& set) {
  std::vector<char> marks(schema.columns.size(), 0);
  for (int c : set) marks[c] = 1;
  return closure_by_passes(schema.deps, marks);
}

}  // namespace

std::vector<Schema::Dependency> projection_by_subsets(const Schema& schema, const std::vector<int>& component) {
  std::vector<Schema::Dependency> out;
  for (unsigned mask = 0; mask < (1u << component.size()); ++mask) {
    const std::vector<int> x = subset_of(component, mask);
    // The closure runs over the whole schema, so paths through outside columns count: with A->B,
    // B->C and component AC, x = {A} reaches C and gives A->C.
    const std::vector<char> closure = closure_of(schema, x);
    Schema::Dependency d{x, {}};
    for (int c : component)
      if (closure[c] != 0 && std::find(x.begin(), x.end(), c) == x.end()) d.rhs.push_back(c);
    if (!d.rhs.empty()) out.push_back(d);
  }
  return out;
}

int normal_form_by_definition(const Schema& schema, const std::vector<int>& component,
                              std::vector<std::vector<int>>* keys_out) {
  const unsigned all = 1u << component.size();
  std::vector<std::vector<char>> closure(all);
  std::vector<char> superkey(all);
  // closure and superkey are filled for every mask first, because the minimality test and the
  // checks below look up masks other than the current one.
  for (unsigned mask = 0; mask < all; ++mask) {
    closure[mask] = closure_of(schema, subset_of(component, mask));
    superkey[mask] = std::all_of(component.begin(), component.end(), [&](int c) { return closure[mask][c] != 0; });
  }
  std::vector<unsigned> keys;
  for (unsigned mask = 0; mask < all; ++mask) {
    if (!superkey[mask]) continue;
    bool minimal = true;
    for (unsigned other = 0; other < all && minimal; ++other)
      minimal = !(other != mask && (other & mask) == other && superkey[other]);
    if (minimal) keys.push_back(mask);
  }
  // Bit i is set when the i-th name of the component lies in at least one key.
  unsigned prime = 0;
  for (unsigned k : keys) prime |= k;
  if (keys_out != nullptr) {
    keys_out->clear();
    for (unsigned k : keys) keys_out->push_back(subset_of(component, k));
  }
  bool bcnf = true, third = true, second = true;
  for (unsigned mask = 0; mask < all; ++mask)
    for (std::size_t i = 0; i < component.size(); ++i) {
      if (((mask >> i) & 1) != 0 || closure[mask][component[i]] == 0) continue;  // X -> A, A not in X
      if (!superkey[mask]) {
        bcnf = false;
        if (((prime >> i) & 1) == 0) third = false;
      }
      // A non-prime name that a proper part of a key determines.
      if (((prime >> i) & 1) == 0)
        for (unsigned k : keys)
          if ((mask & k) == mask && mask != k) second = false;
    }
  // Tested from the strictest form down. For ABC with A->B, B->C the key is A; B->C has no
  // superkey on its left and C is not prime, so bcnf and third fall, but B is not part of a key,
  // so the result is 1.
  return bcnf ? 3 : third ? 2 : second ? 1 : 0;
}

}  // namespace morvelin::testing
