// The dependencies as the fast chases and the preservation test read them,
// and two tools they share: an index from a column to what names it, and
// closures by the counting algorithm.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

#include "base/set_ops.h"
#include "problem/tableau.h"

namespace morvelin {

// Groups items by column. `each(emit)` calls emit(column, item) for every
// pair, the same pairs each time: it is called twice, to count and to fill.
// Afterwards the items of column c are items[start[c]] .. items[start[c + 1]
// - 1], in the order emitted.
template <typename Each>
void index_by_column(std::size_t columns, Each&& each, std::vector<std::int32_t>& start,
                     std::vector<std::int32_t>& items) {
  start.assign(columns + 1, 0);
  each([&](int column, std::int32_t) { ++start[column + 1]; });
  for (std::size_t c = 1; c < start.size(); ++c) start[c] += start[c - 1];
  items.resize(static_cast<std::size_t>(start.back()));
  std::vector<std::int32_t> fill(start.begin(), start.end() - 1);
  each([&](int column, std::int32_t item) { items[fill[column]++] = item; });
}

// The dependencies that can change a cell (a right side not within the left
// side), their sides sorted and distinct, the right one without the left;
// kept flat: a problem may have hundreds of thousands.
struct EffectiveDependencies {
  std::vector<std::int32_t> index;                 // the dependency in the list given
  std::vector<std::int32_t> lhs_start, rhs_start;  // size() + 1 offsets each
  std::vector<std::int32_t> lhs_items, rhs_items;
  std::vector<char> named;  // per column: on some side

  explicit EffectiveDependencies(const Dependencies& schema)
      : EffectiveDependencies(schema.columns.size(), schema.deps) {}
  EffectiveDependencies(std::size_t columns, const std::vector<Schema::Dependency>& deps);
  std::size_t size() const { return index.size(); }
  const std::int32_t* lhs_begin(std::size_t e) const { return lhs_items.data() + lhs_start[e]; }
  const std::int32_t* lhs_end(std::size_t e) const { return lhs_items.data() + lhs_start[e + 1]; }
  const std::int32_t* rhs_begin(std::size_t e) const { return rhs_items.data() + rhs_start[e]; }
  const std::int32_t* rhs_end(std::size_t e) const { return rhs_items.data() + rhs_start[e + 1]; }
};

// Closures under the effective dependencies, by the counting algorithm
// (Beeri and Bernstein): each left side counts down as its names are
// reached, and fires its right side at zero. Work per closure is at most the
// dependencies' total size. Names are reached in the order the closure
// grows: first the start, then each fired right side in turn.
//
// A dependency can be switched off, and a name taken off its left side, so
// that a minimal cover can test what the rest implies without rebuilding.
class Closures {
 public:
  Closures(std::size_t columns, const EffectiveDependencies& deps);

  // Reaches from the names in [begin, end) and from every empty left side,
  // calling reached(column) once for each column reached until it returns
  // false; a callback taking (column, via) also learns the effective
  // dependency that fired it, or -1 for a name of the start. Spends one
  // unit of `work` per dependency looked at; returns false when the work ran
  // out first.
  template <typename Reached>
  bool reach(const std::int32_t* begin, const std::int32_t* end, std::size_t& work, Reached&& reached);

  // REQUIRES: e < deps.size().
  void set_enabled(std::size_t e, bool enabled) { disabled_[e] = enabled ? 0 : 1; }
  bool enabled(std::size_t e) const { return disabled_[e] == 0; }
  // Takes `column` off e's left side from now on; false if it is not there.
  bool drop_from_lhs(std::size_t e, std::int32_t column);
  // The names still on e's left side, in order.
  std::vector<std::int32_t> lhs(std::size_t e) const;

  // Grows `bits` to a closure where it holds a closed set (a closure, or
  // nothing when `closed` is false) and the names of `loose`: only the
  // dependencies with a loose name on the left can fire, and each name
  // they add becomes loose in turn. A set that is mostly one known closure
  // is so closed for the price of what it adds. Spends one unit of `work`
  // per left-side name tested; returns false when the work ran out first,
  // or at once when a name was taken off a left side.
  // REQUIRES: bits has a bit for every column.
  bool grow_closed(std::uint64_t* bits, bool closed, std::vector<std::int32_t>& loose, std::size_t& work);

 private:
  const EffectiveDependencies& deps_;
  std::vector<std::int32_t> start_, items_;  // column -> dependencies naming it on the left
  std::vector<char> item_gone_;              // per entry of items_: taken off that left side
  bool any_gone_ = false;                    // whether item_gone_ holds any mark
  std::vector<std::int32_t> lhs_size_;       // per dependency: names still on the left
  std::vector<char> disabled_;               // per dependency
  std::vector<std::int32_t> empty_lhs_;      // dependencies with nothing left on the left
  std::vector<std::uint32_t> stamp_;         // per column: the closure that reached it
  std::vector<std::int32_t> count_;          // per dependency: left-hand names not yet reached
  std::vector<std::uint32_t> count_stamp_;   // per dependency: the closure `count_` belongs to
  std::uint32_t epoch_ = 0;
  std::vector<std::int32_t> queue_;
};

// The closure of `from` as sorted columns, without a budget.
std::vector<int> sorted_closure(Closures& closures, const std::vector<int>& from);

// Closures under a list of dependencies, each of which can be switched off
// and on again by its place in the list: what the others imply.
class DependencyClosures {
 public:
  DependencyClosures(std::size_t columns, const std::vector<Schema::Dependency>& deps);
  // REQUIRES: dep < deps.size().
  void set(std::size_t dep, bool on) {
    if (at_[dep] >= 0) closures_.set_enabled(static_cast<std::size_t>(at_[dep]), on);
  }
  std::vector<int> closure(const std::vector<int>& from) { return sorted_closure(closures_, from); }
  bool reaches(const std::vector<int>& from, int target);

 private:
  EffectiveDependencies effective_;
  Closures closures_;
  std::vector<int> at_;  // per dependency: its effective index, -1 when it changes nothing
};

// Sets of names (or columns) as hash keys: hashed as they stand, so that
// looking one up copies nothing.
struct SetHash {
  std::size_t operator()(const std::vector<int>& set) const {
    std::size_t h = set.size();
    for (const int c : set) h = (h ^ static_cast<std::size_t>(c)) * 0x100000001B3ull;
    return h;
  }
};

// The strongly connected parts of a graph given by each node's successors:
// the part of each node, numbered in the order the parts are completed, so
// that a part's successors all have smaller numbers.
std::vector<std::int32_t> strongly_connected(const std::vector<std::vector<std::int32_t>>& next);

// The closure of every single name, as bitsets over the columns. Names on
// a cycle of single-name dependencies (x->y, y->x) have one closure,
// computed once: in a large, dense problem most names are on one such
// cycle. Left empty where the bitsets would take more than 64 MiB; callers
// then go on without.
class SingleClosures {
 public:
  SingleClosures() = default;
  // Left empty too when computing them would take more than `work`
  // dependencies looked at (on a long chain each name has its own).
  SingleClosures(std::size_t columns, const EffectiveDependencies& deps, Closures& closures,
                 std::size_t work = SIZE_MAX);

  bool empty() const { return slot_.empty(); }
  // REQUIRES: !empty().
  bool reaches(int x, int target) const { return test_bit(bits(x), static_cast<std::size_t>(target)); }
  const std::uint64_t* bits(int x) const { return bits_.data() + static_cast<std::size_t>(slot_[x]) * words_; }
  std::size_t words() const { return words_; }

 private:
  // 128 MB: a chain of 30,000 names fits, whose --bcnf computed each closure
  // again without (28 s, now 5 s).
  static constexpr std::size_t kMaxWords = std::size_t{1} << 24;

  static bool only_single_names(const EffectiveDependencies& deps);
  // Where every left side is one name: each part's closure from its
  // successors' (false, nothing kept, past the memory bound or `work`).
  bool by_parts(std::size_t columns, const std::vector<std::vector<std::int32_t>>& next,
                const std::vector<std::int32_t>& part, std::size_t work);

  std::size_t words_ = 0;
  std::vector<std::int32_t> slot_;  // per name: its part's bitset
  std::vector<std::uint64_t> bits_;
};

template <typename Reached>
bool Closures::reach(const std::int32_t* begin, const std::int32_t* end, std::size_t& work, Reached&& reached) {
  ++epoch_;
  queue_.clear();
  bool going = true;
  auto visit = [&](std::int32_t c, std::int32_t via) {
    if (!going || stamp_[c] == epoch_) return;
    stamp_[c] = epoch_;
    queue_.push_back(c);
    if constexpr (std::is_invocable_v<Reached, std::int32_t, std::int32_t>) {
      going = reached(c, via);
    } else {
      going = reached(c);
    }
  };
  auto fire = [&](std::size_t e) {
    for (const std::int32_t* y = deps_.rhs_begin(e); y != deps_.rhs_end(e); ++y)
      visit(*y, static_cast<std::int32_t>(e));
  };
  for (const std::int32_t* x = begin; x != end; ++x) visit(*x, -1);
  for (const std::int32_t e : empty_lhs_)
    if (disabled_[e] == 0) fire(static_cast<std::size_t>(e));
  for (std::size_t head = 0; going && head < queue_.size(); ++head) {
    const std::int32_t c = queue_[head];
    for (std::int32_t k = start_[c]; k < start_[c + 1]; ++k) {
      if (work == 0) return false;
      --work;
      if (any_gone_ && item_gone_[k] != 0) continue;
      const std::int32_t e = items_[k];
      if (count_stamp_[e] != epoch_) {
        count_stamp_[e] = epoch_;
        count_[e] = lhs_size_[e];
      }
      if (--count_[e] == 0 && disabled_[e] == 0) fire(static_cast<std::size_t>(e));
      if (!going) break;
    }
  }
  return true;
}

}  // namespace morvelin
