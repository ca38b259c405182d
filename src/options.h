// The command line: options first, then the input and the report file.
#pragma once

#include <string>
#include <vector>

namespace morvelin {

struct Options {
  bool help = false;
  bool version = false;
  bool show_tableau = false;    // -t: the tableau and the chase, step by step
  bool counterexample = false;  // -c: a relation the decomposition loses
  bool preservation = false;    // -p: dependency preservation
  std::string sql_file;         // --sql FILE: the counterexample as an SQL script
  std::string unknown;          // the first option not understood, if any
  std::string missing_value;    // the first option given without its value, if any
  std::vector<std::string> files;  // what follows the options
};

// Options stand before the file names; "--" ends them, and so does the first
// argument that does not start with '-' (or is "-" alone). Everything after
// that is a file name, extra ones included. "--sql" takes the next argument,
// or the text after "--sql=".
Options parse_options(const std::vector<std::string>& args);

}  // namespace morvelin
