#include "preservation.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <unordered_map>

#include "closures.h"
#include "names.h"
#include "texts.h"

namespace morvelin {

namespace {

using Bits = std::vector<std::uint64_t>;

bool test_bit(const Bits& bits, int i) { return ((bits[i >> 6] >> (i & 63)) & 1) != 0; }
void set_bit(Bits& bits, int i) { bits[i >> 6] |= std::uint64_t{1} << (i & 63); }

std::vector<int> sorted_unique(std::vector<int> v) {
  std::sort(v.begin(), v.end());
  v.erase(std::unique(v.begin(), v.end()), v.end());
  return v;
}

class PreservationTest {
 public:
  explicit PreservationTest(const Schema& schema)
      : schema_(schema), columns_(schema.columns.size()), words_((columns_ + 63) / 64),
        effective_(schema), closures_(columns_, effective_) {
    for (const Schema::Dependency& d : schema.deps) {
      lhs_.push_back(sorted_unique(d.lhs));
      rhs_.push_back(sorted_unique(d.rhs));
    }
    index_by_column(
        columns_,
        [&](auto emit) {
          for (std::size_t r = 0; r < schema.row_count(); ++r)
            for (int c : schema.row_columns[r]) emit(c, static_cast<std::int32_t>(r));
        },
        holders_start_, holders_);
    in_z_.assign(columns_, 0);
    queued_.assign(schema.row_count(), 0);
    // Dependencies with an empty left side reach into a component even
    // where Z does not meet it.
    const Bits& nothing = closure_of({});
    for (std::size_t c = 0; c < columns_; ++c)
      if (test_bit(nothing, static_cast<int>(c))) from_nothing_.push_back(static_cast<int>(c));
  }

  bool preserved(std::size_t d) {
    const std::vector<int>& x = lhs_[d];
    const std::vector<int>& y = rhs_[d];
    std::size_t missing = y.size();
    for (int c : x) add_to_z(c);
    for (int c : y) missing -= in_z_[c];
    // Components are queued when Z gains one of their names.
    for (int c : x) queue_holders(c);
    for (int c : from_nothing_) queue_holders(c);
    // First come, first looked at: the components nearest the left side,
    // which is where a preserved right side is most often found.
    for (std::size_t next = 0; missing > 0 && next < queue_.size(); ++next) {
      const int row = queue_[next];
      queued_[row] = 0;
      key_.clear();
      for (int c : schema_.row_columns[row])
        if (in_z_[c] != 0) key_.push_back(c);
      if (key_.empty() && from_nothing_.empty()) continue;
      const std::vector<int>& held = schema_.row_columns[row];
      // (Z ∩ R)+ holds the closure of each of its names: when one name's
      // closure already holds all of R, the set's closure is not needed.
      // In problems where most names reach most others this spares nearly
      // every closure of a larger set.
      const Bits* closure = nullptr;
      for (int a : key_) {
        const Bits& single = closure_of({a});
        if (std::all_of(held.begin(), held.end(), [&](int c) { return test_bit(single, c); })) {
          closure = &single;
          break;
        }
      }
      if (closure == nullptr) closure = &closure_of(key_);
      for (int c : held) {
        if (in_z_[c] != 0 || !test_bit(*closure, c)) continue;
        add_to_z(c);
        if (std::binary_search(y.begin(), y.end(), c)) --missing;
        queue_holders(c);
      }
    }
    // Leave the scratch clean for the next dependency.
    for (int c : z_) in_z_[c] = 0;
    z_.clear();
    for (int row : queue_) queued_[row] = 0;
    queue_.clear();
    return missing == 0;
  }

 private:
  void add_to_z(int c) {
    if (in_z_[c] != 0) return;
    in_z_[c] = 1;
    z_.push_back(c);
  }

  void queue_holders(int c) {
    for (std::int32_t k = holders_start_[c]; k < holders_start_[c + 1]; ++k) {
      const std::int32_t row = holders_[k];
      if (queued_[row] != 0) continue;
      queued_[row] = 1;
      queue_.push_back(row);
    }
  }

  // The closure of `names` (sorted, distinct) under all the dependencies.
  // The same sets come back again and again (Z starts as the left side, and
  // every component that meets it sees the same part of it), so closures are
  // kept, up to a memory bound.
  const Bits& closure_of(const std::vector<int>& names) {
    const std::string key(reinterpret_cast<const char*>(names.data()), names.size() * sizeof(int));
    const auto found = cache_.find(key);
    if (found != cache_.end()) return found->second;
    Bits bits(words_, 0);
    std::size_t unbounded = SIZE_MAX;
    closures_.reach(names.data(), names.data() + names.size(), unbounded, [&](int c) {
      set_bit(bits, c);
      return true;
    });
    if (cached_words_ + words_ > kCacheWords) {
      cache_.clear();
      cached_words_ = 0;
    }
    cached_words_ += words_;
    return cache_.emplace(key, std::move(bits)).first->second;
  }

  static constexpr std::size_t kCacheWords = std::size_t{1} << 23;  // 64 MiB of closures

  const Schema& schema_;
  std::size_t columns_, words_;
  EffectiveDependencies effective_;
  Closures closures_;
  std::vector<std::vector<int>> lhs_, rhs_;  // per dependency, as asked: sorted, distinct
  std::vector<int> from_nothing_;  // the closure of the empty set
  std::vector<std::int32_t> holders_start_, holders_;  // column -> rows holding it
  std::vector<char> in_z_, queued_;
  std::vector<int> z_, queue_, key_;
  std::unordered_map<std::string, Bits> cache_;
  std::size_t cached_words_ = 0;
};

}  // namespace

std::vector<bool> preserved_dependencies(const Schema& schema) {
  PreservationTest test(schema);
  std::vector<bool> result(schema.deps.size());
  for (std::size_t d = 0; d < result.size(); ++d) result[d] = test.preserved(d);
  return result;
}

PreservationTrace preservation_trace(const Schema& schema, std::size_t d) {
  const EffectiveDependencies deps(schema);
  Closures closures(schema.columns.size(), deps);
  PreservationTrace trace;
  std::vector<char> in_z(schema.columns.size(), 0);
  for (int c : schema.deps[d].lhs) in_z[c] = 1;
  for (bool grew = true; grew;) {
    grew = false;
    for (std::size_t i = 0; i < schema.components.size(); ++i) {
      const std::vector<int>& held = schema.row_columns[schema.row_of[i]];
      std::vector<std::int32_t> part;
      for (int c : held)
        if (in_z[c] != 0) part.push_back(c);
      std::vector<char> reached(schema.columns.size(), 0);
      std::size_t work = SIZE_MAX;
      closures.reach(part.data(), part.data() + part.size(), work, [&](int c) { return reached[c] = 1; });
      std::vector<int> added;
      for (int c : held)
        if (reached[c] != 0 && in_z[c] == 0) {
          in_z[c] = 1;
          added.push_back(c);
        }
      if (added.empty()) continue;
      trace.steps.push_back({static_cast<int>(i), added});
      grew = true;
    }
  }
  for (std::size_t c = 0; c < in_z.size(); ++c)
    if (in_z[c] != 0) trace.z.push_back(static_cast<int>(c));
  for (int c : schema.deps[d].rhs)
    if (in_z[c] == 0 && std::find(trace.lacks.begin(), trace.lacks.end(), c) == trace.lacks.end())
      trace.lacks.push_back(c);
  return trace;
}

std::vector<bool> write_preservation(Transcript& out, const Schema& schema, bool steps) {
  const std::vector<bool> preserved = preserved_dependencies(schema);
  out.end_line().own(text::kPreservation).end_line();
  for (std::size_t d = 0; d < preserved.size(); ++d) {
    out.user(dependency_text(schema, schema.deps[d]))
        .own(preserved[d] ? text::kPreserved : text::kNotPreserved)
        .end_line();
    if (preserved[d]) continue;
    // Why not: where the growth of Z stopped, and what it lacks.
    const PreservationTrace trace = preservation_trace(schema, d);
    if (steps)
      for (const PreservationTrace::Step& step : trace.steps)
        out.user("  " + schema.components[step.component]).own(text::kPreservationStep).user(" " + names_text(schema, step.added)).end_line();
    out.user("  ").own(text::kPreservationStopped).user(" " + names_text(schema, trace.z)).own(text::kPreservationLacks)
        .user(" " + names_text(schema, trace.lacks)).end_line();
  }
  const bool all = std::all_of(preserved.begin(), preserved.end(), [](bool p) { return p; });
  out.own(all ? text::kPreserving : text::kNotPreserving).end_line();
  return preserved;
}

}  // namespace morvelin
