#include "run.h"

#include <string>
#include <vector>

#include "fixpoint.h"
#include "input.h"

namespace morvelin {

bool run_problem(std::string_view input, Transcript& out, const RunOptions& options, const RunInspector& inspect) {
  std::vector<std::string> components;
  std::vector<fuggoseg> deps;
  if (options.warn) {
    InputChecker checker(components, options.warn, options.input_encoding);
    kinyer(input, out, components, deps,
           [&](std::string_view token, const fuggoseg* f) { checker.token(token, f); });
    checker.finish();
  } else {
    kinyer(input, out, components, deps);
  }
  const Schema schema = build_schema(std::move(components), deps);
  // The schema holds all that is needed from here on; a large problem's
  // names are worth giving back before the chase.
  std::vector<fuggoseg>().swap(deps);
  Fixpoint fixpoint(schema);
  write_sections(schema, out, fixpoint, options);
  const bool lossless = fixpoint.lossless();
  out.end_test();
  if (inspect) inspect(schema, fixpoint);
  return lossless;
}

}  // namespace morvelin
