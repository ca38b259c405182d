/*
 * Works out which columns follow from which under a schema's dependencies. EffectiveDependencies
 * packs the dependencies into flat sorted arrays, and Closures indexes them by left-side column,
 * so that a newly reached column leads straight to the dependencies it may complete.
 * SingleClosures draws on both, and on strongly_connected, to keep one bit set for each group of
 * columns that reach one another. Building that table uses up an allowance of work, and when it
 * runs out the table is dropped, not left half filled.
 */
#include "problem/closures.h"

#include <algorithm>

namespace morvelin {

// Tarjan's algorithm without recursion.
std::vector<std::int32_t> strongly_connected(const std::vector<std::vector<std::int32_t>>& next) {
  // Parts are numbered as they are completed, so a part's number is higher than that of every
  // other part it leads to; SingleClosures depends on this order. Edges 0 to 1, 1 to 0 and 1 to 2
  // give {1, 1, 0}.
  const std::int32_t n = static_cast<std::int32_t>(next.size());
  std::vector<std::int32_t> index(next.size(), -1), low(next.size(), 0), part(next.size(), -1), stack;
  std::vector<std::pair<std::int32_t, std::size_t>> calls;  // node, next edge to follow
  std::int32_t counter = 0, parts = 0;
  for (std::int32_t root = 0; root < n; ++root) {
    if (index[root] >= 0) continue;
    calls.push_back({root, 0});
    index[root] = low[root] = counter++;
    stack.push_back(root);
    while (!calls.empty()) {
      auto& [v, edge] = calls.back();
      if (edge < next[v].size()) {
        const std::int32_t w = next[v][edge++];
        if (index[w] < 0) {
          index[w] = low[w] = counter++;
          stack.push_back(w);
          calls.push_back({w, 0});
        } else if (part[w] < 0) {
          // A visited node without a part is still on the stack and may share v's part; an edge
          // into a finished part tells nothing about v.
          low[v] = std::min(low[v], index[w]);
        }
        continue;
      }
      // v refers into calls, so its value is copied before the pop ends that element.
      const std::int32_t done = v;
      calls.pop_back();
      // Stands in for the return from a recursive call: the caller takes over the lowest index its
      // callee could get back to.
      if (!calls.empty()) low[calls.back().first] = std::min(low[calls.back().first], low[done]);
      if (low[done] == index[done]) {
        for (std::int32_t w = -1; w != done;) {
          w = stack.back();
          stack.pop_back();
          part[w] = parts;
        }
        ++parts;
      }
    }
  }
  return part;
}

// Keeps each side sorted and distinct, and strips from the right side what the left already has:
// {2, 1, 1} to {1, 3, 3} is stored as {1, 2} to {3}. The start arrays hold one entry more than
// there are kept dependencies, so a side runs from its own entry to the next.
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
    for (int y : deps[d].rhs)
      if (!std::binary_search(lhs_items.begin() + lhs_at, lhs_items.end(), y)) rhs_items.push_back(y);
    std::sort(rhs_items.begin() + rhs_at, rhs_items.end());
    rhs_items.erase(std::unique(rhs_items.begin() + rhs_at, rhs_items.end()), rhs_items.end());
    if (static_cast<std::ptrdiff_t>(rhs_items.size()) == rhs_at) {  // changes nothing
      // Takes back the left side just appended. No start entry has been pushed, so the next
      // dependency begins at the same place.
      lhs_items.resize(static_cast<std::size_t>(lhs_at));
      continue;
    }
    for (auto k = lhs_at; k < static_cast<std::ptrdiff_t>(lhs_items.size()); ++k) named[lhs_items[k]] = 1;
    for (auto k = rhs_at; k < static_cast<std::ptrdiff_t>(rhs_items.size()); ++k) named[rhs_items[k]] = 1;
    // Once a dependency is skipped, positions here differ from those in deps; index leads back to
    // the original number.
    index.push_back(static_cast<std::int32_t>(d));
    lhs_start.push_back(static_cast<std::int32_t>(lhs_items.size()));
    rhs_start.push_back(static_cast<std::int32_t>(rhs_items.size()));
  }
}

Closures::Closures(std::size_t columns, const EffectiveDependencies& deps)
    : deps_(deps),
      lhs_size_(deps.size()),
      disabled_(deps.size(), 0),
      stamp_(columns, 0),
      count_(deps.size(), 0),
      count_stamp_(deps.size(), 0) {
  for (std::size_t e = 0; e < deps.size(); ++e) {
    lhs_size_[e] = static_cast<std::int32_t>(deps.lhs_end(e) - deps.lhs_begin(e));
    // An empty left side stands under no column in the index below, so without this list it would
    // never be found.
    if (lhs_size_[e] == 0) empty_lhs_.push_back(static_cast<std::int32_t>(e));
  }
  index_by_column(
      columns,
      [&](auto emit) {
        for (std::size_t e = 0; e < deps.size(); ++e)
          for (const std::int32_t* x = deps.lhs_begin(e); x != deps.lhs_end(e); ++x)
            emit(*x, static_cast<std::int32_t>(e));
      },
      start_, items_);
  item_gone_.assign(items_.size(), 0);
}

// Takes one column off the left side of dependency e, and returns false if it is not there or
// already gone. The stored left side stays as it was: only the index entry is marked and the size
// lowered. When the last name goes, e joins the dependencies that hold from nothing.
bool Closures::drop_from_lhs(std::size_t e, std::int32_t column) {
  for (std::int32_t k = start_[column]; k < start_[column + 1]; ++k) {
    if (items_[k] != static_cast<std::int32_t>(e) || item_gone_[k] != 0) continue;
    item_gone_[k] = 1;
    any_gone_ = true;
    if (--lhs_size_[e] == 0) empty_lhs_.push_back(static_cast<std::int32_t>(e));
    return true;
  }
  return false;
}

// Grows the set in bits until no enabled dependency adds to it. On entry, loose must list the
// names whose dependencies have not been tried yet; closed says the rest came from a finished
// closure, where empty left sides have already fired. With 1 to 2 and {1, 2} to 3, starting from
// {1}, it reaches {1, 2, 3} for 1 + 2 + 2 = 5 units of work. After false, bits may be only partly
// grown and must not be used as a closure.
bool Closures::grow_closed(std::uint64_t* bits, bool closed, std::vector<std::int32_t>& loose, std::size_t& work) {
  auto add = [&](const std::int32_t* from, const std::int32_t* to) {
    for (; from != to; ++from)
      if (!test_bit(bits, static_cast<std::size_t>(*from))) {
        set_bit(bits, static_cast<std::size_t>(*from));
        loose.push_back(*from);
      }
  };
  if (any_gone_) return false;  // left sides as given only
  if (!closed)
    for (const std::int32_t e : empty_lhs_)
      if (disabled_[e] == 0) add(deps_.rhs_begin(e), deps_.rhs_end(e));
  // Goes by position because add appends to loose during the loop.
  for (std::size_t head = 0; head < loose.size(); ++head) {
    const std::int32_t c = loose[head];
    for (std::int32_t k = start_[c]; k < start_[c + 1]; ++k) {
      const std::int32_t e = items_[k];
      // Each left-side name tested is a unit: a wide left side costs its width.
      const auto width = static_cast<std::size_t>(deps_.lhs_end(e) - deps_.lhs_begin(e));
      if (work < width) return false;
      work -= width;
      if (disabled_[e] != 0) continue;
      if (std::all_of(deps_.lhs_begin(e), deps_.lhs_end(e),
                      [&](std::int32_t x) { return test_bit(bits, static_cast<std::size_t>(x)); }))
        add(deps_.rhs_begin(e), deps_.rhs_end(e));
    }
  }
  return true;
}

// The left side as drop_from_lhs has left it, in the stored order; the index is searched only if
// something was dropped.
std::vector<std::int32_t> Closures::lhs(std::size_t e) const {
  std::vector<std::int32_t> names;
  for (const std::int32_t* x = deps_.lhs_begin(e); x != deps_.lhs_end(e); ++x) {
    bool gone = false;
    if (any_gone_)
      for (std::int32_t k = start_[*x]; k < start_[*x + 1]; ++k)
        if (items_[k] == static_cast<std::int32_t>(e)) gone = item_gone_[k] != 0;
    if (!gone) names.push_back(*x);
  }
  return names;
}

SingleClosures::SingleClosures(std::size_t columns, const EffectiveDependencies& deps, Closures& closures,
                               std::size_t work)
    : words_(bit_words(columns)) {
  if (words_ * columns > kMaxWords) return;  // not worth the memory; the callers go on without
  std::vector<std::vector<std::int32_t>> next(columns);
  // Only a left side of one name makes an edge, since that name alone is enough to reach the right
  // side. Columns in one part therefore share one closure, and wider left sides are left to
  // grow_closed.
  for (std::size_t e = 0; e < deps.size(); ++e)
    if (deps.lhs_end(e) - deps.lhs_begin(e) == 1)
      next[*deps.lhs_begin(e)].insert(next[*deps.lhs_begin(e)].end(), deps.rhs_begin(e), deps.rhs_end(e));
  const std::vector<std::int32_t> part = strongly_connected(next);
  // by_parts counts down its own copy of work, so if it gives up, the general way below still
  // starts with the full allowance.
  if (only_single_names(deps) && by_parts(columns, next, part, work)) return;
  // Parts in the order of their numbers, successors first. A part's
  // closure starts as the largest of its successors' and grows from the
  // other names it has at once: in a large problem most names reach one
  // large closure and add a few names of their own to it, so most cost
  // little more than copying it.
  std::int32_t parts = 0;
  for (const std::int32_t p : part) parts = std::max(parts, p + 1);
  if (static_cast<std::size_t>(parts) * words_ > kMaxWords) return;  // not worth the memory; the callers go on without
  std::vector<std::vector<std::int32_t>> members(static_cast<std::size_t>(parts));
  for (std::size_t x = 0; x < columns; ++x)
    members[static_cast<std::size_t>(part[x])].push_back(static_cast<std::int32_t>(x));
  bits_.assign(static_cast<std::size_t>(parts) * words_, 0);
  std::vector<std::size_t> size(static_cast<std::size_t>(parts), 0);
  std::vector<std::int32_t> loose;
  for (std::size_t p = 0; p < members.size(); ++p) {
    std::int32_t base = -1;
    for (const std::int32_t x : members[p])
      for (const std::int32_t y : next[static_cast<std::size_t>(x)]) {
        // Any other part met here has a lower number than p, so its closure is already complete
        // and can serve as the base.
        const std::int32_t q = part[static_cast<std::size_t>(y)];
        if (static_cast<std::size_t>(q) != p &&
            (base < 0 || size[static_cast<std::size_t>(q)] > size[static_cast<std::size_t>(base)]))
          base = q;
      }
    std::uint64_t* bits = bits_.data() + p * words_;
    // If 1 leads to 2 and 3, with closures {2, 4, 5} and {3}, the first is copied and only 1 and 3
    // become loose. Names from the copy need no second look: whatever they complete by themselves
    // is already in it.
    if (base >= 0) std::copy_n(bits_.data() + static_cast<std::size_t>(base) * words_, words_, bits);
    loose.clear();
    auto add = [&](std::int32_t c) {
      if (test_bit(bits, static_cast<std::size_t>(c))) return;
      set_bit(bits, static_cast<std::size_t>(c));
      loose.push_back(c);
    };
    for (const std::int32_t x : members[p]) {
      add(x);
      for (const std::int32_t y : next[static_cast<std::size_t>(x)]) add(y);
    }
    if (!closures.grow_closed(bits, base >= 0, loose, work)) {
      // slot_ is filled only after every part has succeeded, so no column is ever pointed at an
      // unfinished closure.
      bits_.clear();
      return;
    }
    size[p] = count_bits(bits, words_);
  }
  slot_.assign(part.begin(), part.end());
}

// An empty left side also gives false: by_parts follows edges only and would miss what holds from
// nothing.
bool SingleClosures::only_single_names(const EffectiveDependencies& deps) {
  for (std::size_t e = 0; e < deps.size(); ++e)
    if (deps.lhs_end(e) - deps.lhs_begin(e) != 1) return false;
  return true;
}

bool SingleClosures::by_parts(std::size_t columns, const std::vector<std::vector<std::int32_t>>& next,
                              const std::vector<std::int32_t>& part, std::size_t work) {
  // Every left side one name: a closure is the names reachable, the part's
  // own and its successors' closures, and a part's successors are
  // numbered before it.
  std::int32_t parts = 0;
  for (const std::int32_t p : part) parts = std::max(parts, p + 1);
  if (static_cast<std::size_t>(parts) * words_ > kMaxWords) return false;
  std::vector<std::vector<std::int32_t>> members(static_cast<std::size_t>(parts));
  for (std::size_t x = 0; x < columns; ++x)
    members[static_cast<std::size_t>(part[x])].push_back(static_cast<std::int32_t>(x));
  bits_.assign(static_cast<std::size_t>(parts) * words_, 0);
  for (std::int32_t p = 0; p < parts; ++p) {
    std::uint64_t* bits = bits_.data() + static_cast<std::size_t>(p) * words_;
    for (const std::int32_t x : members[static_cast<std::size_t>(p)]) {
      set_bit(bits, static_cast<std::size_t>(x));
      for (const std::int32_t y : next[static_cast<std::size_t>(x)]) {
        // An edge inside the part adds nothing, as the loop over members sets both of its ends.
        if (part[static_cast<std::size_t>(y)] == p) continue;
        if (work < words_) {
          bits_.clear();
          return false;
        }
        // The price is one unit per word merged, paid for each edge that leaves the part, even
        // when several lead to the same one.
        work -= words_;
        const std::uint64_t* from = bits_.data() + static_cast<std::size_t>(part[static_cast<std::size_t>(y)]) * words_;
        for (std::size_t w = 0; w < words_; ++w) bits[w] |= from[w];
      }
    }
  }
  slot_.assign(part.begin(), part.end());
  return true;
}

// at_ turns a dependency's original number into its position among the kept ones, or -1 if it was
// skipped: with the middle one of three skipped, index is {0, 2} and at_ is {0, -1, 1}. closures_
// is built from effective_, so effective_ has to be declared before it.
DependencyClosures::DependencyClosures(std::size_t columns, const std::vector<Schema::Dependency>& deps)
    : effective_(columns, deps), closures_(columns, effective_), at_(deps.size(), -1) {
  for (std::size_t e = 0; e < effective_.size(); ++e)
    at_[static_cast<std::size_t>(effective_.index[e])] = static_cast<int>(e);
}

// Builds the whole closure even for one target, and needs it in ascending order for the binary
// search.
bool DependencyClosures::reaches(const std::vector<int>& from, int target) {
  const std::vector<int> reached = closure(from);
  return std::binary_search(reached.begin(), reached.end(), target);
}

std::vector<int> sorted_closure(Closures& closures, const std::vector<int>& from) {
  std::vector<int> out;
  const std::vector<std::int32_t> start(from.begin(), from.end());
  // The largest possible allowance, so that the search is not cut short and the result is the full
  // closure.
  std::size_t work = SIZE_MAX;
  closures.reach(start.data(), start.data() + start.size(), work, [&](int c) {
    out.push_back(c);
    return true;
  });
  // Names arrive in the order they are reached; sorting lets callers use binary search.
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace morvelin
