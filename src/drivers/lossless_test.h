// The tableau test for lossless joins (the chase) as one call: reading the
// problem, the test and the sections the options ask for, up to the verdict.
#pragma once

#include <iosfwd>
#include <string_view>

#include "base/transcript.h"
#include "drivers/run.h"
#include "drivers/sections.h"

namespace morvelin {

// The test's own name (Vmentes: "veszteségmentes?"). Reads the problem
// from `inf`, echoing it to the transcript, runs the test, writes the
// sections the options ask for and the console's line end that closes the
// test. True when the decomposition is lossless; false too when there is no
// component at all.
bool Vmentes(std::istream& inf, Transcript& out, const RunOptions& options = {});

// The same over input held in memory (how the program runs it); `inspect`
// sees the schema and the fixpoint before they go.
bool Vmentes(std::string_view input, Transcript& out, const RunOptions& options = {}, const RunInspector& inspect = {});

// The same, with both outputs in Windows-1250.
bool Vmentes(std::istream& inf, std::ostream& console, std::ostream& outf, const RunOptions& options = {});

}  // namespace morvelin
