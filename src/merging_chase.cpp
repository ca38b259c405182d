/*
 * Decides a chase by merging whole rows instead of rewriting cells. A left side counts as a key
 * here when its closure covers N, the names that the effective dependencies mention; two rows with
 * zeros on such a side must agree on all of N, so they become one class. find_keys marks these
 * left sides, and the constructor of MergingChase seeds each row's zeros. Each new zero becomes an
 * event, and run() consumes events, merging classes, which in turn adds zeros and events.
 * Dependencies not marked as keys take no part in the merging.
 */
#include "merging_chase.h"

#include <algorithm>
#include <unordered_map>

namespace morvelin {

namespace {

// For each column, the dependencies (effective indices) whose `side` names
// it: the items of column c are items[start[c]] .. items[start[c + 1] - 1].
void index_by_column(std::size_t columns, const std::vector<std::int32_t>& side_start,
                     const std::vector<std::int32_t>& side_items, const std::vector<char>* only,
                     std::vector<std::int32_t>& start, std::vector<std::int32_t>& items) {
  // A counting sort: count per column, sum up, then place. Left sides {0, 1} and {1} give start =
  // {0, 1, 3} and items = {0, 0, 1}.
  const std::size_t count = side_start.size() - 1;
  start.assign(columns + 1, 0);
  for (std::size_t e = 0; e < count; ++e)
    if (only == nullptr || (*only)[e] != 0)
      for (std::int32_t k = side_start[e]; k < side_start[e + 1]; ++k) ++start[side_items[k] + 1];
  for (std::size_t c = 1; c < start.size(); ++c) start[c] += start[c - 1];
  items.resize(start.back());
  // A separate write position per column, so that `start` keeps the final bounds.
  std::vector<std::int32_t> fill(start.begin(), start.end() - 1);
  for (std::size_t e = 0; e < count; ++e)
    if (only == nullptr || (*only)[e] != 0)
      for (std::int32_t k = side_start[e]; k < side_start[e + 1]; ++k)
        items[fill[side_items[k]]++] = static_cast<std::int32_t>(e);
}

// Closures by the counting algorithm, asking only whether they cover N.
class Closures {
 public:
  Closures(std::size_t columns, const EffectiveDependencies& deps, std::size_t named_count)
      : deps_(deps), named_count_(named_count), stamp_(columns, 0), count_(deps.size(), 0),
        count_stamp_(deps.size(), 0) {
    // A dependency with an empty left side is listed under no column and would never be counted
    // down, so its right side is kept here and added to every closure.
    for (std::size_t e = 0; e < deps.size(); ++e)
      if (deps.lhs_begin(e) == deps.lhs_end(e)) always_.insert(always_.end(), deps.rhs_begin(e), deps.rhs_end(e));
    index_by_column(columns, deps.lhs_start, deps.lhs_items, nullptr, start_, items_);
  }

  enum Answer { kNo, kYes, kOutOfWork };

  // Whether X+ holds all of N, spending at most `work` steps from it.
  Answer covers(const std::int32_t* x_begin, const std::int32_t* x_end, std::size_t& work) {
    // A new epoch makes all older stamps stale at once, which saves clearing the arrays for each
    // closure.
    ++epoch_;
    stack_.clear();
    std::size_t reached = 0;
    auto reach = [&](int c) {
      if (stamp_[c] == epoch_) return;
      stamp_[c] = epoch_;
      reached += deps_.named[c] != 0;
      stack_.push_back(c);
    };
    for (const std::int32_t* x = x_begin; x != x_end; ++x) reach(*x);
    for (int c : always_) reach(c);
    while (!stack_.empty() && reached < named_count_) {
      const int c = stack_.back();
      stack_.pop_back();
      for (std::int32_t k = start_[c]; k < start_[c + 1]; ++k) {
        // Running out leaves the question open: the caller must not read this answer as a no.
        if (work == 0) return kOutOfWork;
        --work;
        const std::int32_t e = items_[k];
        // The counter is set up at the first touch in this epoch. Left sides hold no duplicates
        // and a column is stacked once, so it reaches zero exactly when the whole left side has
        // been reached.
        if (count_stamp_[e] != epoch_) {
          count_stamp_[e] = epoch_;
          count_[e] = static_cast<std::int32_t>(deps_.lhs_end(e) - deps_.lhs_begin(e));
        }
        if (--count_[e] == 0)
          for (const std::int32_t* y = deps_.rhs_begin(e); y != deps_.rhs_end(e); ++y) reach(*y);
      }
    }
    return reached >= named_count_ ? kYes : kNo;
  }

 private:
  const EffectiveDependencies& deps_;
  std::size_t named_count_;
  std::vector<int> always_;
  std::vector<std::int32_t> start_, items_;
  std::vector<std::uint32_t> stamp_;
  std::vector<std::int32_t> count_;
  std::vector<std::uint32_t> count_stamp_;
  std::uint32_t epoch_ = 0;
  std::vector<int> stack_;
};

// Depends on the order of the items; equal left sides hash alike because they are stored sorted.
struct SideHash {
  std::size_t operator()(const std::vector<std::int32_t>& v) const {
    std::uint64_t h = 0x243F6A8885A308D3ull;
    for (std::int32_t x : v) h = (h ^ static_cast<std::uint32_t>(x)) * 0x9E3779B97F4A7C15ull;
    return static_cast<std::size_t>(h ^ (h >> 29));
  }
};

}  // namespace

// Packs all sides into two flat arrays, sorted and without duplicates, where side e runs from
// start[e] to start[e + 1]. Names already on the left are taken off the right: AB->BC is kept as
// AB->C, and A->A disappears. `index` leads back to the dependency's place in the schema.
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
      // Takes back the left side just appended; otherwise it would run into the next dependency's.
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

// A mark of 1 is proven, while 0 may also mean that the work ran out before an answer. One budget
// serves both the probes and the loop over the left sides.
KeyAnalysis find_keys(const Schema& schema, std::size_t work_limit) {
  const std::size_t columns = schema.columns.size();
  KeyAnalysis result{EffectiveDependencies(schema), {}, 0};
  const EffectiveDependencies& deps = result.deps;
  result.key.assign(deps.size(), 0);
  if (deps.size() == 0) return result;
  const auto named_count = static_cast<std::size_t>(std::count(deps.named.begin(), deps.named.end(), 1));
  Closures closures(columns, deps, named_count);
  std::size_t work = work_limit;
  auto single = [&](std::size_t e) { return deps.lhs_end(e) - deps.lhs_begin(e) == 1; };

  // A name whose closure covers N makes every left side holding it a key, and
  // so does every name that reaches it through one-name left sides. Most
  // left sides of a large random problem are settled this way, with one
  // closure.
  std::vector<char> key_name(columns, 0);
  std::vector<std::int32_t> from_start, from_items;  // y -> dependencies b->..y.. with one name b
  {
    std::vector<char> one(deps.size());
    for (std::size_t e = 0; e < deps.size(); ++e) one[e] = single(e);
    index_by_column(columns, deps.rhs_start, deps.rhs_items, &one, from_start, from_items);
  }
  int probes = 0;
  for (std::size_t e = 0; e < deps.size() && probes < 4; ++e) {
    if (!single(e) || key_name[*deps.lhs_begin(e)] != 0) continue;
    ++probes;
    if (closures.covers(deps.lhs_begin(e), deps.lhs_end(e), work) != Closures::kYes) continue;
    // Walks backwards from a name that covers N. With A->B, B->C and C->A, one closure for A
    // settles all three: C reaches A, and B reaches C.
    std::vector<int> stack = {*deps.lhs_begin(e)};
    key_name[stack.back()] = 1;
    while (!stack.empty()) {
      const int c = stack.back();
      stack.pop_back();
      for (std::int32_t k = from_start[c]; k < from_start[c + 1]; ++k) {
        const int b = *deps.lhs_begin(static_cast<std::size_t>(from_items[k]));
        if (key_name[b] == 0) key_name[b] = 1, stack.push_back(b);
      }
    }
  }

  std::unordered_map<std::vector<std::int32_t>, bool, SideHash> proven;
  bool out_of_work = false;
  for (std::size_t e = 0; e < deps.size(); ++e) {
    bool key = std::any_of(deps.lhs_begin(e), deps.lhs_end(e), [&](int c) { return key_name[c] != 0; });
    if (!key && !out_of_work) {
      std::vector<std::int32_t> lhs(deps.lhs_begin(e), deps.lhs_end(e));
      const auto found = proven.find(lhs);
      if (found != proven.end()) {
        key = found->second;
      } else {
        const Closures::Answer answer = closures.covers(deps.lhs_begin(e), deps.lhs_end(e), work);
        // From here on only left sides holding a key name are still marked. The unanswered one is
        // not stored, since its false would pass for a proven no.
        out_of_work = answer == Closures::kOutOfWork;
        key = answer == Closures::kYes;
        if (!out_of_work) proven.emplace(std::move(lhs), key);
      }
    }
    if (key) {
      result.key[e] = 1;
      ++result.keys;
    }
  }
  return result;
}

MergingChase::MergingChase(const Schema& schema, const KeyAnalysis& keys)
    : schema_(schema), words_((schema.columns.size() + 31) / 32), keys_(keys) {
  const EffectiveDependencies& deps = keys.deps;
  // With nothing on the left, all rows agree at once. No column lists such a dependency, so no
  // event would ever bring it up and run() handles it apart.
  for (std::size_t e = 0; e < deps.size(); ++e)
    if (keys.key[e] != 0 && deps.lhs_begin(e) == deps.lhs_end(e)) empty_key_ = true;
  for (std::size_t c = 0; c < schema.universe_size; ++c) universe_named_ += deps.named[c];
  index_by_column(schema.columns.size(), deps.lhs_start, deps.lhs_items, &keys.key, deps_of_start_, deps_of_);
  merged_into_.assign(deps.size(), -1);

  const std::size_t rows = schema.row_count();
  parent_.resize(rows);
  zeros_.resize(rows);
  universe_zeros_.assign(rows, 0);
  holds_rest_.assign(rows, 0);
  // Universe names that no effective dependency mentions. The chase can never change them, so a
  // row has to hold them from the start.
  const auto rest = static_cast<std::int32_t>(schema.universe_size) - universe_named_;
  for (std::size_t r = 0; r < rows; ++r) {
    parent_[r] = static_cast<std::int32_t>(r);
    std::int32_t held_rest = 0;
    for (int c : schema.row_columns[r]) {
      if (deps.named[c] != 0) {
        add(static_cast<int>(r), c);
      } else if (static_cast<std::size_t>(c) < schema.universe_size) {
        ++held_rest;
      }
    }
    holds_rest_[r] = held_rest == rest;
  }
  // Merging changes the flag of the class, while row_complete needs what the row itself held.
  row_holds_rest_ = holds_rest_;
}

// Zeros are a sorted list or a bitmap. In the bitmap, column 70 is bit 6 of word 2.
bool MergingChase::has(const Zeros& z, int column) const {
  if (z.bitmap) return ((z.data[column >> 5] >> (column & 31)) & 1) != 0;
  return std::binary_search(z.data.begin(), z.data.end(), static_cast<std::uint32_t>(column));
}

// Puts a zero into a class and records the event that makes run() look at the dependencies on that
// column. A zero already there returns false and leaves no event, so the work comes to an end.
bool MergingChase::add(int root, int column) {
  Zeros& z = zeros_[root];
  const auto c = static_cast<std::uint32_t>(column);
  if (z.bitmap) {
    std::uint32_t& word = z.data[c >> 5];
    const std::uint32_t bit = std::uint32_t{1} << (c & 31);
    if ((word & bit) != 0) return false;
    word |= bit;
  } else {
    const auto at = std::lower_bound(z.data.begin(), z.data.end(), c);
    if (at != z.data.end() && *at == c) return false;
    z.data.insert(at, c);
    // Switches once the list is as long as the bitmap would be: with 100 columns that is 4 words,
    // so the fourth zero converts it.
    if (z.data.size() >= words_) {
      std::vector<std::uint32_t> bits(words_, 0);
      for (const std::uint32_t k : z.data) bits[k >> 5] |= std::uint32_t{1} << (k & 31);
      z.data.swap(bits);
      z.bitmap = true;
    }
  }
  ++z.count;
  if (c < schema_.universe_size) ++universe_zeros_[root];
  events_.emplace_back(root, column);
  return true;
}

int MergingChase::find(int row) {
  while (parent_[row] != row) {
    // Points each visited row at its grandparent, which keeps later searches short.
    parent_[row] = parent_[parent_[row]];
    row = parent_[row];
  }
  return row;
}

bool MergingChase::complete(int root) const {
  return universe_zeros_[root] == universe_named_ && holds_rest_[root] != 0;
}

// Both arguments must be roots. Returns the surviving root, which may be either of them, so
// callers go on with the result.
int MergingChase::merge(int a, int b) {
  if (a == b) return a;
  ++merges_;
  // Moving the smaller set means fewer calls of add. Only zeros new to the survivor become events;
  // older events of the absorbed class still find it through its parent.
  if (zeros_[a].count < zeros_[b].count) std::swap(a, b);
  // b, the class with fewer zeros, joins a: a gains b's zeros.
  parent_[b] = a;
  holds_rest_[a] = holds_rest_[a] | holds_rest_[b];
  Zeros gone = std::move(zeros_[b]);
  zeros_[b] = Zeros{};
  if (gone.bitmap) {
    for (std::size_t w = 0; w < gone.data.size(); ++w)
      for (std::uint32_t bits = gone.data[w]; bits != 0; bits &= bits - 1)
        add(a, static_cast<int>(w * 32) + __builtin_ctz(bits));
  } else {
    for (const std::uint32_t c : gone.data) add(a, static_cast<int>(c));
  }
  return a;
}

bool MergingChase::row_complete(int row) {
  return universe_zeros_[find(row)] == universe_named_ && row_holds_rest_[row] != 0;
}

// True when some class has zeros on the whole universe. With stop_early it returns at the first
// such class; without it, all events are worked off first, so the classes are final. Take
// components AB and BC with B->AC: both rows have a zero at B, so they merge, and the class holds
// A, B and C.
bool MergingChase::run(bool stop_early) {
  const int rows = static_cast<int>(schema_.row_count());
  if (rows == 0) return false;
  if (empty_key_)
    for (int r = 1; r < rows; ++r) merge(find(0), find(r));
  // A row may be complete before any merge, and then no event needs handling.
  for (int r = 0; r < rows && stop_early; ++r)
    if (parent_[r] == r && complete(r)) return true;
  while (!events_.empty()) {
    const auto [row, column] = events_.back();
    events_.pop_back();
    // The row may have been absorbed since the event was recorded.
    int root = find(row);
    for (std::int32_t k = deps_of_start_[column]; k < deps_of_start_[column + 1]; ++k) {
      const std::int32_t d = deps_of_[k];
      // merged_into_[d] is a row of the class that has zeros on all of d's left side, or -1 while
      // none is known. If that is this class, there is nothing to gain.
      if (merged_into_[d] >= 0 && find(merged_into_[d]) == root) continue;
      const Zeros& zeros = zeros_[root];
      if (!std::all_of(keys_.deps.lhs_begin(static_cast<std::size_t>(d)), keys_.deps.lhs_end(static_cast<std::size_t>(d)),
                       [&](int x) { return has(zeros, x); }))
        continue;
      // Both classes have zeros on the same key, hence one class. `root` is replaced, and the next
      // round takes its zeros afresh, because the old root may have given its own away.
      if (merged_into_[d] >= 0) root = merge(root, find(merged_into_[d]));
      merged_into_[d] = root;
    }
    if (stop_early && complete(root)) return true;
  }
  for (int r = 0; r < rows; ++r)
    if (parent_[r] == r && complete(r)) return true;
  return false;
}

std::size_t MergingChase::cells() const {
  const auto named = static_cast<std::size_t>(std::count(keys_.deps.named.begin(), keys_.deps.named.end(), 1));
  return schema_.row_count() * named;
}

// Adds up capacities rather than sizes, since spare room in a vector is held too.
std::size_t MergingChase::memory_bytes() const {
  std::size_t bytes = parent_.capacity() * 4 + universe_zeros_.capacity() * 4 + holds_rest_.capacity() +
                      zeros_.capacity() * sizeof(Zeros) + deps_of_.capacity() * 4 +
                      deps_of_start_.capacity() * 4 + merged_into_.capacity() * 4;
  for (const Zeros& z : zeros_) bytes += z.data.capacity() * 4;
  return bytes;
}

}  // namespace morvelin
