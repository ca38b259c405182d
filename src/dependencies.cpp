/*
 * Turns a schema's dependencies into flat arrays of sorted, distinct column numbers and indexes
 * them by left-hand column for Closures. Right-hand names that also stand on the left are removed,
 * and a dependency left with nothing on the right is skipped whole.
 */
#include "dependencies.h"

#include <algorithm>

namespace morvelin {

// Kept dependency e occupies lhs_start[e] up to lhs_start[e + 1], likewise on the right; the
// leading 0 gives the first one its start.
EffectiveDependencies::EffectiveDependencies(const Schema& schema) : named(schema.columns.size(), 0) {
  lhs_start.push_back(0);
  rhs_start.push_back(0);
  for (std::size_t d = 0; d < schema.deps.size(); ++d) {
    const auto lhs_at = static_cast<std::ptrdiff_t>(lhs_items.size());
    lhs_items.insert(lhs_items.end(), schema.deps[d].lhs.begin(), schema.deps[d].lhs.end());
    std::sort(lhs_items.begin() + lhs_at, lhs_items.end());
    lhs_items.erase(std::unique(lhs_items.begin() + lhs_at, lhs_items.end()), lhs_items.end());
    const auto rhs_at = static_cast<std::ptrdiff_t>(rhs_items.size());
    for (int y : schema.deps[d].rhs)
      if (!std::binary_search(lhs_items.begin() + lhs_at, lhs_items.end(), y)) rhs_items.push_back(y);
    std::sort(rhs_items.begin() + rhs_at, rhs_items.end());
    rhs_items.erase(std::unique(rhs_items.begin() + rhs_at, rhs_items.end()), rhs_items.end());
    if (static_cast<std::ptrdiff_t>(rhs_items.size()) == rhs_at) {  // changes nothing
      // Without this the skipped left side would run into the next dependency's.
      lhs_items.resize(static_cast<std::size_t>(lhs_at));
      continue;
    }
    for (auto k = lhs_at; k < static_cast<std::ptrdiff_t>(lhs_items.size()); ++k) named[lhs_items[k]] = 1;
    for (auto k = rhs_at; k < static_cast<std::ptrdiff_t>(rhs_items.size()); ++k) named[rhs_items[k]] = 1;
    index.push_back(static_cast<std::int32_t>(d));
    lhs_start.push_back(static_cast<std::int32_t>(lhs_items.size()));
    rhs_start.push_back(static_cast<std::int32_t>(rhs_items.size()));
  }
}

Closures::Closures(std::size_t columns, const EffectiveDependencies& deps)
    : deps_(deps), stamp_(columns, 0), count_(deps.size(), 0), count_stamp_(deps.size(), 0) {
  // An empty left side holds for any set of columns, so its right-hand names are gathered once
  // here; a name may occur twice.
  for (std::size_t e = 0; e < deps.size(); ++e)
    if (deps.lhs_begin(e) == deps.lhs_end(e)) always_.insert(always_.end(), deps.rhs_begin(e), deps.rhs_end(e));
  index_by_column(
      columns,
      [&](auto emit) {
        // Left names are distinct, so a dependency is listed once under each of its columns.
        for (std::size_t e = 0; e < deps.size(); ++e)
          for (const std::int32_t* x = deps.lhs_begin(e); x != deps.lhs_end(e); ++x)
            emit(*x, static_cast<std::int32_t>(e));
      },
      start_, items_);
}

}  // namespace morvelin
