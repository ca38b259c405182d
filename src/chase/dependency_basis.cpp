/*
 * Computes a dependency basis by refining a partition, and answers questions from the result. Both
 * kinds of dependency are first turned into splitters, which are then applied to the blocks,
 * starting from the single block R - X, until a whole pass splits nothing. The closure is read off
 * the finished blocks. The report replays the recorded splits in the order they were made, while
 * the implication test needs only the final blocks.
 */
#include "chase/dependency_basis.h"

#include <algorithm>

#include "base/set_ops.h"
#include "base/texts.h"
#include "problem/names.h"
#include "problem/tableau.h"

namespace morvelin {

namespace {

// U->>W with W - U, as the splitting uses it.
struct Splitter {
  std::vector<char> lhs, rhs;  // by column
  // Tells whether dep indexes schema.deps or schema.mvds; column is -1 for the latter.
  bool functional;
  int dep, column;
};

std::vector<char> mask_of(const std::vector<int>& columns, std::size_t n) {
  std::vector<char> mask(n, 0);
  for (const int c : columns) mask[static_cast<std::size_t>(c)] = 1;
  return mask;
}

}  // namespace

DependencyBasis dependency_basis(const Schema& schema, const std::vector<int>& x, bool record_splits) {
  const std::size_t n = schema.columns.size();
  const std::vector<char> in_x = mask_of(x, n);
  std::vector<Splitter> splitters;
  std::vector<char> determined(n, 0);  // on the right of a functional dependency, not on its left
  for (std::size_t d = 0; d < schema.deps.size(); ++d) {
    const Schema::Dependency& dep = schema.deps[d];
    const std::vector<char> lhs = mask_of(dep.lhs, n);
    for (const int a : dep.rhs) {
      // A name on both sides is trivial and must not count as determined: AB->B alone never yields
      // B.
      if (lhs[a]) continue;
      determined[a] = 1;
      std::vector<char> rhs(n, 0);
      rhs[a] = 1;
      splitters.push_back({lhs, std::move(rhs), true, static_cast<int>(d), a});
    }
  }
  for (std::size_t m = 0; m < schema.mvds.size(); ++m) {
    const Schema::Dependency& dep = schema.mvds[m];
    splitters.push_back({mask_of(dep.lhs, n), mask_of(dep.rhs, n), false, static_cast<int>(m), -1});
  }

  DependencyBasis basis;
  std::vector<int> rest;
  for (std::size_t c = 0; c < n; ++c)
    if (!in_x[c]) rest.push_back(static_cast<int>(c));
  if (!rest.empty()) basis.blocks.push_back(std::move(rest));
  // One pass may not do, since a split can free a block from a left side it met. For X = A over
  // ABCD with B->>C tried before A->>B, the first pass skips BCD for B->>C and then splits it into
  // B and CD; the second splits CD into C and D. Each split adds a nonempty block, so there are at
  // most n - 1 of them.
  for (bool changed = true; changed;) {
    changed = false;
    for (const Splitter& s : splitters) {
      for (std::size_t b = 0; b < basis.blocks.size(); ++b) {
        const std::vector<int>& block = basis.blocks[b];
        std::vector<int> inside, outside;
        bool meets_lhs = false;
        for (const int c : block) {
          // Names of X are in no block, so only the part of a left side outside X can hold a split
          // back.
          meets_lhs = meets_lhs || s.lhs[c];
          (s.rhs[c] ? inside : outside).push_back(c);
        }
        if (meets_lhs || inside.empty() || outside.empty()) continue;
        // Recorded before the moves below, while `block` still refers to the undivided block and
        // both halves are intact.
        if (record_splits) basis.splits.push_back({s.functional, s.dep, s.column, block, inside, outside});
        basis.blocks[b] = std::move(inside);
        basis.blocks.push_back(std::move(outside));
        changed = true;
      }
    }
  }
  // Splitting keeps the columns of a block ascending and blocks are disjoint, so this orders them
  // by first column.
  std::sort(basis.blocks.begin(), basis.blocks.end());
  basis.closure = x;
  // Being alone in a block is not enough: a multivalued dependency can isolate B without fixing
  // its value, so some functional dependency must also have B on its right.
  for (const std::vector<int>& block : basis.blocks)
    if (block.size() == 1 && determined[block[0]]) basis.closure.push_back(block[0]);
  basis.closure = sorted_unique(std::move(basis.closure));
  return basis;
}

namespace {

std::string blocks_text(const Schema& schema, const std::vector<std::vector<int>>& blocks) {
  const std::string out = join(blocks, " | ", [&](const std::vector<int>& block) { return names_text(schema, block); });
  return out.empty() ? "{}" : out;
}

}  // namespace

void write_dependency_basis(Transcript& out, const Schema& schema, const std::vector<int>& x) {
  const DependencyBasis basis = dependency_basis(schema, x, true);
  const std::string name = "{" + names_text(schema, x) + "}";
  out.own(text::kBasisHeading).user(name).end_line();
  std::vector<int> rest;
  for (std::size_t c = 0; c < schema.columns.size(); ++c)
    if (std::find(x.begin(), x.end(), static_cast<int>(c)) == x.end()) rest.push_back(static_cast<int>(c));
  out.own(text::kBasisStart).user(rest.empty() ? "{}" : names_text(schema, rest)).end_line();
  for (const BasisSplit& s : basis.splits) {
    const std::string by = s.functional ? names_text(schema, schema.deps[s.dep].lhs) + "->" + schema.columns[s.column]
                                        : multivalued_text(schema, schema.mvds[s.dep]);
    out.user(by + ": " + names_text(schema, s.block) + " -> " + names_text(schema, s.inside) + " | " +
             names_text(schema, s.outside))
        .end_line();
  }
  out.own(text::kBasisEnd).user(blocks_text(schema, basis.blocks)).end_line();
  out.own(text::kBasisClosure).user(name + "+ = " + names_text(schema, basis.closure)).end_line();
}

bool implies_multivalued(const Schema& schema, const std::vector<int>& x, const std::vector<int>& y) {
  const DependencyBasis basis = dependency_basis(schema, x);
  const std::vector<char> in_y = mask_of(y, schema.columns.size());
  // Y - X must take every block it meets whole (the blocks part R - X).
  for (const std::vector<int>& block : basis.blocks) {
    std::size_t held = 0;
    for (const int c : block) held += in_y[c];
    if (held != 0 && held != block.size()) return false;
  }
  return true;
}

}  // namespace morvelin
