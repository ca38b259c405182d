/*
 * Thin overloads over run_problem: the stream forms read the whole input into memory first, and
 * the two-stream form wraps its outputs in a Transcript that lives for that one call.
 */
#include "drivers/lossless_test.h"

#include "drivers/run.h"
#include "reading/input.h"

namespace morvelin {

bool Vmentes(std::istream& inf, Transcript& out, const RunOptions& options) {
  return run_problem(read_all(inf), out, options);
}

bool Vmentes(std::string_view input, Transcript& out, const RunOptions& options, const RunInspector& inspect) {
  return run_problem(input, out, options, inspect);
}

bool Vmentes(std::istream& inf, std::ostream& console, std::ostream& outf, const RunOptions& options) {
  Transcript out(console, outf);
  return Vmentes(inf, out, options);
}

}  // namespace morvelin
