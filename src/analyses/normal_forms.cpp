#include "analyses/normal_forms.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>

#include "analyses/cover.h"
#include "analyses/keys.h"
#include "base/set_ops.h"
#include "base/texts.h"
#include "problem/closures.h"
#include "problem/json_names.h"
#include "problem/names.h"

namespace morvelin {

namespace {

// Dependencies a closure may look at, per set the budget allows.
constexpr std::size_t kWorkPerSubset = 2000;

// Closures of sets of a component's names, as bitsets over its local
// positions (its names are 0 .. n-1), within a budget of work. A set's
// closure holds the closure of each of its names: where those already
// cover the component, or the set is one name, no closure needs walking;
// else the walk stops once it has reached every name of the component.
class ComponentClosures {
 public:
  ComponentClosures(const std::vector<int>& names, Closures& closures, const SingleClosures& single, std::size_t work)
      : names_(names),
        closures_(closures),
        single_(single),
        words_(bit_words(names.size())),
        work_(work),
        union_of_singles_(single.empty() ? 0 : single.words()) {
    for (std::size_t i = 0; i < names.size(); ++i) local_.emplace(names[i], static_cast<int>(i));
  }

  Bits of(const std::vector<int>& set) {
    const int n = static_cast<int>(names_.size());
    Bits bits(words_, 0);
    if (!single_.empty() && !set.empty()) {
      // Each name of the component looked up in the set's closures, or,
      // where the component has more names than the schema has words, the
      // closures ORed over the schema first.
      const bool ored = union_of_singles_.size() < names_.size();
      if (ored) {
        std::fill(union_of_singles_.begin(), union_of_singles_.end(), 0);
        for (const int x : set) {
          const std::uint64_t* one = single_.bits(names_[x]);
          for (std::size_t w = 0; w < union_of_singles_.size(); ++w) union_of_singles_[w] |= one[w];
        }
      }
      std::size_t reached = 0;
      for (int i = 0; i < n; ++i) {
        const bool in =
            ored ? test_bit(union_of_singles_, static_cast<std::size_t>(names_[i]))
                 : std::any_of(set.begin(), set.end(), [&](int x) { return single_.reaches(names_[x], names_[i]); });
        if (!in) continue;
        set_bit(bits, static_cast<std::size_t>(i));
        ++reached;
      }
      if (set.size() == 1 || reached == names_.size()) return bits;
    }
    from_.clear();
    for (int i : set) from_.push_back(names_[i]);
    std::size_t reached = 0;
    std::fill(bits.begin(), bits.end(), 0);
    out_of_work_ |= !closures_.reach(from_.data(), from_.data() + from_.size(), work_, [&](int c) {
      const auto found = local_.find(c);
      if (found == local_.end()) return true;
      set_bit(bits, static_cast<std::size_t>(found->second));
      return ++reached < names_.size();
    });
    return bits;
  }

  // The work ran out in some closure: what was asked since is not known.
  bool out_of_work() const { return out_of_work_; }

  static std::size_t count(const Bits& bits) { return count_bits(bits.data(), bits.size()); }

 private:
  const std::vector<int>& names_;
  Closures& closures_;
  const SingleClosures& single_;
  std::size_t words_;
  std::size_t work_;
  bool out_of_work_ = false;
  std::unordered_map<int, int> local_;  // a name's local position
  Bits union_of_singles_;
  std::vector<std::int32_t> from_;
};

// A set of a component's positions (0 .. n-1) as the schema's columns.
std::vector<int> schema_columns(const std::vector<int>& names, const std::vector<int>& set) {
  std::vector<int> out;
  out.reserve(set.size());
  for (const int i : set) out.push_back(names[i]);
  return out;
}

// The dependencies that hold in a component's projection, found by
// closures of its sets, smallest first: a set X gives X -> (X+ − X − what
// its parts one smaller give). Only independent sets that are no superkey
// are extended, and only by names on some left side.
class ProjectionSearch {
 public:
  ProjectionSearch(std::size_t names, ComponentClosures& closures, std::size_t budget, std::size_t& subsets,
                   std::vector<Schema::Dependency>& found)
      : n_(static_cast<int>(names)),
        words_(bit_words(names)),
        closures_(closures),
        budget_(budget),
        subsets_(subsets),
        found_(found) {}

  // False when the budget of sets or of work ran out first.
  bool run(const std::vector<char>& on_left) {
    nothing_ = closures_.of({});
    if (closures_.out_of_work()) return false;
    record({}, nothing_, Bits(words_, 0));
    for (int i = 0; i < n_; ++i)
      if (on_left[i] != 0 && !test_bit(nothing_, i)) candidates_.push_back(i);
    if (!single_names()) return false;
    while (!sets_.empty())
      if (!next_level()) return false;
    return true;
  }

 private:
  // Records set -> (bits − set − implied): `implied` holds what smaller
  // sets' dependencies already give, so that the cover starts from few.
  void record(const std::vector<int>& set, const Bits& bits, const Bits& implied) {
    Schema::Dependency d{set, {}};
    for (int i = 0; i < n_; ++i)
      if (test_bit(bits, i) && !test_bit(implied, i) && std::find(set.begin(), set.end(), i) == set.end())
        d.rhs.push_back(i);
    if (!d.rhs.empty()) found_.push_back(std::move(d));
  }

  // One more set's closure, within the budgets; nothing when one ran out.
  std::optional<Bits> counted_closure(const std::vector<int>& set) {
    if (subsets_ == budget_) return std::nullopt;
    Bits bits = closures_.of(set);
    if (closures_.out_of_work()) return std::nullopt;
    ++subsets_;
    return bits;
  }

  // Single names first. Names that reach each other (a in b+, b in a+) get
  // a cycle of dependencies; each cycle's first name then needs only what
  // no other cycle it reaches gives (a name it reaches is given by its own
  // cycle's dependencies). In a dense problem that is a handful of
  // dependencies instead of one per pair of names.
  bool single_names() {
    const std::vector<int>& candidates = candidates_;
    std::vector<Bits> single(candidates.size());
    for (std::size_t k = 0; k < candidates.size(); ++k) {
      if (subsets_ == budget_) return false;
      single[k] = closures_.of({candidates[k]});
      ++subsets_;
      if (closures_.out_of_work()) return false;
    }
    std::vector<int> cycle_of(candidates.size(), -1);
    std::vector<std::size_t> firsts;
    for (std::size_t k = 0; k < candidates.size(); ++k) {
      if (cycle_of[k] >= 0) continue;
      cycle_of[k] = static_cast<int>(k);
      firsts.push_back(k);
      std::size_t last = k;
      for (std::size_t j = k + 1; j < candidates.size(); ++j) {
        if (cycle_of[j] >= 0 || !test_bit(single[k], candidates[j]) || !test_bit(single[j], candidates[k])) continue;
        cycle_of[j] = static_cast<int>(k);
        found_.push_back({{candidates[last]}, {candidates[j]}});
        last = j;
      }
      if (last != k) found_.push_back({{candidates[last]}, {candidates[k]}});
    }
    for (const std::size_t k : firsts) {
      Bits implied = nothing_;
      for (const std::size_t r : firsts) {
        if (r == k || !test_bit(single[k], candidates[r])) continue;
        for (std::size_t w = 0; w < words_; ++w)
          implied[w] |=
              single[r][w] &
              ~(w == static_cast<std::size_t>(candidates[r]) >> 6 ? std::uint64_t{1} << (candidates[r] & 63) : 0);
      }
      for (std::size_t j = 0; j < candidates.size(); ++j)
        if (cycle_of[j] == static_cast<int>(k)) set_bit(implied, candidates[j]);
      record({candidates[k]}, single[k], implied);
    }
    for (std::size_t k = 0; k < candidates.size(); ++k) {
      if (ComponentClosures::count(single[k]) == static_cast<std::size_t>(n_)) continue;  // a superkey is not extended
      level_.emplace(std::vector<int>{candidates[k]}, std::move(single[k]));
      sets_.push_back({candidates[k]});
    }
    return true;
  }

  // The sets one name larger than the last level's.
  bool next_level() {
    std::unordered_map<std::vector<int>, Bits, SetHash> next_level;
    std::vector<std::vector<int>> next_sets;
    std::vector<int> y, smaller;
    for (const std::vector<int>& x : sets_) {
      const auto after = std::upper_bound(candidates_.begin(), candidates_.end(), x.empty() ? -1 : x.back());
      for (auto b = after; b != candidates_.end(); ++b) {
        y = x;
        y.push_back(*b);
        // Every part one smaller must be independent and no superkey, and
        // the name left out must not be in its closure.
        bool independent = true;
        for (std::size_t k = 0; k < y.size() && independent; ++k) {
          smaller = y;
          smaller.erase(smaller.begin() + static_cast<std::ptrdiff_t>(k));
          const auto found = level_.find(smaller);
          independent = found != level_.end() && !test_bit(found->second, y[k]);
        }
        if (!independent) continue;
        std::optional<Bits> bits = counted_closure(y);
        if (!bits) return false;
        // What the parts one smaller give is given already.
        Bits implied(words_, 0);
        for (std::size_t k = 0; k < y.size(); ++k) {
          smaller = y;
          smaller.erase(smaller.begin() + static_cast<std::ptrdiff_t>(k));
          const Bits& part = level_.find(smaller)->second;
          for (std::size_t w = 0; w < words_; ++w) implied[w] |= part[w];
        }
        record(y, *bits, implied);
        if (ComponentClosures::count(*bits) < static_cast<std::size_t>(n_)) {
          next_level.emplace(y, std::move(*bits));
          next_sets.push_back(y);
        }
      }
    }
    level_ = std::move(next_level);
    sets_ = std::move(next_sets);
    return true;
  }

  const int n_;
  const std::size_t words_;
  ComponentClosures& closures_;
  const std::size_t budget_;
  std::size_t& subsets_;  // sets' closures taken, the budget's count
  std::vector<Schema::Dependency>& found_;
  Bits nothing_;                 // the closure of the empty set
  std::vector<int> candidates_;  // names that may stand on a useful left side
  // The independent sets of one size that are no superkey, with their closures.
  std::unordered_map<std::vector<int>, Bits, SetHash> level_;
  std::vector<std::vector<int>> sets_;
};

// The component's form and a witness below each form it misses, from its
// cover and keys (in its own terms, names 0 .. n-1).
void judge_forms(ComponentAnalysis& a, const std::vector<Schema::Dependency>& local_cover, const CandidateKeys& keys,
                 ComponentClosures& closures) {
  const std::vector<int>& names = a.names;
  const int n = static_cast<int>(names.size());
  std::vector<char> prime(names.size(), 0);
  for (const std::vector<int>& key : keys.keys)
    for (int i : key) prime[i] = 1;
  auto global = [&](const std::vector<int>& set) { return schema_columns(names, set); };
  auto superkey = [&](const std::vector<int>& set) {
    return ComponentClosures::count(closures.of(set)) == names.size();
  };
  std::optional<NormalFormWitness>& bcnf = a.not_bcnf;
  std::optional<NormalFormWitness>& third = a.not_3nf;
  std::optional<NormalFormWitness>& second = a.not_2nf;
  // BCNF asks only for superkeys, so it is decided even where the keys are
  // too many to list; 3NF and 2NF need every key (which names are prime).
  for (const Schema::Dependency& d : local_cover) {
    if (superkey(d.lhs)) continue;
    if (!bcnf) bcnf = NormalFormWitness{global(d.lhs), names[d.rhs[0]], {}};
    if (keys.complete && prime[d.rhs[0]] == 0 && !third) third = NormalFormWitness{global(d.lhs), names[d.rhs[0]], {}};
  }
  if (!keys.complete) {
    a.form = NormalForm::kBCNF;  // meaningful only without not_bcnf: see form_known()
    return;
  }
  // Without a non-prime name nothing can break 2NF: no closure of a key's
  // parts is needed (on a wide key they would cost the cube of its size).
  const bool all_prime = std::all_of(prime.begin(), prime.end(), [](char p) { return p != 0; });
  // A dependency of the cover from a proper part of a key to a non-prime
  // name is the witness a student finds in the list (B->D, not the key's
  // part B,C that holds B).
  for (const Schema::Dependency& d : local_cover) {
    if (all_prime || second || prime[d.rhs[0]] != 0) continue;
    for (const std::vector<int>& key : keys.keys)
      if (d.lhs.size() < key.size() && std::includes(key.begin(), key.end(), d.lhs.begin(), d.lhs.end())) {
        second = NormalFormWitness{global(d.lhs), names[d.rhs[0]], global(key)};
        break;
      }
  }
  for (const std::vector<int>& key : keys.keys) {
    if (all_prime || second) break;
    for (std::size_t k = 0; k < key.size() && !second; ++k) {
      std::vector<int> part = key;
      part.erase(part.begin() + static_cast<std::ptrdiff_t>(k));
      const Bits bits = closures.of(part);
      for (int i = 0; i < n && !second; ++i) {
        if (!test_bit(bits, i) || prime[i] != 0) continue;
        // The smallest part of it that still gives the name.
        for (std::size_t j = part.size(); j-- > 0;) {
          std::vector<int> fewer = part;
          fewer.erase(fewer.begin() + static_cast<std::ptrdiff_t>(j));
          if (test_bit(closures.of(fewer), i)) part = std::move(fewer);
        }
        second = NormalFormWitness{global(part), names[i], global(key)};
      }
    }
  }
  if (closures.out_of_work()) return;  // the caller marks it not computed
  a.form = !bcnf ? NormalForm::kBCNF : !third ? NormalForm::k3NF : !second ? NormalForm::k2NF : NormalForm::k1NF;
}

}  // namespace

ProjectionContext::ProjectionContext(const Schema& schema)
    : schema_(schema),
      deps_(std::make_unique<EffectiveDependencies>(schema)),
      closures_(std::make_unique<Closures>(schema.columns.size(), *deps_)),
      on_left_(schema.columns.size(), 0) {
  for (const std::int32_t c : deps_->lhs_items) on_left_[c] = 1;
  single_ = std::make_unique<SingleClosures>(schema.columns.size(), *deps_, *closures_);
}

ProjectionContext::~ProjectionContext() = default;

std::vector<int> ProjectionContext::closure(const std::vector<int>& names) {
  std::vector<int> out;
  // One name's closure is kept as a bitset: read off in order.
  if (names.size() == 1 && !single_->empty()) {
    for_each_bit(single_->bits(names[0]), single_->words(), [&](int c) { out.push_back(c); });
    return out;
  }
  const std::vector<std::int32_t> from(names.begin(), names.end());
  std::size_t work = SIZE_MAX;
  closures_->reach(from.data(), from.data() + from.size(), work, [&](int c) {
    out.push_back(c);
    return true;
  });
  // A closure of a good part of the names is put in order by marking them
  // and reading the marks off, in time linear in the names: on a long
  // chain each closure is nearly all of them, sorted again and again.
  const std::size_t names_count = on_left_.size();
  if (out.size() * 16 < names_count) {
    std::sort(out.begin(), out.end());
    return out;
  }
  std::vector<char>& mark = closure_marks_;
  mark.assign(names_count, 0);
  for (const int c : out) mark[static_cast<std::size_t>(c)] = 1;
  out.clear();
  for (std::size_t c = 0; c < names_count; ++c)
    if (mark[c] != 0) out.push_back(static_cast<int>(c));
  return out;
}

bool ProjectionContext::one_determines(const std::vector<int>& names, const std::vector<int>& s) const {
  if (single_->empty()) return false;
  return std::any_of(names.begin(), names.end(), [&](int x) {
    return std::all_of(s.begin(), s.end(), [&](int c) { return single_->reaches(x, c); });
  });
}

const MinimalCover& ProjectionContext::whole_cover() {
  if (!whole_cover_) whole_cover_ = minimal_cover(schema_, false);
  return *whole_cover_;
}

bool ProjectionContext::derives(const std::vector<int>& names, int target) {
  if (std::find(names.begin(), names.end(), target) != names.end()) return true;
  const std::vector<std::int32_t> from(names.begin(), names.end());
  std::size_t work = SIZE_MAX;
  bool found = false;
  closures_->reach(from.data(), from.data() + from.size(), work, [&](int c) {
    found = c == target;
    return !found;
  });
  return found;
}

std::optional<std::vector<int>> ProjectionContext::support(const std::vector<int>& names, int target) {
  if (std::find(names.begin(), names.end(), target) != names.end()) return std::vector<int>{target};
  const std::vector<std::int32_t> from(names.begin(), names.end());
  std::size_t work = SIZE_MAX;
  std::unordered_map<int, std::int32_t> via;  // each name reached: the dependency that gave it, -1 for a start
  bool found = false;
  closures_->reach(from.data(), from.data() + from.size(), work, [&](std::int32_t c, std::int32_t e) {
    via.emplace(c, e);
    found = c == target;
    return !found;
  });
  if (!found) return std::nullopt;
  // Back from the target through the dependencies that gave each name.
  std::vector<int> out;
  std::vector<int> pending = {target};
  std::unordered_map<int, char> seen;
  while (!pending.empty()) {
    const int c = pending.back();
    pending.pop_back();
    if (!seen.emplace(c, 1).second) continue;
    const std::int32_t e = via.at(c);
    if (e < 0) {
      out.push_back(c);
      continue;
    }
    for (const std::int32_t* x = deps_->lhs_begin(static_cast<std::size_t>(e));
         x != deps_->lhs_end(static_cast<std::size_t>(e)); ++x)
      pending.push_back(*x);
  }
  std::sort(out.begin(), out.end());
  return out;
}

int ProjectionContext::single_name_violation(const std::vector<int>& names) {
  for (const int a : names) {
    if (on_left_[a] == 0) continue;  // determines nothing but itself
    std::size_t inside = 0;
    if (!single_->empty()) {
      for (const int c : names) inside += single_->reaches(a, c) ? 1 : 0;
    } else {
      const std::vector<int> reached = closure({a});
      for (const int c : names) inside += std::binary_search(reached.begin(), reached.end(), c) ? 1 : 0;
    }
    if (inside > 1 && inside < names.size()) return a;
  }
  return -1;
}

std::optional<NormalFormWitness> ProjectionContext::bcnf_violation_seen(const std::vector<int>& names) {
  auto inside = [&](int c) { return std::binary_search(names.begin(), names.end(), c); };
  for (const Schema::Dependency& d : schema_.deps) {
    if (!std::all_of(d.lhs.begin(), d.lhs.end(), inside)) continue;
    const auto y = std::find_if(d.rhs.begin(), d.rhs.end(), [&](int c) {
      return inside(c) && std::find(d.lhs.begin(), d.lhs.end(), c) == d.lhs.end();
    });
    if (y == d.rhs.end()) continue;
    const std::vector<int> reached = closure(d.lhs);
    if (!std::includes(reached.begin(), reached.end(), names.begin(), names.end())) {
      return NormalFormWitness{sorted_unique(d.lhs), *y, {}};
    }
  }
  if (const int a = single_name_violation(names); a >= 0) {
    const std::vector<int> reached = closure({a});
    for (const int c : names)
      if (c != a && std::binary_search(reached.begin(), reached.end(), c)) return NormalFormWitness{{a}, c, {}};
  }
  return std::nullopt;
}

ComponentAnalysis ProjectionContext::analyse(const std::vector<int>& names, std::size_t budget, std::size_t max_keys) {
  ComponentAnalysis a = project(names, budget, max_keys);
  if (!a.computed) a.not_bcnf = bcnf_violation_seen(names);
  return a;
}

ComponentAnalysis ProjectionContext::project(const std::vector<int>& names, std::size_t budget, std::size_t max_keys) {
  ComponentAnalysis a;
  a.names = names;
  // A set's closure in a large schema costs far more than in a textbook's,
  // so the budget bounds the closures' work too: a fixed number of
  // dependencies looked at per set allowed.
  ComponentClosures closures(names, *closures_, *single_,
                             budget > SIZE_MAX / kWorkPerSubset ? SIZE_MAX : budget * kWorkPerSubset);

  // Local dependencies of the projection, before the cover, over the
  // component's names only (local column i is names[i]).
  Dependencies sub;
  for (int c : names) sub.columns.push_back(schema_.columns[c]);
  // A component of every name has the schema's own dependencies: no
  // projection, whatever the schema's size (its form is then the schema's,
  // and its cover the one -m gives).
  const bool whole = names.size() == schema_.columns.size();
  if (whole) {
    sub.deps = schema_.deps;
  } else {
    std::vector<char> on_left(names.size(), 0);
    for (std::size_t i = 0; i < names.size(); ++i) on_left[i] = on_left_[names[i]];
    ProjectionSearch search(names.size(), closures, budget, a.subsets, sub.deps);
    if (!search.run(on_left)) return a;
  }
  a.computed = true;

  // The cover, the keys and the form, in the component's own terms.
  const MinimalCover own_cover = whole ? MinimalCover() : minimal_cover(sub, false);
  const MinimalCover& cover = whole ? whole_cover() : own_cover;
  std::vector<Schema::Dependency> local_cover;
  for (int e : cover.kept) local_cover.push_back(cover.reduced[e]);
  Dependencies projected = sub;
  projected.deps = local_cover;
  const CandidateKeys keys = candidate_keys(projected, max_keys);
  a.keys_complete = keys.complete;
  auto global = [&](const std::vector<int>& set) { return schema_columns(names, set); };
  for (const Schema::Dependency& d : local_cover) a.cover.push_back({global(d.lhs), global(d.rhs)});
  for (const std::vector<int>& key : keys.keys) a.keys.push_back(global(key));
  judge_forms(a, local_cover, keys, closures);
  if (closures.out_of_work()) a.computed = false;
  return a;
}

std::string witness_text(const Schema& schema, const NormalFormWitness& w) {
  return sides_text(schema, w.lhs, {w.rhs});
}

const char* normal_form_name(NormalForm form) {
  switch (form) {
    case NormalForm::k4NF: return "4NF";
    case NormalForm::kBCNF: return "BCNF";
    case NormalForm::k3NF: return "3NF";
    case NormalForm::k2NF: return "2NF";
    case NormalForm::k1NF: break;
  }
  return "1NF";
}

namespace {

// "normálforma: nem BCNF: X->A: X nem szuperkulcs" and why the forms below
// are not decided; with `form`, "normálforma: 3NF; nem BCNF: ...".
void write_not_bcnf(Transcript& out, const Schema& schema, const NormalFormWitness& w, const char* form,
                    const char* undecided) {
  out.user("  ");
  if (form == nullptr) {
    out.own(text::kNfFormNot);
  } else {
    out.own(text::kNfForm).user(std::string(" ") + form).own(text::kNfNot);
  }
  out.user(" BCNF: " + witness_text(schema, w) + ": ");
  if (w.lhs.empty()) {
    out.own(text::kEmptySet);
  } else {
    out.user(names_text(schema, w.lhs));
  }
  out.user(" ").own(text::kNfNotSuperkey).own(undecided).end_line();
}

}  // namespace

void write_component_analysis(Transcript& out, const Schema& schema, const std::string& text,
                              const ComponentAnalysis& a) {
  out.user(text).end_line();
  if (!a.computed) {
    // What stands without the projection: the form the method that made
    // the component gives, and a violation of BCNF seen in the input.
    const bool bcnf = a.by_method == NormalForm::kBCNF;
    const bool at_least_3nf = a.by_method == NormalForm::k3NF;
    out.user("  ")
        .own(text::kNfNotComputedLead)
        .user(" " + std::to_string(a.subsets) + " ")
        .own(bcnf           ? text::kNfNotComputedByMethod
             : at_least_3nf ? text::kNfNotComputedBySynthesis
                            : text::kNfNotComputedTail)
        .end_line();
    if (bcnf) {
      out.user("  ").own(text::kNfForm).user(" BCNF").end_line();
    } else if (a.not_bcnf) {
      // At least 3NF and not BCNF: exactly 3NF.
      write_not_bcnf(out, schema, *a.not_bcnf, at_least_3nf ? "3NF" : nullptr,
                     at_least_3nf ? "" : text::kNfLowerUndecidedSubsets);
    } else if (at_least_3nf) {
      out.user("  ").own(text::kNfForm).own(text::kNfAtLeast3nf).end_line();
    }
    return;
  }
  out.user("  ").own(text::kNfDependencies).user(" ");
  if (a.cover.empty()) out.own(text::kNone);
  out.user(join(a.cover, "; ", [&](const Schema::Dependency& d) { return sides_text(schema, d.lhs, d.rhs); }))
      .end_line();
  out.user("  ").own(text::kNfKeys).user(" ");
  std::vector<std::vector<int>> keys = a.keys;
  sort_keys(schema, keys);
  std::string listed = join(keys, "; ", [&](const std::vector<int>& key) { return names_text(schema, key); });
  if (keys.size() == 1 && keys[0].empty()) {
    out.own(text::kEmptySet);
    listed.clear();
  }
  out.user(listed).end_line();
  if (!a.keys_complete) {
    out.user("  ").own(text::kNfKeysIncompleteBcnf).end_line();
    if (!a.not_bcnf) {
      out.user("  ").own(text::kNfForm).user(" BCNF").end_line();
      return;
    }
    write_not_bcnf(out, schema, *a.not_bcnf, nullptr, text::kNfLowerUndecided);
    return;
  }
  out.user("  ").own(text::kNfForm).user(std::string(" ") + normal_form_name(a.form));
  if (a.form != NormalForm::kBCNF) {
    const NormalFormWitness& w = a.witness();
    const NormalForm missed = static_cast<NormalForm>(static_cast<int>(a.form) + 1);
    const std::string lhs = w.lhs.empty() ? "" : names_text(schema, w.lhs);
    out.own(text::kNfNot).user(std::string(" ") + normal_form_name(missed) + ": " + witness_text(schema, w) + ": ");
    if (missed == NormalForm::k2NF) {
      out.user(lhs + " ")
          .own(text::kNfPartOfKeyLead)
          .user(" " + names_text(schema, w.key) + " ")
          .own(text::kNfPartOfKeyTail);
    } else {
      if (w.lhs.empty()) {
        out.own(text::kEmptySet);
      } else {
        out.user(lhs);
      }
      out.user(" ").own(text::kNfNotSuperkey);
    }
    if (missed != NormalForm::kBCNF) out.user(", " + schema.columns[w.rhs] + " ").own(text::kNfNotPrime);
  }
  out.end_line();
}

void write_weakest_form(Transcript& out, const std::vector<ComponentAnalysis>& analyses) {
  NormalForm weakest = NormalForm::kBCNF;
  for (const ComponentAnalysis& a : analyses) {
    if (!a.form_known()) {
      out.own(text::kNfWholeUnknown).end_line();
      return;
    }
    weakest = std::min(weakest, a.form);
  }
  out.own(text::kNfWhole).user(std::string(" ") + normal_form_name(weakest) + " ").own(text::kNfWholeTail).end_line();
}

NormalFormsAnalysis analyse_normal_forms(const Schema& schema, std::size_t budget, std::size_t max_keys,
                                         const std::function<void(const std::string&)>& progress) {
  NormalFormsAnalysis result;
  ProjectionContext context(schema);
  std::vector<char> done(schema.row_count(), 0);
  for (std::size_t i = 0; i < schema.components.size(); ++i) {
    const int row = schema.row_of[i];
    if (done[row] != 0) continue;  // a repeated component is the same row
    done[row] = 1;
    result.positions.push_back(i);
    result.analyses.push_back(context.analyse(schema.row_columns[row], budget, max_keys));
    if (progress)
      progress(std::string(words(text::kNfProgress)) + " " + std::to_string(i + 1) + "/" +
               std::to_string(schema.components.size()) + " " + words(text::kNfProgressTail));
  }
  if (!schema.adds_rows()) return result;
  for (const std::vector<int>& names : schema.row_columns) {
    result.fourth.push_back(check_4nf(schema, names, budget));
    if (!schema.jds.empty()) result.fifth.push_back(check_5nf(schema, names, result.fourth.back(), max_keys));
  }
  return result;
}

void write_normal_forms(Transcript& out, const Schema& schema, const NormalFormsAnalysis& forms) {
  out.end_line().own(text::kNormalFormsHeading).end_line();
  for (std::size_t k = 0; k < forms.analyses.size(); ++k)
    write_component_analysis(out, schema, schema.components[forms.positions[k]], forms.analyses[k]);
  write_weakest_form(out, forms.analyses);
  if (!forms.fourth.empty()) write_4nf(out, schema, forms.fourth);
  if (!forms.fifth.empty()) write_5nf(out, schema, forms.fifth);
}

std::string analyses_json(const JsonNames& j, const std::vector<std::vector<int>>& components,
                          const std::vector<ComponentAnalysis>& analyses) {
  std::string out = "[";
  for (std::size_t i = 0; i < analyses.size(); ++i) {
    const ComponentAnalysis& a = analyses[i];
    Json c;
    c.field("names", j.names(components[i])).field("computed", json_bool(a.form_known()));
    if (a.form_known()) {
      c.field("dependencies",
              json_array(a.cover, [&](const Schema::Dependency& d) { return j.dependency(d.lhs, d.rhs); }))
          .field("keys", json_array(a.keys, [&](const std::vector<int>& key) { return j.names(key); }))
          .field("form", json_string(normal_form_name(a.form)));
      // A form known by the way the component was made may come without a witness.
      if (a.form != NormalForm::kBCNF && (a.computed || a.not_bcnf)) {
        const NormalFormWitness& w = a.witness();
        c.field("witness",
                Json().field("lhs", j.names(w.lhs)).field("rhs", j.name(w.rhs)).field("key", j.names(w.key)).done());
      }
    }
    out += (i > 0 ? "," : "") + c.done();
  }
  return out + "]";
}

}  // namespace morvelin
