#include "analyses/cover.h"

#include <algorithm>
#include <cstdint>
#include <map>

#include "base/set_ops.h"
#include "base/texts.h"
#include "problem/closures.h"
#include "problem/json_names.h"
#include "problem/names.h"

namespace morvelin {

namespace {

// Whether a name is in the closure of a set under the dependencies switched
// on other than one left out: the test of steps 2 and 3. The forward
// closure stops as soon as every left-hand name of one dependency giving
// the name is reached: that dependency would fire next. In a large, dense
// problem this is a level of the closure earlier than the name itself, and
// most of the work: a name there is the right side of dozens of
// dependencies, and the level before it already holds the left side of one.
//
// Once the left sides are reduced (step 3), a name reached is also looked
// at one and two steps ahead: a dependency c->y from it whose y alone gives
// the name, or gives a name that alone gives it, proves it before the
// search gets there.
class DerivationSearch {
 public:
  // `lhs`: each dependency's left side as it stands (step 2 shrinks them).
  DerivationSearch(std::size_t columns, const std::vector<Schema::Dependency>& deps,
                   const std::vector<std::vector<int>>& lhs, Closures& closures)
      : deps_(deps),
        lhs_(lhs),
        closures_(closures),
        stamp_(columns, 0),
        head_(columns, -1),
        gives_(columns, 0),
        gives2_(columns, 0),
        columns_(columns) {
    index_by_column(
        columns,
        [&](auto emit) {
          for (std::size_t e = 0; e < deps.size(); ++e) emit(deps[e].rhs[0], static_cast<std::int32_t>(e));
        },
        by_rhs_start_, by_rhs_);
  }

  // From now on the left sides stay as they are: the single-name
  // dependencies are indexed both ways for the look-ahead.
  void look_ahead() {
    index_by_column(
        columns_,
        [&](auto emit) {
          for (std::size_t e = 0; e < deps_.size(); ++e)
            if (lhs_[e].size() == 1) emit(lhs_[e][0], static_cast<std::int32_t>(e));
        },
        single_start_, single_out_);
    index_by_column(
        columns_,
        [&](auto emit) {
          for (std::size_t e = 0; e < deps_.size(); ++e)
            if (lhs_[e].size() == 1) emit(deps_[e].rhs[0], static_cast<std::int32_t>(e));
        },
        single_in_start_, single_in_);
    look_ahead_ = true;
  }

  // Whether `target` is in the closure of `from` under the dependencies
  // switched on other than `skip` (-1: none left out).
  bool implied(const std::vector<int>& from, int target, int skip) {
    ++epoch_;
    next_.clear();
    dep_.clear();
    left_.clear();
    givers_.clear();
    auto usable = [&](std::int32_t e) { return e != skip && closures_.enabled(static_cast<std::size_t>(e)); };
    for (std::int32_t k = by_rhs_start_[target]; k < by_rhs_start_[target + 1]; ++k) {
      const std::int32_t e = by_rhs_[k];
      if (!usable(e)) continue;
      if (lhs_[e].empty()) return true;
      if (look_ahead_ && lhs_[e].size() == 1) {
        gives_[lhs_[e][0]] = epoch_;
        givers_.push_back(lhs_[e][0]);
      }
      const auto local = static_cast<std::int32_t>(left_.size());
      left_.push_back(static_cast<std::int32_t>(lhs_[e].size()));
      for (const int y : lhs_[e]) {
        if (stamp_[y] != epoch_) {
          stamp_[y] = epoch_;
          head_[y] = -1;
        }
        next_.push_back(head_[y]);
        dep_.push_back(local);
        head_[y] = static_cast<std::int32_t>(next_.size()) - 1;
      }
    }
    for (const std::int32_t y : givers_)
      for (std::int32_t k = single_in_start_[y]; k < single_in_start_[y + 1]; ++k)
        if (usable(single_in_[k])) gives2_[lhs_[single_in_[k]][0]] = epoch_;
    bool found = false;
    std::size_t work = SIZE_MAX;
    closures_.reach(from.data(), from.data() + from.size(), work, [&](int c) {
      if (c == target) return !(found = true);
      if (stamp_[c] == epoch_)
        for (std::int32_t i = head_[c]; i >= 0; i = next_[i])
          if (--left_[dep_[i]] == 0) return !(found = true);
      if (look_ahead_) {
        if (gives2_[c] == epoch_) return !(found = true);
        for (std::int32_t k = single_start_[c]; k < single_start_[c + 1]; ++k) {
          const int y = deps_[single_out_[k]].rhs[0];
          if (usable(single_out_[k]) && (gives_[y] == epoch_ || gives2_[y] == epoch_)) return !(found = true);
        }
      }
      return true;
    });
    return found;
  }

 private:
  const std::vector<Schema::Dependency>& deps_;
  const std::vector<std::vector<int>>& lhs_;
  Closures& closures_;
  std::vector<std::int32_t> by_rhs_start_, by_rhs_;  // the dependencies by their right-hand name
  // The dependencies watched this time: per column its first entry, the
  // entries, and per dependency its left-hand names not yet reached.
  std::vector<std::uint32_t> stamp_;
  std::vector<std::int32_t> head_, next_, dep_, left_;
  std::vector<std::uint32_t> gives_;   // per column: alone gives the target, this time
  std::vector<std::uint32_t> gives2_;  // per column: alone gives a name of gives_
  std::vector<std::int32_t> givers_;   // the names of gives_
  std::uint32_t epoch_ = 0;
  std::size_t columns_;
  bool look_ahead_ = false;
  std::vector<std::int32_t> single_start_, single_out_;    // per column: the dependencies with it alone on the left
  std::vector<std::int32_t> single_in_start_, single_in_;  // per column: those with it on the right
};

// Step 1: each right side split into single names, leaving out a name the
// left side holds or that came before.
void split_right_sides(const Dependencies& schema, MinimalCover& cover) {
  for (std::size_t d = 0; d < schema.deps.size(); ++d) {
    const Schema::Dependency& dep = schema.deps[d];
    MinimalCover::Split split{static_cast<int>(d), {}, {}};
    const std::vector<int> lhs = sorted_unique(dep.lhs);
    for (int y : dep.rhs) {
      const bool seen = std::find(split.rhs.begin(), split.rhs.end(), y) != split.rhs.end() ||
                        std::find(split.dropped_rhs.begin(), split.dropped_rhs.end(), y) != split.dropped_rhs.end();
      if (seen) continue;
      if (std::binary_search(lhs.begin(), lhs.end(), y)) {
        split.dropped_rhs.push_back(y);
      } else {
        split.rhs.push_back(y);
        cover.split_deps.push_back(Schema::Dependency{lhs, {y}});
      }
    }
    cover.splits.push_back(std::move(split));
  }
}

}  // namespace

MinimalCover minimal_cover(const Dependencies& schema, bool whole_closures) {
  MinimalCover cover;
  split_right_sides(schema, cover);

  // Nothing in split_deps is trivial, so each is its own effective
  // dependency, at the same index.
  const std::size_t columns = schema.columns.size();
  const EffectiveDependencies deps(columns, cover.split_deps);
  Closures closures(columns, deps);
  // Whether `target` is in the closure of `from`; with whole_closures, the
  // closure itself lands in `whole`.
  std::vector<int> whole;
  auto reaches = [&](const std::vector<int>& from, int target) {
    whole.clear();
    bool found = false;
    std::size_t work = SIZE_MAX;
    closures.reach(from.data(), from.data() + from.size(), work, [&](int c) {
      if (c == target) found = true;
      if (whole_closures) whole.push_back(c);
      return whole_closures || !found;
    });
    return found;
  };

  // `lhs` mirrors each dependency's left side as it shrinks.
  std::vector<std::vector<int>> lhs(deps.size());
  for (std::size_t e = 0; e < deps.size(); ++e) lhs[e] = closures.lhs(e);
  DerivationSearch search(columns, cover.split_deps, lhs, closures);
  auto implied = [&](const std::vector<int>& from, int target, int skip) {
    return whole_closures ? reaches(from, target) : search.implied(from, target, skip);
  };

  // Step 2: names tried in the order a student reads them. Taking an
  // extraneous name off a left side leaves the set equivalent, so each
  // closure here is the closure under the input, and that of a single name
  // is worth keeping: (X − b)+ holds the closure of each of its names, and
  // is that closure when one name is left.
  const SingleClosures single = whole_closures ? SingleClosures() : SingleClosures(columns, deps, closures);
  std::vector<char> from_nothing(columns, 0);  // the closure of the empty set
  {
    std::size_t work = SIZE_MAX;
    closures.reach(nullptr, nullptr, work, [&](int c) { return from_nothing[c] = 1; });
  }
  for (std::size_t e = 0; e < deps.size(); ++e) {
    std::vector<int> names = lhs[e];
    sort_names(schema, names);
    const int target = cover.split_deps[e].rhs[0];
    for (const int b : names) {
      std::vector<int> rest = lhs[e];
      rest.erase(std::find(rest.begin(), rest.end(), b));
      bool extraneous;
      if (rest.empty() && !whole_closures) {
        extraneous = from_nothing[target] != 0;
      } else if (single.empty()) {
        extraneous = implied(rest, target, -1);
      } else if (std::any_of(rest.begin(), rest.end(), [&](int x) { return single.reaches(x, target); })) {
        extraneous = true;
      } else {
        extraneous = rest.size() != 1 && implied(rest, target, -1);
      }
      if (!extraneous) continue;
      closures.drop_from_lhs(e, b);
      lhs[e] = std::move(rest);
      cover.reductions.push_back({static_cast<int>(e), b, whole_closures ? whole : std::vector<int>{}});
    }
  }
  for (std::size_t e = 0; e < deps.size(); ++e) cover.reduced.push_back({lhs[e], cover.split_deps[e].rhs});
  search.look_ahead();

  // Step 3. A dependency that is the last one left with its right side is
  // never redundant: no other could derive that name.
  std::vector<std::int32_t> with_rhs(columns, 0);
  for (std::size_t e = 0; e < deps.size(); ++e) ++with_rhs[cover.split_deps[e].rhs[0]];
  for (std::size_t e = 0; e < deps.size(); ++e) {
    const int target = cover.reduced[e].rhs[0];
    closures.set_enabled(e, false);
    if (with_rhs[target] > 1 && implied(lhs[e], target, static_cast<int>(e))) {
      --with_rhs[target];
      cover.removals.push_back({static_cast<int>(e), whole_closures ? whole : std::vector<int>{}});
    } else {
      closures.set_enabled(e, true);
      cover.kept.push_back(static_cast<int>(e));
    }
  }
  return cover;
}

namespace {

std::string side_text(const Dependencies& schema, const std::vector<int>& lhs, const std::vector<int>& rhs) {
  std::string out = names_text(schema, lhs) + "->";
  for (std::size_t k = 0; k < rhs.size(); ++k) out += (k > 0 ? "," : "") + schema.columns[rhs[k]];
  return out;
}

// "mert {X}+ = A,B,C", or "mert {X}+ tartalmazza: C" when the closure was
// not kept whole.
void write_reason(Transcript& out, const Dependencies& schema, const std::vector<int>& from,
                  const std::vector<int>& closure, int target) {
  out.user("{" + names_text(schema, from) + "}+");
  if (closure.empty()) {
    out.own(" ").own(text::kCoverContains).user(" " + schema.columns[target]);
  } else {
    out.user(" = " + names_text(schema, closure));
  }
  out.end_line();
}

bool same_dependency(const Schema::Dependency& a, const Schema::Dependency& b) {
  return a.lhs == b.lhs && a.rhs == b.rhs;
}

// Step 3 over `reduced` in the order given: the dependencies kept.
std::vector<Schema::Dependency> without_redundant(std::size_t columns, const std::vector<Schema::Dependency>& reduced,
                                                  const std::vector<std::size_t>& order) {
  DependencyClosures closures(columns, reduced);
  std::vector<char> kept(reduced.size(), 1);
  for (const std::size_t e : order) {
    closures.set(e, false);
    if (closures.reaches(reduced[e].lhs, reduced[e].rhs[0])) {
      kept[e] = 0;
    } else {
      closures.set(e, true);
    }
  }
  std::vector<Schema::Dependency> out;
  for (std::size_t e = 0; e < reduced.size(); ++e)
    if (kept[e]) out.push_back(reduced[e]);
  return out;
}

// Equal as sets of dependencies.
bool same_cover(std::vector<Schema::Dependency> a, std::vector<Schema::Dependency> b) {
  auto less = [](const Schema::Dependency& x, const Schema::Dependency& y) {
    return x.lhs != y.lhs ? x.lhs < y.lhs : x.rhs < y.rhs;
  };
  std::sort(a.begin(), a.end(), less);
  std::sort(b.begin(), b.end(), less);
  a.erase(std::unique(a.begin(), a.end(), same_dependency), a.end());
  b.erase(std::unique(b.begin(), b.end(), same_dependency), b.end());
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), same_dependency);
}

CoverFacts cover_facts(const Dependencies& schema, const MinimalCover& cover) {
  // Each closure here costs the size of the set; a problem past this many
  // dependencies is no exercise, and its steps stay as they were.
  constexpr std::size_t kMostChecked = 300;
  CoverFacts facts;
  const std::size_t n = cover.reduced.size(), columns = schema.columns.size();
  facts.kept_closure.resize(n);
  facts.duplicate_of.assign(n, -1);
  if (n > kMostChecked) return facts;
  facts.checked = true;
  std::vector<char> kept(n, 0);
  for (const int e : cover.kept) kept[e] = 1;
  std::map<std::pair<std::vector<int>, std::vector<int>>, int> kept_at;
  for (const int k : cover.kept) kept_at.emplace(std::pair{cover.reduced[k].lhs, cover.reduced[k].rhs}, k);
  for (std::size_t e = 0; e < n; ++e)
    if (const auto found = kept_at.find({cover.reduced[e].lhs, cover.reduced[e].rhs});
        found != kept_at.end() && found->second != static_cast<int>(e))
      facts.duplicate_of[e] = found->second;
  std::vector<Schema::Dependency> ours;
  for (const int k : cover.kept) ours.push_back(cover.reduced[k]);
  {
    DependencyClosures kept_only(columns, cover.reduced);
    for (std::size_t e = 0; e < n; ++e) kept_only.set(e, kept[e] != 0);
    for (const int k : cover.kept) {
      kept_only.set(k, false);
      facts.kept_closure[k] = kept_only.closure(cover.reduced[k].lhs);
      kept_only.set(k, true);
    }
  }
  // Step 3 in another order: a kept dependency that the other reduced ones
  // imply (its copies aside) goes when it comes first, and the cover
  // differs.
  std::vector<std::size_t> order(n);
  for (std::size_t e = 0; e < n; ++e) order[e] = e;
  for (const int k : cover.kept) {
    DependencyClosures others(columns, cover.reduced);
    for (std::size_t e = 0; e < n; ++e)
      if (same_dependency(cover.reduced[e], cover.reduced[k])) others.set(e, false);
    if (!others.reaches(cover.reduced[k].lhs, cover.reduced[k].rhs[0])) continue;
    // It and its copies first, so that none stays for want of another.
    std::vector<std::size_t> first = order;
    std::stable_partition(first.begin(), first.end(),
                          [&](std::size_t e) { return same_dependency(cover.reduced[e], cover.reduced[k]); });
    facts.other = without_redundant(columns, cover.reduced, first);
    if (!same_cover(facts.other, ours)) return facts;
  }
  facts.other.clear();
  // Step 2 the other way round: names of each left side tried from the
  // last; where that leaves another left side, step 3 on the result.
  DependencyClosures split(columns, cover.split_deps);
  for (std::size_t e = 0; e < n; ++e) {
    const std::vector<int>& x = cover.split_deps[e].lhs;
    if (x.size() == cover.reduced[e].lhs.size()) continue;  // nothing went
    std::vector<int> names = x;
    sort_names(schema, names);
    std::vector<int> lhs = x;
    for (auto a = names.rbegin(); a != names.rend(); ++a) {
      std::vector<int> rest = lhs;
      rest.erase(std::find(rest.begin(), rest.end(), *a));
      if (split.reaches(rest, cover.split_deps[e].rhs[0])) lhs = std::move(rest);
    }
    // X of X->A has one minimal part exactly when the names that cannot go
    // one at a time (X - a does not give A) give A together.
    std::vector<int> necessary;
    for (const int a : x) {
      std::vector<int> rest = x;
      rest.erase(std::find(rest.begin(), rest.end(), a));
      if (!split.reaches(rest, cover.split_deps[e].rhs[0])) necessary.push_back(a);
    }
    if (!split.reaches(necessary, cover.split_deps[e].rhs[0])) facts.left_unique = false;
    if (lhs == cover.reduced[e].lhs) continue;
    std::vector<Schema::Dependency> other = cover.reduced;
    other[e].lhs = lhs;
    for (const auto& step3 : {order, std::vector<std::size_t>(order.rbegin(), order.rend())}) {
      facts.other = without_redundant(columns, other, step3);
      if (!same_cover(facts.other, ours)) {
        facts.ambiguous_left = static_cast<int>(e);
        return facts;
      }
    }
  }
  facts.other.clear();
  return facts;
}

}  // namespace

std::vector<Schema::Dependency> canonical_cover(const MinimalCover& cover) {
  std::vector<Schema::Dependency> merged;
  std::map<std::vector<int>, std::size_t> at;
  for (const int e : cover.kept) {
    const Schema::Dependency& d = cover.reduced[e];
    const auto [it, added] = at.emplace(d.lhs, merged.size());
    if (added) {
      merged.push_back(d);
    } else {
      merged[it->second].rhs.push_back(d.rhs[0]);
    }
  }
  return merged;
}

CoverAnalysis analyse_cover(const Dependencies& schema, std::size_t whole_limit) {
  CoverAnalysis result;
  result.cover = minimal_cover(schema, schema.columns.size() <= whole_limit);
  result.facts = cover_facts(schema, result.cover);
  result.canonical = canonical_cover(result.cover);
  return result;
}

void write_cover(Transcript& out, const Dependencies& schema, const CoverAnalysis& analysis) {
  const MinimalCover& cover = analysis.cover;
  const CoverFacts& facts = analysis.facts;
  out.end_line().own(text::kCoverHeading).end_line();

  out.own(text::kCoverSplit).end_line();
  bool changed = false;
  for (const MinimalCover::Split& split : cover.splits) {
    const Schema::Dependency& dep = schema.deps[split.dep];
    if (split.rhs.size() == 1 && split.dropped_rhs.empty() && dep.rhs.size() == 1) continue;
    changed = true;
    out.user(dependency_text(schema, dep));
    if (split.rhs.empty()) {
      out.own(dep.rhs.empty() ? text::kCoverDroppedEmpty : text::kCoverDroppedTrivial).end_line();
      continue;
    }
    out.user(": ");
    if (!split.dropped_rhs.empty()) {
      out.user(join(split.dropped_rhs, ",", [&](int c) { return schema.columns[c]; }) + " ")
          .own(text::kCoverDroppedNames)
          .user(" ");
    }
    out.user(join(split.rhs, ", ", [&](int y) { return side_text(schema, dep.lhs, {y}); })).end_line();
  }
  if (!changed) out.own(text::kCoverNoChange).end_line();

  out.own(text::kCoverExtraneous).end_line();
  std::vector<std::vector<int>> lhs;
  for (const Schema::Dependency& d : cover.split_deps) lhs.push_back(d.lhs);
  for (const MinimalCover::Reduction& r : cover.reductions) {
    std::vector<int>& x = lhs[r.dep];
    const int target = cover.split_deps[r.dep].rhs[0];
    out.user(side_text(schema, x, {target}) + ": " + schema.columns[r.name])
        .own(" ")
        .own(text::kCoverExtraneousName)
        .user(" ");
    x.erase(std::find(x.begin(), x.end(), r.name));
    write_reason(out, schema, x, r.closure, target);
  }
  if (cover.reductions.empty()) out.own(text::kNone).end_line();

  // Step 3 in the order it went: each dependency dropped with the closure
  // that made it redundant, each kept one with the closure that keeps it.
  out.own(text::kCoverRedundant).end_line();
  std::size_t removal = 0;
  for (std::size_t e = 0; e < cover.reduced.size(); ++e) {
    const Schema::Dependency& d = cover.reduced[e];
    if (removal < cover.removals.size() && cover.removals[removal].dep == static_cast<int>(e)) {
      out.user(side_text(schema, d.lhs, d.rhs));
      if (facts.duplicate_of[e] >= 0) {
        out.own(text::kCoverDuplicate).end_line();
      } else {
        out.own(text::kCoverRedundantBecause).user(" ");
        write_reason(out, schema, d.lhs, cover.removals[removal].closure, d.rhs[0]);
      }
      ++removal;
    } else if (facts.checked) {
      out.user(side_text(schema, d.lhs, d.rhs)).own(text::kCoverNeeded).user(" ");
      write_reason(out, schema, d.lhs, facts.kept_closure[e], d.rhs[0]);
    }
  }
  if (cover.removals.empty() && !facts.checked) out.own(text::kNone).end_line();

  out.own(text::kCoverResult).end_line();
  for (const int e : cover.kept) out.user(side_text(schema, cover.reduced[e].lhs, cover.reduced[e].rhs)).end_line();
  if (cover.kept.empty()) out.own(text::kNone).end_line();

  // Left sides in the order they first appear, each with every name it determines.
  out.own(text::kCoverCanonical).end_line();
  for (const Schema::Dependency& d : analysis.canonical) out.user(side_text(schema, d.lhs, d.rhs)).end_line();
  if (analysis.canonical.empty()) out.own(text::kNone).end_line();
  if (!facts.checked) {
    out.own(text::kCoverUniqueUnknown).end_line();
  } else if (facts.other.empty()) {
    out.own(facts.left_unique ? text::kCoverUnique : text::kCoverSameOtherWay).end_line();
  } else {
    std::string other;
    for (const Schema::Dependency& d : facts.other)
      other += (other.empty() ? " " : ", ") + side_text(schema, d.lhs, d.rhs);
    out.own(facts.ambiguous_left >= 0 ? text::kCoverNotUniqueLeft : text::kCoverNotUniqueRedundant)
        .user(other)
        .end_line();
  }
}

void write_cover_json(Json& json, const JsonNames& j, const CoverAnalysis& analysis) {
  const MinimalCover& cover = analysis.cover;
  json.field("cover",
             json_array(cover.kept, [&](int e) { return j.dependency(cover.reduced[e].lhs, cover.reduced[e].rhs); }));
}

}  // namespace morvelin
