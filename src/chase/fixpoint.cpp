#include "chase/fixpoint.h"

#include <algorithm>
#include <iterator>

#include "chase/chase.h"
#include "chase/dependency_basis.h"
#include "chase/merging_chase.h"
#include "chase/row_chase.h"
#include "chase/zero_pass.h"
#include "problem/closures.h"

namespace morvelin {

namespace {

// Whether the closure of a row's names under `closures` holds the whole
// universe; nothing when `work` runs out first.
std::optional<bool> holds_universe(const Schema& schema, Closures& closures, std::size_t row, std::size_t& work) {
  std::size_t reached = 0;
  const std::vector<std::int32_t> start(schema.row_columns[row].begin(), schema.row_columns[row].end());
  const bool finished = closures.reach(start.data(), start.data() + start.size(), work, [&](int c) {
    if (static_cast<std::size_t>(c) < schema.universe_size) ++reached;
    return reached < schema.universe_size;
  });
  if (!finished) return std::nullopt;
  return reached == schema.universe_size;
}

std::size_t default_key_work(const Schema& schema) {
  std::size_t size = 0;
  for (const auto& d : schema.deps) size += d.lhs.size() + d.rhs.size();
  // A few closures' worth: where one closure settles most left sides that
  // is plenty, and where it does not, keys are rare and not worth the hunt
  // (on random 1000 x 1000 x 3000, which has none, a wider hunt cost more
  // than the chase gains).
  return 4 * size + (std::size_t{1} << 16);
}

}  // namespace

Fixpoint::Fixpoint(const Schema& schema, std::optional<std::size_t> key_work)
    : schema_(schema), key_work_(key_work.value_or(default_key_work(schema))), max_rows_(kDefaultMaxRows) {}

Fixpoint::~Fixpoint() = default;

const KeyAnalysis& Fixpoint::keys() {
  if (!keys_) {
    keys_ = std::make_unique<KeyAnalysis>(find_keys(schema_, key_work_));
    report_.effective = keys_->deps.size();
    report_.keys = keys_->keys;
  }
  return *keys_;
}

const ZeroPass* Fixpoint::zero_pass_state() {
  if (!pass_tried_) {
    pass_tried_ = true;
    if (zero_pass_bytes(schema_) <= kZeroPassMemory) {
      report_.zero_pass = true;
      pass_ = std::make_unique<ZeroPass>(zero_pass(schema_, keys().deps));
    }
  }
  return pass_.get();
}

Chase& Fixpoint::full_chase() {
  chase_within(~std::uint64_t{0});
  return *chase_;
}

const Walk& Fixpoint::walk() {
  if (!walk_) {
    walk_ = std::make_unique<Walk>();
    walk_->initial = initial_tableau(schema_);
    walk_->final_tableau = walk_->initial;
    chase_by_passes(schema_, walk_->final_tableau, &walk_->steps);
  }
  return *walk_;
}

bool Fixpoint::closures_prove_lossy() {
  const KeyAnalysis& k = keys();
  if (schema_.row_count() == 0) return true;
  // A universe name on no right side stays where it starts: a complete row
  // must hold every such name from the start. Only those rows are looked
  // at here and when a row is grown alone.
  std::vector<char> derived(schema_.columns.size(), 0);
  for (const std::int32_t y : k.deps.rhs_items) derived[y] = 1;
  std::vector<int> fixed;
  for (std::size_t c = 0; c < schema_.universe_size; ++c)
    if (derived[c] == 0) fixed.push_back(static_cast<int>(c));
  may_complete_.clear();
  for (std::size_t r = 0; r < schema_.row_count(); ++r) {
    const std::vector<int>& held = schema_.row_columns[r];
    if (std::includes(held.begin(), held.end(), fixed.begin(), fixed.end())) may_complete_.push_back(r);
  }
  Closures closures(schema_.columns.size(), k.deps);
  // The closures share one cap: past it the question stays open and the
  // chases decide, as they always could.
  std::size_t work = key_work_;
  for (const std::size_t r : may_complete_) {
    const std::optional<bool> holds = holds_universe(schema_, closures, r, work);
    if (!holds || *holds) return false;  // open, or this row may complete
  }
  return true;
}

bool Fixpoint::one_row_grows_complete() {
  const KeyAnalysis& k = keys();
  std::vector<std::int32_t> holders_start, holders;
  index_by_column(
      schema_.columns.size(),
      [&](auto emit) {
        for (std::size_t r = 0; r < schema_.row_count(); ++r)
          for (int c : schema_.row_columns[r]) emit(c, static_cast<std::int32_t>(r));
      },
      holders_start, holders);
  auto holds = [&](std::size_t row, int c) {
    const std::vector<int>& held = schema_.row_columns[row];
    return std::binary_search(held.begin(), held.end(), c);
  };
  // The steps one row can take: X -> y where some component holds X and y.
  std::vector<Schema::Dependency> steps;
  std::size_t work = key_work_;
  for (std::size_t e = 0; e < k.deps.size(); ++e) {
    const std::int32_t* x = k.deps.lhs_begin(e);
    const std::int32_t* x_end = k.deps.lhs_end(e);
    Schema::Dependency step{std::vector<int>(x, x_end), {}};
    for (const std::int32_t* y = k.deps.rhs_begin(e); y != k.deps.rhs_end(e); ++y) {
      // Rows holding y, narrowed to those holding X too.
      bool supported = false;
      for (std::int32_t i = holders_start[*y]; i < holders_start[*y + 1] && !supported; ++i) {
        if (work == 0) return false;
        --work;
        supported = std::all_of(x, x_end, [&](int c) { return holds(static_cast<std::size_t>(holders[i]), c); });
      }
      if (supported) step.rhs.push_back(*y);
    }
    if (!step.rhs.empty()) steps.push_back(std::move(step));
  }
  const EffectiveDependencies usable(schema_.columns.size(), steps);
  Closures closures(schema_.columns.size(), usable);
  for (const std::size_t r : may_complete_) {
    const std::optional<bool> holds = holds_universe(schema_, closures, r, work);
    if (!holds) return false;
    if (*holds) return true;
  }
  return false;
}

bool Fixpoint::chase_within(std::uint64_t budget) {
  if (chase_) return true;
  // A chase that stopped at this budget already would stop here again.
  if (stopped_at_ != 0 && budget <= stopped_at_) return false;
  auto chase = std::make_unique<Chase>(schema_);
  chase->set_change_budget(budget);
  chase->run(false);
  if (chase->stopped()) {
    stopped_at_ = budget;
    return false;
  }
  report_.classes = true;
  chase_ = std::move(chase);
  return true;
}

std::optional<std::uint64_t> Fixpoint::cell_changes(std::uint64_t budget) {
  if (!chase_within(budget)) return std::nullopt;
  return chase_->cell_changes();
}

int Fixpoint::cell(int row, int column) {
  if (schema_.adds_rows()) return rows().rows[row][column];
  if (walk_) return walk_->final_tableau[row][column];
  return full_chase().symbol(row, column);
}

const RowChase& Fixpoint::rows() {
  if (!rows_) rows_ = std::make_unique<RowChase>(chase_with_rows(schema_, max_rows_));
  return *rows_;
}

bool Fixpoint::decided() { return !schema_.adds_rows() || join_tree_test() != nullptr || rows().decided(); }

const JoinTreeTest* Fixpoint::join_tree_test() {
  if (!join_tree_) join_tree_ = morvelin::join_tree_test(schema_);
  return *join_tree_ ? &**join_tree_ : nullptr;
}

int Fixpoint::first_all_a() {
  if (first_all_a_) return *first_all_a_;
  // The chase that adds rows may reach its all-0 row among the rows it
  // added, which no component names: -1 here, and still lossless.
  if (schema_.adds_rows()) return *(first_all_a_ = distinguished_row(schema_, cells()));
  int found;
  if (walk_ || chase_) {
    found = distinguished_row(schema_, cells());
  } else if (keys().all_keys()) {
    report_.merged = true;
    MergingChase merging(schema_, keys());
    merging.run(false);
    found = -1;
    for (int i = 0; i < static_cast<int>(schema_.row_of.size()) && found < 0; ++i)
      if (merging.row_complete(schema_.row_of[i])) found = i;
  } else if (const ZeroPass* pass = zero_pass_state(); pass != nullptr && pass->fixpoint) {
    found = distinguished_row(schema_, [&](int r, int c) { return pass->zeros.has(r, c) ? 0 : 1; });
  } else {
    if (!chase_within(all_a_budget_)) {
      // The verdict by its own paths, which never use a stopped chase.
      first_all_a_ = lossless() ? kAllARowNotSought : kNoAllARow;
      return *first_all_a_;
    }
    found = distinguished_row(schema_, cells());
  }
  first_all_a_ = found;
  lossless_ = found >= 0;
  return found;
}

bool Fixpoint::lossless() {
  if (lossless_) return *lossless_;
  if (schema_.adds_rows()) {
    // The join tree answers without the chase when it can.
    if (const JoinTreeTest* tree = join_tree_test()) return *(lossless_ = tree->lossless);
    return *(lossless_ = rows().lossless());
  }
  // A fixpoint already at hand answers at once.
  if (walk_ || chase_) return first_all_a() != kNoAllARow;
  const KeyAnalysis& k = keys();
  if (k.keys > 0) {
    report_.merged = true;
    if (MergingChase(schema_, k).run()) return *(lossless_ = true);
    if (k.all_keys()) return *(lossless_ = false);
  }
  if (closures_prove_lossy()) {
    report_.closures = true;
    return *(lossless_ = false);
  }
  if (one_row_grows_complete()) {
    report_.grown = true;
    return *(lossless_ = true);
  }
  if (const ZeroPass* pass = zero_pass_state(); pass != nullptr && (pass->complete || pass->fixpoint))
    return *(lossless_ = pass->complete);
  // Stopping at the first all-0 row saves work when there is one; when
  // there is none the chase has reached its fixpoint and is kept.
  report_.classes = true;
  auto chase = std::make_unique<Chase>(schema_);
  lossless_ = chase->run(true);
  if (!*lossless_) chase_ = std::move(chase);
  return *lossless_;
}

}  // namespace morvelin
