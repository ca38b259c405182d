// The verdict: which chase decides it.
//
// When every dependency that can change a cell is a key, the merging chase
// alone decides, exactly. When some are keys, merging on those first may
// already find an all-0 row. If not, the bit-parallel pass for the
// distinguished symbol runs (where its bitsets fit in memory): it may find
// one, or show that it reached the chase's fixpoint. Otherwise the
// class-based chase decides.
#pragma once

#include <cstddef>

#include "tableau.h"

namespace morvelin {

enum class ChasePlan {
  kAuto,          // as above, with the work spent on proving keys capped
  kClassesOnly,   // the class-based chase, whatever the keys
  kMergingFirst,  // as kAuto, with no cap on proving keys
  kZeroPassFirst, // no merging: the bit-parallel pass, then the class-based
                  // chase going on from the pass's state
};

// Above this many bytes of bitsets the bit-parallel pass is left out.
inline constexpr std::size_t kZeroPassMemory = std::size_t{64} << 20;

// What deciding took, for the benchmark and the tests.
struct VerdictReport {
  std::size_t effective = 0;  // dependencies that can change a cell
  std::size_t keys = 0;       // of those, the keys
  bool merged = false;        // the merging chase ran
  bool zero_pass = false;     // the bit-parallel pass ran
  bool classes = false;       // the class-based chase ran
};

// True when some row of the chased tableau is all 0 on the universe.
bool decide_lossless(const Schema& schema, ChasePlan plan = ChasePlan::kAuto,
                     VerdictReport* report = nullptr);

// The first component position whose row is all 0 on the universe at the
// chase's fixpoint, or -1; the fastest chase that reaches the fixpoint
// exactly decides it.
int first_distinguished_position(const Schema& schema);

}  // namespace morvelin
