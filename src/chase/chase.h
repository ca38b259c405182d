// The chase, with work that grows with what changes.
//
// Each column's symbols are kept as equivalence classes of rows: the
// distinguished class (symbol 0), classes formed by equalizations, and the
// rows that still hold their own symbol, which are not stored at all. A
// class is named by the smallest symbol among its rows, or 0 if it is the
// distinguished class, so the classes alone determine the tableau that the
// pass-by-pass chase would reach.
//
// For each dependency, rows are grouped by the classes of their left-hand
// columns through a hash table; a row is looked at again only when one of
// those classes changes. A row that still holds its own symbol in a
// left-hand column cannot agree with any other row and is never looked at.
#pragma once

#include <cstdint>
#include <vector>

#include "base/set_ops.h"
#include "problem/tableau.h"

namespace morvelin {

struct ZeroColumns;

class Chase {
 public:
  explicit Chase(const Schema& schema);
  // Goes on from a state the chase passes through: `zeros` marks every cell
  // holding 0 (the rows' own names among them), and every other cell still
  // holds its row's own symbol.
  Chase(const Schema& schema, const ZeroColumns& zeros);

  // Applies the dependencies until nothing changes. With `stop_early` it
  // stops as soon as some row holds 0 in every universe column. Returns
  // whether such a row exists.
  bool run(bool stop_early = true);

  // The symbol in a cell, numbered as the pass-by-pass chase numbers it.
  int symbol(int row, int column) const;

  // How many times a cell moved to another class.
  std::uint64_t cell_changes() const { return changes_; }

  // Stops run() once this many cells have moved: what it holds and the time
  // it takes grow with the moves, which a long chain makes its rows times
  // its columns. A stopped chase's tableau is no fixpoint.
  void set_change_budget(std::uint64_t budget) { change_budget_ = budget; }
  bool stopped() const { return stopped_; }

  // Cells that do not hold their row's own symbol, and the bytes the chase
  // holds for its tableau, groups and work list; for the benchmark.
  std::size_t stored_cells() const;
  std::size_t memory_bytes() const;

 private:
  Chase(const Schema& schema, const ZeroColumns* zeros);

  static constexpr int kOwn = -1;  // a cell that still holds its row's own symbol
  static constexpr int kDistinguished = 0;

  struct CellSlot {
    std::int32_t column;  // -1: never used, -2: removed
    std::int32_t value;   // 0: distinguished, else node + 1
  };
  // The cells of one row that do not hold the row's own symbol: an
  // open-addressing table keyed by column, and once the row holds 0 in
  // enough columns that a bit per column is cheaper, a bitmap of those.
  // A cell that holds 0 keeps it, so a cell is 0 if its bit is set or its
  // slot says 0; slots of cells that moved into the bitmap are removed.
  struct RowCells {
    std::vector<CellSlot> slots;
    std::vector<std::uint64_t> bits;
    std::uint32_t size = 0;           // slots in use or removed
    std::uint32_t distinguished = 0;  // cells holding 0
  };
  struct DepSlot {
    std::uint32_t tag;
    std::int32_t row;  // -1: empty
  };
  // Rows seen with a complete left-hand signature, keyed by its hash. Entries
  // may be stale; a match is always confirmed against the rows' current
  // classes.
  struct DepTable {
    std::vector<DepSlot> slots;
    std::uint32_t size = 0;
  };

  // The class of a cell: kOwn, kDistinguished, or a class id (> 0).
  int class_of(int row, int column) const {
    const RowCells& cells = cells_[row];
    if (!cells.bits.empty() && test_bit(cells.bits, static_cast<std::size_t>(column))) return kDistinguished;
    return class_in_table(row, column);
  }
  int class_in_table(int row, int column) const;
  const CellSlot* find_slot(int row, int column) const;
  CellSlot* find_slot(int row, int column);
  void insert_slot(RowCells& cells, CellSlot slot);
  void make_distinguished(int row, int column);
  void use_bitmap(RowCells& cells);

  // Makes the cells of rows a and b in `column` hold one symbol.
  void equalize(int a, int b, int column) {
    if (a == b) return;
    const int ca = class_of(a, column);
    const int cb = class_of(b, column);
    if (ca != cb || ca == kOwn) merge_classes(a, ca, b, cb, column);
  }
  void merge_classes(int a, int ca, int b, int cb, int column);
  void absorb_into_distinguished(int row, int cls, int column);
  void move_class(int from, int into, int column);
  int new_node(int row, int cls);
  int new_class();
  void changed(int row, int column);

  // Reads the classes of the left-hand cells of `row` for `dep` into `keys`;
  // false if one of them still holds the row's own symbol.
  bool signature(int row, int dep, std::vector<int>& keys) const;
  static std::uint64_t signature_hash(const std::vector<int>& keys);
  bool same_signature(int row, int dep, const std::vector<int>& keys) const;
  void visit(int row, int dep);
  void grow(DepTable& table, int dep);
  void propagate();

  const Schema& schema_;
  const ZeroColumns* zeros_ = nullptr;
  std::vector<int> row_symbol_;
  std::vector<RowCells> cells_;
  std::vector<int> distinguished_count_;  // universe cells holding 0, per row
  // Nodes: one per cell in a non-distinguished class, linked per class.
  std::vector<std::int32_t> node_row_, node_next_, node_class_;
  std::int32_t free_node_ = -1;
  std::size_t live_nodes_ = 0;
  // Classes, indexed by id; id 0 is unused (it names the distinguished class).
  std::vector<std::int32_t> class_head_, class_tail_, class_size_, class_label_;
  std::vector<std::int32_t> free_classes_;
  // Dependencies whose left side holds a column: offsets into deps_of_.
  std::vector<std::int32_t> deps_of_start_, deps_of_;
  // The dependencies as applied: left sides sorted without repeats, each
  // once, with the union of their right sides less the left-hand names.
  std::vector<std::vector<int>> lhs_, rhs_;
  std::vector<DepTable> tables_;
  // Per dependency, a row whose left-hand cells are all 0. They stay 0, so
  // every such row can be equalized with it without any lookup.
  std::vector<std::int32_t> all_distinguished_;
  // Whether that row already holds 0 in every right-hand column; once it
  // does, it always will.
  std::vector<char> rep_complete_;
  std::vector<std::pair<std::int32_t, std::int32_t>> pending_;  // changed cells
  std::vector<int> keys_;                                       // the signature being looked up
  std::uint64_t changes_ = 0;
  std::uint64_t change_budget_ = ~std::uint64_t{0};
  bool stopped_ = false;
  int complete_row_ = -1;
  bool stop_early_ = true;
};

}  // namespace morvelin
