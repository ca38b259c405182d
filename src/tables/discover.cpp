#include "tables/discover.h"

#include <algorithm>
#include <numeric>
#include <unordered_map>
#include <unordered_set>

namespace morvelin {
namespace {

constexpr std::uint32_t kUnique = 0xFFFFFFFFu;  // a value no other row holds
// The clusters kept for sets of columns, in row numbers: 128 MB.
constexpr std::size_t kPairsPerRefutation = 16;
constexpr std::size_t kCacheCells = std::size_t{32} << 20;
constexpr ColumnSet bit(std::size_t c) { return ColumnSet{1} << c; }
int size_of(ColumnSet s) { return __builtin_popcountll(s); }

// A column's clusters: the rows of each value held by two rows or more.
struct Clusters {
  std::vector<std::uint32_t> rows;    // cluster after cluster
  std::vector<std::uint32_t> starts;  // where each begins; one more at the end
  std::size_t count() const { return starts.size() - 1; }
  std::size_t size(std::size_t k) const { return starts[k + 1] - starts[k]; }
  const std::uint32_t* begin(std::size_t k) const { return rows.data() + starts[k]; }
  std::uint32_t* begin(std::size_t k) { return rows.data() + starts[k]; }
};

// The table as the search reads it: per row, per column, the number of the
// row's cluster in that column (kUnique when the value is the row's own).
struct Records {
  std::size_t width = 0;
  std::vector<std::uint32_t> cells;  // row-major
  const std::uint32_t* row(std::size_t r) const { return cells.data() + r * width; }
};

Clusters clusters_of(const Table& table, std::size_t c, Records& records) {
  const std::vector<std::uint32_t>& cells = table.cells[c];
  std::vector<std::uint32_t> count(table.values[c].size(), 0);
  for (const std::uint32_t v : cells) ++count[v];
  // The values held twice or more, numbered as clusters.
  std::vector<std::uint32_t> cluster(count.size(), kUnique);
  Clusters out;
  out.starts.push_back(0);
  for (std::size_t v = 0; v < count.size(); ++v)
    if (count[v] >= 2) {
      cluster[v] = static_cast<std::uint32_t>(out.starts.size() - 1);
      out.starts.push_back(out.starts.back() + count[v]);
    }
  out.rows.resize(out.starts.back());
  std::vector<std::uint32_t> fill(out.starts.begin(), out.starts.end() - 1);
  for (std::size_t r = 0; r < cells.size(); ++r) {
    const std::uint32_t k = cluster[cells[r]];
    records.cells[r * records.width + c] = k;
    if (k != kUnique) out.rows[fill[k]++] = static_cast<std::uint32_t>(r);
  }
  return out;
}

ColumnSet agree_set(const Records& records, std::size_t a, std::size_t b) {
  const std::uint32_t* x = records.row(a);
  const std::uint32_t* y = records.row(b);
  ColumnSet s = 0;
  for (std::size_t c = 0; c < records.width; ++c)
    if (x[c] == y[c] && x[c] != kUnique) s |= bit(c);
  return s;
}

class Search {
 public:
  Search(const Table& table, std::size_t budget, std::size_t sample) : table_(table), budget_(budget), sample_(sample) {
    m_ = table.columns.size();
    all_ = m_ == 64 ? ~ColumnSet{0} : bit(m_) - 1;
    records_.width = m_;
    records_.cells.assign(table.rows * m_, kUnique);
    for (std::size_t c = 0; c < m_; ++c) clusters_.push_back(clusters_of(table, c, records_));
    by_column_.assign(m_, std::vector<std::uint32_t>(table.rows));
    for (std::size_t r = 0; r < table.rows; ++r)
      for (std::size_t c = 0; c < m_; ++c) by_column_[c][r] = records_.row(r)[c];
    lhs_.assign(m_, {0});
    rank_.resize(m_);
    std::vector<std::size_t> order(m_);
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return clusters_[a].rows.size() < clusters_[b].rows.size(); });
    for (std::size_t i = 0; i < m_; ++i) rank_[order[i]] = i;
  }

  Discovery run(const std::function<void(std::size_t, std::size_t)>& progress) {
    Discovery out;
    out.distinct_rows = distinct_rows();
    specialize(sample());
    std::size_t level = 0;
    for (;; ++level) {
      std::vector<std::pair<ColumnSet, ColumnSet>> candidates = candidates_of_size(level);
      if (candidates.empty() && highest_size() < static_cast<int>(level)) break;
      if (progress) progress(level, found());
      if (checked_ + candidates.size() > budget_) {
        out.stopped = true;
        break;
      }
      std::vector<ColumnSet> refuted;
      for (std::size_t i = 0; i < candidates.size(); ++i) {
        validate(candidates[i].first, candidates[i].second, refuted);
        if (progress && i % 64 == 63) progress(level, found());
      }
      checked_ += candidates.size();
      specialize(fresh(refuted));
    }
    out.complete_size = level == 0 ? 0 : level - 1;
    for (std::size_t a = 0; a < m_; ++a)
      for (const ColumnSet x : lhs_[a])
        if (!out.stopped || size_of(x) < static_cast<int>(level)) out.fds.push_back({x, a});
    std::sort(out.fds.begin(), out.fds.end(), [](const FoundDependency& p, const FoundDependency& q) {
      if (size_of(p.lhs) != size_of(q.lhs)) return size_of(p.lhs) < size_of(q.lhs);
      if (p.lhs != q.lhs) {
        const ColumnSet differ = p.lhs ^ q.lhs;
        return (p.lhs & differ & (~differ + 1)) != 0;  // the lower first column differing
      }
      return p.rhs < q.rhs;
    });
    out.candidates_checked = checked_;
    out.agree_sets = seen_.size();
    return out;
  }

 private:
  // Rows once each: rows equal in every column share every cluster.
  std::size_t distinct_rows() {
    std::vector<std::uint32_t> rows(table_.rows);
    std::iota(rows.begin(), rows.end(), 0u);
    std::vector<std::size_t> every(m_);
    std::iota(every.begin(), every.end(), std::size_t{0});
    std::size_t repeats = 0;
    const ColumnSet always = 1;
    group(
        rows.data(), rows.size(), every, [&](std::uint32_t, std::uint32_t) { ++repeats; }, always);
    return table_.rows - repeats;
  }

  // Agree sets of nearby rows in each cluster, the window widening while
  // it keeps finding new ones.
  std::vector<ColumnSet> sample() {
    std::vector<ColumnSet> found;
    std::vector<Clusters> sorted = clusters_;
    // Within a cluster, rows alike in the next column stand together: the
    // rows taken in the order of their cluster there (a counting sort) and
    // dealt into this column's clusters in that order.
    std::vector<std::uint32_t> order(table_.rows), fill;
    for (std::size_t c = 0; c < m_ && table_.rows > 0; ++c) {
      const std::uint32_t* next = by_column_[(c + 1) % m_].data();
      auto slot = [&](std::size_t r) { return next[r] == kUnique ? std::size_t{0} : std::size_t{next[r]} + 1; };
      std::vector<std::uint32_t> at(clusters_[(c + 1) % m_].count() + 2, 0);
      for (std::size_t r = 0; r < table_.rows; ++r) ++at[slot(r) + 1];
      for (std::size_t i = 1; i < at.size(); ++i) at[i] += at[i - 1];
      for (std::size_t r = 0; r < table_.rows; ++r) order[at[slot(r)]++] = static_cast<std::uint32_t>(r);
      Clusters& cl = sorted[c];
      fill.assign(cl.starts.begin(), cl.starts.end() - 1);
      const std::uint32_t* own = by_column_[c].data();
      for (const std::uint32_t r : order)
        if (own[r] != kUnique) cl.rows[fill[own[r]]++] = r;
    }
    std::vector<char> active(m_, 1);
    for (std::size_t window = 1; window < 64 && std::count(active.begin(), active.end(), 1) > 0; ++window) {
      for (std::size_t c = 0; c < m_; ++c) {
        if (!active[c]) continue;
        std::size_t compared = 0, fresh_sets = 0;
        const Clusters& cl = sorted[c];
        // A large table is sampled evenly, kSampleComparisons pairs a
        // column and window: validation finds the rest where it matters.
        const std::size_t stride = std::max<std::size_t>(1, cl.rows.size() / sample_);
        for (std::size_t k = 0; k < cl.count(); ++k) {
          const std::uint32_t* rows = cl.begin(k);
          for (std::size_t i = (k * 7919) % stride; i + window < cl.size(k); i += stride) {
            ++compared;
            const ColumnSet s = agree_set(records_, rows[i], rows[i + window]);
            if (s != all_ && seen_.insert(s).second) {
              found.push_back(s);
              ++fresh_sets;
            }
          }
        }
        // Worth another round while one comparison in a hundred finds
        // something new.
        active[c] = compared > 0 && fresh_sets * 100 >= compared;
      }
    }
    return found;
  }

  std::vector<ColumnSet> fresh(const std::vector<ColumnSet>& sets) {
    std::vector<ColumnSet> out;
    for (const ColumnSet s : sets)
      if (seen_.insert(s).second) out.push_back(s);
    return out;
  }

  // Every left side that a new agree set refutes gives way to its minimal
  // extensions outside the set.
  void specialize(std::vector<ColumnSet> sets) {
    std::sort(sets.begin(), sets.end(), [](ColumnSet p, ColumnSet q) { return size_of(p) > size_of(q); });
    std::vector<ColumnSet> removed, added;
    for (const ColumnSet agree : sets) {
      for (std::size_t a = 0; a < m_; ++a) {
        if (agree & bit(a)) continue;
        std::vector<ColumnSet>& sides = lhs_[a];
        removed.clear();
        auto keep = std::partition(sides.begin(), sides.end(), [&](ColumnSet x) { return (x & ~agree) != 0; });
        removed.assign(keep, sides.end());
        if (removed.empty()) continue;
        sides.erase(keep, sides.end());
        added.clear();
        const ColumnSet outside = all_ & ~agree & ~bit(a);
        for (const ColumnSet x : removed)
          for (ColumnSet rest = outside; rest != 0; rest &= rest - 1) added.push_back(x | (rest & (~rest + 1)));
        std::sort(added.begin(), added.end(),
                  [](ColumnSet p, ColumnSet q) { return size_of(p) != size_of(q) ? size_of(p) < size_of(q) : p < q; });
        added.erase(std::unique(added.begin(), added.end()), added.end());
        for (const ColumnSet y : added)
          if (std::none_of(sides.begin(), sides.end(), [&](ColumnSet z) { return (z & ~y) == 0; })) sides.push_back(y);
      }
    }
  }

  // The left sides of `size` names, each with the columns it is to determine.
  std::vector<std::pair<ColumnSet, ColumnSet>> candidates_of_size(std::size_t size) const {
    std::vector<std::pair<ColumnSet, ColumnSet>> out;
    for (std::size_t a = 0; a < m_; ++a)
      for (const ColumnSet x : lhs_[a])
        if (size_of(x) == static_cast<int>(size)) out.emplace_back(x, bit(a));
    std::sort(out.begin(), out.end());
    std::vector<std::pair<ColumnSet, ColumnSet>> merged;
    for (const auto& [x, rhs] : out)
      if (!merged.empty() && merged.back().first == x)
        merged.back().second |= rhs;
      else
        merged.emplace_back(x, rhs);
    return merged;
  }

  int highest_size() const {
    int most = -1;
    for (const std::vector<ColumnSet>& sides : lhs_)
      for (const ColumnSet x : sides) most = std::max(most, size_of(x));
    return most;
  }

  std::size_t found() const {
    std::size_t n = 0;
    for (const std::vector<ColumnSet>& sides : lhs_) n += sides.size();
    return n;
  }

  // Checks lhs -> each column of rhs on every row; adds the agree set of a
  // pair of rows that refutes each one that fails.
  void validate(ColumnSet lhs, ColumnSet rhs, std::vector<ColumnSet>& refuted) {
    if (table_.rows < 2) return;
    if (lhs == 0) {
      for (ColumnSet rest = rhs; rest != 0; rest &= rest - 1) {
        const std::size_t a = static_cast<std::size_t>(__builtin_ctzll(rest));
        for (std::size_t r = 1; r < table_.rows; ++r)
          if (records_.row(r)[a] == kUnique || records_.row(r)[a] != records_.row(0)[a]) {
            refuted.push_back(agree_set(records_, 0, r));
            break;
          }
      }
      return;
    }
    std::vector<std::size_t> targets;
    for (ColumnSet rest = rhs; rest != 0; rest &= rest - 1)
      targets.push_back(static_cast<std::size_t>(__builtin_ctzll(rest)));
    const Clusters& cl = clusters_of_set(lhs);
    // A column at a time: every cluster's rows hold its first row's value.
    // A refuted one hands back the pairs of a few clusters: each agree set
    // found now is a candidate less to check later.
    for (const std::size_t a : targets) {
      const std::uint32_t* column = by_column_[a].data();
      std::size_t found = 0;
      for (std::size_t k = 0; k < cl.count() && found < kPairsPerRefutation; ++k) {
        const std::uint32_t* rows = cl.begin(k);
        const std::uint32_t first = column[rows[0]];
        const std::size_t n = cl.size(k);
        std::size_t i = 1;
        if (first != kUnique)
          while (i < n && column[rows[i]] == first) ++i;
        if (i < n) {
          refuted.push_back(agree_set(records_, rows[0], rows[i]));
          ++found;
        }
      }
    }
  }

  // The clusters of a set of columns: the rows that agree on all of them.
  // Made from those of the subset already made that has the fewest
  // clustered rows (a single column at worst), narrowed by each other
  // column in turn, the most selective first, every step kept for the sets
  // that share it. The kept ones stay within kCacheCells: past them the
  // largest go first, the small ones being both cheap to keep and the
  // best to start from.
  const Clusters& clusters_of_set(ColumnSet set) {
    if (size_of(set) == 1) return clusters_[static_cast<std::size_t>(__builtin_ctzll(set))];
    if (const auto found = cache_.find(set); found != cache_.end()) return found->second;
    if (cached_cells_ > kCacheCells) shrink_cache();
    const Clusters* start = nullptr;
    ColumnSet made = 0;
    for (const auto& [subset, clusters] : cache_)
      if ((subset & ~set) == 0 && (start == nullptr || clusters.rows.size() < start->rows.size()))
        start = &clusters, made = subset;
    std::vector<std::size_t> rest;
    for (ColumnSet left = set & ~made; left != 0; left &= left - 1)
      rest.push_back(static_cast<std::size_t>(__builtin_ctzll(left)));
    std::sort(rest.begin(), rest.end(), [&](std::size_t a, std::size_t b) { return rank_[a] < rank_[b]; });
    std::size_t next = 0;
    if (start == nullptr) {
      start = &clusters_[rest[0]];
      made = bit(rest[0]);
      next = 1;
    }
    for (; next < rest.size(); ++next) {
      made |= bit(rest[next]);
      Clusters narrow = narrowed(*start, rest[next]);
      cached_cells_ += narrow.rows.size() + narrow.starts.size();
      Clusters& kept = cache_[made];
      kept = std::move(narrow);
      start = &kept;
    }
    return *start;
  }

  void shrink_cache() {
    std::vector<std::size_t> sizes;
    for (const auto& entry : cache_) sizes.push_back(entry.second.rows.size());
    std::sort(sizes.begin(), sizes.end());
    while (cached_cells_ > kCacheCells / 2 && !sizes.empty()) {
      const std::size_t largest = sizes.back();
      for (auto at = cache_.begin(); at != cache_.end();)
        if (at->second.rows.size() >= largest) {
          cached_cells_ -= at->second.rows.size() + at->second.starts.size();
          at = cache_.erase(at);
        } else {
          ++at;
        }
      while (!sizes.empty() && sizes.back() >= largest) sizes.pop_back();
    }
  }

  // The clusters of `from` split by column c, in time linear in their rows:
  // each cluster's rows counted by their cluster in c, then placed.
  Clusters narrowed(const Clusters& from, std::size_t c) {
    Clusters out;
    out.starts.push_back(0);
    const std::uint32_t* column = by_column_[c].data();
    std::vector<std::uint32_t>& count = count_;
    std::vector<std::uint32_t>& place = place_;
    count.resize(clusters_[c].count() + 1, 0);
    place.resize(clusters_[c].count() + 1, 0);
    std::vector<std::uint32_t>& touched = touched_values_;
    out.rows.reserve(from.rows.size());
    out.starts.reserve(from.count() + 1);
    for (std::size_t k = 0; k < from.count(); ++k) {
      const std::uint32_t* rows = from.begin(k);
      const std::size_t n = from.size(k);
      touched.clear();
      for (std::size_t i = 0; i < n; ++i) {
        const std::uint32_t v = column[rows[i]];
        if (v != kUnique && count[v]++ == 0) touched.push_back(v);
      }
      std::size_t end = out.rows.size();
      for (const std::uint32_t v : touched) {
        if (count[v] >= 2) {
          place[v] = static_cast<std::uint32_t>(end);
          end += count[v];
          out.starts.push_back(static_cast<std::uint32_t>(end));
        } else {
          place[v] = kUnique;
        }
        count[v] = 0;
      }
      out.rows.resize(end);
      for (std::size_t i = 0; i < n; ++i) {
        const std::uint32_t v = column[rows[i]];
        if (v != kUnique && place[v] != kUnique) out.rows[place[v]++] = rows[i];
      }
    }
    out.rows.shrink_to_fit();  // kept: no room for rows it will never hold
    return out;
  }

  // Rows of one cluster grouped by their clusters in `others`: calls
  // same(first row of the group, row) for every later row of a group.
  template <typename Same>
  void group(const std::uint32_t* rows, std::size_t n, const std::vector<std::size_t>& others, Same same,
             const ColumnSet& open) {
    std::size_t size = 16;
    while (size < 2 * n) size *= 2;
    if (slots_.size() < size) slots_.assign(size, kUnique);
    touched_.clear();
    const std::size_t mask = size - 1;
    for (std::size_t i = 0; i < n && open != 0; ++i) {
      const std::uint32_t* row = records_.row(rows[i]);
      std::uint64_t h = 0x9E3779B97F4A7C15ull;
      bool alone = false;
      for (const std::size_t c : others) {
        if (row[c] == kUnique) {
          alone = true;
          break;
        }
        h = (h ^ row[c]) * 0xff51afd7ed558ccdull;
        h ^= h >> 32;
      }
      if (alone) continue;
      std::size_t at = h & mask;
      while (true) {
        const std::uint32_t first = slots_[at];
        if (first == kUnique) {
          slots_[at] = rows[i];
          touched_.push_back(at);
          break;
        }
        const std::uint32_t* other = records_.row(first);
        if (std::all_of(others.begin(), others.end(), [&](std::size_t c) { return other[c] == row[c]; })) {
          same(first, rows[i]);
          break;
        }
        at = (at + 1) & mask;
      }
    }
    for (const std::size_t at : touched_) slots_[at] = kUnique;
  }

  const Table& table_;
  std::size_t budget_;
  std::size_t sample_;
  std::size_t m_ = 0;
  ColumnSet all_ = 0;
  Records records_;
  std::vector<Clusters> clusters_;
  std::vector<std::vector<ColumnSet>> lhs_;  // per column, its minimal left sides not yet refuted
  std::unordered_set<ColumnSet> seen_;       // agree sets met so far
  std::size_t checked_ = 0;
  std::vector<std::uint32_t> slots_;
  std::vector<std::size_t> touched_;
  std::vector<std::size_t> rank_;                  // columns by their clustered rows, fewest first
  std::unordered_map<ColumnSet, Clusters> cache_;  // clusters of sets of columns made so far
  std::size_t cached_cells_ = 0;
  std::vector<std::vector<std::uint32_t>> by_column_;  // the records column by column
  std::vector<std::uint32_t> count_, place_, touched_values_;
};

}  // namespace

Discovery discover_dependencies(const Table& table, std::size_t budget,
                                const std::function<void(std::size_t, std::size_t)>& progress, std::size_t sample) {
  return Search(table, budget, std::max<std::size_t>(1, sample)).run(progress);
}

}  // namespace morvelin
