// The tableau and the chase's steps as a student draws them: `a` for the
// distinguished symbol, `b<k>` for symbol k, one line per component.
#pragma once

#include <iosfwd>

#include "console.h"
#include "lossless_test.h"

namespace morvelin {

// Above this many components or columns the steps are counted, not listed.
inline constexpr std::size_t kStepListLimit = 50;

// Runs the chase step by step and writes the initial tableau, the steps and
// the final tableau to `console` (the program's own words through
// `encoding`) and to `report`. Returns whether some row ends all `a`.
bool write_chase_walkthrough(const Schema& schema, std::ostream& console,
                             const TextEncoding& encoding, std::ostream& report);

}  // namespace morvelin
