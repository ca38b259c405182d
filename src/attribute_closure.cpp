/*
 * Computes the closure of a set of attribute names under a schema's dependencies and writes out
 * how it is derived. closure_trace turns the names into column positions, lets Closures::reach
 * grow the set and records through the callback what each dependency added. write_closure builds
 * on that trace: it warns of names the schema lacks, prints the steps and the closure, and hands
 * the trace back.
 */
#include "attribute_closure.h"

#include <algorithm>
#include <unordered_map>

#include "closures.h"
#include "input.h"
#include "names.h"
#include "texts.h"

namespace morvelin {

ClosureTrace closure_trace(const Schema& schema, const std::string& names) {
  ClosureTrace trace;
  std::unordered_map<std::string_view, int> column_of;
  // The keys are views into schema.columns, so the map is usable only while those strings stand.
  // emplace keeps the first position if a name repeats.
  for (std::size_t c = 0; c < schema.columns.size(); ++c) column_of.emplace(schema.columns[c], static_cast<int>(c));
  for_each_name(names, [&](std::string_view name) {
    const auto found = column_of.find(name);
    if (found == column_of.end()) {
      if (std::find(trace.unknown.begin(), trace.unknown.end(), name) == trace.unknown.end())
        trace.unknown.emplace_back(name);
    } else if (std::find(trace.start.begin(), trace.start.end(), found->second) == trace.start.end()) {
      trace.start.push_back(found->second);
    }
  });
  const EffectiveDependencies deps(schema);
  Closures closures(schema.columns.size(), deps);
  std::size_t work = SIZE_MAX;
  closures.reach(trace.start.data(), trace.start.data() + trace.start.size(), work, [&](int c, int via) {
    trace.closure.push_back(c);
    if (via >= 0) {
      // deps numbers the effective dependencies; index leads back to the position in schema.deps,
      // which write_closure prints from.
      const int dep = deps.index[via];
      // Consecutive columns from one dependency share a step: sources 2, 2, 5 give two steps, the
      // first with two columns.
      if (trace.steps.empty() || trace.steps.back().dep != dep) trace.steps.push_back({dep, {}});
      trace.steps.back().added.push_back(c);
    }
    return true;
  });
  std::sort(trace.closure.begin(), trace.closure.end());
  return trace;
}

ClosureTrace write_closure(Transcript& out, const Schema& schema, const std::string& names, const WarningSink& warn) {
  const ClosureTrace trace = closure_trace(schema, names);
  for (const std::string& name : trace.unknown)
    if (warn) warn(Warning{WarningKind::kUnknownClosureName, names, name, {}});
  // The set as asked, in the order given, then its closure in name order.
  std::string asked;
  for (const int c : trace.start) asked += (asked.empty() ? "" : ",") + schema.columns[c];
  for (const std::string& name : trace.unknown) asked += (asked.empty() ? "" : ",") + name;
  std::vector<std::string> result;
  for (const int c : trace.closure) result.push_back(schema.columns[c]);
  // An unknown name is in no dependency, yet any set determines its own members, so it belongs to
  // the result.
  result.insert(result.end(), trace.unknown.begin(), trace.unknown.end());
  std::sort(result.begin(), result.end(), natural_less);
  std::string closure;
  for (const std::string& name : result) closure += (closure.empty() ? "" : ",") + name;

  out.end_line().own(text::kClosureHeading).user(" {" + asked + "}+").end_line();
  if (trace.steps.empty()) out.own(text::kClosureNoStep).end_line();
  for (const ClosureTrace::Step& step : trace.steps) {
    std::string added;
    for (const int c : step.added) added += (added.empty() ? "" : ",") + schema.columns[c];
    out.user(dependency_text(schema, schema.deps[step.dep]) + ": " + added).end_line();
  }
  out.user("{" + asked + "}+ = ");
  if (closure.empty()) out.own(text::kEmptySet);
  out.user(closure).end_line();
  return trace;
}

}  // namespace morvelin
