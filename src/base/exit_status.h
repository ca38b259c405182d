// The program's exit statuses.
#pragma once

namespace morvelin {

enum ExitStatus : int {
  kExitSuccess = 0,      // a verdict was reached and written
  kExitFileError = 1,    // the input, the report or the console failed
  kExitUsageError = 2,   // the command line was not understood
  kExitUndecided = 3,    // the chase stopped at its budget of rows: no verdict
  kExitOutOfMemory = 4,  // the memory ran out: no output replaced
};

}  // namespace morvelin
