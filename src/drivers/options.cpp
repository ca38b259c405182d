#include "drivers/options.h"

#include <algorithm>
#include <iterator>
#include <string_view>
#include <vector>

#include "base/language.h"
#include "reading/notation.h"
#include "tables/ddl.h"

namespace morvelin {

namespace {

bool all_digits(const std::string& s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A whole number with a sign ("-1"): meant as the option's value, and
// answered as a value, not as an unknown option.
bool looks_numeric(const std::string& s) {
  return all_digits(s) || (s.size() > 1 && (s[0] == '-' || s[0] == '+') && all_digits(s.substr(1)));
}

// More digits after the leading zeros than any limit needs: never an
// overflow further on.
bool too_large(const std::string& value) {
  if (!all_digits(value)) return false;
  const std::size_t first = value.find_first_not_of('0');
  return first != std::string::npos && value.size() - first > kMaxNumberDigits;
}

bool fits(OptionValue kind, const std::string& value) {
  if (value.empty()) return false;
  if (kind == OptionValue::kLanguage) {
    Language language;
    return language_named(value, language);
  }
  if (kind == OptionValue::kDependency) {
    // A functional or a multivalued dependency, as a problem writes one:
    // one arrow. The option's bytes may be UTF-8 or Windows-1250; its
    // arrows read the same in either.
    return read_asked_dependency(value).has_value();
  }
  if (kind == OptionValue::kDialect) {
    Dialect dialect;
    return dialect_named(value, dialect);
  }
  if (kind == OptionValue::kForm)
    return value == "bcnf" || value == "3nf" || value == "4nf" || value == "BCNF" || value == "3NF" || value == "4NF";
  if (kind != OptionValue::kNumber) return true;
  return all_digits(value) && !too_large(value) && std::stoul(value) >= 1;
}

// The edits (insertions, deletions, changes, swaps of neighbours) that turn
// `a` into `b`.
std::size_t edits(std::string_view a, std::string_view b) {
  std::vector<std::vector<std::size_t>> d(a.size() + 1, std::vector<std::size_t>(b.size() + 1));
  for (std::size_t i = 0; i <= a.size(); ++i) d[i][0] = i;
  for (std::size_t j = 0; j <= b.size(); ++j) d[0][j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i)
    for (std::size_t j = 1; j <= b.size(); ++j) {
      d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1)});
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
        d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
    }
  return d[a.size()][b.size()];
}

// The long option `written` most likely misspells: the closest by edits,
// within a third of its length; empty when none is that close.
std::string closest_option(const std::string& written) {
  const std::string_view name = std::string_view(written).substr(0, written.find('='));
  std::string best;
  std::size_t fewest = name.size() / 3 + 1;
  for (const Option& s : kOptions) {
    const std::size_t d = edits(name, s.long_name);
    if (d < fewest) {
      fewest = d;
      best = s.long_name;
    }
  }
  return best;
}

// "-tk" as "-t -k", when every letter is a switch's.
bool split_switches(const std::string& arg, std::vector<std::string>& out) {
  if (arg.size() < 3 || arg[0] != '-' || arg[1] == '-') return false;
  std::vector<std::string> switches;
  for (std::size_t i = 1; i < arg.size(); ++i) {
    const std::string one = std::string("-") + arg[i];
    const bool known = std::any_of(std::begin(kOptions), std::end(kOptions), [&](const Option& s) {
      return s.value == OptionValue::kNone && s.short_name != nullptr && one == s.short_name;
    });
    if (!known && one != "-h") return false;
    switches.push_back(one);
  }
  out.insert(out.end(), switches.begin(), switches.end());
  return true;
}

}  // namespace

Options parse_options(const std::vector<std::string>& given) {
  // Switches given together are taken apart first; "--" ends the options,
  // and nothing after it is taken apart.
  std::vector<std::string> args;
  for (std::size_t k = 0; k < given.size(); ++k) {
    if (given[k] == "--") {
      args.insert(args.end(), given.begin() + static_cast<std::ptrdiff_t>(k), given.end());
      break;
    }
    if (!split_switches(given[k], args)) args.push_back(given[k]);
  }
  Options options;
  auto missing = [&](const std::string& arg, OptionValue kind, const std::string& given) {
    if (!options.missing_value.empty()) return;
    options.missing_value = given.empty() ? arg : arg + ' ' + given;
    options.missing_kind = kind;
    options.too_large = kind == OptionValue::kNumber && too_large(given);
  };
  std::size_t i = 0;
  for (; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--") {
      ++i;
      break;
    }
    // A name, wherever it stands: options after the file names count too.
    if (arg.size() < 2 || arg[0] != '-') {
      options.files.push_back(arg);
      continue;
    }
    if (arg == "-h" || arg == "--help") {
      options.help = true;
      continue;
    }
    if (arg == "--version") {
      options.version = true;
      continue;
    }
    const Option* row = nullptr;
    std::string value;
    bool inline_value = false;
    for (const Option& s : kOptions) {
      if (arg == s.long_name || (s.short_name != nullptr && arg == s.short_name)) {
        row = &s;
      } else if (s.value != OptionValue::kNone &&
                 arg.compare(0, std::string(s.long_name).size() + 1, std::string(s.long_name) + "=") == 0 &&
                 arg.size() > std::string(s.long_name).size() + 1) {
        row = &s;
        value = arg.substr(std::string(s.long_name).size() + 1);
        inline_value = true;
      }
      if (row != nullptr) break;
    }
    if (row == nullptr) {
      if (options.unknown.empty()) {
        options.unknown = arg;
        options.suggestion = closest_option(arg);
      }
      continue;
    }
    OptionRequest& request = options.sections[static_cast<std::size_t>(row->id)];
    if (row->value == OptionValue::kNone) {
      request.on = true;
      continue;
    }
    if (!inline_value) {
      if (i + 1 < args.size()) value = args[i + 1];
      if (!fits(row->value, value)) {
        // "-1" after a number's option is its (wrong) value; anything else
        // starting with '-' is the next option.
        const bool taken = row->value == OptionValue::kNumber && looks_numeric(value);
        missing(arg, row->value, taken ? value : std::string());
        if (taken) ++i;
        continue;
      }
      ++i;
    } else if (!fits(row->value, value)) {
      missing(row->long_name, row->value, value);
      continue;
    }
    request.on = true;
    // A file or a number: the last one given counts; names and
    // dependencies may be asked for more than once.
    if (row->value != OptionValue::kNames && row->value != OptionValue::kDependency) request.values.clear();
    request.values.push_back(value);
  }
  if (i < args.size())
    options.files.insert(options.files.end(), args.begin() + static_cast<std::ptrdiff_t>(i), args.end());
  return options;
}

}  // namespace morvelin
