#include "drivers/run.h"

#include <optional>
#include <string>
#include <vector>

#include "chase/fixpoint.h"
#include "chase/row_chase.h"
#include "reading/diagnostics.h"
#include "reading/input.h"
#include "reading/notation.h"

namespace morvelin {

namespace {

// The sections that read the functional dependencies alone.
bool functional_only_section_asked(const RunOptions& options) {
  for (const OptionId id : {OptionId::kPreservation, OptionId::kKeys, OptionId::kCover,
                             OptionId::kNormalForms, OptionId::k3nf, OptionId::kBcnf})
    if (options.on(id)) return true;
  return false;
}

}  // namespace

bool run_problem(std::string_view input, Transcript& out, const RunOptions& options, const RunInspector& inspect) {
  std::vector<std::string> components;
  std::vector<fuggoseg> deps;
  ReadReport own_report;
  ReadReport& report = options.read_report != nullptr ? *options.read_report : own_report;
  ReadingSettings settings;
  settings.single_letters = options.on(OptionId::kLetters);
  settings.encoding = options.input_encoding;
  std::optional<InputChecker> checker;
  TokenHook hook;
  if (options.warn) {
    checker.emplace(components, options.warn);
    hook = [&](std::string_view written, const fuggoseg* f, bool arrow) { checker->token(written, f, arrow); };
  }
  kinyer(input, out, components, deps, hook, &report, &settings);
  if (report.error) return false;
  if (checker) checker->finish();
  if (options.warn) {
    for (const std::string& written : report.spaced_multivalued)
      options.warn(Warning{WarningKind::kSpacedMultivalued, written, {}, {}});
  }
  // The schema holds all that is needed from here on; a large problem's
  // names are given back as they are read, before the chase.
  const Schema schema = build_schema(std::move(components), std::move(deps), report.mvds, report.jds);
  if (options.warn && schema.adds_rows() && functional_only_section_asked(options))
    options.warn(Warning{WarningKind::kFunctionalOnly, {}, {}, {}});
  Fixpoint fixpoint(schema);
  fixpoint.set_row_budget(setting(options, OptionId::kMaxRows));
  write_sections(schema, out, fixpoint, options);
  const bool lossless = fixpoint.lossless();
  if (options.undecided != nullptr) *options.undecided = !fixpoint.decided();
  out.end_test();
  // How odd items were read stands beside the verdict, where it is seen.
  if (!report.notes.empty()) out.report_line();
  for (std::size_t i = 0; i < report.notes.size(); ++i) {
    write_note(
        report, i, [&](const std::string& words) { out.own(words); }, [&](const std::string& bytes) { out.user(bytes); });
    out.end_line();
  }
  if (inspect) inspect(schema, fixpoint);
  return lossless;
}

}  // namespace morvelin
