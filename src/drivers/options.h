// The command line: options first, then the input and the report file.
// The options come from the table of options.
#pragma once

#include <string>
#include <vector>

#include "drivers/option_table.h"

namespace morvelin {

// The most digits a number's option takes: 999999999 is past every limit.
inline constexpr std::size_t kMaxNumberDigits = 9;

struct Options {
  bool help = false;
  bool version = false;
  OptionRequests sections;    // by OptionId
  std::string unknown;        // the first option not understood, if any
  std::string suggestion;     // the option it is likely a misspelling of, if one is close
  std::string missing_value;  // the first option given without a fitting value, with the value given, if any
  OptionValue missing_kind = OptionValue::kNone;  // what it wanted
  bool too_large = false;                         // its number had more digits than any limit needs
  std::vector<std::string> files;                 // what follows the options

  const OptionRequest& operator[](OptionId id) const { return sections[static_cast<std::size_t>(id)]; }
};

// Options may stand before the file names or after them; an argument that
// does not start with '-' (or is "-" alone) is a file name, and so is
// everything after "--". Extra file names are kept (and ignored by the run). An option with a value takes
// the next argument, or the text after "=" ("--sql=x.sql"); a number must
// be a whole number of at least 1. Short switches may be given together
// ("-tk" is "-t -k").
Options parse_options(const std::vector<std::string>& args);

}  // namespace morvelin
