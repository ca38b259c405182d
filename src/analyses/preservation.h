// Dependency preservation: is every dependency implied by the union of the
// dependencies' projections onto the components?
//
// No projection is computed. For X->Y, start with Z = X and, while some
// component R adds anything, let Z grow by (Z ∩ R)+ ∩ R, the closure taken
// under all the dependencies. X->Y is preserved exactly when Y ⊆ Z at the
// end. Z only ever gains names that components hold, so a right-hand name no
// component holds is preserved only when the left side names it too; an
// empty right side is always preserved.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include "analyses/normal_forms.h"
#include "base/transcript.h"
#include "problem/tableau.h"

namespace morvelin {

class Json;
struct JsonNames;

// Per dependency, in input order: whether it is preserved. Closures by the
// linear-time counting algorithm, memoized; a component is looked at again
// only when Z gained one of its names; each test stops as soon as Y ⊆ Z.
std::vector<bool> preserved_dependencies(const Schema& schema);

// Whether every dependency of such a list is preserved (so also an empty one).
bool all_preserved(const std::vector<bool>& preserved);

// How the test grows Z for dependency `d`, component by component in
// input order, round after round: each component that added names, the
// final Z and the right-hand names it lacks.
struct PreservationTrace {
  struct Step {
    int component;  // position
    std::vector<int> added;
  };
  std::vector<Step> steps;
  std::vector<int> z, lacks;
};
PreservationTrace preservation_trace(const Schema& schema, std::size_t d);

// The section's result, computed once for its text and its JSON.
struct Preservation {
  // Each component's projected dependencies, their minimal cover, in the
  // order of the tableau's rows, as worked solutions list them before they
  // test each dependency: only for a schema a student writes out (at most
  // kStepListLimit names); empty otherwise.
  std::vector<ComponentAnalysis> projections;
  std::vector<bool> preserved;  // per dependency, in input order
  // Why a dependency is not preserved: where the growth of Z stopped. Each
  // costs a growth of its own, so a large schema has the first
  // kStepListLimit explained and the rest counted.
  std::vector<std::pair<std::size_t, PreservationTrace>> explained;
  std::size_t unexplained = 0;
  bool all() const;
};
// `budget` and `max_keys` bound each projection as --normal-forms does.
Preservation check_preservation(const Schema& schema, std::size_t budget, std::size_t max_keys);

// Writes the section: each component's projected dependencies, then
// "Függőségőrzés:", a line per dependency saying whether it is preserved
// and, when it is not, where the growth of Z stopped and what it lacks
// (with `steps`, each component's growth first), and the answer for the
// whole decomposition.
void write_preservation(Transcript& out, const Schema& schema, const Preservation& p, bool steps = false);

// The section's JSON fields: each dependency with whether it is preserved,
// and whether all are.
void write_preservation_json(Json& json, const JsonNames& j, const Preservation& p);

}  // namespace morvelin
