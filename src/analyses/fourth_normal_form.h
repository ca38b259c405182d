// The fourth normal form: a component R_i is in 4NF when every nontrivial
// multivalued dependency X->>Y that holds in it (X, Y within R_i) has a
// superkey X of R_i. Functional dependencies count too (X->Y gives X->>Y),
// so 4NF implies BCNF.
//
// What holds in the projection onto R_i follows from the dependency basis:
// X->>Y holds there exactly when Y - X is a union of the blocks of X's
// basis, each cut to R_i. So R_i has a nontrivial dependency with left side
// X when the cut blocks are two or more, and X breaks 4NF when its closure
// misses a name of R_i. Trying every X is exponential in the width of R_i:
// the search runs within a budget of left sides and says when it stopped.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "base/transcript.h"
#include "chase/dependency_basis.h"
#include "problem/tableau.h"

namespace morvelin {

struct FourthNormalForm {
  bool decided = true;   // false: the budget ran out before a witness or the end
  bool in_4nf = true;    // when decided
  std::vector<int> lhs;  // the witness X->>Y: X, its closure and Y, all sorted
  std::vector<int> closure;
  std::vector<int> rhs;
  std::size_t tried = 0;  // left sides looked at
};

// Dependency bases already computed, by their left side: the basis of X
// over the whole schema is the same for every component it is cut to, so
// a decomposition that checks part after part computes each once.
class BasisCache {
 public:
  explicit BasisCache(const Schema& schema) : schema_(schema) {}
  const DependencyBasis& of(const std::vector<int>& x);

 private:
  const Schema& schema_;
  std::map<std::vector<int>, DependencyBasis> bases_;
  std::size_t cells_ = 0;  // the columns the bases hold, to keep memory bounded
};

// The smallest left side that breaks 4NF in `component` (sorted columns).
// `cache`, when given, keeps the bases for the next component.
FourthNormalForm check_4nf(const Schema& schema, const std::vector<int>& component, std::size_t budget,
                           BasisCache* cache = nullptr);

// "X->>Y: {X}+ = ..., X nem szuperkulcs": why a component is not in 4NF.
void write_4nf_witness(Transcript& out, const Schema& schema, const FourthNormalForm& f);

// The 4NF lines of -n: per row of the tableau its verdict (`forms`, one
// per row) with the witness, then the decomposition's weakest. Written when
// the problem has a multivalued or join dependency.
void write_4nf(Transcript& out, const Schema& schema, const std::vector<FourthNormalForm>& forms);

// The fifth normal form (project-join normal form) of a component, as far
// as it is decided: R_i is in 5NF when every join dependency that holds in
// it follows from its keys. Below 4NF it is not. For a component that holds
// every name the dependencies that hold are those given and what follows
// from them, so it is in 5NF exactly when every given dependency follows
// from the keys; with functional dependencies present the keys are those
// of the functional dependencies, which may be larger than the keys under
// every kind together, so only "yes" is sure then. Other components would
// need every join dependency over them tried: left undecided.
struct FifthNormalForm {
  enum class Verdict { kYes, kYesTwoNames, kNot4nf, kNo, kUndecided4nf, kUndecidedPart, kUndecidedKeys };
  Verdict verdict = Verdict::kUndecidedPart;
  int join = -1;  // kNo: the join dependency that does not follow from the keys
};

FifthNormalForm check_5nf(const Schema& schema, const std::vector<int>& component, std::size_t budget,
                          std::size_t max_keys);
// The same with the component's 4NF known.
FifthNormalForm check_5nf(const Schema& schema, const std::vector<int>& component, const FourthNormalForm& four,
                          std::size_t max_keys);

// The 5NF lines of -n (`forms`, one per row of the tableau), written when
// the problem has a join dependency.
void write_5nf(Transcript& out, const Schema& schema, const std::vector<FifthNormalForm>& forms);

}  // namespace morvelin
