#include "analyses/preservation.h"

#include <algorithm>
#include <memory>
#include <cstdint>
#include <string>
#include <unordered_map>

#include "base/set_ops.h"
#include "base/texts.h"
#include "chase/passes.h"
#include "problem/closures.h"
#include "problem/json_names.h"
#include "problem/names.h"

namespace morvelin {

namespace {

class PreservationTest {
 public:
  explicit PreservationTest(const Schema& schema)
      : schema_(schema),
        columns_(schema.columns.size()),
        words_(bit_words(columns_)),
        effective_(schema),
        closures_(columns_, effective_) {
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
    // A dependency inside one component is preserved without a test. Where
    // every one is, the shared closures below would cost the square of a
    // wide component's names for nothing.
    inside_.assign(lhs_.size(), 0);
    bool all_inside = true;
    for (std::size_t d = 0; d < lhs_.size(); ++d) {
      inside_[d] = inside_one_component(d) ? 1 : 0;
      all_inside = all_inside && inside_[d] != 0;
    }
    if (all_inside) return;
    // Dependencies with an empty left side reach into a component even
    // where Z does not meet it.
    const Bits& nothing = closure_of({});
    for (std::size_t c = 0; c < columns_; ++c)
      if (test_bit(nothing, static_cast<int>(c))) from_nothing_.push_back(static_cast<int>(c));
    // Shared closures pay where names reach many others; on a chain they
    // would cost more than the tests themselves, so they get a budget: a
    // few passes over the problem, and a pass over the bitsets they fill.
    const std::size_t budget = 4 * (holders_.size() + effective_.lhs_items.size() + effective_.rhs_items.size()) +
                               columns_ * words_ + (std::size_t{1} << 16);
    singles_ = SingleClosures(columns_, effective_, closures_, budget);
    prepare_single_names();
  }

  std::vector<bool> all_preserved() {
    std::vector<bool> result(lhs_.size());
    for (std::size_t d = 0; d < result.size(); ++d) result[d] = preserved(d);
    return result;
  }

  bool preserved(std::size_t d) {
    if (inside_[d] != 0) return true;
    const std::vector<int>& x = lhs_[d];
    const std::vector<int>& y = rhs_[d];
    if (!x.empty() && !single_part_.empty()) {
      // Z*(X) holds Z*(x) for each name x of X; for one name it is Z*(x).
      base_.assign(words_, 0);
      for (int c : x) {
        const std::uint64_t* z = single_z(c);
        for (std::size_t w = 0; w < words_; ++w) base_[w] |= z[w];
      }
      if (std::all_of(y.begin(), y.end(), [&](int c) { return test_bit(base_, c); })) return true;
      if (x.size() == 1) return false;
      start_.clear();
      for_each_bit(base_.data(), words_, [&](int c) { start_.push_back(c); });
      return grow(start_, y, false) == 0;
    }
    return grow(x, y, false) == 0;
  }

  // True when one component holds every name of dependency d.
  bool inside_one_component(std::size_t d) const {
    const std::vector<int>& x = lhs_[d];
    const std::vector<int>& y = rhs_[d];
    const int first = !x.empty() ? x[0] : !y.empty() ? y[0] : -1;
    if (first < 0) return true;  // nothing on either side
    for (std::int32_t k = holders_start_[first]; k < holders_start_[first + 1]; ++k) {
      const std::vector<int>& row = schema_.row_columns[holders_[k]];
      auto held = [&](int c) { return std::binary_search(row.begin(), row.end(), c); };
      if (std::all_of(x.begin(), x.end(), held) && std::all_of(y.begin(), y.end(), held)) return true;
    }
    return false;
  }

  // Z* of every single name, once per strongly connected part of the graph
  // a -> b (b in a+ ∩ R for a component R holding a), each part's grown
  // from its names and its successors' Z*. Z* is a closure operator, so
  // b in Z*(a) gives Z*(b) ⊆ Z*(a), and names on one cycle share it. Within
  // a budget of memory and work; past it nothing is kept and every
  // dependency is grown on its own, as before.
  void prepare_single_names() {
    const SingleClosures& single = singles_;
    if (single.empty()) return;
    std::vector<std::vector<std::int32_t>> next(columns_);
    std::vector<std::uint32_t> seen(columns_, 0);
    for (std::size_t a = 0; a < columns_; ++a) {
      for (std::int32_t k = holders_start_[a]; k < holders_start_[a + 1]; ++k)
        for (int b : schema_.row_columns[holders_[k]])
          if (b != static_cast<int>(a) && seen[b] != a + 1 && single.reaches(static_cast<int>(a), b)) {
            seen[b] = static_cast<std::uint32_t>(a + 1);
            next[a].push_back(b);
          }
    }
    const std::vector<std::int32_t> part = strongly_connected(next);
    std::int32_t parts = 0;
    for (const std::int32_t p : part) parts = std::max(parts, p + 1);
    if (static_cast<std::size_t>(parts) * words_ > kCacheWords) return;
    std::vector<std::vector<int>> members(static_cast<std::size_t>(parts));
    for (std::size_t c = 0; c < columns_; ++c) members[part[c]].push_back(static_cast<int>(c));
    part_z_.assign(static_cast<std::size_t>(parts) * words_, 0);
    std::size_t budget = 4 * (holders_.size() + effective_.lhs_items.size()) + (std::size_t{1} << 16);
    std::vector<std::int32_t> part_seen(static_cast<std::size_t>(parts), 0);
    for (std::int32_t p = 0; p < parts; ++p) {
      // Successors' parts are numbered lower, so their Z* is ready.
      base_.assign(words_, 0);
      for (const int a : members[p]) {
        set_bit(base_, a);
        for (const std::int32_t b : next[a]) {
          if (part[b] == p || part_seen[part[b]] == p + 1) continue;
          part_seen[part[b]] = p + 1;
          const std::uint64_t* z = part_z_.data() + static_cast<std::size_t>(part[b]) * words_;
          for (std::size_t w = 0; w < words_; ++w) base_[w] |= z[w];
        }
      }
      start_.clear();
      for_each_bit(base_.data(), words_, [&](int c) { start_.push_back(c); });
      const std::size_t spent = grow(start_, {}, true);
      if (spent > budget) {
        part_z_.clear();
        return;
      }
      budget -= spent;
      std::uint64_t* z = part_z_.data() + static_cast<std::size_t>(p) * words_;
      for (const int c : grown_) set_bit(z, static_cast<std::size_t>(c));
    }
    single_part_ = part;
  }

  // The closure of `names` (sorted, distinct) under all the dependencies,
  // as a bitset over the columns, valid until the next call. The same sets
  // come back again and again (Z starts as the left side, and every
  // component that meets it sees the same part of it), so closures are
  // kept, up to a memory bound.
  const Bits& closure_of(const std::vector<int>& names) {
    const std::string key(reinterpret_cast<const char*>(names.data()), names.size() * sizeof(int));
    const auto found = cache_.find(key);
    if (found != cache_.end()) return found->second;
    Bits bits(words_, 0);
    std::size_t unbounded = SIZE_MAX;
    if (!grow_from_singles(names, bits))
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

 private:
  const std::uint64_t* single_z(int c) const {
    return part_z_.data() + static_cast<std::size_t>(single_part_[c]) * words_;
  }

  // Grows Z from `start` until every name of `y` is in it (or, with `keep`,
  // to its end, leaving Z in grown_). Returns the names of `y` missing, or
  // with `keep` the work it took (components looked at and their names).
  std::size_t grow(const std::vector<int>& start, const std::vector<int>& y, bool keep) {
    std::size_t missing = y.size(), work = 0;
    for (int c : start) add_to_z(c);
    for (int c : y) missing -= in_z_[c];
    // Components are queued when Z gains one of their names.
    for (int c : start) queue_holders(c);
    for (int c : from_nothing_) queue_holders(c);
    // First come, first looked at: the components nearest the left side,
    // which is where a preserved right side is most often found.
    for (std::size_t next = 0; (keep || missing > 0) && next < queue_.size(); ++next) {
      const int row = queue_[next];
      queued_[row] = 0;
      key_.clear();
      for (int c : schema_.row_columns[row])
        if (in_z_[c] != 0) key_.push_back(c);
      work += 1 + schema_.row_columns[row].size();
      if (key_.empty() && from_nothing_.empty()) continue;
      const std::vector<int>& held = schema_.row_columns[row];
      // (Z ∩ R)+ holds the closure of each of its names: when one name's
      // closure already holds all of R, the set's closure is not needed.
      // In problems where most names reach most others this spares nearly
      // every closure of a larger set.
      const std::uint64_t* closure = nullptr;
      for (int a : key_) {
        const std::uint64_t* single = singles_.empty() ? closure_of({a}).data() : singles_.bits(a);
        if (std::all_of(held.begin(), held.end(),
                        [&](int c) { return test_bit(single, static_cast<std::size_t>(c)); })) {
          closure = single;
          break;
        }
      }
      if (closure == nullptr) closure = closure_of(key_).data();
      for (int c : held) {
        if (in_z_[c] != 0 || !test_bit(closure, static_cast<std::size_t>(c))) continue;
        add_to_z(c);
        if (std::binary_search(y.begin(), y.end(), c)) --missing;
        queue_holders(c);
      }
    }
    if (keep) grown_ = z_;
    // Leave the scratch clean for the next dependency.
    for (int c : z_) in_z_[c] = 0;
    z_.clear();
    for (int row : queue_) queued_[row] = 0;
    queue_.clear();
    return keep ? work : missing;
  }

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

  // The closure of `names` from the largest of their single closures, the
  // others' names loose: in a large problem the closures of a few names
  // mostly share one large closure, and this costs what they add to it.
  bool grow_from_singles(const std::vector<int>& names, Bits& bits) {
    if (singles_.empty() || names.empty()) return false;
    int base = names[0];
    std::size_t most = 0;
    for (const int c : names) {
      const std::size_t size = count_bits(singles_.bits(c), words_);
      if (size > most) {
        most = size;
        base = c;
      }
    }
    std::copy_n(singles_.bits(base), words_, bits.begin());
    loose_.clear();
    for (const int c : names)
      if (!test_bit(bits, c)) {
        set_bit(bits, c);
        loose_.push_back(c);
      }
    std::size_t unbounded = SIZE_MAX;
    return closures_.grow_closed(bits.data(), true, loose_, unbounded);
  }

  static constexpr std::size_t kCacheWords = std::size_t{1} << 22;  // 32 MiB of closures

  const Schema& schema_;
  std::size_t columns_, words_;
  EffectiveDependencies effective_;
  Closures closures_;
  std::vector<std::vector<int>> lhs_, rhs_;            // per dependency, as asked: sorted, distinct
  std::vector<char> inside_;                           // per dependency: some component holds all its names
  std::vector<int> from_nothing_;                      // the closure of the empty set
  std::vector<std::int32_t> holders_start_, holders_;  // column -> rows holding it
  std::vector<char> in_z_, queued_;
  std::vector<int> z_, queue_, key_, start_, grown_, loose_;
  Bits base_;
  SingleClosures singles_;                 // every single name's closure, when they fit
  std::vector<std::int32_t> single_part_;  // per name: its part, when Z* of single names is kept
  std::vector<std::uint64_t> part_z_;      // per part: Z* of its names
  std::unordered_map<std::string, Bits> cache_;
  std::size_t cached_words_ = 0;
};

}  // namespace

std::vector<bool> preserved_dependencies(const Schema& schema) {
  PreservationTest test(schema);
  return test.all_preserved();
}

namespace {

// The growth of Z for one dependency after another, with what they share
// built once: the test's closures, and per name the components holding it. A
// component is looked at again only when Z gained a name it holds since
// it was last looked at (else its closure would add nothing), so a pass
// costs what changed, not every component.
class PreservationTracer {
 public:
  PreservationTracer(const Schema& schema, PreservationTest& test)
      : schema_(schema), test_(test), in_z_(schema.columns.size(), 0) {
    for (const Schema::Dependency& dep : schema.deps) from_nothing_ = from_nothing_ || dep.lhs.empty();
    index_by_column(
        schema.columns.size(),
        [&](auto emit) {
          for (std::size_t i = 0; i < schema.components.size(); ++i)
            for (const int c : schema.row_columns[schema.row_of[i]]) emit(c, static_cast<std::int32_t>(i));
        },
        holding_start_, holding_);
  }

  PreservationTrace trace(std::size_t d) {
    PreservationTrace trace;
    std::vector<int> z;
    auto add = [&](int c) {
      in_z_[c] = 1;
      z.push_back(c);
      for (std::int32_t k = holding_start_[c]; k < holding_start_[c + 1]; ++k) dirty_[holding_[k]] = 1;
    };
    // A component that holds no name of Z adds nothing, unless a
    // dependency with an empty left side reaches into it.
    dirty_.assign(schema_.components.size(), from_nothing_ ? 1 : 0);
    for (const int c : schema_.deps[d].lhs)
      if (in_z_[c] == 0) add(c);
    for (bool grew = true; grew;) {
      grew = false;
      for (std::size_t i = 0; i < schema_.components.size(); ++i) {
        if (!dirty_[i]) continue;
        dirty_[i] = 0;
        const std::vector<int>& held = schema_.row_columns[schema_.row_of[i]];
        std::vector<int> part;
        for (const int c : held)
          if (in_z_[c] != 0) part.push_back(c);
        const Bits& reached = test_.closure_of(part);
        std::vector<int> added;
        for (const int c : held)
          if (test_bit(reached, static_cast<std::size_t>(c)) && in_z_[c] == 0) added.push_back(c);
        if (added.empty()) continue;
        for (const int c : added) add(c);
        trace.steps.push_back({static_cast<int>(i), added});
        grew = true;
      }
    }
    std::sort(z.begin(), z.end());
    trace.z = z;
    for (const int c : schema_.deps[d].rhs)
      if (in_z_[c] == 0 && std::find(trace.lacks.begin(), trace.lacks.end(), c) == trace.lacks.end())
        trace.lacks.push_back(c);
    for (const int c : z) in_z_[c] = 0;
    return trace;
  }

 private:
  const Schema& schema_;
  PreservationTest& test_;
  std::vector<std::int32_t> holding_start_, holding_;  // name -> the components (positions) holding it
  std::vector<char> in_z_, dirty_;
  bool from_nothing_ = false;  // some dependency has an empty left side
};

}  // namespace

PreservationTrace preservation_trace(const Schema& schema, std::size_t d) {
  PreservationTest test(schema);
  return PreservationTracer(schema, test).trace(d);
}

bool all_preserved(const std::vector<bool>& preserved) {
  return std::all_of(preserved.begin(), preserved.end(), [](bool p) { return p; });
}

bool Preservation::all() const { return all_preserved(preserved); }

Preservation check_preservation(const Schema& schema, std::size_t budget, std::size_t max_keys) {
  Preservation p;
  if (schema.columns.size() <= kStepListLimit) {
    ProjectionContext context(schema);
    for (const std::vector<int>& names : schema.row_columns)
      p.projections.push_back(context.analyse(names, budget, max_keys));
  }
  PreservationTest test(schema);
  p.preserved = test.all_preserved();
  std::unique_ptr<PreservationTracer> tracer;
  for (std::size_t d = 0; d < p.preserved.size(); ++d) {
    if (p.preserved[d]) continue;
    if (schema.columns.size() > kStepListLimit && p.explained.size() == kStepListLimit) {
      ++p.unexplained;
      continue;
    }
    if (!tracer) tracer = std::make_unique<PreservationTracer>(schema, test);
    p.explained.emplace_back(d, tracer->trace(d));
  }
  return p;
}

void write_preservation(Transcript& out, const Schema& schema, const Preservation& p, bool steps) {
  if (schema.columns.size() <= kStepListLimit) {
    out.end_line().own(text::kProjectionsHeading).end_line();
    for (const ComponentAnalysis& a : p.projections) {
      out.user(names_text(schema, a.names) + ": ");
      if (!a.computed) {
        out.own(text::kProjectionNotMade).end_line();
        continue;
      }
      if (a.cover.empty()) out.own(text::kNone);
      out.user(join(a.cover, "; ", [&](const Schema::Dependency& d) { return dependency_text(schema, d); })).end_line();
    }
  }
  out.end_line().own(text::kPreservation).end_line();
  auto explained = p.explained.begin();
  for (std::size_t d = 0; d < p.preserved.size(); ++d) {
    out.user(dependency_text(schema, schema.deps[d]))
        .own(p.preserved[d] ? text::kPreserved : text::kNotPreserved)
        .end_line();
    if (explained == p.explained.end() || explained->first != d) continue;
    const PreservationTrace& trace = (explained++)->second;
    if (steps)
      for (const PreservationTrace::Step& step : trace.steps)
        out.user("  " + schema.components[step.component])
            .own(text::kPreservationStep)
            .user(" " + names_text(schema, step.added))
            .end_line();
    out.user("  ")
        .own(text::kPreservationStopped)
        .user(" " + names_text(schema, trace.z))
        .own(text::kPreservationLacks)
        .user(" " + names_text(schema, trace.lacks))
        .end_line();
  }
  if (p.unexplained > 0)
    out.user(std::to_string(p.unexplained))
        .own(text::kPreservationUntraced)
        .user(std::to_string(kStepListLimit))
        .own(text::kPreservationUntracedTail)
        .end_line();
  out.own(p.all() ? text::kPreserving : text::kNotPreserving).end_line();
}

void write_preservation_json(Json& json, const JsonNames& j, const Preservation& p) {
  std::vector<std::size_t> all(p.preserved.size());
  for (std::size_t d = 0; d < all.size(); ++d) all[d] = d;
  json.field("dependencies", json_array(all, [&](std::size_t d) {
               return Json()
                   .field("lhs", j.names(j.schema.deps[d].lhs))
                   .field("rhs", j.names(j.schema.deps[d].rhs))
                   .field("preserved", json_bool(p.preserved[d]))
                   .done();
             }));
  json.field("preserving", json_bool(p.all()));
}

}  // namespace morvelin
