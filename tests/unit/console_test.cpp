/*
 * Checks that the program's Windows-1250 texts hold the expected bytes and turn into the right
 * UTF-8 for a console. Accented letters become two bytes each, and plain ASCII passes through
 * unchanged.
 */
#include "console.h"

#include <gtest/gtest.h>

#include "texts.h"

namespace morvelin {
namespace {

TEST(Console, ConvertsTheProgramsTextsToUtf8) {
  // The pair 80 81 covers both edges: 80 is the euro sign, three bytes in UTF-8, while 81 has no
  // character in Windows-1250 and must become U+FFFD.
  const struct {
    std::string cp1250, utf8;
  } cases[] = {
      {text::kLossless, "Vesztes\xC3\xA9gmentes"},
      {text::kPausePrompt, "A folytat\xC3\xA1shoz nyomjon meg egy billenty\xC5\xB1t . . ."},
      {"\xF5\xD5\xFB\xDB\xF6\xFC\xE1\xED\xF3\xFA", "\xC5\x91\xC5\x90\xC5\xB1\xC5\xB0\xC3\xB6\xC3\xBC\xC3\xA1\xC3\xAD\xC3\xB3\xC3\xBA"},
      {"\x80\x81", "\xE2\x82\xAC\xEF\xBF\xBD"},
      {"plain", "plain"},
  };
  for (const auto& c : cases) EXPECT_EQ(cp1250_to_utf8(c.cp1250), c.utf8) << c.cp1250;
}

TEST(Console, TextsAreTheWindows1250Bytes) {
  EXPECT_EQ(std::string(text::kLossy), "Vesztes\xE9ges");
  EXPECT_EQ(std::string(text::kUsage),
            "Vesztes\xE9gmentess\xE9get eld\xF6nt\xF5 program, haszn\xE1lata morvelin "
            "<inputfile> <outputfile>");
}

}  // namespace
}  // namespace morvelin
