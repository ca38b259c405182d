// The tableau test for lossless joins (the chase): reading the problem, the
// test and the sections the options ask for, up to the verdict.
#pragma once

#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "diagnostics.h"
#include "input.h"
#include "tableau.h"
#include "transcript.h"

namespace morvelin {

struct RunOptions {
  WarningSink warn;           // told about suspicious input, if set
  Encoding input_encoding = Encoding::kWindows1250;  // for the warnings
  bool show_tableau = false;    // show the tableau and the chase's steps
  bool counterexample = false;  // show a relation the decomposition loses
  bool preservation = false;    // show which dependencies are preserved
  // When set, receives the counterexample as an SQL script if the
  // decomposition is lossy and has an attribute; left empty otherwise.
  std::string* sql_script = nullptr;
};

// Reads the problem from `inf`, echoing it to the transcript, runs the test,
// writes the sections the options ask for and the console's line end that
// closes the test. True when the decomposition is lossless; false too when
// there is no component at all.
bool Vmentes(std::istream& inf, Transcript& out, const RunOptions& options = {});

// The same over input held in memory (how the program runs it).
bool Vmentes(std::string_view input, Transcript& out, const RunOptions& options = {});

// The two halves of Vmentes, for a caller that also needs the schema:
// reading the problem, echo and warnings included, and the test with its
// sections on the schema built from what was read.
void read_problem(std::string_view input, Transcript& out, const RunOptions& options,
                  std::vector<std::string>& components, std::vector<fuggoseg>& deps);
bool test_schema(const Schema& schema, Transcript& out, const RunOptions& options);

// The same, with both outputs in Windows-1250.
bool Vmentes(std::istream& inf, std::ostream& console, std::ostream& outf,
             const RunOptions& options = {});

}  // namespace morvelin
