#include "chase/zero_pass.h"

#include <algorithm>
#include <numeric>

#include "base/set_ops.h"
#include "problem/closures.h"

namespace morvelin {

namespace {

// The columns in an order where, as far as cycles allow, a dependency's
// left-hand names come before its right-hand ones: reversed postorder of a
// depth-first walk over the edges left name -> right name.
std::vector<int> column_ranks(std::size_t columns, const EffectiveDependencies& deps) {
  std::vector<std::int32_t> start, targets;
  index_by_column(
      columns,
      [&](auto emit) {
        for (std::size_t e = 0; e < deps.size(); ++e)
          for (const std::int32_t* x = deps.lhs_begin(e); x != deps.lhs_end(e); ++x)
            for (const std::int32_t* y = deps.rhs_begin(e); y != deps.rhs_end(e); ++y) emit(*x, *y);
      },
      start, targets);

  std::vector<int> rank(columns, -1);
  std::vector<char> seen(columns, 0);
  std::vector<std::pair<int, std::int32_t>> stack;  // column, next edge
  int next = static_cast<int>(columns);
  for (std::size_t root = 0; root < columns; ++root) {
    if (seen[root] != 0) continue;
    seen[root] = 1;
    stack.emplace_back(static_cast<int>(root), start[root]);
    while (!stack.empty()) {
      auto& [c, edge] = stack.back();
      if (edge < start[c + 1]) {
        const int to = targets[edge++];
        if (seen[to] == 0) {
          seen[to] = 1;
          stack.emplace_back(to, start[to]);
        }
      } else {
        rank[c] = --next;
        stack.pop_back();
      }
    }
  }
  return rank;
}

}  // namespace

std::size_t zero_pass_bytes(const Schema& schema) { return schema.columns.size() * bit_words(schema.row_count()) * 8; }

ZeroPass zero_pass(const Schema& schema, const EffectiveDependencies& deps) {
  const std::size_t rows = schema.row_count();
  const std::size_t columns = schema.columns.size();
  ZeroPass result;
  ZeroColumns& z = result.zeros;
  z.words = bit_words(rows);
  z.bits.assign(columns * z.words, 0);
  for (std::size_t r = 0; r < rows; ++r)
    for (int c : schema.row_columns[r]) z.bits[c * z.words + (r >> 6)] |= std::uint64_t{1} << (r & 63);
  auto column = [&](int c) { return z.bits.data() + static_cast<std::size_t>(c) * z.words; };

  // A dependency waits for the names of its left side.
  const std::vector<int> rank = column_ranks(columns, deps);
  std::vector<std::int32_t> order(deps.size());
  std::vector<int> key(deps.size(), -1);
  for (std::size_t e = 0; e < deps.size(); ++e) {
    order[e] = static_cast<std::int32_t>(e);
    for (const std::int32_t* x = deps.lhs_begin(e); x != deps.lhs_end(e); ++x) key[e] = std::max(key[e], rank[*x]);
  }
  std::stable_sort(order.begin(), order.end(), [&](std::int32_t a, std::int32_t b) { return key[a] < key[b]; });

  // A dependency is looked at again only when one of its columns changed
  // since it last was.
  std::vector<std::uint64_t> changed_at(columns, 1), looked_at(deps.size(), 0);
  std::uint64_t clock = 1;
  std::vector<std::uint64_t> agree(z.words);
  // Narrows `agree`, which starts as every row, to the rows holding 0 in
  // every column from `first` to `last`.
  auto rows_zero_in = [&](auto first, auto last) {
    std::fill(agree.begin(), agree.end(), ~std::uint64_t{0});
    if (rows % 64 != 0 && !agree.empty()) agree.back() = (std::uint64_t{1} << (rows % 64)) - 1;
    for (; first != last; ++first) {
      const std::uint64_t* bits = column(static_cast<int>(*first));
      for (std::size_t w = 0; w < z.words; ++w) agree[w] &= bits[w];
    }
  };
  // The rows holding 0 on the whole left side of e (all rows for an empty one).
  auto rows_agreeing = [&](std::size_t e) { rows_zero_in(deps.lhs_begin(e), deps.lhs_end(e)); };
  for (bool changed = true; changed;) {
    changed = false;
    for (const std::int32_t e : order) {
      std::uint64_t latest = 0;
      for (const std::int32_t* x = deps.lhs_begin(e); x != deps.lhs_end(e); ++x)
        latest = std::max(latest, changed_at[*x]);
      for (const std::int32_t* y = deps.rhs_begin(e); y != deps.rhs_end(e); ++y)
        latest = std::max(latest, changed_at[*y]);
      if (latest <= looked_at[e]) continue;
      looked_at[e] = ++clock;
      rows_agreeing(static_cast<std::size_t>(e));
      for (const std::int32_t* y = deps.rhs_begin(e); y != deps.rhs_end(e); ++y) {
        std::uint64_t* bits = column(*y);
        bool meets = false, grows = false;
        for (std::size_t w = 0; w < z.words && !meets; ++w) meets = (agree[w] & bits[w]) != 0;
        if (!meets) continue;
        for (std::size_t w = 0; w < z.words; ++w) {
          grows |= (agree[w] & ~bits[w]) != 0;
          bits[w] |= agree[w];
        }
        if (grows) {
          changed_at[*y] = ++clock;
          changed = true;
        }
      }
    }
  }

  // A row all 0 on the universe.
  std::vector<int> universe(schema.universe_size);
  std::iota(universe.begin(), universe.end(), 0);
  rows_zero_in(universe.begin(), universe.end());
  result.complete = rows > 0 && std::any_of(agree.begin(), agree.end(), [](std::uint64_t w) { return w != 0; });

  result.fixpoint = true;
  for (std::size_t e = 0; e < deps.size() && result.fixpoint; ++e) {
    rows_agreeing(e);
    std::size_t count = 0;
    for (std::size_t w = 0; w < z.words && count < 2; ++w)
      count += static_cast<std::size_t>(__builtin_popcountll(agree[w]));
    if (count < 2) continue;
    for (const std::int32_t* y = deps.rhs_begin(e); y != deps.rhs_end(e) && result.fixpoint; ++y) {
      const std::uint64_t* bits = column(*y);
      for (std::size_t w = 0; w < z.words; ++w)
        if ((agree[w] & ~bits[w]) != 0) {
          result.fixpoint = false;
          break;
        }
    }
  }
  return result;
}

}  // namespace morvelin
