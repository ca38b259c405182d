/*
 * Runs one problem from its text to the verdict: read and echo, build the schema, decide, then
 * write the optional sections. The stream and in-memory entry points share the same templates, and
 * test_schema does everything after the reading. The verdict is settled before the counterexample
 * and the SQL script, because both depend on it.
 */
#include "lossless_test.h"

#include <istream>
#include <optional>
#include <ostream>

#include "chase.h"
#include "counterexample.h"
#include "preservation.h"
#include "tableau_view.h"
#include "verdict.h"

namespace morvelin {

namespace {

template <typename Input>
void read_any(Input&& inf, Transcript& out, const RunOptions& options,
              std::vector<std::string>& components, std::vector<fuggoseg>& deps) {
  if (options.warn) {
    // The checker is made before reading, with the still empty list that kinyer then fills. It
    // sees each token through the hook, and finish() runs once the input has ended.
    InputChecker checker(components, options.warn, options.input_encoding);
    kinyer(inf, out, components, deps,
           [&](std::string_view token, const fuggoseg* f) { checker.token(token, f); });
    checker.finish();
  } else {
    kinyer(inf, out, components, deps);
  }
}

template <typename Input>
bool read_and_test(Input&& inf, Transcript& out, const RunOptions& options) {
  std::vector<std::string> components;
  std::vector<fuggoseg> deps;
  read_any(inf, out, options, components, deps);
  const Schema schema = build_schema(std::move(components), deps);
  // The schema holds all that is needed from here on; a large problem's
  // names are worth giving back before the chase.
  std::vector<fuggoseg>().swap(deps);
  return test_schema(schema, out, options);
}

}  // namespace

void read_problem(std::string_view input, Transcript& out, const RunOptions& options,
                  std::vector<std::string>& components, std::vector<fuggoseg>& deps) {
  read_any(input, out, options, components, deps);
}

bool Vmentes(std::istream& inf, Transcript& out, const RunOptions& options) {
  return read_and_test(inf, out, options);
}

bool Vmentes(std::string_view input, Transcript& out, const RunOptions& options) {
  return read_and_test(input, out, options);
}

bool test_schema(const Schema& schema, Transcript& out, const RunOptions& options) {
  if (options.show_tableau) write_chase_walkthrough(schema, out);
  const bool lossless = decide_lossless(schema);
  // The chase's whole fixpoint, only where its cells are shown.
  std::optional<Chase> full;
  // Builds and runs the full chase at the first cell asked for and keeps it, so the shown
  // counterexample and the SQL script share one run, and a lossless problem never pays for it.
  const CellAt fixpoint = [&](int r, int c) {
    if (!full) full.emplace(schema).run(false);
    return full->symbol(r, c);
  };
  if (options.counterexample) {
    if (lossless) {
      // A lossless problem passes a position and no cell function; a lossy one passes -1 and the
      // fixpoint's cells.
      write_counterexample(out, schema, first_distinguished_position(schema), {});
    } else {
      write_counterexample(out, schema, -1, fixpoint);
    }
  }
  if (options.sql_script != nullptr && !lossless && schema.universe_size > 0)
    *options.sql_script = counterexample_sql(schema, fixpoint, out.input_encoding());
  if (options.preservation) write_preservation(out, schema);
  // Comes after all sections, whichever were asked for, since it closes the test's output.
  out.end_test();
  return lossless;
}

bool Vmentes(std::istream& inf, std::ostream& console, std::ostream& outf,
             const RunOptions& options) {
  Transcript out(console, outf);
  return Vmentes(inf, out, options);
}

}  // namespace morvelin
