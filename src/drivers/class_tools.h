// The teacher's two modes of the program: grading a class's answers
// (--grade) and writing exercises with their answers (--generate). Each
// reads and writes its own files and returns the exit status.
#pragma once

#include "base/encoding.h"
#include "drivers/options.h"

namespace morvelin {

// `morvelin --grade TASK [--require bcnf|3nf|4nf] [--feedback DIR] [--json DIR]
// ANSWER... (or folders)`: CSV on stdout, a row per answer, written as each
// is graded; an answer that cannot be read gets its row and the rest go on.
int grade_class(const Options& options, const TextEncoding& err);

// `morvelin --generate N [--seed S] [--names K] [--components C] DIR`.
int generate_into(const Options& options, const TextEncoding& err);

}  // namespace morvelin
