/*
 * Sorts the arguments in one pass from left to right and records what it could not use in the
 * result, leaving any message to the caller.
 */
#include "options.h"

namespace morvelin {

Options parse_options(const std::vector<std::string>& args) {
  Options options;
  std::size_t i = 0;
  for (; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--") {
      ++i;
      break;
    }
    if (arg.size() < 2 || arg[0] != '-') break;
    if (arg == "-h" || arg == "--help") {
      options.help = true;
    } else if (arg == "--version") {
      options.version = true;
    } else if (arg == "-t" || arg == "--tableau") {
      options.show_tableau = true;
    } else if (arg == "-c" || arg == "--counterexample") {
      options.counterexample = true;
    } else if (arg == "-p" || arg == "--preservation") {
      options.preservation = true;
    } else if (arg == "--sql") {
      // An empty value counts as missing and is not consumed, so the next round stops on it and it
      // becomes the first file name.
      if (i + 1 < args.size() && !args[i + 1].empty()) {
        options.sql_file = args[++i];
      } else if (options.missing_value.empty()) {
        options.missing_value = arg;
      }
    } else if (arg.compare(0, 6, "--sql=") == 0 && arg.size() > 6) {
      options.sql_file = arg.substr(6);
    } else if (options.unknown.empty()) {
      // A bare "--sql=" has no text to take and ends up here.
      options.unknown = arg;
    }
  }
  options.files.assign(args.begin() + static_cast<std::ptrdiff_t>(i), args.end());
  return options;
}

}  // namespace morvelin
