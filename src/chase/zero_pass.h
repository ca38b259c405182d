// A bit-parallel pass for the distinguished symbol.
//
// Per column, a bitset of the rows holding 0 there, 64 rows a word. For a
// dependency X->Y, the rows holding 0 on all of X agree on X; once one of
// them holds 0 in y, the chase turns y to 0 in all of them. Every change
// the pass makes is thus a chase step, so its fixpoint is a state the chase
// passes through: a row all 0 there proves the decomposition lossless, and
// otherwise the chase can go on from that state (other symbols are never
// touched, so each row still holds its own symbol wherever it holds no 0).
//
// That state is often the chase's fixpoint already. Two rows share no
// symbol but 0 there, so two rows agree on X exactly when both hold 0 on all
// of X; if for every dependency the rows that do so are fewer than two or
// all hold 0 on its right side, no chase step changes anything more.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "base/set_ops.h"
#include "problem/tableau.h"

namespace morvelin {

struct EffectiveDependencies;

struct ZeroColumns {
  std::size_t words = 0;            // per column
  std::vector<std::uint64_t> bits;  // column c's bitset starts at c * words

  bool has(int row, int column) const {
    return ((bits[static_cast<std::size_t>(column) * words + (row >> 6)] >> (row & 63)) & 1) != 0;
  }
  // Calls fn(row) for each row holding 0 in `column`, in row order.
  template <typename Fn>
  void for_each_row(std::size_t column, Fn&& fn) const {
    for_each_bit(bits.data() + column * words, words, fn);
  }
};

// The bytes the pass needs for a schema.
std::size_t zero_pass_bytes(const Schema& schema);

struct ZeroPass {
  ZeroColumns zeros;
  bool complete = false;  // some row is all 0 on the universe
  bool fixpoint = false;  // the state is the chase's fixpoint
};

// Runs the pass to its fixpoint, dependencies taken along the order in which
// their names feed each other.
ZeroPass zero_pass(const Schema& schema, const EffectiveDependencies& deps);

}  // namespace morvelin
