/*
 * Decides whether a schema's dependencies imply one asked dependency, X->Y or X->>Y, and compares
 * the functional dependencies of two schemas. The check tries the functional closure first and
 * turns its steps into a proof; the dependency basis takes over when the asked dependency is
 * multivalued, or when that closure falls short and the schema has multivalued or join
 * dependencies. A result holds column indexes that may run past the schema's own, so the text and
 * JSON writers extend the schema again in the same way before they name a column. For equivalence
 * both sets of dependencies stand in one list, and each half is tested by closures under the
 * other.
 */
#include "analyses/implication.h"

#include <algorithm>
#include <map>

#include "analyses/attribute_closure.h"
#include "base/texts.h"
#include "chase/dependency_basis.h"
#include "chase/tableau_view.h"
#include "problem/closures.h"
#include "problem/json_names.h"
#include "problem/names.h"

namespace morvelin {

namespace {

// Both sides must be sorted, as std::set_union needs; the result is then sorted and can be
// compared with == and used as a map key.
std::vector<int> united(const std::vector<int>& a, const std::vector<int>& b) {
  std::vector<int> out;
  std::set_union(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(out));
  return out;
}

// Both must be sorted, or std::includes gives no meaningful answer. An empty `part` is inside
// everything.
bool inside(const std::vector<int>& part, const std::vector<int>& whole) {
  return std::includes(whole.begin(), whole.end(), part.begin(), part.end());
}

// The lines the last one rests on, renumbered: a shortcut can leave X->X
// unused.
Derivation prune(const Derivation& d) {
  // The last line is the conclusion, so `d` must have at least one line; derive adds one before
  // each call.
  std::vector<char> kept(d.lines.size(), 0);
  kept.back() = 1;
  // One backward pass is enough because a line rests only on lines before it: by the time line i
  // is looked at, every line that could need it has been seen.
  for (std::size_t i = d.lines.size(); i-- > 0;)
    if (kept[i])
      for (const int l : {d.lines[i].first, d.lines[i].second})
        if (l >= 0) kept[l] = 1;
  std::vector<int> number(d.lines.size(), -1);
  Derivation out;
  for (std::size_t i = 0; i < d.lines.size(); ++i) {
    if (!kept[i]) continue;
    Derivation::Line line = d.lines[i];
    // The premises come earlier and are kept whenever this line is, so their new numbers are
    // already set; -1 stays for "no premise".
    for (int* l : {&line.first, &line.second})
      if (*l >= 0) *l = number[*l];
    number[i] = static_cast<int>(out.lines.size());
    out.lines.push_back(std::move(line));
  }
  return out;
}

// The derivation of X->Y from the closure's steps, only those Y needs.
Derivation derive(const Schema& schema, const std::vector<int>& x, const std::vector<int>& y,
                  const ClosureTrace& trace) {
  using Rule = Derivation::Rule;
  Derivation d;
  // The lines X->S already written, by S: one is used again, not derived twice.
  std::map<std::vector<int>, int> from_x;
  // The map is filled before the sides are moved into the line. It takes given lines too when
  // their left side is X, and emplace keeps the first line for a right side that comes twice.
  auto add = [&](std::vector<int> lhs, std::vector<int> rhs, Rule rule, int first = -1, int second = -1, int dep = -1) {
    const int line = static_cast<int>(d.lines.size());
    if (lhs == x) from_x.emplace(rhs, line);
    d.lines.push_back({std::move(lhs), std::move(rhs), rule, dep, first, second});
    return line;
  };
  // Without this shortcut no step would be marked as used, and the code below counts on at least
  // one.
  if (inside(y, x)) {
    add(x, y, Rule::kReflexivity);
    return d;
  }
  // Backwards from Y: a step is used when it adds a name still needed, and
  // then the names of its left side that X lacks are needed too.
  std::vector<char> needed(schema.columns.size(), 0), used(trace.steps.size(), 0);
  for (const int c : y)
    if (!std::binary_search(x.begin(), x.end(), c)) needed[c] = 1;
  // Going backwards matters: a step's left side was reached by X and earlier steps, so the names
  // it makes needed are still ahead of the walk.
  for (std::size_t k = trace.steps.size(); k-- > 0;) {
    const ClosureTrace::Step& step = trace.steps[k];
    if (std::none_of(step.added.begin(), step.added.end(), [&](int c) { return needed[c] != 0; })) continue;
    used[k] = 1;
    for (const int c : schema.deps[step.dep].lhs)
      if (!std::binary_search(x.begin(), x.end(), c)) needed[c] = 1;
  }
  // The last used step, not the last of the trace: later steps may add names Y has no use for.
  std::size_t last = 0;
  for (std::size_t k = 0; k < trace.steps.size(); ++k)
    if (used[k]) last = k;
  std::vector<int> reached = x;
  // The running line X->`reached`; each used step widens it by a union.
  int current = add(x, x, Rule::kReflexivity);
  for (std::size_t k = 0; k < trace.steps.size(); ++k) {
    if (!used[k]) continue;
    const Schema::Dependency& dep = schema.deps[trace.steps[k].dep];
    const std::vector<int> u = sorted_unique(dep.lhs), v = sorted_unique(dep.rhs);
    const int given = add(u, v, Rule::kGiven, -1, -1, trace.steps[k].dep);
    // A left side that is X itself needs no transitivity.
    int to_v = given;
    // X->U is needed before transitivity can give X->V. If no line states it yet, it is cut from
    // X->`reached`, which holds all of U because the backward walk kept the steps that add U's
    // missing names.
    if (u != x) {
      const auto known = from_x.find(u);
      const int to_u = known != from_x.end() ? known->second : add(x, u, Rule::kDecomposition, current);
      to_v = add(x, v, Rule::kTransitivity, to_u, given);
    }
    // The last dependency may give what is asked for by itself.
    if (k == last && inside(y, v)) {
      // When V is exactly Y the line for X->V already is the conclusion, and a decomposition would
      // only repeat it.
      if (y != v) add(x, y, Rule::kDecomposition, to_v);
      return prune(d);
    }
    reached = united(reached, v);
    current = add(x, reached, Rule::kUnion, current, to_v);
  }
  // `reached` holds Y by now, often with more names; the decomposition drops the surplus.
  if (reached != y) add(x, y, Rule::kDecomposition, current);
  return prune(d);
}

const char* rule_text(Derivation::Rule rule) {
  switch (rule) {
    case Derivation::Rule::kGiven: return text::kRuleGiven;
    case Derivation::Rule::kReflexivity: return text::kRuleReflexivity;
    case Derivation::Rule::kTransitivity: return text::kRuleTransitivity;
    case Derivation::Rule::kUnion: return text::kRuleUnion;
    case Derivation::Rule::kDecomposition: return text::kRuleDecomposition;
  }
  // Each rule has returned above; this answers only for a value outside the enumeration.
  return text::kRuleGiven;
}

std::string set_text(const Schema& schema, const std::vector<int>& columns) {
  return columns.empty() ? std::string("{}") : names_text(schema, columns);
}

}  // namespace

// The added names take the indexes after the schema's own, in the order of `unknown`. The
// reference returned is to one of the two arguments, so `extended` must live as long as the result
// is used.
const Schema& with_names(const Schema& schema, const std::vector<std::string>& unknown, Schema& extended) {
  if (unknown.empty()) return schema;
  extended = schema;
  extended.columns.insert(extended.columns.end(), unknown.begin(), unknown.end());
  return extended;
}

namespace {

// Whether the two rows, equal but on `apart`, satisfy X->Y (`multivalued`
// false) or X->>Y: they agree on X only when X misses `apart`; then X->Y
// needs Y to miss it too, and X->>Y the rows it asks for to be the two:
// `apart` outside X ∪ Y, or inside Y.
bool two_rows_satisfy(const std::vector<int>& apart, const std::vector<int>& x, const std::vector<int>& y,
                      bool multivalued) {
  auto meets = [&](const std::vector<int>& side) {
    return std::any_of(side.begin(), side.end(),
                       [&](int c) { return std::binary_search(apart.begin(), apart.end(), c); });
  };
  // Rows that differ somewhere on X are not a pair the dependency speaks of, so it holds for them.
  // An empty X never meets `apart`: the rows then count as agreeing.
  if (meets(x)) return true;
  if (!multivalued) return !meets(y);
  // A linear search, since the sides of a schema's dependency may come unsorted; only `apart` must
  // be sorted.
  const bool all_in_y =
      std::all_of(apart.begin(), apart.end(), [&](int c) { return std::find(y.begin(), y.end(), c) != y.end(); });
  return all_in_y || !meets(y);
}

// The asked dependency decided by the dependency basis of its left side.
void decide_by_basis(const Schema& schema, Implication& result) {
  result.by_basis = true;
  const DependencyBasis basis = dependency_basis(schema, result.lhs);
  // Replaces the closure under functional dependencies alone: multivalued ones can make it larger,
  // so X->Y may still turn out implied here.
  result.closure = basis.closure;
  std::vector<int> y;
  // The names of Y within X follow trivially and lie in no block that could decide, so they are
  // left out.
  std::set_difference(result.rhs.begin(), result.rhs.end(), result.lhs.begin(), result.lhs.end(),
                      std::back_inserter(y));
  // The block the two rows of a counterexample differ on, if any.
  const std::vector<int>* apart = nullptr;
  for (const std::vector<int>& block : basis.blocks) {
    const bool some =
        std::any_of(block.begin(), block.end(), [&](int c) { return std::binary_search(y.begin(), y.end(), c); });
    const bool all =
        std::all_of(block.begin(), block.end(), [&](int c) { return std::binary_search(y.begin(), y.end(), c); });
    // X->>Y fails on a block that Y cuts: with blocks B and CD, Y = BC fails on CD, while Y = CD
    // holds. X->Y fails on a block with a name of Y outside the closure, so with X+ = X even Y = B
    // fails, though X->>B holds.
    if (result.multivalued ? some && !all : some && std::any_of(block.begin(), block.end(), [&](int c) {
                                              return std::binary_search(y.begin(), y.end(), c) &&
                                                     !std::binary_search(result.closure.begin(), result.closure.end(),
                                                                         c);
                                            })) {
      apart = &block;
      break;
    }
  }
  result.implied = apart == nullptr;
  // Copied, because `apart` points into the basis, which ends with this function.
  if (!result.implied) result.apart = *apart;
  // The basis knows functional and multivalued dependencies; a join
  // dependency may imply more.
  result.undecided = !result.implied && !schema.jds.empty();
}

}  // namespace

Implication check_implication(const Schema& given, const std::string& written) {
  Implication result;
  const std::size_t arrow = written.find("->");
  // The search for "->" also finds the start of "->>", so the third character tells them apart. In
  // "A->>B" the arrow is at 1 and the right side starts at 4; in "A->B" it starts at 3.
  result.multivalued = arrow != std::string::npos && written.compare(arrow, 3, "->>") == 0;
  const std::string_view all(written);
  const ColumnsByName by_name(given);
  result.lhs = sorted_unique(by_name.columns(all.substr(0, arrow), result.unknown, true));
  if (arrow != std::string::npos)
    result.rhs = sorted_unique(by_name.columns(all.substr(arrow + (result.multivalued ? 3 : 2)), result.unknown, true));
  Schema extended;
  // Only after both sides are parsed, since either may add to `unknown`; the closure needs a
  // column for every index they hold.
  const Schema& schema = with_names(given, result.unknown, extended);
  const ClosureTrace trace = closure_trace(schema, result.lhs);
  result.closure = trace.closure;
  result.implied = inside(result.rhs, result.closure);
  if (result.implied && !result.multivalued) {
    // The functional dependencies alone imply it: Armstrong's axioms say how.
    result.derivation = derive(schema, result.lhs, result.rhs, trace);
    return result;
  }
  // With functional dependencies alone and X->Y asked, the closure has already given the final no,
  // and `apart` stays empty.
  if (!schema.mvds.empty() || !schema.jds.empty() || result.multivalued) decide_by_basis(schema, result);
  return result;
}

bool counterexample_holds(const Schema& schema, const Implication& r) {
  // No block means no pair of rows to test, as after a no from the closure alone.
  if (r.implied || r.apart.empty()) return false;
  for (const Schema::Dependency& d : schema.deps)
    if (!two_rows_satisfy(r.apart, d.lhs, d.rhs, false)) return false;
  for (const Schema::Dependency& d : schema.mvds)
    if (!two_rows_satisfy(r.apart, d.lhs, d.rhs, true)) return false;
  // A counterexample must satisfy every given dependency and break the asked one; the loops above
  // saw to the first half.
  return !two_rows_satisfy(r.apart, r.lhs, r.rhs, r.multivalued);
}

namespace {

// Two rows under the columns' names: the first all 0, the second 1 where
// `differs(column)`, each value under its name's first letter.
template <typename Differs>
void write_two_rows(Transcript& out, const Schema& schema, Differs differs) {
  std::string head, first, second;
  for (const int c : display_order(schema, false)) {
    const std::string& name = schema.columns[c];
    // Pads the one-digit value to the width of its name: under "ABC" the 0 is followed by two
    // spaces, then the separator.
    const std::string pad(name.size() > 1 ? name.size() - 1 : 0, ' ');
    head += (head.empty() ? "" : " ") + name;
    first += (first.empty() ? "0" : " 0") + pad;
    second += std::string(second.empty() ? "" : " ") + (differs(c) ? "1" : "0") + pad;
  }
  // For a line with nothing but spaces the search gives npos, and npos + 1 wraps to 0, so the
  // whole line is erased.
  auto trimmed = [](std::string line) { return line.erase(line.find_last_not_of(' ') + 1); };
  out.user(trimmed(head)).end_line().user(trimmed(first)).end_line().user(trimmed(second)).end_line();
}

}  // namespace

void write_implication(Transcript& out, const Schema& given, const std::string& written, const Implication& r) {
  Schema extended;
  // The indexes in `r` were made against the schema extended by `r.unknown`, so the same extension
  // is needed to name them.
  const Schema& schema = with_names(given, r.unknown, extended);
  out.end_line().own(text::kImpliesHeading).user(" " + written).end_line();
  for (const std::string& name : r.unknown) out.own(text::kImpliesUnknown).user(" " + name).end_line();
  if (r.by_basis) {
    // Both kinds together: the basis of X step by step, then the answer.
    write_dependency_basis(out, schema, r.lhs);
    if (r.implied) {
      out.own(r.multivalued ? text::kImpliesYesByBasis : text::kImpliesYesByClosure).end_line();
      return;
    }
    if (r.undecided) {
      out.own(text::kImpliesUndecidedJoin).end_line();
      return;
    }
    std::vector<int> missing;
    std::set_difference(r.rhs.begin(), r.rhs.end(), r.closure.begin(), r.closure.end(), std::back_inserter(missing));
    // For X->>Y the block that Y cuts is named, for X->Y the names of Y the closure lacks.
    out.own(r.multivalued ? text::kImpliesNoByBasis : text::kImpliesNo)
        .user(" " + names_text(schema, r.multivalued ? r.apart : missing))
        .end_line();
    if (!counterexample_holds(schema, r)) return;  // never so: the rows are shown only when checked
    out.own(text::kImpliesRowsByBasis).end_line();
    write_two_rows(out, schema, [&](int c) { return std::binary_search(r.apart.begin(), r.apart.end(), c); });
    return;
  }
  // The empty set's closure is {}+, not {{}}+.
  out.user((r.lhs.empty() ? std::string("{}") : "{" + names_text(schema, r.lhs) + "}") +
           "+ = " + set_text(schema, r.closure))
      .end_line();
  if (r.implied) {
    out.own(text::kImpliesYes).end_line();
    for (std::size_t i = 0; i < r.derivation.lines.size(); ++i) {
      const Derivation::Line& line = r.derivation.lines[i];
      out.user(std::to_string(i + 1) + ". " + set_text(schema, line.lhs) + "->" + set_text(schema, line.rhs) + " (")
          .own(rule_text(line.rule));
      std::string from;
      // Premises are stored from 0 and printed from 1, matching the numbers in front of the lines.
      for (const int l : {line.first, line.second})
        if (l >= 0) from += (from.empty() ? ": " : ", ") + std::to_string(l + 1) + ".";
      out.user(from + ")").end_line();
    }
    return;
  }
  std::vector<int> missing;
  std::set_difference(r.rhs.begin(), r.rhs.end(), r.closure.begin(), r.closure.end(), std::back_inserter(missing));
  const std::string lacking = names_text(schema, missing);
  out.own(text::kImpliesNo).user(" " + lacking).end_line();
  // Two rows that agree on X+ and nowhere else.
  out.own(text::kImpliesRelation).end_line();
  // These rows satisfy each given dependency: one whose left side lies in X+ has its right side
  // there too, and for any other the rows differ on the left. With A->B over ABC and A->C asked,
  // they are 0 0 0 and 0 0 1.
  write_two_rows(out, schema, [&](int c) { return !std::binary_search(r.closure.begin(), r.closure.end(), c); });
}

namespace {

// The dependencies of [from, to) that [with_from, with_to) does not imply,
// up to the first one when `first_only`.
std::vector<std::size_t> scan(const Schema& s, std::size_t from, std::size_t to, std::size_t with_from,
                              std::size_t with_to, bool first_only) {
  const std::vector<Schema::Dependency> with(s.deps.begin() + static_cast<std::ptrdiff_t>(with_from),
                                             s.deps.begin() + static_cast<std::ptrdiff_t>(with_to));
  // Built once for the whole range; each dependency tested costs one closure from its left side.
  const EffectiveDependencies deps(s.columns.size(), with);
  Closures closures(s.columns.size(), deps);
  std::vector<char> reached(s.columns.size());
  std::vector<std::size_t> out;
  for (std::size_t d = from; d < to && !(first_only && !out.empty()); ++d) {
    // The marks are shared by all rounds; one left over would make a later dependency look
    // implied.
    std::fill(reached.begin(), reached.end(), 0);
    const std::vector<std::int32_t> start(s.deps[d].lhs.begin(), s.deps[d].lhs.end());
    std::size_t work = SIZE_MAX;
    closures.reach(start.data(), start.data() + start.size(), work, [&](int c) { return reached[c] = 1; });
    // One unreached name on the right is enough to fail; an empty right side counts as implied.
    if (std::any_of(s.deps[d].rhs.begin(), s.deps[d].rhs.end(), [&](int y) { return reached[y] == 0; }))
      out.push_back(d);
  }
  return out;
}

}  // namespace

std::vector<std::size_t> not_implied(const Schema& s, std::size_t from, std::size_t to, std::size_t with_from,
                                     std::size_t with_to) {
  return scan(s, from, to, with_from, with_to, false);
}

std::optional<std::size_t> first_not_implied(const Schema& s, std::size_t from, std::size_t to, std::size_t with_from,
                                             std::size_t with_to) {
  // An empty list means that every dependency of the range is implied, which becomes nullopt.
  const std::vector<std::size_t> found = scan(s, from, to, with_from, with_to, true);
  return found.empty() ? std::nullopt : std::optional<std::size_t>(found.front());
}

std::string implication_json(const JsonNames& given, const std::string& written, const Implication& r) {
  // Its columns run past the schema's where it names what the schema lacks.
  Schema extended;
  const JsonNames j{with_names(given.schema, r.unknown, extended), given.encoding};
  // Indexed by the value of Derivation::Rule, so the order must follow the enumeration's.
  static const char* const kRules[] = {"given", "reflexivity", "transitivity", "union", "decomposition"};
  // "implied" has three values: null stands for undecided, when a join dependency may imply more
  // than the basis shows.
  return Json()
      .field("dependency", j.text(written))
      .field("multivalued", json_bool(r.multivalued))
      .field("implied", r.undecided ? std::string("null") : json_bool(r.implied))
      .field("by_basis", json_bool(r.by_basis))
      .field("apart", j.names(r.apart))
      .field("closure", j.names(r.closure))
      .field("derivation", json_array(r.derivation.lines,
                                      [&](const Derivation::Line& line) {
                                        // Counted from 1, as in the text report, while the array
                                        // of lines itself starts at 0.
                                        std::vector<int> from;
                                        for (const int l : {line.first, line.second})
                                          if (l >= 0) from.push_back(l + 1);
                                        return Json()
                                            .field("lhs", j.names(line.lhs))
                                            .field("rhs", j.names(line.rhs))
                                            .field("rule", json_string(kRules[static_cast<int>(line.rule)]))
                                            .field("from", json_array(from, [](int l) { return json_number(l); }))
                                            .done();
                                      }))
      .done();
}

Equivalence check_equivalence(const Schema& schema, const Schema& other) {
  // Only the functional dependencies are compared; the others ride along.
  Equivalence e;
  e.both = combine_schemas(schema.components, {&schema, &other});
  // The split relies on the combined list starting with the dependencies of `schema`. With 3 here
  // and 2 in `other`, 0 to 2 are tested under 3 and 4, then 3 and 4 under 0 to 2.
  e.ours = schema.deps.size();
  const std::size_t all = e.both.deps.size();
  e.not_by_file = not_implied(e.both, 0, e.ours, e.ours, all);
  e.not_by_input = not_implied(e.both, e.ours, all, 0, e.ours);
  return e;
}

void write_equivalence(Transcript& out, const Equivalence& e) {
  out.end_line().own(text::kEquivalentHeading).end_line();
  out.own(e.equivalent() ? text::kEquivalentYes : text::kEquivalentNo).end_line();
  // Both lists hold indexes into the combined schema, so the names must come from `e.both` and not
  // from either input.
  for (const auto& [list, lead] :
       {std::pair{&e.not_by_file, text::kEquivalentOursLead}, std::pair{&e.not_by_input, text::kEquivalentTheirsLead}})
    for (const std::size_t d : *list) out.own(lead).user(" " + dependency_text(e.both, e.both.deps[d])).end_line();
}

void write_equivalence_json(Json& json, const JsonNames& j, const Equivalence& e) {
  auto texts = [&](const std::vector<std::size_t>& list) {
    return json_array(list, [&](std::size_t d) { return j.text(dependency_text(e.both, e.both.deps[d])); });
  };
  json.field("equivalent", json_bool(e.equivalent()))
      .field("not_implied_by_file", texts(e.not_by_file))
      .field("not_implied_by_input", texts(e.not_by_input));
}

}  // namespace morvelin
