// One run of the program from its arguments: the options, the input, the
// report and the sections' files, or a teacher's mode. Writes to the
// standard streams; returns the exit status.
#pragma once

#include <string>
#include <vector>

namespace morvelin {

// `interactive`: a run on a console waits for a key at its end, as Windows
// console programs do; false never waits (a program driving runs itself).
int run_command(const std::vector<std::string>& args, bool interactive = true);

}  // namespace morvelin
