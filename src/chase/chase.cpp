/*
 * Applies functional dependencies to a tableau, looking for a row that holds 0, the distinguished
 * symbol, in every column of the universe. The constructor loads the cells that start as 0 and
 * merges dependencies with equal left sides; run gives each dependency a first look, then
 * propagate follows up. visit finds rows that agree on a left side and makes their right-hand
 * cells equal, and merge_classes joins the symbols of two cells. Altered cells go through changed,
 * which fills pending_ for propagate. Symbols merge and never split, so the work ends.
 */
#include "chase/chase.h"

#include "chase/zero_pass.h"
#include "problem/closures.h"

#include <algorithm>
#include <unordered_map>

namespace morvelin {

namespace {

constexpr std::uint64_t kMix = 0x9E3779B97F4A7C15ull;
constexpr std::uint64_t kEmptySignature = 0x243F6A8885A308D3ull;

std::uint32_t column_hash(std::int32_t column) { return static_cast<std::uint32_t>(column) * 0x9E3779B1u; }

// The shift brings high bits back down, because visit uses the lower half of the hash as a tag and
// the upper half to pick a slot. The order of the keys affects the result.
std::uint64_t mix(std::uint64_t hash, int key) {
  hash = (hash ^ static_cast<std::uint32_t>(key)) * kMix;
  return hash ^ (hash >> 31);
}

// kEmpty ends a probe, while kRemoved lets it go on to entries placed behind it. Both are
// negative, so `column >= 0` means a live slot.
constexpr std::int32_t kEmpty = -1;
constexpr std::int32_t kRemoved = -2;

std::uint64_t hash_of(const std::vector<int>& values) {
  std::uint64_t hash = kEmptySignature;
  for (int v : values) hash = mix(hash, v);
  return hash;
}

struct ColumnListHash {
  std::size_t operator()(const std::vector<int>& columns) const { return static_cast<std::size_t>(hash_of(columns)); }
};

// For each column, the positions of the lists that name it, in list order.
void index_lists(std::size_t columns, const std::vector<std::vector<int>>& lists, std::vector<std::int32_t>& start,
                 std::vector<std::int32_t>& items) {
  // Column c's items run from items[start[c]] up to, but not including, items[start[c + 1]]. For 3
  // columns and the lists {0,2} and {2}, start is 0, 1, 1, 3 and items is 0, 0, 1.
  index_by_column(
      columns,
      [&](auto emit) {
        for (std::size_t i = 0; i < lists.size(); ++i)
          for (int c : lists[i]) emit(c, static_cast<std::int32_t>(i));
      },
      start, items);
}

std::size_t capacity_for(std::size_t entries) {
  std::size_t capacity = 4;
  while (capacity * 4 < entries * 5) capacity *= 2;  // load at most 0.8
  return capacity;
}

}  // namespace

Chase::Chase(const Schema& schema, const ZeroColumns& zeros) : Chase(schema, &zeros) {}

Chase::Chase(const Schema& schema) : Chase(schema, nullptr) {}

// The class vectors begin with one unused entry, so new_class hands out numbers from 1 and 0 stays
// free for the distinguished symbol.
Chase::Chase(const Schema& schema, const ZeroColumns* zeros)
    : schema_(schema),
      zeros_(zeros),
      row_symbol_(schema.row_symbol),
      cells_(schema.row_count()),
      distinguished_count_(schema.row_count(), 0),
      class_head_(1),
      class_tail_(1),
      class_size_(1),
      class_label_(1) {
  const int universe = static_cast<int>(schema.universe_size);
  if (zeros != nullptr) {
    for (std::size_t c = 0; c < schema.columns.size(); ++c)
      zeros->for_each_row(c, [&](int r) {
        make_distinguished(r, static_cast<int>(c));
        if (static_cast<int>(c) < universe) ++distinguished_count_[r];
      });
  } else {
    for (std::size_t r = 0; r < cells_.size(); ++r) {
      const auto& held = schema.row_columns[r];
      for (int c : held) {
        make_distinguished(static_cast<int>(r), c);
        if (c < universe) ++distinguished_count_[r];
      }
    }
  }

  // Dependencies with the same left side group rows alike, so they are
  // applied as one with the union of their right sides. A right-hand name
  // that is also on the left needs no work: rows that agree there already
  // hold equal symbols.
  std::unordered_map<std::vector<int>, int, ColumnListHash> by_lhs;
  for (const auto& dep : schema.deps) {
    // Sorting and removing repeats makes {1,0} and {0,1} the same key, and the binary search below
    // relies on it. From {0,1} to {2} and {1,0} to {1,3}, one dependency remains, {0,1} to {2,3}.
    std::vector<int> lhs = dep.lhs;
    std::sort(lhs.begin(), lhs.end());
    lhs.erase(std::unique(lhs.begin(), lhs.end()), lhs.end());
    std::vector<int> rhs;
    for (int y : dep.rhs)
      if (!std::binary_search(lhs.begin(), lhs.end(), y)) rhs.push_back(y);
    if (rhs.empty()) continue;
    const auto [it, added] = by_lhs.emplace(std::move(lhs), static_cast<int>(lhs_.size()));
    if (added) {
      lhs_.push_back(it->first);
      rhs_.emplace_back();
    }
    auto& merged = rhs_[it->second];
    merged.insert(merged.end(), rhs.begin(), rhs.end());
  }
  for (auto& rhs : rhs_) {
    std::sort(rhs.begin(), rhs.end());
    rhs.erase(std::unique(rhs.begin(), rhs.end()), rhs.end());
  }
  tables_.resize(lhs_.size());
  all_distinguished_.assign(lhs_.size(), -1);
  rep_complete_.assign(lhs_.size(), 0);

  index_lists(schema.columns.size(), lhs_, deps_of_start_, deps_of_);
}

const Chase::CellSlot* Chase::find_slot(int row, int column) const {
  const auto& slots = cells_[row].slots;
  if (slots.empty()) return nullptr;
  const std::size_t mask = slots.size() - 1;
  // The loop ends because insert_slot keeps the load, removed slots included, at 0.8 or less, so
  // there is a kEmpty slot to meet.
  for (std::size_t i = column_hash(column) & mask;; i = (i + 1) & mask) {
    if (slots[i].column == column) return &slots[i];
    if (slots[i].column == kEmpty) return nullptr;
  }
}

Chase::CellSlot* Chase::find_slot(int row, int column) {
  return const_cast<CellSlot*>(static_cast<const Chase*>(this)->find_slot(row, column));
}

// Reads the slots alone: for a row with a bitmap, distinguished cells are in the bits and would
// come back as kOwn here. A value above 0 is a node number plus one, and the node leads to the
// class.
int Chase::class_in_table(int row, int column) const {
  const CellSlot* slot = find_slot(row, column);
  if (slot == nullptr) return kOwn;
  return slot->value == 0 ? kDistinguished : node_class_[slot->value - 1];
}

// Only called for a column the row does not hold yet, so the first free
// slot on the probe path, removed or never used, is the place.
void Chase::insert_slot(RowCells& cells, CellSlot slot) {
  // The first insert makes 8 slots. With 6 used, a seventh would pass the load (35 > 32), so 6
  // live entries move to 32 slots: capacity_for(7) is 16, doubled. That leaves enough room for the
  // nested inserts to cause no further rebuild. Pointers from find_slot do not survive one.
  if (cells.slots.empty() || (cells.size + 1) * 5 > cells.slots.size() * 4) {
    std::size_t live = 0;
    for (const CellSlot& s : cells.slots) live += s.column >= 0 ? 1 : 0;
    std::vector<CellSlot> old(capacity_for(live + 1) * 2, CellSlot{kEmpty, 0});
    old.swap(cells.slots);
    cells.size = 0;
    for (const CellSlot& s : old)
      if (s.column >= 0) insert_slot(cells, s);
  }
  const std::size_t mask = cells.slots.size() - 1;
  std::size_t i = column_hash(slot.column) & mask;
  while (cells.slots[i].column >= 0) i = (i + 1) & mask;
  // Removed slots still count towards the load until the next rebuild.
  if (cells.slots[i].column == kEmpty) ++cells.size;
  cells.slots[i] = slot;
}

void Chase::use_bitmap(RowCells& cells) {
  cells.bits.assign(bit_words(schema_.columns.size()), 0);
  std::vector<CellSlot> old;
  old.swap(cells.slots);
  cells.size = 0;
  for (const CellSlot& s : old) {
    if (s.column < 0) continue;
    if (s.value == 0) {
      set_bit(cells.bits, s.column);
    } else {
      insert_slot(cells, s);
    }
  }
}

// The cell must not be distinguished yet, since the count goes up unchecked. In a bitmap row the
// old slot becomes kRemoved, as kEmpty would cut off entries further along the probe. With 1040
// columns, inserting the 11th distinguished cell brings in the bitmap (1144 > 1040).
void Chase::make_distinguished(int row, int column) {
  RowCells& cells = cells_[row];
  ++cells.distinguished;
  CellSlot* slot = find_slot(row, column);
  if (!cells.bits.empty()) {
    if (slot != nullptr) slot->column = kRemoved;
    set_bit(cells.bits, column);
  } else if (slot != nullptr) {
    slot->value = kDistinguished;
  } else {
    insert_slot(cells, CellSlot{column, kDistinguished});
    // A slot costs about 13 bytes at the table's load, a bit 1/8 byte a column.
    if (cells.distinguished * 104 > schema_.columns.size()) use_bitmap(cells);
  }
}

int Chase::new_node(int row, int cls) {
  int node;
  if (free_node_ >= 0) {
    node = free_node_;
    free_node_ = node_next_[node];
    node_row_[node] = row;
    node_class_[node] = cls;
  } else {
    node = static_cast<int>(node_row_.size());
    node_row_.push_back(row);
    node_next_.push_back(-1);
    node_class_.push_back(cls);
  }
  node_next_[node] = -1;
  ++live_nodes_;
  return node;
}

// A reused number still has its old head, tail and size; merge_classes resets them before use.
int Chase::new_class() {
  if (!free_classes_.empty()) {
    const int cls = free_classes_.back();
    free_classes_.pop_back();
    return cls;
  }
  class_head_.push_back(-1);
  class_tail_.push_back(-1);
  class_size_.push_back(0);
  class_label_.push_back(0);
  return static_cast<int>(class_head_.size()) - 1;
}

void Chase::changed(int row, int column) {
  // The merge under way is still finished: the flag is read between pending cells and between
  // dependencies, so classes stay consistent. A column on no left side can trigger nothing and is
  // not queued.
  if (++changes_ > change_budget_) stopped_ = true;
  if (deps_of_start_[column] != deps_of_start_[column + 1]) pending_.emplace_back(row, column);
}

void Chase::absorb_into_distinguished(int row, int cls, int column) {
  const bool in_universe = column < static_cast<int>(schema_.universe_size);
  auto becomes_distinguished = [&](int r) {
    changed(r, column);
    if (in_universe && ++distinguished_count_[r] == static_cast<int>(schema_.universe_size) && complete_row_ < 0)
      complete_row_ = r;
  };
  if (cls == kOwn) {
    make_distinguished(row, column);
    becomes_distinguished(row);
    return;
  }
  for (int node = class_head_[cls]; node >= 0;) {
    // Read before the node goes on the free list, which overwrites its link.
    const int next = node_next_[node];
    const int r = node_row_[node];
    make_distinguished(r, column);
    becomes_distinguished(r);
    node_next_[node] = free_node_;
    free_node_ = node;
    --live_nodes_;
    node = next;
  }
  free_classes_.push_back(cls);
}

// Slots store node numbers, not classes, so only node_class_ changes and no row's table is
// touched. The moved cells are reported because their class number is part of signatures; the
// cells already in `into` keep theirs.
void Chase::move_class(int from, int into, int column) {
  for (int node = class_head_[from]; node >= 0; node = node_next_[node]) {
    node_class_[node] = into;
    changed(node_row_[node], column);
  }
  node_next_[class_tail_[into]] = class_head_[from];
  class_tail_[into] = class_tail_[from];
  class_size_[into] += class_size_[from];
  class_label_[into] = std::min(class_label_[into], class_label_[from]);
  free_classes_.push_back(from);
}

// The cells must not be in the same class already: move_class would link its list into a ring. If
// two rows' own symbols are 7 and 3, joining them makes a class with label 3 and reports both
// cells; a third row joining later reports only its own.
void Chase::merge_classes(int a, int ca, int b, int cb, int column) {
  if (ca == kDistinguished) return absorb_into_distinguished(b, cb, column);
  if (cb == kDistinguished) return absorb_into_distinguished(a, ca, column);

  auto join = [&](int row, int cls) {
    const int node = new_node(row, cls);
    if (class_head_[cls] < 0) {
      class_head_[cls] = node;
      class_label_[cls] = row_symbol_[row];
    } else {
      node_next_[class_tail_[cls]] = node;
      class_label_[cls] = std::min(class_label_[cls], row_symbol_[row]);
    }
    class_tail_[cls] = node;
    ++class_size_[cls];
    insert_slot(cells_[row], CellSlot{column, node + 1});
    changed(row, column);
  };
  if (ca == kOwn && cb == kOwn) {
    const int cls = new_class();
    class_head_[cls] = class_tail_[cls] = -1;
    class_size_[cls] = 0;
    join(a, cls);
    join(b, cls);
  } else if (ca == kOwn) {
    join(a, cb);
  } else if (cb == kOwn) {
    join(b, ca);
  } else {
    // Moving the smaller class keeps every cell's moves logarithmic.
    const bool a_smaller = class_size_[ca] < class_size_[cb];
    const int from = a_smaller ? ca : cb;
    const int into = a_smaller ? cb : ca;
    move_class(from, into, column);
  }
}

// Fails as soon as a left-hand cell holds its row's own symbol, since such a cell agrees with no
// other row. keys is then only partly filled.
bool Chase::signature(int row, int dep, std::vector<int>& keys) const {
  const auto& lhs = lhs_[dep];
  keys.resize(lhs.size());
  for (std::size_t i = 0; i < lhs.size(); ++i) {
    keys[i] = class_of(row, lhs[i]);
    if (keys[i] == kOwn) return false;
  }
  return true;
}

std::uint64_t Chase::signature_hash(const std::vector<int>& keys) { return hash_of(keys); }

bool Chase::same_signature(int row, int dep, const std::vector<int>& keys) const {
  const auto& lhs = lhs_[dep];
  for (std::size_t i = 0; i < lhs.size(); ++i)
    if (class_of(row, lhs[i]) != keys[i]) return false;
  return true;
}

void Chase::visit(int row, int dep) {
  // Most visits find every left-hand cell distinguished; that needs no keys.
  bool all_distinguished = true;
  for (int x : lhs_[dep]) {
    const int cls = class_of(row, x);
    if (cls == kOwn) return;
    if (cls != kDistinguished) {
      all_distinguished = false;
      break;
    }
  }
  const auto& rhs = rhs_[dep];
  if (all_distinguished) {
    // Rows with only 0 on the left side form one group, so a single representative replaces the
    // table. An empty left side lands here too, with every row in the group.
    int& rep = all_distinguished_[dep];
    if (rep < 0) {
      rep = row;
    } else if (rep_complete_[dep]) {
      // The group holds 0 in every right-hand column, so each of this row's
      // cells there becomes 0; the representative need not be read.
      for (int y : rhs) {
        const int cls = class_of(row, y);
        if (cls != kDistinguished) absorb_into_distinguished(row, cls, y);
      }
    } else {
      for (int y : rhs) equalize(row, rep, y);
      // Once true it stays true, because a distinguished cell never changes again.
      rep_complete_[dep] =
          std::all_of(rhs.begin(), rhs.end(), [&](int y) { return class_of(rep, y) == kDistinguished; });
    }
    return;
  }
  if (!signature(row, dep, keys_)) return;
  DepTable& table = tables_[dep];
  if (table.slots.empty()) table.slots.assign(8, DepSlot{0, -1});
  const std::uint64_t hash = signature_hash(keys_);
  const auto tag = static_cast<std::uint32_t>(hash);
  bool found = false;
  std::size_t mask = table.slots.size() - 1;
  std::size_t i = (hash >> 32) & mask;
  // Every row with this signature that an entry names gets equalized with
  // this one, not just the first: that keeps all of them in one group even
  // when some entries are stale.
  for (; table.slots[i].row >= 0; i = (i + 1) & mask) {
    const DepSlot slot = table.slots[i];
    if (slot.tag != tag) continue;
    if (slot.row == row) {
      found = true;
      continue;
    }
    if (!same_signature(slot.row, dep, keys_)) continue;
    found = true;
    // The right side holds no left-hand column, so this changes no key of this dependency and
    // keys_ stays valid for the rest of the probe.
    for (int y : rhs) equalize(row, slot.row, y);
  }
  if (found) return;
  // The probe stopped at this free slot. Entries fill at most half the table: in 8 slots the fifth
  // makes it grow, to 32 slots if all five are still current, while two current ones would fit in
  // 8.
  table.slots[i] = DepSlot{tag, row};
  if (++table.size * 2 > table.slots.size()) grow(table, dep);
}

void Chase::grow(DepTable& table, int dep) {
  std::vector<DepSlot> old;
  old.swap(table.slots);
  std::vector<DepSlot> live;
  live.reserve(table.size);
  std::vector<int> keys;
  for (const DepSlot& slot : old) {
    if (slot.row < 0) continue;
    // An entry whose row has moved on to another signature can never match.
    if (signature(slot.row, dep, keys) && static_cast<std::uint32_t>(signature_hash(keys)) == slot.tag)
      live.push_back(slot);
  }
  std::size_t capacity = 8;
  while (capacity < live.size() * 4) capacity *= 2;
  table.slots.assign(capacity, DepSlot{0, -1});
  table.size = 0;
  const std::size_t mask = capacity - 1;
  for (const DepSlot& slot : live) {
    signature(slot.row, dep, keys);
    const std::uint64_t hash = signature_hash(keys);
    std::size_t i = (hash >> 32) & mask;
    bool duplicate = false;
    for (; table.slots[i].row >= 0; i = (i + 1) & mask)
      duplicate = duplicate || (table.slots[i].row == slot.row && table.slots[i].tag == slot.tag);
    if (duplicate) continue;
    table.slots[i] = slot;
    ++table.size;
  }
}

// Takes the newest change first, copying the pair out because visit can add to pending_ and move
// its storage.
void Chase::propagate() {
  while (!pending_.empty()) {
    if (stopped_ || (stop_early_ && complete_row_ >= 0)) return;
    const auto [row, column] = pending_.back();
    pending_.pop_back();
    for (std::int32_t k = deps_of_start_[column]; k < deps_of_start_[column + 1]; ++k) visit(row, deps_of_[k]);
  }
}

// After a spent budget, false does not mean that no row can become complete; stopped_ tells the
// cases apart. An empty universe makes row 0 complete at once.
bool Chase::run(bool stop_early) {
  stop_early_ = stop_early;
  const int rows = static_cast<int>(cells_.size());
  if (rows == 0) return false;
  for (int r = 0; r < rows && complete_row_ < 0; ++r)
    if (distinguished_count_[r] == static_cast<int>(schema_.universe_size)) complete_row_ = r;

  // Rows holding 0 in a left-hand column, for the first look at each
  // dependency; later looks come from changed cells.
  std::vector<std::int32_t> start, holders;
  if (zeros_ != nullptr) {
    start.assign(schema_.columns.size() + 1, 0);
    for (std::size_t c = 0; c < schema_.columns.size(); ++c) {
      zeros_->for_each_row(c, [&](int r) { holders.push_back(r); });
      start[c + 1] = static_cast<std::int32_t>(holders.size());
    }
  } else {
    index_lists(schema_.columns.size(), schema_.row_columns, start, holders);
  }

  for (std::size_t d = 0; d < lhs_.size(); ++d) {
    if (stopped_) return false;
    if (stop_early_ && complete_row_ >= 0) return true;
    const auto& lhs = lhs_[d];
    // An empty left side is in no column's list, so no changed cell would lead back to it; this
    // pass over the rows is its only one.
    if (lhs.empty()) {
      for (int r = 0; r < rows; ++r) visit(r, static_cast<int>(d));
    } else {
      // A matching row needs a shared symbol in every left-hand column, so the shortest list is
      // enough: if columns 2 and 5 start with 40 and 3 holders, only the 3 are visited. Cells that
      // gain a shared symbol later arrive through pending_.
      const int narrowest = *std::min_element(
          lhs.begin(), lhs.end(), [&](int x, int y) { return start[x + 1] - start[x] < start[y + 1] - start[y]; });
      for (std::int32_t k = start[narrowest]; k < start[narrowest + 1]; ++k) visit(holders[k], static_cast<int>(d));
    }
    propagate();
  }
  propagate();
  return complete_row_ >= 0;
}

// Cells of one class all give its label, the smallest own symbol among its rows, whatever the
// order of the merges.
int Chase::symbol(int row, int column) const {
  const int cls = class_of(row, column);
  if (cls == kOwn) return row_symbol_[row];
  return cls == kDistinguished ? 0 : class_label_[cls];
}

std::size_t Chase::stored_cells() const {
  std::size_t cells = 0;
  for (const RowCells& row : cells_) cells += row.distinguished;
  return cells + live_nodes_;
}

// Counts capacity, not size. The outer vectors' bytes cover just the headers of the inner ones, so
// the loops add the storage those own.
std::size_t Chase::memory_bytes() const {
  auto bytes = [](const auto& v) { return v.capacity() * sizeof(v[0]); };
  std::size_t total = bytes(cells_) + bytes(tables_) + bytes(all_distinguished_) + bytes(lhs_) + bytes(rhs_) +
                      bytes(pending_) + bytes(distinguished_count_) + bytes(row_symbol_) + bytes(node_row_) +
                      bytes(node_next_) + bytes(node_class_) + bytes(class_head_) + bytes(class_tail_) +
                      bytes(class_size_) + bytes(class_label_) + bytes(free_classes_) + bytes(deps_of_start_) +
                      bytes(deps_of_);
  for (const RowCells& row : cells_) total += bytes(row.slots) + bytes(row.bits);
  for (const DepTable& table : tables_) total += bytes(table.slots);
  for (const auto& lhs : lhs_) total += bytes(lhs);
  for (const auto& rhs : rhs_) total += bytes(rhs);
  return total;
}

}  // namespace morvelin
