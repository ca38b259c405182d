/*
 * Tests functional, multivalued and join dependencies on a table's rows and finds the rows that
 * show a failure. Rows are vectors of value numbers, grouped by hashing their projection on a
 * dependency's left side. The join check builds the join of the projections and looks for rows the
 * table lacks; the chase uses the same join to add rows until nothing changes, and only then tests
 * the functional dependencies. The streaming check keeps no rows: it numbers values and tuples as
 * they pass and remembers the first right side met for each left side.
 */
#include "tables/check.h"

#include <algorithm>
#include <map>
#include <set>
#include <unordered_map>

namespace morvelin {
namespace {

// Keeps the order of `columns`. An empty list gives an empty row, so a dependency with an empty
// left side puts all rows in one group.
TableRow project(const TableRow& row, const Columns& columns) {
  TableRow out;
  out.reserve(columns.size());
  for (const std::size_t c : columns) out.push_back(row[c]);
  return out;
}

struct RowHash {
  std::size_t operator()(const TableRow& row) const {
    std::uint64_t h = 0x9E3779B97F4A7C15ull ^ row.size();
    for (const std::uint32_t v : row) {
      h = (h ^ v) * 0xff51afd7ed558ccdull;
      h ^= h >> 32;
    }
    return static_cast<std::size_t>(h);
  }
};

Columns rest_of(std::size_t width, const Columns& lhs, const Columns& rhs) {
  Columns out;
  for (std::size_t c = 0; c < width; ++c)
    if (std::find(lhs.begin(), lhs.end(), c) == lhs.end() && std::find(rhs.begin(), rhs.end(), c) == rhs.end())
      out.push_back(c);
  return out;
}

}  // namespace

TableRow row_of(const Table& table, std::size_t r) {
  TableRow out(table.columns.size());
  for (std::size_t c = 0; c < out.size(); ++c) out[c] = table.cells[c][r];
  return out;
}

// Each row is compared only with the first of its group: if two rows of a group differ on Y, at
// least one of them differs from the first. Rows (1,5), (1,5), (1,6) under A -> B give one group
// and the pair (0, 2).
FdCheck check_fd(const Table& table, const Columns& lhs, const Columns& rhs, std::size_t max_pairs) {
  FdCheck out;
  // The first row of each value of X, and whether its group broke already.
  std::unordered_map<TableRow, std::pair<std::size_t, bool>, RowHash> first;
  TableRow key(lhs.size());
  for (std::size_t r = 0; r < table.rows; ++r) {
    for (std::size_t i = 0; i < lhs.size(); ++i) key[i] = table.cells[lhs[i]][r];
    auto [at, fresh] = first.try_emplace(key, r, false);
    if (fresh) continue;
    const std::size_t f = at->second.first;
    const bool differ =
        std::any_of(rhs.begin(), rhs.end(), [&](std::size_t c) { return table.cells[c][f] != table.cells[c][r]; });
    if (!differ) continue;
    if (!at->second.second) {
      at->second.second = true;
      ++out.groups;
    }
    // The groups are counted on past max_pairs; one group can give several pairs, all with its
    // first row.
    if (out.pairs.size() < max_pairs) out.pairs.emplace_back(f, r);
  }
  return out;
}

// Within a group the dependency holds exactly when every Y part meets every rest part, which the
// counts alone show: 2 Y parts and 2 rest parts need 4 distinct pairs. Only a group that falls
// short is searched for a missing pair.
MvdCheck check_mvd(const Table& table, const Columns& lhs, const Columns& rhs) {
  MvdCheck out;
  const Columns rest = rest_of(table.columns.size(), lhs, rhs);
  // Per value of X: its Y parts and rest parts, each with a row holding it,
  // and the pairs present.
  struct Group {
    std::map<TableRow, std::size_t> ys, zs;
    std::set<std::pair<TableRow, TableRow>> present;
  };
  std::unordered_map<TableRow, Group, RowHash> groups;
  for (std::size_t r = 0; r < table.rows; ++r) {
    const TableRow row = row_of(table, r);
    Group& g = groups[project(row, lhs)];
    TableRow y = project(row, rhs), z = project(row, rest);
    g.ys.try_emplace(y, r);
    g.zs.try_emplace(z, r);
    g.present.emplace(std::move(y), std::move(z));
  }
  // Reported for the group of the earliest row, so that the answer is the
  // same whichever way the map is laid out.
  std::size_t best = table.rows;
  for (const auto& [x, g] : groups) {
    if (g.present.size() == g.ys.size() * g.zs.size()) continue;
    for (const auto& [y, ry] : g.ys)
      for (const auto& [z, rz] : g.zs) {
        // No two groups share a row, so equal minima come only from within one group, whose
        // ordered maps are walked in a fixed order. The strict comparison therefore settles on one
        // answer.
        if (g.present.count({y, z}) || std::min(ry, rz) >= best) continue;
        best = std::min(ry, rz);
        out.holds = false;
        out.first = ry;
        out.second = rz;
        out.required = row_of(table, ry);
        for (std::size_t i = 0; i < rest.size(); ++i) out.required[rest[i]] = table.cells[rest[i]][rz];
      }
  }
  return out;
}

namespace {

// The join of the rows' projections on `parts`, within `max_rows`: false
// when it grows past them. Rows hold a value per column of the table; the
// columns no part has joined yet are kNoValue.
bool join_of(const Table& table, const std::vector<Columns>& parts, std::size_t max_rows, std::vector<TableRow>& out) {
  const std::size_t width = table.columns.size();
  std::vector<char> have(width, 0);
  // One row without values is the neutral start: the first part shares no column with it, so each
  // of that part's projected rows joins.
  out.assign(1, TableRow(width, kNoValue));
  for (const Columns& part : parts) {
    // The set drops the duplicates a projection makes, and its nodes stay put, so by_shared can
    // hold pointers into it.
    std::set<TableRow> projection;
    for (std::size_t r = 0; r < table.rows; ++r) projection.insert(project(row_of(table, r), part));
    Columns shared;
    for (const std::size_t c : part)
      if (have[c]) shared.push_back(c);
    std::vector<std::size_t> shared_at;  // where each shared column stands in the part
    for (const std::size_t c : shared) shared_at.push_back(std::find(part.begin(), part.end(), c) - part.begin());
    std::unordered_map<TableRow, std::vector<const TableRow*>, RowHash> by_shared;
    for (const TableRow& p : projection) by_shared[project(p, shared_at)].push_back(&p);
    std::vector<TableRow> next;
    for (const TableRow& row : out) {
      const auto match = by_shared.find(project(row, shared));
      if (match == by_shared.end()) continue;
      for (const TableRow* p : match->second) {
        // Tested before each row is added, in partial joins too: exactly max_rows rows pass, but a
        // join that later parts would shrink again can still be too large.
        if (next.size() >= max_rows) return false;
        TableRow joined = row;
        for (std::size_t i = 0; i < part.size(); ++i) joined[part[i]] = (*p)[i];
        next.push_back(std::move(joined));
      }
    }
    out = std::move(next);
    for (const std::size_t c : part) have[c] = 1;
  }
  return true;
}

}  // namespace

Spurious spurious_rows(const Table& table, const std::vector<Columns>& parts, std::size_t max_rows, std::size_t shown) {
  Spurious out;
  std::vector<TableRow> join;
  if (!join_of(table, parts, max_rows, join)) {
    out.decided = false;
    return out;
  }
  std::unordered_map<TableRow, char, RowHash> rows;
  for (std::size_t r = 0; r < table.rows; ++r) rows.emplace(row_of(table, r), 0);
  // Sorting brings equal rows together for unique and makes the rows shown the smallest ones by
  // value numbers.
  std::sort(join.begin(), join.end());
  join.erase(std::unique(join.begin(), join.end()), join.end());
  for (TableRow& row : join)
    if (!rows.count(row)) {
      ++out.count;
      if (out.first.size() < shown) out.first.push_back(std::move(row));
    }
  return out;
}

// One shown row is enough to fill `extra`. When the join outgrows max_rows the count is 0 and
// `holds` stays true, so `decided` must be read first.
JdCheck check_jd(const Table& table, const std::vector<Columns>& parts, std::size_t max_rows) {
  JdCheck out;
  Spurious spurious = spurious_rows(table, parts, max_rows, 1);
  out.decided = spurious.decided;
  out.holds = spurious.count == 0;
  if (!out.holds) out.extra = std::move(spurious.first.front());
  return out;
}

// As the chase makes no new values, only finitely many rows can arise, and max_rows is there for
// size, not for termination. Duplicates are dropped from `rows`, so its indexes can differ from
// the table's row numbers.
RowAnswer must_contain(const Table& table, const RowQuestion& question, const std::vector<std::string>& texts,
                       std::size_t max_rows) {
  RowAnswer out;
  const std::size_t width = table.columns.size();
  std::vector<TableRow> rows;
  std::unordered_map<TableRow, char, RowHash> seen;
  auto add = [&](TableRow row) {
    if (seen.emplace(row, 0).second) rows.push_back(std::move(row));
  };
  for (std::size_t r = 0; r < table.rows; ++r) add(row_of(table, r));
  // Rows are added until every dependency that adds rows holds on them.
  bool changed = true;
  while (changed && out.decided) {
    changed = false;
    for (const auto& [lhs, rhs] : question.mvds) {
      const Columns rest = rest_of(width, lhs, rhs);
      // The groups are taken before this pass adds rows; a row added meanwhile is met in the next
      // round, which `changed` brings about.
      std::unordered_map<TableRow, std::vector<std::size_t>, RowHash> groups;
      for (std::size_t r = 0; r < rows.size(); ++r) groups[project(rows[r], lhs)].push_back(r);
      for (const auto& [x, members] : groups)
        for (const std::size_t a : members)
          for (const std::size_t b : members) {
            // For the rows (1,2,3) and (1,4,5) under A ->> B this makes (1,2,5), and with a and b
            // swapped (1,4,3).
            TableRow made = rows[a];
            for (const std::size_t c : rest) made[c] = rows[b][c];
            if (seen.count(made)) continue;
            if (rows.size() >= max_rows) {
              out.decided = false;
              // Leaves the innermost loop only. The outer ones run on but add nothing, as `rows`
              // stays full, and the while loop then sees `decided`.
              break;
            }
            add(std::move(made));
            changed = true;
          }
    }
    for (const std::vector<Columns>& parts : question.jds) {
      // join_of reads its table by column, so the rows are turned round first; only the members it
      // uses are filled.
      Table now;
      now.columns = table.columns;
      now.rows = rows.size();
      now.cells.assign(width, std::vector<std::uint32_t>(rows.size()));
      for (std::size_t r = 0; r < rows.size(); ++r)
        for (std::size_t c = 0; c < width; ++c) now.cells[c][r] = rows[r][c];
      std::vector<TableRow> join;
      if (!join_of(now, parts, max_rows, join)) {
        out.decided = false;
        break;
      }
      for (TableRow& row : join)
        if (!seen.count(row)) {
          if (rows.size() >= max_rows) {
            out.decided = false;
            break;
          }
          add(std::move(row));
          changed = true;
        }
    }
  }
  out.rows = rows.size();
  // An undecided chase returns with `must` false, no chased rows and no functional dependency
  // tested.
  if (!out.decided) return out;
  // The functional dependencies on the chased rows.
  for (std::size_t i = 0; i < question.fds.size() && !out.broken_fd; ++i) {
    // Tested after the chase because an added row can break a dependency that the table's own rows
    // keep. The rows reported are indexes into `chased`.
    const auto& [lhs, rhs] = question.fds[i];
    std::unordered_map<TableRow, std::size_t, RowHash> first;
    for (std::size_t r = 0; r < rows.size() && !out.broken_fd; ++r) {
      const auto [at, fresh] = first.emplace(project(rows[r], lhs), r);
      if (!fresh && project(rows[at->second], rhs) != project(rows[r], rhs)) {
        out.broken_fd = i;
        out.broken_rows = {at->second, r};
      }
    }
  }
  // The asked row, in the values' numbers; a text no cell holds is never made.
  TableRow asked(width);
  bool known = texts.size() == width;
  for (std::size_t c = 0; c < width && known; ++c) {
    const auto at = std::find(table.values[c].begin(), table.values[c].end(), texts[c]);
    known = at != table.values[c].end() && !table.missing[c][static_cast<std::size_t>(at - table.values[c].begin())];
    if (known) asked[c] = static_cast<std::uint32_t>(at - table.values[c].begin());
  }
  out.must = known && seen.count(asked) > 0;
  out.chased = std::move(rows);
  return out;
}

}  // namespace morvelin

namespace morvelin {
namespace {

// Dense numbers for tuples of value numbers, exactly: open addressing over
// the numbers, the tuples held once.
class TupleNumbers {
 public:
  explicit TupleNumbers(std::size_t width) : width_(width) {}
  // Equal tuples get equal numbers, different ones different numbers. A single value is its own
  // number, so at width 1 nothing is stored and the numbers need not be dense. At width 0 the
  // result is 0 each time.
  std::uint32_t number(const std::uint32_t* tuple) {
    if (width_ == 1) return tuple[0];
    // At most half the slots are filled, so the probe below ends at the tuple or at a free slot:
    // 1024 slots take 512 tuples before they double. The size stays a power of two, as the mask
    // needs.
    if ((count_ + 1) * 2 > slots_.size()) grow();
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t at = hash(tuple) & mask;; at = (at + 1) & mask) {
      const std::uint32_t id = slots_[at];
      if (id == kNoValue) {
        slots_[at] = static_cast<std::uint32_t>(count_);
        tuples_.insert(tuples_.end(), tuple, tuple + width_);
        return static_cast<std::uint32_t>(count_++);
      }
      const std::uint32_t* held = tuples_.data() + std::size_t{id} * width_;
      std::size_t i = 0;
      while (i < width_ && held[i] == tuple[i]) ++i;
      if (i == width_) return id;
    }
  }
  // At width 1 nothing is held, so the caller passes the address of the number itself as `own`. A
  // pointer into tuples_ is good only until `number` adds another tuple.
  const std::uint32_t* tuple(std::uint32_t id, const std::uint32_t* own) const {
    return width_ == 1 ? own : tuples_.data() + std::size_t{id} * width_;
  }

 private:
  std::size_t hash(const std::uint32_t* tuple) const {
    std::uint64_t h = 0x9E3779B97F4A7C15ull;
    for (std::size_t i = 0; i < width_; ++i) {
      h = (h ^ tuple[i]) * 0xff51afd7ed558ccdull;
      h ^= h >> 32;
    }
    return static_cast<std::size_t>(h);
  }
  void grow() {
    slots_.assign(slots_.empty() ? 1024 : slots_.size() * 2, kNoValue);
    const std::size_t mask = slots_.size() - 1;
    // The held tuples all differ, so a free slot is enough and nothing is compared.
    for (std::size_t id = 0; id < count_; ++id) {
      std::size_t at = hash(tuples_.data() + id * width_) & mask;
      while (slots_[at] != kNoValue) at = (at + 1) & mask;
      slots_[at] = static_cast<std::uint32_t>(id);
    }
  }
  std::size_t width_;
  std::size_t count_ = 0;
  std::vector<std::uint32_t> slots_;
  std::vector<std::uint32_t> tuples_;
};

}  // namespace

std::vector<FdCheck> check_fds_streaming(std::size_t width, const FdSides& fds, NullRule nulls,
                                         const std::vector<std::string>& names,
                                         const std::function<bool(const RowSink&)>& read, std::size_t max_pairs) {
  // Each column a dependency names, its values numbered as they come.
  std::vector<char> used(width, 0);
  for (const auto& [lhs, rhs] : fds)
    for (const Columns* side : {&lhs, &rhs})
      for (const std::size_t c : *side) used[c] = 1;
  std::vector<ValueNumbers> numbers(width);
  std::vector<std::vector<std::string>> values(width);
  std::vector<std::vector<char>> marks(width);
  std::vector<std::uint32_t> code(width, 0);
  std::vector<std::uint32_t> missing_code(width, kNoValue);  // under kEqual, numbered as a value
  // Under kNeverEqual each missing value is its own, numbered from here on
  // and never held.
  constexpr std::uint32_t kFirstLoose = 0x80000000u;
  std::uint32_t fresh_missing = kFirstLoose;
  // The state of one dependency; first_right, first_row and broken are indexed by the number of
  // the left side.
  struct State {
    TupleNumbers left, right;
    std::vector<std::uint32_t> first_right, first_row;
    std::vector<char> broken;
    std::vector<std::uint32_t> scratch;
  };
  std::vector<State> states;
  for (const auto& [lhs, rhs] : fds)
    states.push_back({TupleNumbers(lhs.size()), TupleNumbers(rhs.size()), {}, {}, {}, {}});
  std::vector<FdCheck> out(fds.size());
  auto text_of = [&](std::size_t c, std::uint32_t v) {
    // The range is tested first because a loose number is no index into marks.
    return v >= kFirstLoose || marks[c][v] ? std::string("NULL") : values[c][v];
  };
  auto side_text = [&](const Columns& columns, const std::uint32_t* tuple) {
    std::string text;
    for (std::size_t i = 0; i < columns.size(); ++i)
      text += (i ? ", " : "") + names[columns[i]] + "=" + text_of(columns[i], tuple[i]);
    return text;
  };
  std::uint32_t row = 0;
  const RowSink sink = [&](const std::vector<std::string_view>& fields, const std::vector<char>& missing) {
    for (std::size_t c = 0; c < width; ++c) {
      if (!used[c]) continue;
      if (!missing[c]) {
        code[c] = numbers[c].number(fields[c], values[c], marks[c]);
      } else if (nulls == NullRule::kNeverEqual) {
        code[c] = fresh_missing++;
      } else {
        if (missing_code[c] == kNoValue) {
          // The texts and marks grow together, so this number is an index into both, and the mark
          // makes it print as NULL.
          missing_code[c] = static_cast<std::uint32_t>(values[c].size());
          values[c].emplace_back();
          marks[c].push_back(1);
        }
        code[c] = missing_code[c];
      }
    }
    for (std::size_t f = 0; f < fds.size(); ++f) {
      const auto& [lhs, rhs] = fds[f];
      State& s = states[f];
      s.scratch.resize(std::max(lhs.size(), rhs.size()));
      // The buffer serves both sides in turn, so the left tuple must be numbered before the right
      // one overwrites it.
      for (std::size_t i = 0; i < lhs.size(); ++i) s.scratch[i] = code[lhs[i]];
      const std::uint32_t left = s.left.number(s.scratch.data());
      for (std::size_t i = 0; i < rhs.size(); ++i) s.scratch[i] = code[rhs[i]];
      const std::uint32_t right = rhs.empty() ? 0 : s.right.number(s.scratch.data());
      if (left >= s.first_right.size()) {
        // Numbers come densely, except a single column's own value numbers
        // and missing values: those are spread out where they fall.
        if (left >= kFirstLoose) continue;  // a missing value under kNeverEqual agrees with no row
        s.first_right.resize(left + 1, kNoValue);
        s.first_row.resize(left + 1, 0);
        s.broken.resize(left + 1, 0);
      }
      // kNoValue stands for a left side not met yet, which includes the gaps that resizing leaves.
      if (s.first_right[left] == kNoValue) {
        s.first_right[left] = right;
        s.first_row[left] = row;
        continue;
      }
      if (s.first_right[left] == right) continue;
      FdCheck& check = out[f];
      if (!s.broken[left]) {
        s.broken[left] = 1;
        ++check.groups;
      }
      if (check.pairs.size() < max_pairs) {
        check.pairs.emplace_back(s.first_row[left], row);
        std::vector<std::uint32_t> own(lhs.size());
        for (std::size_t i = 0; i < lhs.size(); ++i) own[i] = code[lhs[i]];
        const std::string left_text = side_text(lhs, own.data());
        std::vector<std::uint32_t> first_right(rhs.size()), now_right(rhs.size());
        // The first row itself is gone, so its right side is recovered from the number kept for
        // it.
        const std::uint32_t* stored = s.right.tuple(s.first_right[left], &s.first_right[left]);
        for (std::size_t i = 0; i < rhs.size(); ++i) first_right[i] = stored[i], now_right[i] = code[rhs[i]];
        const std::string joint = left_text.empty() ? "" : left_text + ", ";
        // Pair k has its texts at 2k and 2k + 1, the first row's before this one's, such as "A=1,
        // B=5" and "A=1, B=6".
        check.pair_texts.push_back(joint + side_text(rhs, first_right.data()));
        check.pair_texts.push_back(joint + side_text(rhs, now_right.data()));
      }
    }
    ++row;
    return true;
  };
  read(sink);
  return out;
}

}  // namespace morvelin
