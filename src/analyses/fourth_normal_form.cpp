#include "analyses/fourth_normal_form.h"

#include <algorithm>

#include "analyses/keys.h"
#include "base/texts.h"
#include "chase/dependency_basis.h"
#include "chase/fixpoint.h"
#include "problem/names.h"
#include "problem/tableau.h"

namespace morvelin {

const DependencyBasis& BasisCache::of(const std::vector<int>& x) {
  if (const auto found = bases_.find(x); found != bases_.end()) return found->second;
  // Past about 64 million columns held, start again rather than grow.
  constexpr std::size_t kMostCells = std::size_t{1} << 26;
  if (cells_ > kMostCells) {
    bases_.clear();
    cells_ = 0;
  }
  DependencyBasis& basis = bases_[x] = dependency_basis(schema_, x);
  cells_ += schema_.columns.size() + x.size();
  return basis;
}

FourthNormalForm check_4nf(const Schema& schema, const std::vector<int>& component, std::size_t budget,
                           BasisCache* cache) {
  FourthNormalForm result;
  BasisCache own(schema);
  BasisCache& bases = cache != nullptr ? *cache : own;
  const std::size_t k = component.size();
  std::vector<char> in_component(schema.columns.size(), 0);
  for (const int c : component) in_component[c] = 1;
  // Left sides by size, the smallest first, so the witness is a smallest one.
  for (std::size_t size = 0; size < k; ++size) {
    std::vector<std::size_t> pick(size);
    for (std::size_t i = 0; i < size; ++i) pick[i] = i;
    while (true) {
      if (result.tried == budget) {
        result.decided = false;
        return result;
      }
      ++result.tried;
      std::vector<int> x;
      for (const std::size_t i : pick) x.push_back(component[i]);
      const DependencyBasis& basis = bases.of(x);
      std::vector<std::vector<int>> cut;
      for (const std::vector<int>& block : basis.blocks) {
        std::vector<int> part;
        for (const int c : block)
          if (in_component[c]) part.push_back(c);
        if (!part.empty()) cut.push_back(std::move(part));
      }
      const bool superkey = std::all_of(component.begin(), component.end(), [&](int c) {
        return std::binary_search(basis.closure.begin(), basis.closure.end(), c);
      });
      if (cut.size() >= 2 && !superkey) {
        result.in_4nf = false;
        result.lhs = x;
        result.closure = basis.closure;
        result.rhs = cut.front();
        return result;
      }
      // The next combination of `size` positions out of k.
      std::size_t i = size;
      while (i > 0 && pick[i - 1] == k - size + i - 1) --i;
      if (i == 0) break;
      ++pick[i - 1];
      for (std::size_t j = i; j < size; ++j) pick[j] = pick[j - 1] + 1;
    }
  }
  return result;
}

void write_4nf_witness(Transcript& out, const Schema& schema, const FourthNormalForm& f) {
  const std::string x = f.lhs.empty() ? std::string("{}") : names_text(schema, f.lhs);
  out.user(x + "->>" + names_text(schema, f.rhs) + ": {" + x + "}+ = " + names_text(schema, f.closure) + ", " + x + " ")
      .own(text::kNfNotSuperkey);
}

namespace {

void write_component(Transcript& out, const Schema& schema, const std::vector<int>& part, const FourthNormalForm& f) {
  out.user(names_text(schema, part));
  if (!f.decided) {
    out.own(text::k4nfUndecidedLead).user(std::to_string(f.tried)).own(text::k4nfUndecidedTail);
  } else if (f.in_4nf) {
    out.own(text::k4nfYes);
  } else {
    out.own(text::k4nfNo);
    write_4nf_witness(out, schema, f);
  }
  out.end_line();
}

}  // namespace

void write_4nf(Transcript& out, const Schema& schema, const std::vector<FourthNormalForm>& forms) {
  out.end_line().own(text::k4nfHeading).end_line();
  bool all = true, undecided = false;
  for (std::size_t r = 0; r < forms.size(); ++r) {
    const FourthNormalForm& f = forms[r];
    write_component(out, schema, schema.row_columns[r], f);
    undecided = undecided || !f.decided;
    all = all && (!f.decided || f.in_4nf);
  }
  out.own(!all ? text::k4nfNotAll : undecided ? text::k4nfAllUndecided : text::k4nfAll).end_line();
}

FifthNormalForm check_5nf(const Schema& schema, const std::vector<int>& component, std::size_t budget,
                          std::size_t max_keys) {
  return check_5nf(schema, component, check_4nf(schema, component, budget), max_keys);
}

FifthNormalForm check_5nf(const Schema& schema, const std::vector<int>& component, const FourthNormalForm& four,
                          std::size_t max_keys) {
  using Verdict = FifthNormalForm::Verdict;
  FifthNormalForm f;
  if (!four.decided) return f.verdict = Verdict::kUndecided4nf, f;
  if (!four.in_4nf) return f.verdict = Verdict::kNot4nf, f;
  // Over two names every join dependency is a multivalued one, which 4NF
  // has found following from the keys.
  if (component.size() <= 2) return f.verdict = Verdict::kYesTwoNames, f;
  if (component.size() != schema.universe_size || schema.columns.size() != schema.universe_size) return f;
  // Every key K as K -> R, and each join dependency's parts as a
  // decomposition: the join dependency follows from the keys exactly when
  // that decomposition is lossless under them. (Multivalued dependencies
  // are join dependencies of two parts, and 4NF has found them following.)
  const CandidateKeys keys = candidate_keys(schema, max_keys);
  std::vector<fuggoseg> key_dependencies;
  std::vector<std::string> all;
  for (const std::string& name : schema.columns) all.push_back(name);
  for (const std::vector<int>& key : keys.keys) {
    fuggoseg d;
    for (const int c : key) d.X.push_back(schema.columns[c]);
    d.Y = all;
    key_dependencies.push_back(std::move(d));
  }
  for (std::size_t j = 0; j < schema.jds.size(); ++j) {
    std::vector<std::string> parts;
    for (const std::vector<int>& part : schema.jds[j]) parts.push_back(names_text(schema, part));
    const Schema split = build_schema(parts, key_dependencies);
    if (Fixpoint(split).lossless()) continue;
    // Without functional dependencies the only key is the whole component:
    // the answer is sure. With them the keys under every kind of dependency
    // may be smaller, and would make more follow.
    f.join = static_cast<int>(j);
    f.verdict = schema.deps.empty() && keys.complete ? Verdict::kNo : Verdict::kUndecidedKeys;
    return f;
  }
  f.verdict = keys.complete ? Verdict::kYes : Verdict::kUndecidedKeys;
  return f;
}

void write_5nf(Transcript& out, const Schema& schema, const std::vector<FifthNormalForm>& forms) {
  using Verdict = FifthNormalForm::Verdict;
  out.end_line().own(text::k5nfHeading).end_line();
  for (std::size_t r = 0; r < forms.size(); ++r) {
    const FifthNormalForm& f = forms[r];
    out.user(names_text(schema, schema.row_columns[r]));
    switch (f.verdict) {
      case Verdict::kYes: out.own(text::k5nfYes); break;
      case Verdict::kYesTwoNames: out.own(text::k5nfYesTwoNames); break;
      case Verdict::kNot4nf: out.own(text::k5nfNot4nf); break;
      case Verdict::kNo:
        out.own(text::k5nfNoLead).user(join_text(schema, schema.jds[f.join])).own(text::k5nfNoTail);
        break;
      case Verdict::kUndecided4nf: out.own(text::k5nfUndecided4nf); break;
      case Verdict::kUndecidedPart: out.own(text::k5nfUndecidedPart); break;
      case Verdict::kUndecidedKeys: out.own(text::k5nfUndecidedKeys); break;
    }
    out.end_line();
  }
}

}  // namespace morvelin
