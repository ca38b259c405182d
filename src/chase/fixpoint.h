// The chase's fixpoint, asked for what a section needs.
//
// Which engine answers is decided here and only here. When every dependency
// that can change a cell is a key, the merging chase alone decides, exactly.
// When some are keys, merging on those first may already find an all-0 row.
// If not, the bit-parallel pass for the distinguished symbol runs (where its
// bitsets fit in memory): it may find one, or show that it reached the
// chase's fixpoint. Otherwise the class-based chase decides. A tableau small
// enough to show goes through the pass-by-pass chase once its steps are
// asked for, and then that chase answers everything.
//
// Before any chase but merging, the components' closures may prove the
// decomposition lossy outright. In the chased tableau row w holds the
// distinguished symbol only in columns of R_w+, the closure of its
// component: map row w to a tuple that is 0 on R_w+ and fresh elsewhere,
// and every other row to the all-0 tuple; that relation satisfies every
// dependency (two rows that agree on X either are both all-0 there, or one
// is row w with X ⊆ R_w+, whose closure then holds the right side too), and
// each chase step keeps the mapping. So an all-0 row needs a component
// whose closure holds the whole universe; if none does, the decomposition
// is lossy.
//
// And one row alone may be grown to all 0: when row w is 0 on X, and some
// component holds X and y (its row is 0 there from the start, and 0 never
// leaves a cell), the two rows agree on X and the chase gives w a 0 in y.
// Each such step is a chase step, so a row grown to 0 on the whole universe
// proves the decomposition lossless, in time near the input's size; a
// chain of components is proven so at any length.
//
// Each engine runs at most once to its end; what it found is kept for the
// next question.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

#include "chase/join_tree.h"
#include "chase/passes.h"
#include "problem/tableau.h"

namespace morvelin {

class Chase;
struct KeyAnalysis;
struct RowChase;
struct ZeroPass;

// Above this many bytes of bitsets the bit-parallel pass is left out.
inline constexpr std::size_t kZeroPassMemory = std::size_t{64} << 20;

// What deciding took, for the benchmark and the tests.
struct VerdictReport {
  std::size_t effective = 0;  // dependencies that can change a cell
  std::size_t keys = 0;       // of those, the keys
  bool merged = false;        // the merging chase ran
  bool zero_pass = false;     // the bit-parallel pass ran
  bool classes = false;       // the class-based chase ran
  bool closures = false;      // lossy shown by the components' closures, no chase
  bool grown = false;         // lossless shown by growing one row alone
};

// The pass-by-pass chase with every change it made.
struct Walk {
  Tableau initial;
  Tableau final_tableau;
  std::vector<Step> steps;
};

// The cell changes the class-based chase makes, at most, where a tableau
// too large to show is described (how many cells changed, which row ends
// all a): each change costs time and memory, and a chain of 10,000
// reversed makes a hundred million (39 s and 1.5 GB). The verdict itself
// never stops at it.
inline constexpr std::uint64_t kCellChangeBudget = 2000000;

// first_all_a(): no row ends all a; some row does, the first not sought
// within the budget.
inline constexpr int kNoAllARow = -1;
inline constexpr int kAllARowNotSought = -2;

class Fixpoint {
 public:
  // Proving a dependency a key costs closures; `key_work` caps that work
  // (by default a few closures' worth, see fixpoint.cpp).
  explicit Fixpoint(const Schema& schema, std::optional<std::size_t> key_work = std::nullopt);
  ~Fixpoint();
  Fixpoint(const Fixpoint&) = delete;
  Fixpoint& operator=(const Fixpoint&) = delete;

  // True when some row of the chased tableau is all 0 on the universe.
  bool lossless();

  // The first component position whose row is all 0 on the universe at the
  // fixpoint, or kNoAllARow; kAllARowNotSought when the chase that finds it
  // would pass the budget set by set_all_a_budget (the verdict known).
  int first_all_a();
  void set_all_a_budget(std::uint64_t budget) { all_a_budget_ = budget; }

  // The symbol in a cell (row, column) at the fixpoint, numbered as the
  // pass-by-pass chase numbers it. The first call may run a whole chase.
  int cell(int row, int column);
  CellAt cells() {
    return [this](int r, int c) { return cell(r, c); };
  }

  // The pass-by-pass chase with its steps, run once: quadratic in the rows
  // per pass, meant for a tableau small enough to show.
  const Walk& walk();

  // How many times a cell changed on the way to the fixpoint, counted by the
  // class-based chase (which it runs if nothing else has); none when more
  // than `budget` changes would be needed, that chase then let go.
  std::optional<std::uint64_t> cell_changes(std::uint64_t budget);

  const VerdictReport& report() const { return report_; }

  // For a problem with multivalued or join dependencies, which the chase
  // that adds rows decides (and then it alone): that chase, run once within
  // the budget of rows set before.
  void set_row_budget(std::size_t max_rows) { max_rows_ = max_rows; }
  const RowChase& rows();
  // False when the budget of rows stopped the chase before it decided, and
  // no polynomial test applies.
  bool decided();
  // An acyclic decomposition without join dependencies (two components
  // among them) is decided by its join tree in polynomial time, however many
  // rows the chase would need; null when the test does not apply.
  const JoinTreeTest* join_tree_test();

 private:
  const KeyAnalysis& keys();
  // REQUIRES: closures_prove_lossy() ran before one_row_grows_complete().
  bool closures_prove_lossy();
  bool one_row_grows_complete();
  const ZeroPass* zero_pass_state();  // null when its bitsets would not fit
  Chase& full_chase();
  // Runs the class-based chase to its fixpoint within `budget` cell changes
  // and keeps it; false, keeping none, when it would need more.
  bool chase_within(std::uint64_t budget);

  const Schema& schema_;
  std::size_t key_work_;
  VerdictReport report_;
  std::optional<bool> lossless_;
  std::optional<int> first_all_a_;
  std::uint64_t all_a_budget_ = ~std::uint64_t{0};
  std::uint64_t stopped_at_ = 0;  // the budget a class-based chase stopped at, if one did
  std::unique_ptr<KeyAnalysis> keys_;
  std::unique_ptr<ZeroPass> pass_;
  bool pass_tried_ = false;
  std::unique_ptr<Chase> chase_;  // run to its fixpoint once built
  std::unique_ptr<Walk> walk_;
  std::vector<std::size_t> may_complete_;
  std::size_t max_rows_;
  std::unique_ptr<RowChase> rows_;
  std::optional<std::optional<JoinTreeTest>> join_tree_;
};

}  // namespace morvelin
