/*
 * Builds the starting tableau and chases it by plain repetition: each dependency is tried on each
 * pair of components, pass after pass, until a whole pass changes nothing. Steps and the row found
 * are given as component positions, which schema.row_of turns into tableau rows.
 */
#include "chase/passes.h"

#include <algorithm>

namespace morvelin {

std::string symbol_text(int symbol) { return symbol == 0 ? "a" : "b" + std::to_string(symbol); }

Tableau initial_tableau(const Schema& schema) {
  Tableau t(schema.row_count());
  for (std::size_t r = 0; r < t.size(); ++r) {
    // One number can serve the whole row, since symbols are compared only within a column.
    t[r].assign(schema.columns.size(), schema.row_symbol[r]);
    for (int c : schema.row_columns[r]) t[r][c] = 0;
  }
  return t;
}

bool Egyenlosit(const Schema& schema, int a, int b, Tableau& tableau, const std::vector<int>& names, int dep,
                std::vector<Step>* steps) {
  const int ra = schema.row_of[a];
  const int rb = schema.row_of[b];
  bool changed = false;
  for (int y : names) {
    const int va = tableau[ra][y];
    const int vb = tableau[rb][y];
    if (va == vb) continue;
    // The smaller symbol wins, so a 0 is never replaced. With 5 and 2 in column y, each 5 there
    // becomes 2, in other rows too, because equal symbols stand for one value.
    const int kept = std::min(va, vb);
    const int dropped = std::max(va, vb);
    for (auto& row : tableau)
      if (row[y] == dropped) row[y] = kept;
    changed = true;
    if (steps != nullptr) steps->push_back(Step{dep, a, b, y, dropped, kept});
  }
  return changed;
}

void chase_by_passes(const Schema& schema, Tableau& tableau, std::vector<Step>* steps) {
  const int n = static_cast<int>(schema.row_of.size());
  bool changed = true;
  // Each change removes a symbol from a column for good, so the passes come to an end.
  while (changed) {
    changed = false;
    for (std::size_t d = 0; d < schema.deps.size(); ++d) {
      const Schema::Dependency& dep = schema.deps[d];
      for (int i = 0; i + 1 < n; ++i) {
        for (int k = i + 1; k < n; ++k) {
          const auto& ri = tableau[schema.row_of[i]];
          const auto& rk = tableau[schema.row_of[k]];
          // An empty left side makes every pair agree.
          const bool agree = std::all_of(dep.lhs.begin(), dep.lhs.end(), [&](int x) { return ri[x] == rk[x]; });
          if (agree && Egyenlosit(schema, i, k, tableau, dep.rhs, static_cast<int>(d), steps)) changed = true;
        }
      }
    }
  }
}

int distinguished_row(const Schema& schema, const CellAt& cell) {
  for (std::size_t i = 0; i < schema.row_of.size(); ++i) {
    bool all_zero = true;
    for (std::size_t c = 0; c < schema.universe_size && all_zero; ++c)
      all_zero = cell(schema.row_of[i], static_cast<int>(c)) == 0;
    if (all_zero) return static_cast<int>(i);
  }
  return -1;
}

int distinguished_row(const Schema& schema, const Tableau& tableau) {
  return distinguished_row(schema, [&](int r, int c) { return tableau[r][c]; });
}

}  // namespace morvelin
