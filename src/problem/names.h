// Lists of names as the new sections print them: in the order a student
// expects (runs of digits compared as numbers, so A2 comes before A10),
// joined by ',' as in the input.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "problem/dependencies.h"

namespace morvelin {

// Bytes compared as unsigned values, except that two runs of ASCII digits
// compare by their numbers (leading zeros aside; on a tie the shorter run
// first). A strict weak order that agrees with byte order where no digits are
// involved.
inline bool natural_less(std::string_view a, std::string_view b) {
  auto digit = [](char c) { return c >= '0' && c <= '9'; };
  std::size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    if (digit(a[i]) && digit(b[j])) {
      std::size_t ei = i, ej = j;
      while (ei < a.size() && digit(a[ei])) ++ei;
      while (ej < b.size() && digit(b[ej])) ++ej;
      std::size_t si = i, sj = j;
      while (si + 1 < ei && a[si] == '0') ++si;
      while (sj + 1 < ej && b[sj] == '0') ++sj;
      if (ei - si != ej - sj) return ei - si < ej - sj;
      const int order = a.substr(si, ei - si).compare(b.substr(sj, ej - sj));
      if (order != 0) return order < 0;
      if (ei - i != ej - j) return ei - i < ej - j;
      i = ei;
      j = ej;
      continue;
    }
    const auto ca = static_cast<unsigned char>(a[i]), cb = static_cast<unsigned char>(b[j]);
    if (ca != cb) return ca < cb;
    ++i;
    ++j;
  }
  return a.size() - i < b.size() - j;
}

// Columns (or any numbers) in increasing order, each once.
inline std::vector<int> sorted_unique(std::vector<int> v) {
  std::sort(v.begin(), v.end());
  v.erase(std::unique(v.begin(), v.end()), v.end());
  return v;
}

// For each set (sorted columns below `columns`), another that holds it, or
// -1: a larger one, or an equal one earlier in the list. Only the sets
// holding a set's rarest column are looked at, so sets that share little
// cost little.
inline std::vector<long> held_by(const std::vector<std::vector<int>>& sets, std::size_t columns) {
  std::vector<std::vector<std::size_t>> holding(columns);
  for (std::size_t j = 0; j < sets.size(); ++j)
    for (const int c : sets[j]) holding[static_cast<std::size_t>(c)].push_back(j);
  std::vector<long> out(sets.size(), -1);
  for (std::size_t i = 0; i < sets.size(); ++i) {
    const std::vector<int>& mine = sets[i];
    std::vector<std::size_t> everyone;
    if (mine.empty()) {
      everyone.resize(sets.size());
      for (std::size_t j = 0; j < sets.size(); ++j) everyone[j] = j;
    }
    const std::vector<std::size_t>* candidates = &everyone;
    for (const int c : mine)
      if (candidates == &everyone || holding[static_cast<std::size_t>(c)].size() < candidates->size())
        candidates = &holding[static_cast<std::size_t>(c)];
    for (const std::size_t j : *candidates) {
      const std::vector<int>& other = sets[j];
      if (i == j || (other.size() == mine.size() && j > i) || other.size() < mine.size()) continue;
      if (std::includes(other.begin(), other.end(), mine.begin(), mine.end())) {
        out[i] = static_cast<long>(j);
        break;
      }
    }
  }
  return out;
}

// Sorts columns of the schema by their names, naturally.
inline void sort_names(const Dependencies& schema, std::vector<int>& columns) {
  std::sort(columns.begin(), columns.end(),
            [&](int x, int y) { return natural_less(schema.columns[x], schema.columns[y]); });
}

// Keys (or any sets of columns) as every section lists them: each sorted
// naturally, the shorter first, then name by name naturally (A2 before A10).
inline void sort_keys(const Dependencies& schema, std::vector<std::vector<int>>& keys) {
  for (std::vector<int>& key : keys) sort_names(schema, key);
  std::sort(keys.begin(), keys.end(), [&](const std::vector<int>& a, const std::vector<int>& b) {
    if (a.size() != b.size()) return a.size() < b.size();
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [&](int x, int y) {
      return natural_less(schema.columns[x], schema.columns[y]);
    });
  });
}

// The columns' names, sorted naturally, joined by ','.
inline std::string names_text(const Dependencies& schema, std::vector<int> columns) {
  sort_names(schema, columns);
  std::string out;
  for (std::size_t k = 0; k < columns.size(); ++k) out += (k > 0 ? "," : "") + schema.columns[columns[k]];
  return out;
}

// "X->Y" with each side's names sorted naturally.
inline std::string sides_text(const Dependencies& schema, const std::vector<int>& lhs, const std::vector<int>& rhs) {
  return names_text(schema, lhs) + "->" + names_text(schema, rhs);
}

}  // namespace morvelin
