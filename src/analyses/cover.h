// A minimal cover, in the three steps a textbook takes.
//
//  1. Every right side is split into single names; a name already on its
//     left side, and a dependency with nothing on the right, go away.
//  2. A left-hand name b of X->a is extraneous when a ∈ (X − b)+; each is
//     removed in turn, the closure taken under the dependencies as they
//     stand at that moment.
//  3. A dependency X->a is redundant when a ∈ X+ under the others; each is
//     removed in turn.
// The result is equivalent to the input, no left side holds an extraneous
// name and no dependency is redundant. It is not unique: the input's order
// decides which of two interchangeable dependencies or names stays.
#pragma once

#include <vector>

#include "base/transcript.h"
#include "problem/tableau.h"

namespace morvelin {

class Json;
struct JsonNames;

struct MinimalCover {
  struct Split {
    int dep;                       // in the schema
    std::vector<int> rhs;          // the single names it became, as written
    std::vector<int> dropped_rhs;  // right-hand names on its left side
  };
  struct Reduction {
    int dep;                   // the split dependency, in `split_deps`
    int name;                  // the left-hand name removed
    std::vector<int> closure;  // (X − name)+, when it was computed whole
  };
  struct Removal {
    int dep;                   // in `split_deps`
    std::vector<int> closure;  // X+ under the rest, when computed whole
  };
  std::vector<Split> splits;                   // per schema dependency
  std::vector<Schema::Dependency> split_deps;  // after step 1: one name on the right
  std::vector<Schema::Dependency> reduced;     // after step 2, parallel to split_deps
  std::vector<Reduction> reductions;           // step 2, in order
  std::vector<Removal> removals;               // step 3, in order
  std::vector<int> kept;                       // indices into `reduced`: the cover
};

// `whole_closures`: record each closure that shows a step, in full (else
// the search stops at the name it looks for, and the closure is left empty).
MinimalCover minimal_cover(const Dependencies& schema, bool whole_closures);

// The cover with one dependency per left side, the left sides in the order
// they first appear.
std::vector<Schema::Dependency> canonical_cover(const MinimalCover& cover);

// What step 3 and uniqueness rest on, from closures over the cover's
// sets: per kept dependency X+ under the other kept ones (without its right
// side: so it is needed), and another cover that another order of the
// steps gives, when one is found.
struct CoverFacts {
  std::vector<std::vector<int>> kept_closure;  // per reduced dependency; empty when not kept
  std::vector<int> duplicate_of;               // per reduced dependency: an equal kept one, or -1 (when checked)
  bool checked = false;                        // small enough to check uniqueness
  std::vector<Schema::Dependency> other;       // another cover, when one exists
  int ambiguous_left = -1;                     // the split dependency whose other left side gave it, or -1
  bool left_unique = true;                     // every left side had one minimal part
};

// The section's result, computed once for its text and its JSON.
struct CoverAnalysis {
  MinimalCover cover;
  CoverFacts facts;
  std::vector<Schema::Dependency> canonical;
};
// Closures are recorded whole for a schema of at most `whole_limit` names;
// beyond it a step names only what the closure reached.
CoverAnalysis analyse_cover(const Dependencies& schema, std::size_t whole_limit);

// Writes the three steps, the cover and its canonical form, and whether
// another order of the steps gives another cover.
void write_cover(Transcript& out, const Dependencies& schema, const CoverAnalysis& analysis);

// The section's JSON field: the cover's dependencies.
void write_cover_json(Json& json, const JsonNames& j, const CoverAnalysis& analysis);

}  // namespace morvelin
