/*
 * Packs the dependencies into flat sorted arrays, leaving out those that add nothing, and prepares
 * the per-column index and counters that Closures works from. Closures lets names be struck from
 * left sides one at a time: a strike is a mark in item_gone_ and a lower lhs_size_, while the
 * packed arrays stay as built. A left side that runs empty joins empty_lhs_.
 */
#include "closures.h"

#include <algorithm>

namespace morvelin {

// AB->BC with A=0, B=1, C=2 is stored as left 0,1 and right 2; AB->B is dropped.
EffectiveDependencies::EffectiveDependencies(std::size_t columns, const std::vector<Schema::Dependency>& deps)
    : named(columns, 0) {
  lhs_start.push_back(0);
  rhs_start.push_back(0);
  for (std::size_t d = 0; d < deps.size(); ++d) {
    const auto lhs_at = static_cast<std::ptrdiff_t>(lhs_items.size());
    lhs_items.insert(lhs_items.end(), deps[d].lhs.begin(), deps[d].lhs.end());
    std::sort(lhs_items.begin() + lhs_at, lhs_items.end());
    lhs_items.erase(std::unique(lhs_items.begin() + lhs_at, lhs_items.end()), lhs_items.end());
    const auto rhs_at = static_cast<std::ptrdiff_t>(rhs_items.size());
    // The search relies on the left side having just been sorted.
    for (int y : deps[d].rhs)
      if (!std::binary_search(lhs_items.begin() + lhs_at, lhs_items.end(), y)) rhs_items.push_back(y);
    std::sort(rhs_items.begin() + rhs_at, rhs_items.end());
    rhs_items.erase(std::unique(rhs_items.begin() + rhs_at, rhs_items.end()), rhs_items.end());
    if (static_cast<std::ptrdiff_t>(rhs_items.size()) == rhs_at) {  // changes nothing
      // Takes back the left side already appended; the right side added nothing.
      lhs_items.resize(static_cast<std::size_t>(lhs_at));
      continue;
    }
    for (auto k = lhs_at; k < static_cast<std::ptrdiff_t>(lhs_items.size()); ++k) named[lhs_items[k]] = 1;
    for (auto k = rhs_at; k < static_cast<std::ptrdiff_t>(rhs_items.size()); ++k) named[rhs_items[k]] = 1;
    // Dropped dependencies shift the numbering, so this maps back to the caller's.
    index.push_back(static_cast<std::int32_t>(d));
    lhs_start.push_back(static_cast<std::int32_t>(lhs_items.size()));
    rhs_start.push_back(static_cast<std::int32_t>(rhs_items.size()));
  }
}

Closures::Closures(std::size_t columns, const EffectiveDependencies& deps)
    : deps_(deps), item_dep_(deps.lhs_items.size()), item_gone_(deps.lhs_items.size(), 0),
      lhs_size_(deps.size()), disabled_(deps.size(), 0), stamp_(columns, 0), count_(deps.size(), 0),
      count_stamp_(deps.size(), 0) {
  for (std::size_t e = 0; e < deps.size(); ++e) {
    lhs_size_[e] = static_cast<std::int32_t>(deps.lhs_end(e) - deps.lhs_begin(e));
    // No column leads to an empty left side, hence the separate list.
    if (lhs_size_[e] == 0) empty_lhs_.push_back(static_cast<std::int32_t>(e));
    for (std::int32_t k = deps.lhs_start[e]; k < deps.lhs_start[e + 1]; ++k)
      item_dep_[k] = static_cast<std::int32_t>(e);
  }
  index_by_column(
      columns,
      [&](auto emit) {
        // Emits the item's position, not its dependency, so that item_gone_ can be checked per
        // item; item_dep_ gives the dependency.
        for (std::size_t k = 0; k < deps.lhs_items.size(); ++k)
          emit(deps.lhs_items[k], static_cast<std::int32_t>(k));
      },
      start_, items_);
}

// Returns false if the name is absent or already struck, so lhs_size_ drops once per name.
bool Closures::drop_from_lhs(std::size_t e, std::int32_t column) {
  for (std::int32_t k = deps_.lhs_start[e]; k < deps_.lhs_start[e + 1]; ++k) {
    if (deps_.lhs_items[k] != column || item_gone_[k] != 0) continue;
    item_gone_[k] = 1;
    if (--lhs_size_[e] == 0) empty_lhs_.push_back(static_cast<std::int32_t>(e));
    return true;
  }
  return false;
}

// The names not yet struck, still in ascending order.
std::vector<std::int32_t> Closures::lhs(std::size_t e) const {
  std::vector<std::int32_t> names;
  for (std::int32_t k = deps_.lhs_start[e]; k < deps_.lhs_start[e + 1]; ++k)
    if (item_gone_[k] == 0) names.push_back(deps_.lhs_items[k]);
  return names;
}

}  // namespace morvelin
