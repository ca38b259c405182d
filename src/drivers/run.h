// One run, the same for the program and the page: read the problem (echo
// and warnings included), build the schema, write the sections asked for in
// table order and close the test. Opening files and the verdict's place in
// the report are the caller's.
#pragma once

#include <functional>
#include <string_view>

#include "base/transcript.h"
#include "drivers/sections.h"
#include "problem/tableau.h"

namespace morvelin {

class Fixpoint;

// Called at the end of a run, before the schema and the fixpoint go away,
// for a caller that shows more of them (the page).
using RunInspector = std::function<void(const Schema& schema, Fixpoint& fixpoint)>;

// Returns the verdict: true when the decomposition is lossless; false too
// when there is no component at all.
bool run_problem(std::string_view input, Transcript& out, const RunOptions& options, const RunInspector& inspect = {});

}  // namespace morvelin
