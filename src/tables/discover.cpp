#include "tables/discover.h"

#include <algorithm>
#include <numeric>
#include <unordered_set>

namespace morvelin {
namespace {

constexpr std::uint32_t kUnique = 0xFFFFFFFFu;  // a value no other row holds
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
  Search(const Table& table, std::size_t budget) : table_(table), budget_(budget) {
    m_ = table.columns.size();
    all_ = m_ == 64 ? ~ColumnSet{0} : bit(m_) - 1;
    records_.width = m_;
    records_.cells.assign(table.rows * m_, kUnique);
    for (std::size_t c = 0; c < m_; ++c) clusters_.push_back(clusters_of(table, c, records_));
    lhs_.assign(m_, {0});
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
      for (const auto& [lhs, rhs] : candidates) validate(lhs, rhs, refuted);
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
    for (std::size_t c = 0; c < m_; ++c) {
      // Within a cluster, rows alike in the next columns stand together.
      const std::size_t next = (c + 1) % m_, after = (c + 2) % m_;
      for (std::size_t k = 0; k < sorted[c].count(); ++k)
        std::sort(sorted[c].begin(k), sorted[c].begin(k) + sorted[c].size(k), [&](std::uint32_t p, std::uint32_t q) {
          const std::uint32_t* x = records_.row(p);
          const std::uint32_t* y = records_.row(q);
          return x[next] != y[next] ? x[next] < y[next] : x[after] < y[after];
        });
    }
    std::vector<char> active(m_, 1);
    for (std::size_t window = 1; window < 64 && std::count(active.begin(), active.end(), 1) > 0; ++window) {
      for (std::size_t c = 0; c < m_; ++c) {
        if (!active[c]) continue;
        std::size_t compared = 0, fresh_sets = 0;
        const Clusters& cl = sorted[c];
        for (std::size_t k = 0; k < cl.count(); ++k) {
          const std::uint32_t* rows = cl.begin(k);
          for (std::size_t i = 0; i + window < cl.size(k); ++i) {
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
    // The pivot: the column of the left side with the fewest clustered rows.
    std::size_t pivot = 0, best = ~std::size_t{0};
    for (ColumnSet rest = lhs; rest != 0; rest &= rest - 1) {
      const std::size_t c = static_cast<std::size_t>(__builtin_ctzll(rest));
      if (clusters_[c].rows.size() < best) best = clusters_[c].rows.size(), pivot = c;
    }
    std::vector<std::size_t> others;
    for (ColumnSet rest = lhs & ~bit(pivot); rest != 0; rest &= rest - 1)
      others.push_back(static_cast<std::size_t>(__builtin_ctzll(rest)));
    std::vector<std::size_t> targets;
    for (ColumnSet rest = rhs; rest != 0; rest &= rest - 1)
      targets.push_back(static_cast<std::size_t>(__builtin_ctzll(rest)));
    ColumnSet open = rhs;  // the columns not yet refuted
    const Clusters& cl = clusters_[pivot];
    for (std::size_t k = 0; k < cl.count() && open != 0; ++k) {
      const std::uint32_t* rows = cl.begin(k);
      const std::size_t n = cl.size(k);
      if (others.empty()) {
        for (std::size_t i = 1; i < n && open != 0; ++i) compare(rows[0], rows[i], targets, open, refuted);
        continue;
      }
      group(
          rows, n, others, [&](std::uint32_t first, std::uint32_t r) { compare(first, r, targets, open, refuted); },
          open);
    }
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

  void compare(std::uint32_t first, std::uint32_t r, const std::vector<std::size_t>& targets, ColumnSet& open,
               std::vector<ColumnSet>& refuted) {
    const std::uint32_t* x = records_.row(first);
    const std::uint32_t* y = records_.row(r);
    for (const std::size_t a : targets) {
      if (!(open & bit(a))) continue;
      if (x[a] == y[a] && x[a] != kUnique) continue;
      open &= ~bit(a);
      refuted.push_back(agree_set(records_, first, r));
    }
  }

  const Table& table_;
  std::size_t budget_;
  std::size_t m_ = 0;
  ColumnSet all_ = 0;
  Records records_;
  std::vector<Clusters> clusters_;
  std::vector<std::vector<ColumnSet>> lhs_;  // per column, its minimal left sides not yet refuted
  std::unordered_set<ColumnSet> seen_;       // agree sets met so far
  std::size_t checked_ = 0;
  std::vector<std::uint32_t> slots_;
  std::vector<std::size_t> touched_;
};

}  // namespace

Discovery discover_dependencies(const Table& table, std::size_t budget,
                                const std::function<void(std::size_t, std::size_t)>& progress) {
  return Search(table, budget).run(progress);
}

}  // namespace morvelin
