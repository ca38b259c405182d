#include "lossless_test.h"

#include <istream>
#include <ostream>

#include "chase.h"
#include "counterexample.h"
#include "preservation.h"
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
  bool lossless;
  if (options.counterexample || options.sql_script != nullptr) {
    // The counterexample is the whole fixpoint, not just enough of it to
    // decide the verdict.
    Chase full(schema);
    full.run(false);
    const CellAt cell = [&](int r, int c) { return full.symbol(r, c); };
    lossless = distinguished_row(schema, cell) >= 0;
    if (options.counterexample) write_counterexample(out, schema, cell);
    if (options.sql_script != nullptr && !lossless && schema.universe_size > 0)
      *options.sql_script = counterexample_sql(schema, cell, out.input_encoding());
  } else {
    lossless = Chase(schema).run();
  }
  if (options.preservation) write_preservation(out, schema);
  out.end_test();
  return lossless;
}

bool Vmentes(std::istream& inf, std::ostream& console, std::ostream& outf,
             const RunOptions& options) {
  Transcript out(console, outf);
  return Vmentes(inf, out, options);
}

}  // namespace morvelin
