// Decompositions the program proposes, and the proof it gives for each.
//
// 3NF synthesis: from a minimal cover, one component per left side X with
// every name X determines in the cover; a component holding a key of the
// whole schema when none does; a component contained in another dropped.
// It is lossless (the key's row of the tableau becomes all `a`, its
// closure being everything) and preserves every dependency (each of the
// cover's lies inside a component).
//
// BCNF decomposition: while a component S has a dependency X->A of its
// projection with X no superkey of S, S becomes X+ ∩ S and S − (X+ ∩ S −
// X). Each split is lossless (the two parts share X, which determines the
// first part), so the whole is; it may lose dependencies.
//
// Either way the program checks what it proposes with its own tests, as if
// it were read back from the file it writes.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "analyses/keys.h"
#include "analyses/normal_forms.h"
#include "base/transcript.h"
#include "problem/tableau.h"

namespace morvelin {

class Json;
struct JsonNames;

// What 3NF synthesis or BCNF decomposition made of a schema: the new
// components and how each came about.
struct Normalization {
  std::vector<std::vector<int>> components;  // columns, each sorted
  std::vector<Schema::Dependency> deps;      // the minimal cover, canonical form
  std::vector<int> key_added;                // 3NF: the key added as a component, if one was
  std::vector<std::vector<int>> parts;       // 3NF: per dependency of `deps` its part, then the key added
  struct Dropped {
    std::size_t part;    // in `parts`
    std::size_t inside;  // the part that holds it (equal: an earlier one)
  };
  std::vector<Dropped> dropped;  // 3NF: parts contained in another
  struct Split {
    std::vector<int> from, lhs, first, second;  // BCNF: S, X, X+ ∩ S and the rest
    int rhs;
  };
  // The splits, while a report could list them: on at most kStepListLimit
  // names, the first kStepListLimit + 1 (a long chain splits thousands of
  // times, each split holding its part).
  std::vector<Split> splits;
  std::size_t split_count = 0;  // every split made
  // BCNF: the components too wide to project, split by the polynomial
  // method instead, each with the parts it gave.
  std::vector<std::pair<std::vector<int>, std::vector<std::vector<int>>>> by_method;
  bool complete = true;                     // false: a projection went past the budget (BCNF)
  std::vector<ComponentAnalysis> analyses;  // parallel to `components`
};

// Tsou and Fischer's method (1982): a lossless decomposition of the
// columns `z` (sorted) into parts in BCNF, in polynomially many closures and
// without a projection; for a component too wide to project.
std::vector<std::vector<int>> bcnf_without_projection(ProjectionContext& context, std::vector<int> z);

Normalization synthesize_3nf(const Schema& schema, std::size_t budget, std::size_t max_keys);
// The same with the schema's closures and cover already at hand in `context`
// (made from `schema`).
Normalization synthesize_3nf(const Schema& schema, ProjectionContext& context, std::size_t budget,
                             std::size_t max_keys);
Normalization decompose_bcnf(const Schema& schema, std::size_t budget, std::size_t max_keys);

// The decomposition as a problem file: one component per line, then the
// dependencies, names in the input's bytes.
std::string decomposition_text(const Schema& schema, const Normalization& d);

// A name of the decomposition that a problem file cannot hold so that it
// reads back as itself (see reads_back), or -1.
int unwritable_name(const Schema& schema, const Normalization& d);

// What the program's own tests say of a decomposition's problem file.
struct DecompositionCheck {
  std::vector<std::string> components;  // as the file gives them
  bool lossless = false;
  bool by_theorem = false;      // lossless as split on multivalued dependencies, not by the chase
  std::vector<bool> preserved;  // per dependency of the file
  std::string lost;             // the dependencies not preserved, as the report lists them
  bool preserving() const;
};

// Reads a problem file back as the program reads any problem: its
// components, whether it is lossless and which dependencies it loses.
DecompositionCheck check_file(const std::string& text);
void write_file_check(Transcript& out, const DecompositionCheck& check);

// Writes the section: how the decomposition was made, then `check` of the
// file written from it, then its components' forms. `bcnf` chooses the
// heading.
void write_decomposition(Transcript& out, const Schema& schema, const Normalization& d, const DecompositionCheck& check,
                         bool bcnf);

// --4nf: a 4NF decomposition of the whole schema by splitting on witnesses
// (X->>Y splits R into X∪Y and R-Y, losslessly), written as a problem file
// with the input's dependencies, and checked as the program checks any
// decomposition.
struct FourthNormalFormDecomposition {
  struct Split {
    std::vector<int> part;
    FourthNormalForm witness;
    std::vector<int> first, second;  // X∪Y and R-Y
  };
  std::vector<Split> splits;  // in the order made
  std::vector<std::vector<int>> parts;
  bool stopped = false;      // the budget stopped a part's 4NF test
  int unwritable = -1;       // a name that would not read back from a file, or -1
  std::string file;          // the problem file; empty when stopped or unwritable
  DecompositionCheck check;  // of `file`
};
// `max_keys` bounds the key searches of the polynomial path that functional
// dependencies alone take (4NF is then BCNF).
FourthNormalFormDecomposition decompose_4nf(const Schema& schema, std::size_t budget,
                                            std::size_t max_keys = kDefaultMaxKeys);
void write_4nf_decomposition(Transcript& out, const Schema& schema, const FourthNormalFormDecomposition& d);

// The section's JSON fields: whether a file was written and, if so, its
// components, dependencies, losslessness, lost dependencies and forms.
void write_decomposition_json(Json& json, const JsonNames& j, const Normalization& d, const DecompositionCheck& check,
                              bool written);

}  // namespace morvelin
