// What functional and multivalued dependencies imply together.
//
// The dependency basis of X is the partition of R - X into the smallest
// blocks such that X->>Y holds exactly when Y - X is a union of blocks.
// Beeri's algorithm builds it by splitting: each functional dependency
// U->V counts as the multivalued dependencies U->>A for each A in V - U,
// and a dependency U->>W splits a block B that U does not meet into B ∩ W
// and B - W. A name A outside X is functionally determined by X exactly
// when {A} is a block and A is on the right of some functional dependency
// whose left side does not hold it (the coalescence of the two kinds).
// R is every column of the schema.
#pragma once

#include <cstddef>
#include <vector>

#include "base/transcript.h"
#include "problem/tableau.h"

namespace morvelin {

// One split of the algorithm: `block` became `inside` and `outside` by
// deps[dep] (a functional dependency, read as dep.lhs->>column) or mvds[dep].
struct BasisSplit {
  bool functional = false;
  int dep = 0;
  int column = -1;  // the one name a functional dependency splits off
  std::vector<int> block, inside, outside;
};

struct DependencyBasis {
  std::vector<std::vector<int>> blocks;  // each sorted; ordered by their first column
  std::vector<int> closure;              // X+ under both kinds, sorted
  std::vector<BasisSplit> splits;        // when asked for
};

DependencyBasis dependency_basis(const Schema& schema, const std::vector<int>& x, bool record_splits = false);

// --closure beside X+ when multivalued dependencies are given: the basis
// of X step by step and the closure under both kinds.
void write_dependency_basis(Transcript& out, const Schema& schema, const std::vector<int>& x);

// Whether X->>Y follows from the dependencies of both kinds.
bool implies_multivalued(const Schema& schema, const std::vector<int>& x, const std::vector<int>& y);

}  // namespace morvelin
