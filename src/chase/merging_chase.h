// The chase with rows merged on keys.
//
// Let N be the columns that the dependencies name (left or right side; a
// dependency whose right side lies within its left changes nothing and is
// left out). A dependency X->Y is a key when the closure X+ under all the
// dependencies holds all of N. Two rows that agree on a key's X become equal
// on every column of N: replaying the derivation of X+ on the two rows is a
// sequence of ordinary chase steps. So such rows are merged into one class
// instead of being equalized column by column.
//
// With only keys, the tableau is then fully described by a union-find over
// the rows and, per class, the columns of N where it holds 0: two classes
// share no other symbol, so two of them agree on X exactly when both hold 0
// on all of X, and all classes that do merge. Columns outside N never change;
// a row is all 0 when its class holds 0 on the universe's part of N and the
// row itself holds the rest of the universe.
//
// With some dependencies that are not keys, merging on the keys alone still
// takes only chase steps: a row found all 0 proves the decomposition
// lossless, but finding none proves nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "problem/closures.h"
#include "problem/tableau.h"

namespace morvelin {

// Which dependencies are keys. Proving it costs closures; past `work_limit`
// steps of closure work a left side not yet proven counts as no key.
struct KeyAnalysis {
  EffectiveDependencies deps;
  std::vector<char> key;  // per effective dependency
  std::size_t keys = 0;
  bool all_keys() const { return keys == deps.size(); }
};
KeyAnalysis find_keys(const Schema& schema, std::size_t work_limit);

class MergingChase {
 public:
  // Merges on the dependencies that `keys` marks.
  MergingChase(const Schema& schema, const KeyAnalysis& keys);

  // Merges until no key can merge more or, with `stop_early`, until some
  // row is all 0. Returns whether some row is all 0.
  bool run(bool stop_early = true);

  // After a run to the end (and with only keys): whether the row is all 0.
  bool row_complete(int row);

  // The cells decided: every row's cells in the columns of N.
  std::size_t cells() const;
  std::size_t memory_bytes() const;

 private:
  // The columns of N where a class holds 0: a sorted list of columns, or a
  // bitmap (32 columns a word) once that is no larger. One vector either
  // way: most classes are single rows with a handful of zeros.
  struct Zeros {
    std::vector<std::uint32_t> data;
    std::int32_t count = 0;
    bool bitmap = false;
  };
  bool has(const Zeros& z, int column) const;
  bool add(int root, int column);  // false if it was there
  int find(int row);
  int merge(int a, int b);
  bool complete(int root) const;

  const Schema& schema_;
  std::size_t words_;                // of a bitmap
  std::int32_t universe_named_ = 0;  // |N ∩ universe|
  const KeyAnalysis& keys_;
  std::vector<std::int32_t> deps_of_start_, deps_of_;  // column -> key dependencies (effective indices)
  std::vector<std::int32_t> parent_;
  std::vector<Zeros> zeros_;                                   // per root
  std::vector<std::int32_t> universe_zeros_;                   // per root: columns of N ∩ universe holding 0
  std::vector<char> holds_rest_;                               // per root: a row holds every universe column outside N
  std::vector<char> row_holds_rest_;                           // per row: the row itself does
  std::vector<std::int32_t> merged_into_;                      // per effective dependency: a row of its class, or -1
  std::vector<std::pair<std::int32_t, std::int32_t>> events_;  // (row, column) newly 0
  bool empty_key_ = false;
};

}  // namespace morvelin
