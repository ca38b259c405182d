#include "verdict.h"

#include <optional>

#include "chase.h"
#include "merging_chase.h"
#include "zero_pass.h"

namespace morvelin {

namespace {

std::size_t key_work(const Schema& schema) {
  std::size_t size = 0;
  for (const auto& d : schema.deps) size += d.lhs.size() + d.rhs.size();
  // A few closures' worth: where one closure settles most left sides that
  // is plenty, and where it does not, keys are rare and not worth the hunt
  // (on random 1000 x 1000 x 3000, which has none, a wider hunt cost more
  // than the chase gains).
  return 4 * size + (std::size_t{1} << 16);
}

}  // namespace

int first_distinguished_position(const Schema& schema) {
  const int positions = static_cast<int>(schema.row_of.size());
  const KeyAnalysis keys = find_keys(schema, key_work(schema));
  if (keys.all_keys()) {
    MergingChase merging(schema, keys);
    merging.run(false);
    for (int i = 0; i < positions; ++i)
      if (merging.row_complete(schema.row_of[i])) return i;
    return -1;
  }
  if (zero_pass_bytes(schema) <= kZeroPassMemory) {
    const ZeroPass pass = zero_pass(schema, keys.deps);
    if (pass.fixpoint) {
      return distinguished_row(schema, [&](int r, int c) { return pass.zeros.has(r, c) ? 0 : 1; });
    }
  }
  Chase chase(schema);
  chase.run(false);
  return distinguished_row(schema, [&](int r, int c) { return chase.symbol(r, c); });
}

bool decide_lossless(const Schema& schema, ChasePlan plan, VerdictReport* report) {
  VerdictReport local;
  VerdictReport& r = report != nullptr ? *report : local;
  r = VerdictReport{};
  if (plan == ChasePlan::kClassesOnly) {
    r.classes = true;
    return Chase(schema).run();
  }
  const std::size_t work = plan == ChasePlan::kAuto ? key_work(schema) : SIZE_MAX;
  const KeyAnalysis keys = find_keys(schema, plan == ChasePlan::kZeroPassFirst ? 0 : work);
  r.effective = keys.deps.size();
  r.keys = keys.keys;
  if (plan != ChasePlan::kZeroPassFirst && (keys.keys > 0 || keys.all_keys())) {
    r.merged = true;
    if (MergingChase(schema, keys).run()) return true;
    if (keys.all_keys()) return false;
  }
  std::optional<ZeroPass> pass;
  if (zero_pass_bytes(schema) <= kZeroPassMemory) {
    r.zero_pass = true;
    pass = zero_pass(schema, keys.deps);
    if (pass->complete || pass->fixpoint) return pass->complete;
  }
  r.classes = true;
  // Going on from the pass's state is exact too, but measured slower than
  // starting afresh (random 1000 x 1000 x 3000: 359 ms against 311 ms): the
  // first look at each dependency then meets every row the pass made agree.
  if (plan == ChasePlan::kZeroPassFirst && pass) return Chase(schema, pass->zeros).run();
  return Chase(schema).run();
}

}  // namespace morvelin
