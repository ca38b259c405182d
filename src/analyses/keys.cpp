#include "analyses/keys.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <unordered_set>

#include "base/texts.h"
#include "chase/passes.h"
#include "problem/closures.h"
#include "problem/json_names.h"
#include "problem/names.h"

namespace morvelin {

namespace {

// Which names stand on some left side and on some right side of the
// dependencies that change anything: a name on no right side is in every
// key, one on a right side only in none.
struct Sides {
  Sides(std::size_t columns, const EffectiveDependencies& deps) : on_left(columns, 0), on_right(columns, 0) {
    for (std::size_t e = 0; e < deps.size(); ++e) {
      for (const std::int32_t* y = deps.rhs_begin(e); y != deps.rhs_end(e); ++y) on_right[*y] = 1;
      for (const std::int32_t* x = deps.lhs_begin(e); x != deps.lhs_end(e); ++x) on_left[*x] = 1;
    }
  }
  std::vector<char> on_left, on_right;
};

class KeySearch {
 public:
  explicit KeySearch(const Dependencies& schema)
      : columns_(schema.columns.size()),
        deps_(schema),
        closures_(columns_, deps_),
        sides_(columns_, deps_),
        in_set_(columns_, 0) {
    index_by_column(
        columns_,
        [&](auto emit) {
          for (std::size_t e = 0; e < deps_.size(); ++e)
            for (const std::int32_t* y = deps_.rhs_begin(e); y != deps_.rhs_end(e); ++y)
              emit(*y, static_cast<std::int32_t>(e));
        },
        by_rhs_start_, by_rhs_);
  }

  // Whether `set` (sorted) determines every name.
  bool superkey(const std::vector<int>& set) {
    std::size_t reached = 0, work = SIZE_MAX;
    closures_.reach(set.data(), set.data() + set.size(), work, [&](int) { return ++reached < columns_; });
    return reached == columns_;
  }

  // A key inside the superkey `set` (sorted): each name that the rest still
  // determines everything without is dropped. Names on no right side cannot
  // be dropped, and are not tried.
  std::vector<int> minimize(std::vector<int> set) {
    // Names on no right side stay in every key: where they alone are a
    // superkey they are the key, found with one closure instead of one per
    // name (on a long chain, the square of its length).
    std::vector<int> core;
    for (const int name : set)
      if (sides_.on_right[name] == 0) core.push_back(name);
    if (core.size() < set.size() && superkey(core)) return core;
    // The rest of a superkey is one exactly when it determines the name
    // left out, which one dependency whose left side lies in the rest
    // often shows at once; else a closure that stops at that name decides.
    for (const int name : set) in_set_[name] = 1;
    for (std::size_t k = set.size(); k-- > 0;) {
      const int name = set[k];
      if (sides_.on_right[name] == 0) continue;
      set.erase(set.begin() + static_cast<std::ptrdiff_t>(k));
      in_set_[name] = 0;
      if (!determines(set, name)) {
        set.insert(set.begin() + static_cast<std::ptrdiff_t>(k), name);
        in_set_[name] = 1;
      }
    }
    for (const int name : set) in_set_[name] = 0;
    return set;
  }

  // Every name but those on right sides only: a superkey, since every left
  // side lies in it and every right-side name is then reached.
  std::vector<int> first_superkey() const {
    std::vector<int> set;
    for (std::size_t c = 0; c < columns_; ++c)
      if (sides_.on_right[c] == 0 || sides_.on_left[c] != 0) set.push_back(static_cast<int>(c));
    return set;
  }

  const EffectiveDependencies& deps() const { return deps_; }
  const std::vector<std::int32_t>& by_rhs_start() const { return by_rhs_start_; }
  const std::vector<std::int32_t>& by_rhs() const { return by_rhs_; }

 private:
  // Whether `set` (its names marked in in_set_) determines `name`.
  bool determines(const std::vector<int>& set, int name) {
    for (std::int32_t i = by_rhs_start_[name]; i < by_rhs_start_[name + 1]; ++i) {
      const std::size_t e = static_cast<std::size_t>(by_rhs_[i]);
      if (std::all_of(deps_.lhs_begin(e), deps_.lhs_end(e), [&](std::int32_t x) { return in_set_[x] != 0; }))
        return true;
    }
    bool found = false;
    std::size_t work = SIZE_MAX;
    closures_.reach(set.data(), set.data() + set.size(), work, [&](int c) { return !(found = c == name); });
    return found;
  }

  std::size_t columns_;
  EffectiveDependencies deps_;
  Closures closures_;
  Sides sides_;
  std::vector<char> in_set_;                         // the set being made a key, during minimize
  std::vector<std::int32_t> by_rhs_start_, by_rhs_;  // dependencies by their right-hand names
};

}  // namespace

CandidateKeys candidate_keys(const Dependencies& schema, std::size_t limit,
                             const std::function<void(std::size_t)>& progress) {
  KeySearch search(schema);
  CandidateKeys result;
  std::unordered_set<std::vector<int>, SetHash> known;
  auto add = [&](std::vector<int> key) {
    if (!known.insert(key).second) return true;
    ++result.found;
    if (result.keys.size() == limit) {
      result.complete = false;
      return false;
    }
    result.keys.push_back(std::move(key));
    if (progress && result.found % 64 == 0) progress(result.found);
    return true;
  };
  add(search.minimize(search.first_superkey()));
  const EffectiveDependencies& deps = search.deps();
  // Only the dependencies whose right side meets a key give new sets: the
  // others are found through the columns of the key.
  const std::vector<std::int32_t>& by_rhs_start = search.by_rhs_start();
  const std::vector<std::int32_t>& by_rhs = search.by_rhs();
  std::vector<std::uint32_t> seen(deps.size(), 0);
  std::vector<std::int32_t> meeting;
  std::vector<int> rest, s;
  for (std::size_t k = 0; k < result.keys.size(); ++k) {
    const std::vector<int> key = result.keys[k];  // `add` may move the list
    meeting.clear();
    for (int c : key)
      for (std::int32_t i = by_rhs_start[c]; i < by_rhs_start[c + 1]; ++i)
        if (seen[by_rhs[i]] != k + 1) {
          seen[by_rhs[i]] = static_cast<std::uint32_t>(k + 1);
          meeting.push_back(by_rhs[i]);
        }
    std::sort(meeting.begin(), meeting.end());
    for (const std::int32_t e : meeting) {
      // S = X ∪ (K − Y), both sorted: a merge.
      rest.clear();
      std::set_difference(key.begin(), key.end(), deps.rhs_begin(e), deps.rhs_end(e), std::back_inserter(rest));
      s.clear();
      std::set_union(rest.begin(), rest.end(), deps.lhs_begin(e), deps.lhs_end(e), std::back_inserter(s));
      // S is often a known key itself: no need to minimize it.
      if (known.count(s) != 0) continue;
      if (!add(search.minimize(s))) return result;
    }
  }
  return result;
}

namespace {

// The steps a worked solution writes before its keys: the names in every
// key and in none, the candidates tried with their closures (while they are
// few), and why each key is minimal.
class KeySteps {
 public:
  explicit KeySteps(const Dependencies& schema)
      : schema_(schema), deps_(schema), closures_(schema.columns.size(), deps_), sides_(schema.columns.size(), deps_) {}

  // Before the keys: the names in every key and in none, and the
  // candidates.
  void write_search(Transcript& out) {
    std::vector<int> core, never, middle;
    for (int c = 0; c < static_cast<int>(schema_.columns.size()); ++c)
      (!sides_.on_right[c] ? core : !sides_.on_left[c] ? never : middle).push_back(c);
    sort_names(schema_, middle);  // candidates in the order keys are listed
    for (const auto& [lead, names] : {std::pair{text::kKeysCore, &core}, std::pair{text::kKeysNever, &never}}) {
      out.own(lead).user(" ");
      if (names->empty()) out.own(text::kNone);
      out.user(names_text(schema_, *names)).end_line();
    }
    if (schema_.columns.size() > kStepListLimit) {
      out.user(std::to_string(kStepListLimit)).own(text::kKeysStepsTooWide).end_line();
      return;
    }
    write_candidates(out, core, middle);
  }

  // After them: why each is minimal, for keys of a size a student checks.
  void write_minimality(Transcript& out, const CandidateKeys& found) {
    if (schema_.columns.size() > kStepListLimit) return;
    std::size_t shown = 0, left = 0;
    for (const std::vector<int>& key : found.keys) {
      if (key.size() < 2) continue;  // one name or none: minimal by itself
      if (shown == kStepListLimit || key.size() > kStepListLimit) {
        ++left;
        continue;
      }
      ++shown;
      out.user(names_text(schema_, key) + ": ").own(text::kKeysMinimal);
      for (std::size_t i = 0; i < key.size(); ++i) {
        std::vector<int> rest = key;
        rest.erase(rest.begin() + static_cast<std::ptrdiff_t>(i));
        out.user((i > 0 ? "; " : " ") + braced(rest) + "+ = " + listed(closure(rest)));
      }
      out.end_line();
    }
    if (left > 0) out.user(std::to_string(left) + " ").own(text::kKeysMinimalMore).end_line();
  }

 private:
  // "A,B", "{}" for none.
  std::string listed(const std::vector<int>& set) const { return set.empty() ? "{}" : names_text(schema_, set); }
  // "{A,B}", "{}" for none.
  std::string braced(const std::vector<int>& set) const { return "{" + names_text(schema_, set) + "}"; }

  std::vector<int> closure(const std::vector<int>& set) { return sorted_closure(closures_, set); }

  // The textbook search: the core with more and more of the middle names,
  // never a superset of a key found, while the list stays short.
  void write_candidates(Transcript& out, const std::vector<int>& core, const std::vector<int>& middle) {
    constexpr std::size_t kMostMiddle = 12;
    if (middle.size() > kMostMiddle) {
      out.own(text::kKeysCandidatesSkipped).end_line();
      return;
    }
    out.own(text::kKeysCandidates).end_line();
    std::vector<std::uint32_t> keys;
    std::size_t lines = 0, more = 0;
    const std::uint32_t all = std::uint32_t{1} << middle.size();
    for (std::size_t size = 0; size <= middle.size(); ++size)
      for (std::uint32_t set = 0; set < all; ++set) {
        std::size_t bits = 0;
        for (std::uint32_t rest = set; rest != 0; rest &= rest - 1) ++bits;
        if (bits != size) continue;
        if (std::any_of(keys.begin(), keys.end(), [&](std::uint32_t k) { return (set & k) == k; })) continue;
        std::vector<int> candidate = core;
        for (std::size_t i = 0; i < middle.size(); ++i)
          if ((set >> i) & 1) candidate.push_back(middle[i]);
        std::sort(candidate.begin(), candidate.end());
        const std::vector<int> reached = closure(candidate);
        const bool key = reached.size() == schema_.columns.size();
        if (key) keys.push_back(set);
        if (lines == kStepListLimit) {
          ++more;
          continue;
        }
        ++lines;
        out.user(braced(candidate) + "+ = " + listed(reached) + ": ")
            .own(key ? text::kKeysIsKey : text::kKeysIsNotKey)
            .end_line();
      }
    if (more > 0) out.user(std::to_string(more) + " ").own(text::kKeysCandidatesMore).end_line();
  }

  const Dependencies& schema_;
  EffectiveDependencies deps_;
  Closures closures_;
  Sides sides_;
};

}  // namespace

KeyList list_keys(const Dependencies& schema, std::size_t limit, const std::function<void(std::size_t)>& progress) {
  KeyList result{candidate_keys(schema, limit, progress), {}, {}};
  sort_keys(schema, result.found.keys);
  if (!result.found.complete) return result;
  std::vector<char> in_key(schema.columns.size(), 0);
  for (const std::vector<int>& key : result.found.keys)
    for (int c : key) in_key[c] = 1;
  for (std::size_t c = 0; c < in_key.size(); ++c)
    (in_key[c] != 0 ? result.prime : result.nonprime).push_back(static_cast<int>(c));
  return result;
}

void write_keys(Transcript& out, const Dependencies& schema, const KeyList& keys) {
  const CandidateKeys& found = keys.found;
  out.end_line().own(text::kKeysHeading).end_line();
  KeySteps steps(schema);
  steps.write_search(out);
  for (const std::vector<int>& key : found.keys) {
    if (key.empty()) {
      out.own(text::kEmptySet).end_line();
    } else {
      out.user(names_text(schema, key)).end_line();
    }
  }
  if (!found.complete) {
    out.own(text::kKeysMoreLead)
        .user(" " + std::to_string(found.keys.size()) + " ")
        .own(text::kKeysMoreTail)
        .end_line();
    steps.write_minimality(out, found);
    out.own(text::kPrimeUnknown).end_line();
    return;
  }
  out.own(text::kKeysCount).user(" " + std::to_string(found.keys.size())).end_line();
  steps.write_minimality(out, found);
  for (const auto& [lead, names] : {std::pair{text::kPrime, &keys.prime}, std::pair{text::kNonPrime, &keys.nonprime}}) {
    out.own(lead).user(" ");
    if (names->empty()) out.own(text::kNone);
    out.user(names_text(schema, *names)).end_line();
  }
}

void write_keys_json(Json& json, const JsonNames& j, const KeyList& keys) {
  json.field("keys", json_array(keys.found.keys, [&](const std::vector<int>& key) { return j.names(key); }))
      .field("complete", json_bool(keys.found.complete));
  if (keys.found.complete) json.field("prime", j.names(keys.prime)).field("nonprime", j.names(keys.nonprime));
}

}  // namespace morvelin
