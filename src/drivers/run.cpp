#include "drivers/run.h"

#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "chase/fixpoint.h"
#include "base/set_ops.h"
#include "chase/row_chase.h"
#include "reading/diagnostics.h"
#include "reading/input.h"
#include "reading/notation.h"

namespace morvelin {

namespace {

// Every name of the dependencies, once, in the order of its first place.
std::vector<std::string> names_in_order(const std::vector<fuggoseg>& deps,
                                        const std::vector<MultivaluedDependency>& mvds) {
  std::vector<std::string> out;
  std::unordered_set<std::string> seen;
  auto add = [&](const std::vector<std::string>& side) {
    for (const std::string& name : side)
      if (seen.insert(name).second) out.push_back(name);
  };
  for (const fuggoseg& f : deps) add(f.X), add(f.Y);
  for (const MultivaluedDependency& m : mvds) add(m.X), add(m.Y);
  return out;
}

}  // namespace

bool run_problem(std::string_view input, Transcript& out, const RunOptions& options, const RunInspector& inspect) {
  Problem problem;
  std::vector<std::string>& components = problem.components;
  std::vector<fuggoseg>& deps = problem.deps;
  ReadReport own_report;
  ReadReport& report = options.read_report != nullptr ? *options.read_report : own_report;
  const ReadingSettings settings = reading_settings(options);
  std::optional<InputChecker> checker;
  TokenHook hook;
  if (options.warn) {
    checker.emplace(components, options.warn);
    hook = [&](std::string_view written, const fuggoseg* f, bool arrow) { checker->token(written, f, arrow); };
  }
  kinyer(input, out, problem, hook, &report, &settings);
  if (report.error) return false;
  // Dependencies alone, asked about: they speak of the relation of all
  // their names, which the analyses judge as the one component.
  const bool no_decomposition = components.empty() && (!deps.empty() || !problem.mvds.empty()) && problem.jds.empty() &&
                                relation_section_asked(options);
  if (no_decomposition) components.push_back(join(names_in_order(deps, problem.mvds), ","));
  // A problem made from a table: its one component is the table's relation.
  if (options.no_decomposition != nullptr) *options.no_decomposition = no_decomposition || options.table_relation;
  if (checker) checker->finish();
  if (options.warn) {
    for (const std::string& written : report.spaced_multivalued)
      options.warn(Warning{WarningKind::kSpacedMultivalued, written, {}, {}});
  }
  // The schema holds all that is needed from here on; a large problem's
  // names are given back as they are read, before the chase.
  const Schema schema = build_schema(std::move(problem));
  if (options.warn && schema.adds_rows() && functional_only_section_asked(options))
    options.warn(Warning{WarningKind::kFunctionalOnly, {}, {}, {}});
  Fixpoint fixpoint(schema);
  fixpoint.set_row_budget(setting(options, OptionId::kMaxRows));
  // A tableau too large to show is described within a budget; one shown
  // is small enough never to reach it.
  fixpoint.set_all_a_budget(kCellChangeBudget);
  write_sections(schema, out, fixpoint, options);
  const bool lossless = fixpoint.lossless();
  if (options.undecided != nullptr) *options.undecided = !fixpoint.decided();
  out.end_test();
  // How odd items were read stands beside the verdict, where it is seen.
  if (!report.notes.empty()) out.report_line();
  for (std::size_t i = 0; i < report.notes.size(); ++i) {
    write_note(
        report, i, [&](const std::string& words) { out.own(words); },
        [&](const std::string& bytes) { out.user(bytes); });
    out.end_line();
  }
  if (inspect) inspect(schema, fixpoint);
  return lossless;
}

}  // namespace morvelin
