/*
 * Computes the closure of a set of attributes and records which dependency added which names.
 * ColumnsByName turns the names asked for into column indexes, closure_trace grows the set from
 * them and groups the additions into steps, and write_closure and closure_json render the
 * resulting trace. Names without a column bypass the computation and are added back to both the
 * given set and the closure on output.
 */
#include "analyses/attribute_closure.h"

#include <algorithm>

#include "base/set_ops.h"
#include "base/texts.h"
#include "problem/closures.h"
#include "problem/json_names.h"
#include "problem/names.h"
#include "reading/input.h"

namespace morvelin {

ColumnsByName::ColumnsByName(const Schema& schema) : size_(schema.columns.size()) {
  column_of_.reserve(size_);
  // The map's keys are views of the schema's strings, so the schema must outlive this object and
  // keep its column names unchanged.
  for (std::size_t c = 0; c < size_; ++c) column_of_.emplace(schema.columns[c], static_cast<int>(c));
}

std::vector<int> ColumnsByName::columns(std::string_view names, std::vector<std::string>& unknown,
                                        bool number_unknown) const {
  std::vector<int> out;
  for_each_name(names, [&](std::string_view name) {
    int column;
    if (const auto found = column_of_.find(name); found != column_of_.end()) {
      column = found->second;
    } else {
      const auto at = std::find(unknown.begin(), unknown.end(), name);
      // Taken before emplace_back, which may invalidate the iterator. With 4 columns, the second
      // unknown name gets 4 + 1 = 5, and a repeat of it finds the same number.
      column = static_cast<int>(size_) + static_cast<int>(at - unknown.begin());
      if (at == unknown.end()) unknown.emplace_back(name);
      if (!number_unknown) return;
    }
    if (std::find(out.begin(), out.end(), column) == out.end()) out.push_back(column);
  });
  return out;
}

ClosureTrace closure_trace(const Schema& schema, const std::string& names) {
  std::vector<std::string> unknown;
  // Unknown names are not numbered here, because the start set is later used to index
  // schema.columns.
  std::vector<int> start = ColumnsByName(schema).columns(names, unknown, false);
  ClosureTrace trace = closure_trace(schema, std::move(start));
  trace.unknown = std::move(unknown);
  return trace;
}

ClosureTrace closure_trace(const Schema& schema, std::vector<int> start) {
  ClosureTrace trace;
  trace.start = std::move(start);
  const EffectiveDependencies deps(schema);
  Closures closures(schema.columns.size(), deps);
  std::size_t work = SIZE_MAX;
  closures.reach(trace.start.data(), trace.start.data() + trace.start.size(), work, [&](int c, int via) {
    trace.closure.push_back(c);
    // A column with a negative via joins the closure but belongs to no step.
    if (via >= 0) {
      const int dep = deps.index[via];
      // Only the last step is compared, so columns 1 and 2 arriving in a row through one
      // dependency share a step, while a return to it after another dependency opens a new one.
      if (trace.steps.empty() || trace.steps.back().dep != dep) trace.steps.push_back({dep, {}});
      trace.steps.back().added.push_back(c);
    }
    return true;
  });
  // Sorted only now; the steps keep the order of arrival.
  std::sort(trace.closure.begin(), trace.closure.end());
  return trace;
}

void write_closure(Transcript& out, const Schema& schema, const ClosureTrace& trace) {
  // The set as asked, in the order given, then its closure in name order.
  std::vector<std::string> given;
  for (const int c : trace.start) given.push_back(schema.columns[c]);
  given.insert(given.end(), trace.unknown.begin(), trace.unknown.end());
  const std::string asked = join(given, ",");
  std::vector<std::string> result;
  for (const int c : trace.closure) result.push_back(schema.columns[c]);
  result.insert(result.end(), trace.unknown.begin(), trace.unknown.end());
  // The unknown names were appended after the columns, so the sort must follow to put them in
  // their places.
  std::sort(result.begin(), result.end(), natural_less);
  const std::string closure = join(result, ",");

  out.end_line().own(text::kClosureHeading).user(" {" + asked + "}+").end_line();
  if (trace.steps.empty()) out.own(text::kClosureNoStep).end_line();
  for (const ClosureTrace::Step& step : trace.steps) {
    const std::string added = join(step.added, ",", [&](int c) { return schema.columns[c]; });
    out.user(dependency_text(schema, schema.deps[step.dep]) + ": " + added).end_line();
  }
  out.user("{" + asked + "}+ = ");
  if (closure.empty()) out.own(text::kEmptySet);
  out.user(closure).end_line();
}

std::string closure_json(const JsonNames& j, const ClosureTrace& trace) {
  auto with_unknown = [&](std::vector<int> set) {
    std::string out = j.names(std::move(set));
    // Each name goes in just before the closing bracket. A text of two characters is an empty
    // array and takes no comma before its first name.
    for (const std::string& name : trace.unknown)
      out.insert(out.size() - 1, (out.size() > 2 ? "," : "") + j.text(name));
    return out;
  };
  return Json()
      .field("names", with_unknown(trace.start))
      .field("closure", with_unknown(trace.closure))
      .field("steps", json_array(trace.steps,
                                 [&](const ClosureTrace::Step& step) {
                                   const Schema::Dependency& d = j.schema.deps[step.dep];
                                   return Json()
                                       .field("lhs", j.names(d.lhs))
                                       .field("rhs", j.names(d.rhs))
                                       .field("added", j.names(step.added))
                                       .done();
                                 }))
      .done();
}

}  // namespace morvelin
