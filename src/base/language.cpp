/*
 * Keeps the run's language in one variable and swaps catalogue constants for their translation by
 * pointer. The lookup table is built from the English catalogue the first time a language other
 * than Hungarian is asked for, so a Hungarian run never pays for it.
 */
#include "base/language.h"

#include <cstddef>
#include <string>
#include <unordered_map>

namespace morvelin {

// texts_en.cpp: the English catalogue.
extern const Translation kEnglish[];
extern const std::size_t kEnglishCount;

namespace {

Language current = Language::kHungarian;

const std::unordered_map<const char*, const char*>& english() {
  // The key is a pointer, so hashing and equality go by address, not by text. If a constant is
  // listed twice, emplace keeps the first entry.
  static const std::unordered_map<const char*, const char*> table = [] {
    std::unordered_map<const char*, const char*> out;
    out.reserve(kEnglishCount);
    for (std::size_t i = 0; i < kEnglishCount; ++i) out.emplace(kEnglish[i].hungarian, kEnglish[i].words);
    return out;
  }();
  return table;
}

}  // namespace

void set_language(Language language) { current = language; }

Language language() { return current; }

bool language_named(std::string_view name, Language& language) {
  // As people write it: "EN", "En", "en".
  std::string lower(name);
  // Only ASCII letters are folded, without asking the locale.
  for (char& c : lower) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  if (lower == "hu") {
    language = Language::kHungarian;
  } else if (lower == "en") {
    language = Language::kEnglish;
  } else {
    return false;
  }
  return true;
}

const char* words(const char* hungarian) { return words(hungarian, current); }

const char* words(const char* hungarian, Language language) {
  if (language == Language::kHungarian) return hungarian;
  const auto& table = english();
  const auto found = table.find(hungarian);
  return found != table.end() ? found->second : hungarian;
}

std::string fill(std::string text, std::initializer_list<std::pair<const char*, std::string>> values) {
  // Each search resumes after the inserted value, so a value that contains its own name is not
  // replaced again. Pairs run in order over the whole text, so a later name is also found inside
  // an earlier value.
  for (const auto& [name, value] : values)
    for (std::size_t at = text.find(name); at != std::string::npos; at = text.find(name, at + value.size()))
      text.replace(at, std::string_view(name).size(), value);
  return text;
}

}  // namespace morvelin
