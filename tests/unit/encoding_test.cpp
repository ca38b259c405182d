/*
 * Checks the conversions between Windows-1250, UTF-8 and UTF-16. The program's own texts are
 * Windows-1250 and are converted for output, while input bytes are examined to decide their
 * encoding, and UTF-16 is rewritten as UTF-8 or refused when malformed.
 */
#include "base/encoding.h"

#include <gtest/gtest.h>

#include "base/texts.h"

namespace morvelin {
namespace {

TEST(Console, ConvertsTheProgramsTextsToUtf8) {
  const struct {
    std::string cp1250, utf8;
  } cases[] = {
      {text::kLossless, "Vesztes\xC3\xA9gmentes"},
      {text::kPausePrompt, "A folytat\xC3\xA1shoz nyomjon meg egy billenty\xC5\xB1t . . ."},
      {"\xF5\xD5\xFB\xDB\xF6\xFC\xE1\xED\xF3\xFA",
       "\xC5\x91\xC5\x90\xC5\xB1\xC5\xB0\xC3\xB6\xC3\xBC\xC3\xA1\xC3\xAD\xC3\xB3\xC3\xBA"},
      {"\x80\x81", "\xE2\x82\xAC\xEF\xBF\xBD"},
      {"plain", "plain"},
  };
  for (const auto& c : cases) EXPECT_EQ(cp1250_to_utf8(c.cp1250), c.utf8) << c.cp1250;
}

// Here é has to be the single byte E9, not the two bytes C3 A9 of UTF-8.
TEST(Console, TextsAreTheWindows1250Bytes) {
  EXPECT_EQ(std::string(text::kLossy), "Vesztes\xE9ges");
  EXPECT_EQ(std::string(text::kUsage),
            "Vesztes\xE9gmentess\xE9get eld\xF6nt\xF5 program, haszn\xE1lata morvelin "
            "<inputfile> <outputfile>");
}

}  // namespace
}  // namespace morvelin

namespace morvelin {
namespace {

// Plain ASCII and empty input are reported as Windows-1250; UTF-8 needs a byte order mark or a
// valid multi-byte character. One invalid byte makes the whole input Windows-1250, its bytes
// untouched. Marks are removed, and the surrogate pair D83D DE00 becomes U+1F600, four bytes in
// UTF-8.
TEST(DecodeInput, DecidesTheEncodingAndLeavesOnlyTokens) {
  const struct {
    std::string input;
    Encoding encoding;
    std::string bytes;
  } cases[] = {
      {"A,B B->C", Encoding::kWindows1250, "A,B B->C"},
      {"", Encoding::kWindows1250, ""},
      {"N\xE9v,B", Encoding::kWindows1250, "N\xE9v,B"},
      {"N\xC3\xA9v,B", Encoding::kUtf8, "N\xC3\xA9v,B"},
      {"N\xC3\xA9v,B \xE9", Encoding::kWindows1250, "N\xC3\xA9v,B \xE9"},  // not valid UTF-8
      {"\xC0\xAF", Encoding::kWindows1250, "\xC0\xAF"},                    // overlong
      {"\xED\xA0\x80", Encoding::kWindows1250, "\xED\xA0\x80"},            // a surrogate
      {"\xEF\xBB\xBF"
       "A,B",
       Encoding::kUtf8, "A,B"},
      {"\xEF\xBB\xBF", Encoding::kUtf8, ""},
      {std::string("\xFF\xFE"
                   "A\0,\0\xE9\0 \0",
                   10),
       Encoding::kUtf8, "A,\xC3\xA9 "},
      {std::string("\xFE\xFF\0A\0>\x21\x92", 8), Encoding::kUtf8, "A>\xE2\x86\x92"},
      {std::string("\xFF\xFE\x3D\xD8\x00\xDE", 6), Encoding::kUtf8, "\xF0\x9F\x98\x80"},
  };
  for (const auto& c : cases) {
    // decode_input rewrites its argument in place, so it gets a copy of the constant case.
    std::string bytes = c.input;
    const DecodedInput decoded = decode_input(bytes);
    EXPECT_EQ(decoded.error, DecodeError::kNone) << c.input;
    EXPECT_EQ(decoded.encoding, c.encoding) << c.input;
    EXPECT_EQ(bytes, c.bytes) << c.input;
  }
}

// The refusals are half a code unit left at the end, a high surrogate followed by a letter or by
// nothing, and a low surrogate with none before it. Lengths are given explicitly because UTF-16
// text holds zero bytes, which would end a C string.
TEST(DecodeInput, RefusesBrokenUtf16) {
  const struct {
    std::string input;
    DecodeError error;
  } cases[] = {
      {std::string("\xFF\xFE"
                   "A\0B",
                   5),
       DecodeError::kUtf16OddLength},
      {std::string("\xFF\xFE\x3D\xD8"
                   "A\0",
                   6),
       DecodeError::kUtf16BrokenSurrogate},
      {std::string("\xFF\xFE\x3D\xD8", 4), DecodeError::kUtf16BrokenSurrogate},
      {std::string("\xFF\xFE\x00\xDE", 4), DecodeError::kUtf16BrokenSurrogate},
  };
  for (const auto& c : cases) {
    std::string bytes = c.input;
    EXPECT_EQ(decode_input(bytes).error, c.error) << c.input.size();
  }
}

// The arrow has no Windows-1250 character and FF is not valid UTF-8, so both become a question
// mark. The same bytes count differently by encoding: C3 A9 is one character in UTF-8 but two in
// Windows-1250.
TEST(Encoding, ConvertsBothWaysAndCountsCharacters) {
  EXPECT_EQ(utf8_to_cp1250("N\xC3\xA9v \xC5\x91 \xE2\x86\x92 \xFF"), "N\xE9v \xF5 ? ?");
  EXPECT_EQ(convert("\xE9", Encoding::kWindows1250, Encoding::kUtf8), "\xC3\xA9");
  EXPECT_EQ(character_count("N\xC3\xA9v\xF0\x9F\x98\x80", Encoding::kUtf8), 4u);
  EXPECT_EQ(character_count("N\xC3\xA9v", Encoding::kWindows1250), 4u);
}

}  // namespace
}  // namespace morvelin
