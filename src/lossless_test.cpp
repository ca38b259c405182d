#include "lossless_test.h"

#include <istream>
#include <ostream>

#include "chase.h"
#include "tableau_view.h"

namespace morvelin {

bool Vmentes(std::istream& inf, Transcript& out, const RunOptions& options) {
  std::vector<std::string> components;
  std::vector<fuggoseg> deps;
  if (options.warn) {
    InputChecker checker(components, options.warn, options.input_encoding);
    kinyer(inf, out, components, deps,
           [&](const std::string& token, const fuggoseg* f) { checker.token(token, f); });
    checker.finish();
  } else {
    kinyer(inf, out, components, deps);
  }
  const Schema schema = build_schema(std::move(components), deps);
  if (options.show_tableau) write_chase_walkthrough(schema, out);
  const bool lossless = Chase(schema).run();
  out.end_test();
  return lossless;
}

bool Vmentes(std::istream& inf, std::ostream& console, std::ostream& outf,
             const RunOptions& options) {
  Transcript out(console, outf);
  return Vmentes(inf, out, options);
}

}  // namespace morvelin
