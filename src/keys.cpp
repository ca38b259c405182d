#include "keys.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <unordered_set>

#include "closures.h"
#include "names.h"
#include "texts.h"

namespace morvelin {

namespace {

class KeySearch {
 public:
  explicit KeySearch(const Schema& schema)
      : columns_(schema.columns.size()), deps_(schema), closures_(columns_, deps_),
        on_right_(columns_, 0), on_left_(columns_, 0) {
    for (std::size_t e = 0; e < deps_.size(); ++e) {
      for (const std::int32_t* y = deps_.rhs_begin(e); y != deps_.rhs_end(e); ++y) on_right_[*y] = 1;
      for (const std::int32_t* x = deps_.lhs_begin(e); x != deps_.lhs_end(e); ++x) on_left_[*x] = 1;
    }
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
      if (on_right_[name] == 0) core.push_back(name);
    if (core.size() < set.size() && superkey(core)) return core;
    for (std::size_t k = set.size(); k-- > 0;) {
      const int name = set[k];
      if (on_right_[name] == 0) continue;
      set.erase(set.begin() + static_cast<std::ptrdiff_t>(k));
      if (!superkey(set)) set.insert(set.begin() + static_cast<std::ptrdiff_t>(k), name);
    }
    return set;
  }

  // Every name but those on right sides only: a superkey, since every left
  // side lies in it and every right-side name is then reached.
  std::vector<int> first_superkey() const {
    std::vector<int> set;
    for (std::size_t c = 0; c < columns_; ++c)
      if (on_right_[c] == 0 || on_left_[c] != 0) set.push_back(static_cast<int>(c));
    return set;
  }

  const EffectiveDependencies& deps() const { return deps_; }

 private:
  std::size_t columns_;
  EffectiveDependencies deps_;
  Closures closures_;
  std::vector<char> on_right_, on_left_;
};


}  // namespace

CandidateKeys candidate_keys(const Schema& schema, std::size_t limit,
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
  std::vector<std::int32_t> by_rhs_start, by_rhs;
  index_by_column(
      schema.columns.size(),
      [&](auto emit) {
        for (std::size_t e = 0; e < deps.size(); ++e)
          for (const std::int32_t* y = deps.rhs_begin(e); y != deps.rhs_end(e); ++y)
            emit(*y, static_cast<std::int32_t>(e));
      },
      by_rhs_start, by_rhs);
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

CandidateKeys write_keys(Transcript& out, const Schema& schema, std::size_t limit,
                         const std::function<void(std::size_t)>& progress) {
  CandidateKeys found = candidate_keys(schema, limit, progress);
  sort_keys(schema, found.keys);
  out.end_line().own(text::kKeysHeading).end_line();
  for (const std::vector<int>& key : found.keys) {
    if (key.empty()) {
      out.own(text::kEmptySet).end_line();
    } else {
      out.user(names_text(schema, key)).end_line();
    }
  }
  if (!found.complete) {
    out.own(text::kKeysMoreLead).user(" " + std::to_string(found.keys.size()) + " ").own(text::kKeysMoreTail).end_line();
    out.own(text::kPrimeUnknown).end_line();
    return found;
  }
  out.own(text::kKeysCount).user(" " + std::to_string(found.keys.size())).end_line();
  std::vector<char> prime(schema.columns.size(), 0);
  for (const std::vector<int>& key : found.keys)
    for (int c : key) prime[c] = 1;
  std::vector<int> primes, others;
  for (std::size_t c = 0; c < prime.size(); ++c) (prime[c] != 0 ? primes : others).push_back(static_cast<int>(c));
  out.own(text::kPrime).user(" ");
  if (primes.empty()) out.own(text::kNone);
  out.user(names_text(schema, primes)).end_line();
  out.own(text::kNonPrime).user(" ");
  if (others.empty()) out.own(text::kNone);
  out.user(names_text(schema, others)).end_line();
  return found;
}

}  // namespace morvelin
