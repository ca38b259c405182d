#include "analyses/decompose.h"

#include <algorithm>
#include <iterator>
#include <map>

#include "analyses/attribute_closure.h"
#include "analyses/cover.h"
#include "analyses/keys.h"
#include "analyses/normal_forms.h"
#include "analyses/preservation.h"
#include "base/texts.h"
#include "chase/fixpoint.h"
#include "chase/passes.h"
#include "problem/json_names.h"
#include "problem/names.h"
#include "reading/notation.h"

namespace morvelin {

namespace {

bool contains(const std::vector<int>& big, const std::vector<int>& small) {
  return std::includes(big.begin(), big.end(), small.begin(), small.end());
}

}  // namespace

// The method: a scheme Y
// with no names A != B such that A is in (Y - A - B)+ is in BCNF. Starting
// from Y = Z, such a B is dropped while one exists; the Y left is a part,
// and, with A the name of the last drop, Y - A -> A, so Z splits losslessly
// into Y and Z - A, which is decomposed in turn.
std::vector<std::vector<int>> bcnf_without_projection(ProjectionContext& context, std::vector<int> z) {
  std::vector<std::vector<int>> parts;
  while (true) {
    std::vector<int> y = z;
    int last = -1;
    // (Two names are in BCNF only when neither comes from the empty set:
    // the pair test sees to that as well.)
    for (bool dropped = true; dropped;) {
      dropped = false;
      for (std::size_t i = 0; i < y.size(); ++i) {
        const int a = y[i];
        std::vector<int> rest = y;
        rest.erase(rest.begin() + static_cast<std::ptrdiff_t>(i));
        // The names one derivation of A starts from: every other B can go,
        // each going a step of the method (A stays derived from them).
        std::optional<std::vector<int>> from = context.support(rest, a);
        if (!from) continue;  // no B pairs with this A
        if (from->size() < rest.size()) {
          rest = std::move(*from);
          dropped = true;
        }
        // Then each B of those whose going still leaves A derived.
        for (std::size_t k = rest.size(); k-- > 0;) {
          std::vector<int> fewer = rest;
          fewer.erase(fewer.begin() + static_cast<std::ptrdiff_t>(k));
          if (!context.derives(fewer, a)) continue;
          rest = std::move(fewer);
          dropped = true;
        }
        if (!dropped) continue;
        rest.insert(std::upper_bound(rest.begin(), rest.end(), a), a);
        y = std::move(rest);
        last = a;
        break;
      }
    }
    parts.push_back(y);
    if (last < 0 || y.size() == z.size()) break;  // Z itself is in BCNF
    z.erase(std::find(z.begin(), z.end(), last));
  }
  return parts;
}

Normalization synthesize_3nf(const Schema& schema, std::size_t budget, std::size_t max_keys) {
  ProjectionContext context(schema);
  return synthesize_3nf(schema, context, budget, max_keys);
}

Normalization synthesize_3nf(const Schema& schema, ProjectionContext& context, std::size_t budget,
                             std::size_t max_keys) {
  Normalization d;
  d.deps = canonical_cover(context.whole_cover());
  std::vector<std::vector<int>>& parts = d.parts;
  for (const Schema::Dependency& dep : d.deps) {
    std::vector<int> part = dep.lhs;
    part.insert(part.end(), dep.rhs.begin(), dep.rhs.end());
    parts.push_back(sorted_unique(part));
  }
  const CandidateKeys keys = candidate_keys(schema, 1);
  const std::vector<int> key = keys.keys.empty() ? std::vector<int>{} : sorted_unique(keys.keys[0]);
  if (std::none_of(parts.begin(), parts.end(), [&](const std::vector<int>& p) { return contains(p, key); })) {
    d.key_added = key;
    if (!key.empty() || parts.empty()) parts.push_back(key);
  }
  // A part inside another (or equal to an earlier one) goes.
  const std::vector<long> holder = held_by(parts, schema.columns.size());
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (holder[i] >= 0) {
      d.dropped.push_back({i, static_cast<std::size_t>(holder[i])});
    } else {
      d.components.push_back(parts[i]);
    }
  }
  for (const std::vector<int>& part : d.components) {
    if (!d.key_added.empty() && part == d.key_added) {
      // A candidate key holds no nontrivial dependency (X->A inside K
      // would make K-A a key): in BCNF, its only key itself, with no
      // projection to search, however wide the key.
      ComponentAnalysis key;
      key.names = part;
      key.computed = true;
      key.keys = {part};
      key.form = NormalForm::kBCNF;
      d.analyses.push_back(std::move(key));
      continue;
    }
    // Each component of the synthesis is in 3NF by the theorem, which
    // stands where the projection does not.
    ComponentAnalysis analysis = context.analyse(part, budget, max_keys);
    analysis.by_method = NormalForm::k3NF;
    if (!analysis.computed) analysis.form = NormalForm::k3NF;
    d.analyses.push_back(std::move(analysis));
  }
  return d;
}

Normalization decompose_bcnf(const Schema& schema, std::size_t budget, std::size_t max_keys) {
  Normalization d;
  ProjectionContext context(schema);
  d.deps = canonical_cover(context.whole_cover());
  std::vector<int> all(schema.columns.size());
  for (std::size_t c = 0; c < all.size(); ++c) all[c] = static_cast<int>(c);
  std::vector<std::vector<int>> work = {all};
  // A dependency of the cover inside S whose left side is no superkey of S
  // breaks BCNF on S: found without the projection, and the closures of the
  // cover's left sides are the same for every S.
  std::vector<std::vector<int>> lhs_closure(d.deps.size());
  constexpr std::size_t kCachedNames = std::size_t{1} << 23;  // 32 MiB of closures
  std::size_t cached = 0;
  auto split_on = [&](const std::vector<int>& s, const std::vector<int>& lhs, const std::vector<int>& closure,
                      int rhs) {
    std::vector<int> first, second;
    std::set_intersection(s.begin(), s.end(), closure.begin(), closure.end(), std::back_inserter(first));
    // S and its first part walked side by side: a long chain splits
    // thousands of times, each S nearly as long as the chain.
    std::size_t at = 0;
    for (int c : s) {
      while (at < first.size() && first[at] < c) ++at;
      const bool in_first = at < first.size() && first[at] == c;
      if (!in_first || std::binary_search(lhs.begin(), lhs.end(), c)) second.push_back(c);
    }
    if (++d.split_count <= kStepListLimit + 1 && schema.columns.size() <= kStepListLimit)
      d.splits.push_back({s, lhs, first, second, rhs});
    // The second part waits under the first, so the parts come out in the
    // order they were split off.
    work.push_back(second);
    work.push_back(first);
  };
  // S marked name by name, so that each dependency costs its own size, not
  // the size of S: a long chain splits thousands of times.
  std::vector<char> in_s(schema.columns.size(), 0);
  auto all_in_s = [&](const std::vector<int>& names) {
    return std::all_of(names.begin(), names.end(), [&](int c) { return in_s[c] != 0; });
  };
  // A name of each left side (the first; -1 for an empty one), side by
  // side: most dependencies are passed over by it without reaching their
  // own lists, which lie elsewhere in memory.
  std::vector<int> lhs_name(d.deps.size(), -1);
  for (std::size_t k = 0; k < d.deps.size(); ++k)
    if (!d.deps[k].lhs.empty()) lhs_name[k] = d.deps[k].lhs.front();
  while (!work.empty()) {
    std::vector<int> s = std::move(work.back());
    work.pop_back();
    for (const int c : s) in_s[c] = 1;
    bool split = false;
    for (std::size_t k = 0; k < d.deps.size() && !split; ++k) {
      if (lhs_name[k] >= 0 && in_s[lhs_name[k]] == 0) continue;
      const Schema::Dependency& dep = d.deps[k];
      if (!all_in_s(dep.lhs)) continue;
      const auto inside = std::find_if(dep.rhs.begin(), dep.rhs.end(), [&](int y) { return in_s[y] != 0; });
      if (inside == dep.rhs.end()) continue;
      if (lhs_closure[k].empty() && context.one_determines(dep.lhs, s)) continue;  // a superkey of S
      if (lhs_closure[k].empty()) {
        // Kept within a bound: on a long chain every closure is long, and
        // each is wanted by the next part or two only.
        std::vector<int> closure = context.closure(dep.lhs);
        if (cached + closure.size() > kCachedNames) {
          for (std::vector<int>& kept : lhs_closure) std::vector<int>().swap(kept);
          cached = 0;
        }
        cached += closure.size();
        lhs_closure[k] = std::move(closure);
      }
      if (contains(lhs_closure[k], s)) continue;  // a superkey of S
      for (const int c : s) in_s[c] = 0;
      split_on(s, dep.lhs, lhs_closure[k], *inside);
      split = true;
    }
    if (split) continue;
    for (const int c : s) in_s[c] = 0;
    if (const int a = context.single_name_violation(s); a >= 0) {
      const std::vector<int> closure = context.closure({a});
      const auto other = std::find_if(
          s.begin(), s.end(), [&](int c) { return c != a && std::binary_search(closure.begin(), closure.end(), c); });
      split_on(s, {a}, closure, *other);
      continue;
    }
    const ComponentAnalysis a = context.analyse(s, budget, max_keys);
    // BCNF is decided without every key. Where the projection went past
    // the budget, the polynomial method splits S without one (a witness
    // seen without the projection would only lead to parts as wide).
    if (!a.computed) {
      std::vector<std::vector<int>> parts = bcnf_without_projection(context, s);
      for (const std::vector<int>& part : parts) {
        ComponentAnalysis analysis = context.analyse(part, budget, max_keys);
        analysis.by_method = NormalForm::kBCNF;
        if (!analysis.computed) analysis.form = NormalForm::kBCNF;
        d.components.push_back(part);
        d.analyses.push_back(std::move(analysis));
      }
      d.by_method.emplace_back(s, std::move(parts));
      continue;
    }
    if (!a.not_bcnf) {
      d.components.push_back(s);
      d.analyses.push_back(a);
      continue;
    }
    const NormalFormWitness& w = *a.not_bcnf;
    const std::vector<int> lhs = sorted_unique(w.lhs);
    split_on(s, lhs, context.closure(lhs), w.rhs);
  }
  return d;
}

std::string decomposition_text(const Schema& schema, const Normalization& d) {
  std::string text;
  for (const std::vector<int>& part : d.components) text += names_text(schema, part) + "\n";
  for (const Schema::Dependency& dep : d.deps)
    text += names_text(schema, dep.lhs) + "->" + names_text(schema, dep.rhs) + "\n";
  return text;
}

int unwritable_name(const Schema& schema, const Normalization& d) {
  for (const std::vector<int>& part : d.components)
    for (int c : part)
      if (!reads_back(schema.columns[c])) return c;
  for (const Schema::Dependency& dep : d.deps)
    for (const auto* side : {&dep.lhs, &dep.rhs})
      for (int c : *side)
        if (!reads_back(schema.columns[c])) return c;
  return -1;
}

static std::string lost_dependencies(const Schema& proposed, const std::vector<bool>& preserved) {
  // Exactly what is lost: B->C,D may keep B->C (inside a component) and
  // lose B->D alone, so each right-hand name of a dependency not kept
  // whole is tested on its own, all in one test.
  Schema split = proposed;
  split.deps.clear();
  std::vector<std::size_t> from;  // per split dependency: the file's
  for (std::size_t i = 0; i < preserved.size(); ++i)
    if (!preserved[i])
      for (const int y : proposed.deps[i].rhs) {
        split.deps.push_back({proposed.deps[i].lhs, {y}});
        from.push_back(i);
      }
  const std::vector<bool> kept = preserved_dependencies(split);
  std::string lost;
  for (std::size_t k = 0; k < kept.size();) {
    // The names one dependency of the file loses, together.
    Schema::Dependency gone{split.deps[k].lhs, {}};
    const std::size_t i = from[k];
    for (; k < kept.size() && from[k] == i; ++k)
      if (!kept[k]) gone.rhs.push_back(split.deps[k].rhs[0]);
    if (!gone.rhs.empty()) lost += (lost.empty() ? "" : "; ") + dependency_text(proposed, gone);
  }
  return lost;
}

DecompositionCheck check_file(const std::string& text) {
  // What the file says, read back as the program reads any problem.
  DecompositionCheck check;
  const Schema proposed = read_schema(text);
  check.components = proposed.components;
  Fixpoint fixpoint(proposed);
  check.lossless = fixpoint.lossless();
  // Only a file of split multivalued dependencies adds rows; each split
  // is lossless by the dependency it was made on.
  check.by_theorem = !fixpoint.decided();
  if (check.by_theorem) check.lossless = true;
  check.preserved = preserved_dependencies(proposed);
  if (!check.preserving()) check.lost = lost_dependencies(proposed, check.preserved);
  return check;
}

bool DecompositionCheck::preserving() const { return all_preserved(preserved); }

void write_file_check(Transcript& out, const DecompositionCheck& check) {
  for (const std::string& part : check.components) out.user(part).end_line();
  if (check.by_theorem) {
    out.own(text::k4nfByTheorem).end_line();
  } else {
    out.own(check.lossless ? text::kDecompositionLossless : text::kDecompositionLossy).end_line();
  }
  if (check.preserving()) {
    out.own(text::kDecompositionPreserving).end_line();
  } else {
    out.own(text::kDecompositionLost).user(" " + check.lost).end_line();
  }
}

void write_decomposition(Transcript& out, const Schema& schema, const Normalization& d, const DecompositionCheck& check,
                         bool bcnf) {
  out.end_line().own(bcnf ? text::kBcnfHeading : text::k3nfHeading).end_line();
  if (!d.complete) {
    out.own(text::kDecompositionStopped).end_line();
    return;
  }
  if (const int name = unwritable_name(schema, d); name >= 0) {
    out.own(text::kDecompositionUnwritableLead)
        .user(schema.columns[name])
        .own(text::kDecompositionUnwritableTail)
        .end_line();
    return;
  }
  // A split's dependency breaks BCNF in the part: X+ within it is X∪Y, not
  // the whole part.
  // Like a tableau's steps, a long run of splits is counted, not listed.
  const bool listed = d.split_count <= kStepListLimit && schema.columns.size() <= kStepListLimit;
  if (!listed && d.split_count > 0)
    out.user(std::to_string(d.split_count))
        .own(text::kSplitsCounted)
        .user(std::to_string(kStepListLimit))
        .own(text::kSplitsCountedTail)
        .end_line();
  for (const Normalization::Split& s : listed ? d.splits : std::vector<Normalization::Split>{})
    out.user(names_text(schema, s.from) + " ")
        .own(text::kDecompositionSplit)
        .user(" " + names_text(schema, s.lhs) + "->" + schema.columns[s.rhs] + " ({" + names_text(schema, s.lhs) + "}+")
        .own(text::kWithinPart)
        .user(" = " + names_text(schema, s.first) + ", " + names_text(schema, s.lhs) + " ")
        .own(text::kNfNotSuperkey)
        .user("): " + names_text(schema, s.first) + " ")
        .own(text::kSplitAnd)
        .user(" " + names_text(schema, s.second))
        .end_line();
  for (const auto& [from, parts] : d.by_method) {
    std::string listed;
    for (const std::vector<int>& part : parts) listed += (listed.empty() ? " " : "; ") + names_text(schema, part);
    out.user(names_text(schema, from) + " ").own(text::kDecompositionByMethod).user(listed).end_line();
  }
  // 3NF: a part per dependency of the cover, the key, what went and why.
  if (!bcnf && !d.deps.empty()) out.own(text::k3nfParts).end_line();
  for (std::size_t j = 0; j < d.deps.size() && !bcnf; ++j)
    out.user(names_text(schema, d.deps[j].lhs) + "->" + names_text(schema, d.deps[j].rhs) + ": " +
             names_text(schema, d.parts[j]))
        .end_line();
  if (!d.key_added.empty())
    out.own(text::kDecompositionKeyAdded).user(" " + names_text(schema, d.key_added)).end_line();
  for (const Normalization::Dropped& gone : d.dropped) {
    const std::vector<int>& part = d.parts[gone.part];
    const std::vector<int>& holder = d.parts[gone.inside];
    if (part == holder) {
      out.own(text::kDecompositionTwin).user(" " + names_text(schema, part)).end_line();
    } else {
      out.own(text::kDecompositionContained)
          .user(" " + names_text(schema, part))
          .own(text::kContainedIn)
          .user(names_text(schema, holder) + ")")
          .end_line();
    }
  }

  write_file_check(out, check);
  // The forms from the analyses made on the way: the file's dependencies
  // are equivalent to the input's, so each component's projection is the same.
  out.own(text::kNormalFormsHeading).end_line();
  for (std::size_t i = 0; i < d.components.size(); ++i)
    write_component_analysis(out, schema, names_text(schema, d.components[i]), d.analyses[i]);
  write_weakest_form(out, d.analyses);
}

namespace {

// With functional dependencies alone 4NF is BCNF: the BCNF decomposition,
// polynomial where the exhaustive 4NF search is not, gives the parts, and
// its splits are the witnesses (X->Y gives X->>Y).
void decompose_4nf_by_bcnf(const Schema& schema, std::size_t budget, std::size_t max_keys,
                           FourthNormalFormDecomposition& d) {
  const Normalization bcnf = decompose_bcnf(schema, budget, max_keys);
  if (!bcnf.complete) {
    d.stopped = true;
    return;
  }
  d.parts = bcnf.components;
  for (const Normalization::Split& split : bcnf.splits) {
    FourthNormalForm witness;
    witness.in_4nf = false;
    witness.lhs = split.lhs;
    witness.closure = closure_trace(schema, split.lhs).closure;
    std::set_difference(split.first.begin(), split.first.end(), split.lhs.begin(), split.lhs.end(),
                        std::back_inserter(witness.rhs));
    d.splits.push_back({split.from, std::move(witness), split.first, split.second});
  }
}

}  // namespace

FourthNormalFormDecomposition decompose_4nf(const Schema& schema, std::size_t budget, std::size_t max_keys) {
  FourthNormalFormDecomposition d;
  std::vector<int> whole(schema.universe_size);
  for (std::size_t c = 0; c < whole.size(); ++c) whole[c] = static_cast<int>(c);
  std::vector<std::vector<int>> work{whole};
  if (schema.mvds.empty() && schema.jds.empty()) {
    decompose_4nf_by_bcnf(schema, budget, max_keys, d);
    if (d.stopped) return d;
    work.clear();
  }
  BasisCache bases(schema);
  while (!work.empty()) {
    const std::vector<int> part = std::move(work.back());
    work.pop_back();
    FourthNormalForm f = check_4nf(schema, part, budget, &bases);
    if (!f.decided) {
      d.stopped = true;
      return d;
    }
    if (f.in_4nf) {
      d.parts.push_back(part);
      continue;
    }
    // X->>Y: X∪Y and R-Y, lossless by the dependency itself.
    std::vector<int> first = f.lhs;
    first.insert(first.end(), f.rhs.begin(), f.rhs.end());
    first = sorted_unique(std::move(first));
    std::vector<int> second;
    for (const int c : part)
      if (!std::binary_search(f.rhs.begin(), f.rhs.end(), c)) second.push_back(c);
    // The second part is taken up first, so the parts come out in the order split.
    work.push_back(second);
    work.push_back(first);
    d.splits.push_back({part, std::move(f), std::move(first), std::move(second)});
  }
  // Every column is written: the parts hold the universe, the dependencies
  // the names only they use.
  for (std::size_t c = 0; c < schema.columns.size(); ++c)
    if (!reads_back(schema.columns[c])) {
      d.unwritable = static_cast<int>(c);
      return d;
    }
  for (const std::vector<int>& part : d.parts) d.file += names_text(schema, part) + "\n";
  d.file += dependencies_text(schema);
  d.check = check_file(d.file);
  return d;
}

void write_4nf_decomposition(Transcript& out, const Schema& schema, const FourthNormalFormDecomposition& d) {
  out.end_line().own(text::k4nfDecompositionHeading).end_line();
  for (const FourthNormalFormDecomposition::Split& split : d.splits) {
    out.user(names_text(schema, split.part) + " ").own(text::kDecompositionSplit).user(" ");
    write_4nf_witness(out, schema, split.witness);
    out.user(": " + names_text(schema, split.first) + " ")
        .own(text::kSplitAnd)
        .user(" " + names_text(schema, split.second))
        .end_line();
  }
  if (d.stopped) {
    out.own(text::k4nfDecompositionStopped).end_line();
  } else if (d.unwritable >= 0) {
    out.own(text::kDecompositionUnwritableLead)
        .user(schema.columns[d.unwritable])
        .own(text::kDecompositionUnwritableTail)
        .end_line();
  } else {
    write_file_check(out, d.check);
  }
}

void write_decomposition_json(Json& json, const JsonNames& j, const Normalization& d, const DecompositionCheck& check,
                              bool written) {
  json.field("written", json_bool(written));
  if (!written) return;
  std::vector<Schema::Dependency> lost;
  for (std::size_t i = 0; i < check.preserved.size(); ++i)
    if (!check.preserved[i]) lost.push_back(d.deps[i]);
  json.field("components", json_array(d.components, [&](const std::vector<int>& c) { return j.names(c); }))
      .field("dependencies",
             json_array(d.deps, [&](const Schema::Dependency& dep) { return j.dependency(dep.lhs, dep.rhs); }))
      .field("lossless", json_bool(check.lossless))
      .field("lost", json_array(lost, [&](const Schema::Dependency& dep) { return j.dependency(dep.lhs, dep.rhs); }))
      .field("normal_forms", analyses_json(j, d.components, d.analyses));
}

}  // namespace morvelin
