#include "drivers/options.h"

#include <algorithm>

#include "base/language.h"
#include "reading/notation.h"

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
    // A functional dependency, as a problem writes one: one arrow, not a
    // multivalued one. The option's bytes may be UTF-8 or Windows-1250;
    // its arrows read the same in either.
    return read_dependency(value).has_value();
  }
  if (kind == OptionValue::kForm)
    return value == "bcnf" || value == "3nf" || value == "4nf" || value == "BCNF" || value == "3NF" || value == "4NF";
  if (kind != OptionValue::kNumber) return true;
  return all_digits(value) && !too_large(value) && std::stoul(value) >= 1;
}

}  // namespace

Options parse_options(const std::vector<std::string>& args) {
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
      } else if (s.value != OptionValue::kNone && arg.compare(0, std::string(s.long_name).size() + 1,
                                                              std::string(s.long_name) + "=") == 0 &&
                 arg.size() > std::string(s.long_name).size() + 1) {
        row = &s;
        value = arg.substr(std::string(s.long_name).size() + 1);
        inline_value = true;
      }
      if (row != nullptr) break;
    }
    if (row == nullptr) {
      if (options.unknown.empty()) options.unknown = arg;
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
  options.files.insert(options.files.end(), args.begin() + static_cast<std::ptrdiff_t>(i), args.end());
  return options;
}

}  // namespace morvelin
