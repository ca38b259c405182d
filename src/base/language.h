// The language of the program's own words.
//
// Every word the program says is a constant of texts.h, in Hungarian, as
// Windows-1250 bytes. Another language is one file (texts_en.cpp) that
// gives each constant, by its name, its words in that language; a run asks
// for it with --lang. The words are looked up by the constant itself (its
// address), never by its bytes: two constants that read alike in Hungarian
// ("a(z) " before a dependency and before a name) may not in English.
// Hungarian needs no lookup and stays byte for byte what it was.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

namespace morvelin {

enum class Language { kHungarian, kEnglish, kLanguageCount };

// One word of the catalogue in another language: the Hungarian constant
// and its translation (Windows-1250 bytes, ASCII in English).
struct Translation {
  const char* hungarian;
  const char* words;
};

// The language of this run; Hungarian until set.
void set_language(Language language);
Language language();

// "hu", "en": the language named, false for a name no file gives.
bool language_named(std::string_view name, Language& language);

// The run's words for a constant of texts.h: the constant itself in
// Hungarian, else its translation. Any other pointer (a literal that is
// no text of the catalogue) comes back as it is.
const char* words(const char* hungarian);
// The same in `language`, whatever the run's.
const char* words(const char* hungarian, Language language);

// {name} in `text` replaced by each value.
std::string fill(std::string text, std::initializer_list<std::pair<const char*, std::string>> values);

}  // namespace morvelin
