// One run of the program from its arguments: the options, the input, the
// report and the sections' files, or a teacher's mode. Writes to the
// standard streams; returns the exit status.
#pragma once

#include <string>
#include <vector>

namespace morvelin {

// `interactive`: a run on a console waits for a key at its end, as Windows
// console programs do; false never waits (a program driving runs itself).
// What to say when the memory runs out, in the run's language and the
// encoding of standard error.
std::string out_of_memory_line();

int run_command(const std::vector<std::string>& args, bool interactive = true);

}  // namespace morvelin
