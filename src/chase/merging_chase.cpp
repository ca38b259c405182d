/*
 * Finds which dependencies have closures covering N, then runs a union-find over the rows, driven
 * by a queue of new zeros. The constructor puts each row's starting zeros through add, which also
 * queues them; run takes them off one by one, and a merge queues the zeros new to the surviving
 * class. So a key is looked at again only when a class gains a 0 in one of its left columns. The
 * schema and the key analysis are held by reference and must outlive the chase.
 */
#include "chase/merging_chase.h"

#include <algorithm>
#include <unordered_map>

namespace morvelin {

namespace {

struct SideHash {
  std::size_t operator()(const std::vector<std::int32_t>& v) const {
    std::uint64_t h = 0x243F6A8885A308D3ull;
    for (std::int32_t x : v) h = (h ^ static_cast<std::uint32_t>(x)) * 0x9E3779B97F4A7C15ull;
    return static_cast<std::size_t>(h ^ (h >> 29));
  }
};

}  // namespace

KeyAnalysis find_keys(const Schema& schema, std::size_t work_limit) {
  const std::size_t columns = schema.columns.size();
  KeyAnalysis result{EffectiveDependencies(schema), {}, 0};
  const EffectiveDependencies& deps = result.deps;
  result.key.assign(deps.size(), 0);
  if (deps.size() == 0) return result;
  const auto named_count = static_cast<std::size_t>(std::count(deps.named.begin(), deps.named.end(), 1));
  Closures closures(columns, deps);
  std::size_t work = work_limit;
  enum Answer { kNo, kYes, kOutOfWork };
  // The walk stops once all of N is reached, so the count is tested before `done`: a full cover is
  // kYes however the walk ended, and kOutOfWork is left for a walk cut short without one.
  auto covers = [&](std::size_t e) {
    std::size_t reached = 0;
    const bool done = closures.reach(deps.lhs_begin(e), deps.lhs_end(e), work, [&](int c) {
      reached += deps.named[c] != 0;
      return reached < named_count;
    });
    return reached >= named_count ? kYes : done ? kNo : kOutOfWork;
  };
  auto single = [&](std::size_t e) { return deps.lhs_end(e) - deps.lhs_begin(e) == 1; };

  // A name whose closure covers N makes every left side holding it a key, and
  // so does every name that reaches it through one-name left sides. Most
  // left sides of a large random problem are settled this way, with one
  // closure.
  std::vector<char> key_name(columns, 0);
  std::vector<std::int32_t> from_start, from_names;  // y -> names b of dependencies b->..y..
  index_by_column(
      columns,
      [&](auto emit) {
        for (std::size_t e = 0; e < deps.size(); ++e)
          if (single(e))
            for (const std::int32_t* y = deps.rhs_begin(e); y != deps.rhs_end(e); ++y) emit(*y, *deps.lhs_begin(e));
      },
      from_start, from_names);
  // At most four closures are spent here. With A->B, B->C and C->A, the first probe shows that A
  // covers N = {A,B,C}; going backwards from A then marks C, and from C marks B, without another
  // closure.
  int probes = 0;
  for (std::size_t e = 0; e < deps.size() && probes < 4; ++e) {
    if (!single(e) || key_name[*deps.lhs_begin(e)] != 0) continue;
    ++probes;
    if (covers(e) != kYes) continue;
    std::vector<int> stack = {*deps.lhs_begin(e)};
    key_name[stack.back()] = 1;
    while (!stack.empty()) {
      const int c = stack.back();
      stack.pop_back();
      for (std::int32_t k = from_start[c]; k < from_start[c + 1]; ++k) {
        const int b = from_names[k];
        if (key_name[b] == 0) key_name[b] = 1, stack.push_back(b);
      }
    }
  }

  // Left sides may repeat, so answers are kept per side. One cut short by the limit is not kept,
  // and from then on only key_name can mark a dependency. Missing a key loses merges but proves
  // nothing false.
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
        const Answer answer = covers(e);
        out_of_work = answer == kOutOfWork;
        key = answer == kYes;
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
  // An empty left side is in no column's list below, so no event would lead to it; run handles it
  // through this flag.
  for (std::size_t e = 0; e < deps.size(); ++e)
    if (keys.key[e] != 0 && deps.lhs_begin(e) == deps.lhs_end(e)) empty_key_ = true;
  for (std::size_t c = 0; c < schema.universe_size; ++c) universe_named_ += deps.named[c];
  index_by_column(
      schema.columns.size(),
      [&](auto emit) {
        for (std::size_t e = 0; e < deps.size(); ++e)
          if (keys.key[e] != 0)
            for (const std::int32_t* x = deps.lhs_begin(e); x != deps.lhs_end(e); ++x)
              emit(*x, static_cast<std::int32_t>(e));
      },
      deps_of_start_, deps_of_);
  merged_into_.assign(deps.size(), -1);

  const std::size_t rows = schema.row_count();
  parent_.resize(rows);
  zeros_.resize(rows);
  universe_zeros_.assign(rows, 0);
  holds_rest_.assign(rows, 0);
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
  // Copied before any merge: holds_rest_ is later or-ed over a class, while this keeps what each
  // row holds by itself.
  row_holds_rest_ = holds_rest_;
}

bool MergingChase::has(const Zeros& z, int column) const {
  // Column 37 is bit 5 of word 1.
  if (z.bitmap) return ((z.data[column >> 5] >> (column & 31)) & 1) != 0;
  return std::binary_search(z.data.begin(), z.data.end(), static_cast<std::uint32_t>(column));
}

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
    // With 100 columns words_ is 4, so the fourth zero turns the list into a bitmap.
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
    parent_[row] = parent_[parent_[row]];
    row = parent_[row];
  }
  return row;
}

bool MergingChase::complete(int root) const {
  return universe_zeros_[root] == universe_named_ && holds_rest_[root] != 0;
}

// Both arguments must be roots. Moving the smaller set limits the copying, and add queues only
// zeros that a lacked: a left side newly complete in a must contain one of them, so no key is
// missed.
int MergingChase::merge(int a, int b) {
  if (a == b) return a;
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

// Merging shares zeros only within N, so the columns outside it must be held by this very row, not
// just by some row of its class.
bool MergingChase::row_complete(int row) {
  return universe_zeros_[find(row)] == universe_named_ && row_holds_rest_[row] != 0;
}

bool MergingChase::run(bool stop_early) {
  const int rows = static_cast<int>(schema_.row_count());
  if (rows == 0) return false;
  // Any two rows agree on an empty left side, so all of them form one class before an event is
  // taken.
  if (empty_key_)
    for (int r = 1; r < rows; ++r) merge(find(0), find(r));
  for (int r = 0; r < rows && stop_early; ++r)
    if (parent_[r] == r && complete(r)) return true;
  while (!events_.empty()) {
    const auto [row, column] = events_.back();
    events_.pop_back();
    int root = find(row);
    for (std::int32_t k = deps_of_start_[column]; k < deps_of_start_[column + 1]; ++k) {
      const std::int32_t d = deps_of_[k];
      // This class is already recorded for d. The recorded row may have stopped being a root
      // since, hence the find.
      if (merged_into_[d] >= 0 && find(merged_into_[d]) == root) continue;
      const Zeros& zeros = zeros_[root];
      if (!std::all_of(keys_.deps.lhs_begin(static_cast<std::size_t>(d)),
                       keys_.deps.lhs_end(static_cast<std::size_t>(d)), [&](int x) { return has(zeros, x); }))
        continue;
      // The first class with 0 on all of X is only recorded; a later one merges with it. Either
      // may survive, so root is reassigned, and zeros gained here return as events for keys this
      // loop has passed.
      if (merged_into_[d] >= 0) root = merge(root, find(merged_into_[d]));
      merged_into_[d] = root;
    }
    // Tested once the column's keys are all done, so the popped event leaves no work behind and a
    // later run can continue from the queue.
    if (stop_early && complete(root)) return true;
  }
  for (int r = 0; r < rows; ++r)
    if (parent_[r] == r && complete(r)) return true;
  return false;
}

// Columns of N outside the universe count too, unlike in universe_named_.
std::size_t MergingChase::cells() const {
  const auto named = static_cast<std::size_t>(std::count(keys_.deps.named.begin(), keys_.deps.named.end(), 1));
  return schema_.row_count() * named;
}

std::size_t MergingChase::memory_bytes() const {
  std::size_t bytes = parent_.capacity() * 4 + universe_zeros_.capacity() * 4 + holds_rest_.capacity() +
                      zeros_.capacity() * sizeof(Zeros) + deps_of_.capacity() * 4 + deps_of_start_.capacity() * 4 +
                      merged_into_.capacity() * 4;
  for (const Zeros& z : zeros_) bytes += z.data.capacity() * 4;
  return bytes;
}

}  // namespace morvelin
