/*
 * Expands options.def into the constant table that option lookups index, checks its order at
 * compile time, and lays the same rows out as help text. The header draws its ids from the same
 * options.def, so ids and rows grow together.
 */
#include "drivers/option_table.h"

#include <utility>

#include "analyses/keys.h"
#include "analyses/normal_forms.h"
#include "base/files.h"
#include "base/texts.h"
#include "chase/counterexample.h"
#include "chase/row_chase.h"
#include "teaching/exercises.h"

namespace morvelin {

constexpr std::array<Option, kOptionCount> kOptions = {{
#define MORVELIN_OPTION(id, short_name, long_name, value, value_name, help, file_failed, default_value, least, most) \
  {OptionId::k##id, short_name, long_name, OptionValue::k##value, value_name, help, file_failed,                     \
   default_value,   least,      most},
#include "drivers/options.def"
}};

// The rows stand in OptionId order, so that option() finds a row by its id.
constexpr bool in_order(const std::array<Option, kOptionCount>& rows) {
  for (std::size_t i = 0; i < rows.size(); ++i)
    if (static_cast<std::size_t>(rows[i].id) != i) return false;
  return true;
}
static_assert(in_order(kOptions), "kOptions must list the options in OptionId order");

std::string option_help() {
  constexpr std::size_t kColumn = 24;  // where the help texts start
  std::string out;
  for (const Option& row : kOptions) {
    std::string line = "  ";
    // Four spaces stand in for a short name such as "-t, ", so the long names line up.
    line += row.short_name != nullptr ? std::string(row.short_name) + ", " : "    ";
    line += row.long_name;
    if (row.value_name != nullptr) line += std::string(" ") + words(row.value_name);
    // With "  -t, --tableau" the line is 15 long and gets 9 spaces; from 23 on it gets two, and
    // its help starts past the column.
    line += std::string(line.size() + 2 <= kColumn ? kColumn - line.size() : 2, ' ');
    std::string help = words(row.help);
    // Replaces the first occurrence of each placeholder only; a help text without one stays as it
    // is.
    for (const auto& [name, value] :
         {std::pair{"{default}", row.default_value}, std::pair{"{least}", row.least}, std::pair{"{most}", row.most}})
      if (const std::size_t at = help.find(name); at != std::string::npos)
        help.replace(at, std::string(name).size(), std::to_string(value));
    for (const char c : help) {
      line += c;
      if (c == '\n') line += std::string(kColumn, ' ');
    }
    out += line + '\n';
  }
  return out;
}

}  // namespace morvelin
