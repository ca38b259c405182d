// Every option of the command line, as rows: read by the option parser, by
// --help, by the run and by the web page. The analyses some of them ask for
// are rows of their own, in sections.h.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>

namespace morvelin {

// The rows of kOptions, in the order --help lists them (options.def).
enum class OptionId {
#define MORVELIN_OPTION(id, ...) k##id,
#include "drivers/options.def"
  kOptionIdCount,
};
inline constexpr std::size_t kOptionCount = static_cast<std::size_t>(OptionId::kOptionIdCount);

// What an option asks for: whether it was given and the values it came
// with, in command-line order.
struct OptionRequest {
  bool on = false;
  std::vector<std::string> values;
};
using OptionRequests = std::array<OptionRequest, kOptionCount>;

// The number an option was given (the last one), or `otherwise`.
inline std::size_t number_or(const OptionRequest& request, std::size_t otherwise) {
  return request.values.empty() ? otherwise : std::stoul(request.values.back());
}

enum class OptionValue {
  kNone,        // a switch
  kFile,        // a file name
  kNames,       // attribute names joined by ',' (may repeat)
  kNumber,      // a whole number of at least 1
  kForm,        // a normal form: bcnf, 3nf or 4nf
  kLanguage,    // a language: hu or en
  kDependency,  // a functional dependency X->Y
  kText,        // any text: a name, a row's values
  kDialect,     // an SQL dialect: sqlite or postgresql
};

struct Option {
  OptionId id;
  const char* short_name;  // "-t", or nullptr
  const char* long_name;   // "--tableau"
  OptionValue value;
  const char* value_name;  // in --help, Windows-1250: "FÁJL"
  const char* help;        // Windows-1250; '\n' continues on the next help line
  // For a file the run writes: what stderr says when writing it failed.
  const char* file_failed = nullptr;
  // A number's value when the option is not given (0: none), and the
  // range its user checks it against (0: none beyond the parser's "at
  // least 1"); the help names them as {default}, {least} and {most}.
  std::size_t default_value = 0;
  std::size_t least = 0;
  std::size_t most = 0;
};

// In OptionId order (checked where it is defined).
extern const std::array<Option, kOptionCount> kOptions;

inline const Option& option(OptionId id) { return kOptions[static_cast<std::size_t>(id)]; }

// The number an option was given, or its row's default.
template <typename Requests>
std::size_t setting(const Requests& options, OptionId id) {
  return number_or(options[id], option(id).default_value);
}

// The lines of --help that list the options, each ending in '\n'.
std::string option_help();

}  // namespace morvelin
