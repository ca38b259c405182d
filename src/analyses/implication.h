// Does a dependency follow? --implies X->Y and --equivalent FILE.
//
// X->Y follows from F exactly when Y lies in the closure X+. When it does,
// the closure's steps turn into a derivation by Armstrong's axioms, the way
// an exam asks for it: X->X by reflexivity, and for each dependency U->V
// that the closure used (only those Y needs, found backwards from Y), X->U
// by decomposition of what X reaches so far, X->V by transitivity, and
// X->(reached ∪ V) by union; at the end X->Y by decomposition. When it does
// not, X+ shows it, and so does the relation of two rows that agree exactly
// on X+: it satisfies F (a dependency whose left side lies in X+ has its
// right side there too) and breaks X->Y.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "base/transcript.h"
#include "problem/tableau.h"

namespace morvelin {

class Json;
struct JsonNames;

struct Derivation {
  enum class Rule { kGiven, kReflexivity, kTransitivity, kUnion, kDecomposition };
  struct Line {
    std::vector<int> lhs, rhs;  // sorted columns
    Rule rule = Rule::kGiven;
    int dep = -1;                 // kGiven: the schema's dependency
    int first = -1, second = -1;  // the lines it uses (0-based), -1 for none
  };
  std::vector<Line> lines;
};

// Names the schema lacks count as columns after its own, in the order of
// `unknown`: each is in its own closure only.
//
// With multivalued dependencies given, or X->>Y asked, both kinds decide
// together, by the dependency basis of X: X->Y follows when Y lies in the
// closure under both kinds, X->>Y when Y - X is a union of the basis's
// blocks. When it does not, two rows that differ on one block of the basis
// (and agree everywhere else) satisfy every given dependency of both kinds
// and break the asked one: a functional dependency U->V that they both
// agree on the left of never splits a block it does not meet, and neither
// does a multivalued one (that is how the blocks were made).
struct Implication {
  std::vector<int> lhs, rhs;         // the columns named, sorted
  std::vector<std::string> unknown;  // names the schema does not have
  std::vector<int> closure;          // X+, sorted (under both kinds with multivalued dependencies)
  bool implied = false;
  bool multivalued = false;  // X->>Y was asked
  bool by_basis = false;     // decided by the dependency basis (multivalued dependencies take part)
  bool undecided = false;    // join dependencies are given, and the basis did not imply it
  Derivation derivation;     // when implied by the functional dependencies alone
  std::vector<int> apart;    // not implied: the columns on which the two rows differ
};

// The schema with the names it lacks as columns of their own, after its
// own, as an Implication's columns count them: each is in its own closure
// and in no other. Copied into `extended` only when there are such names.
const Schema& with_names(const Schema& schema, const std::vector<std::string>& unknown, Schema& extended);

// `written` is "X->Y" or "X->>Y" (names joined by ','). A name the schema
// lacks follows only from itself: X->Y with it on the right only is no
// consequence.
Implication check_implication(const Schema& schema, const std::string& written);

// Whether the two rows of a "no" (equal but on `apart`) satisfy every
// given functional and multivalued dependency and break the asked one:
// checked before they are shown.
bool counterexample_holds(const Schema& schema, const Implication& result);

// The lines of --implies for one dependency.
void write_implication(Transcript& out, const Schema& schema, const std::string& written, const Implication& result);

// --equivalent: both sets of dependencies over one set of columns, the
// input's first, then the other file's, matched by name.
struct Equivalence {
  Schema both;
  std::size_t ours = 0;                   // both.deps[0, ours) are the input's
  std::vector<std::size_t> not_by_file;   // the input's that the file's do not imply
  std::vector<std::size_t> not_by_input;  // the file's that the input's do not imply
  bool equivalent() const { return not_by_file.empty() && not_by_input.empty(); }
};
Equivalence check_equivalence(const Schema& schema, const Schema& other);
void write_equivalence(Transcript& out, const Equivalence& e);
// The section's JSON fields: the answer and each side's dependencies that
// the other does not imply, as text.
void write_equivalence_json(Json& json, const JsonNames& j, const Equivalence& e);

// The first dependency of deps[from, to) that deps[with_from, with_to) does
// not imply, by closures under those alone.
std::optional<std::size_t> first_not_implied(const Schema& schema, std::size_t from, std::size_t to,
                                             std::size_t with_from, std::size_t with_to);

// Every dependency of deps[from, to) that deps[with_from, with_to) does not
// imply, in order.
std::vector<std::size_t> not_implied(const Schema& schema, std::size_t from, std::size_t to, std::size_t with_from,
                                     std::size_t with_to);

// One --implies answer as a JSON object: the answer, X+ and the derivation.
std::string implication_json(const JsonNames& j, const std::string& written, const Implication& result);

}  // namespace morvelin
