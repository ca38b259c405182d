// Character encodings: what the input is written in, and how the program's
// own texts and the user's tokens reach each output.
//
// Two encodings matter. Windows-1250 is the program's home: its own texts
// are Windows-1250 bytes (texts.h), and an input that is not clearly UTF-8
// is taken as Windows-1250, bytes as they stand. UTF-8 is what most editors
// save today. A UTF-16 file is decoded to UTF-8 first.
#pragma once

#include <cstddef>
#include <string>

#include "base/language.h"

namespace morvelin {

enum class Encoding { kWindows1250, kUtf8 };

// Converts Windows-1250 bytes to UTF-8. Bytes below 0x80 pass unchanged; the
// five unassigned bytes become U+FFFD.
std::string cp1250_to_utf8(const std::string& text);
// A text of the catalogue, in the run's language, as UTF-8.
inline std::string cp1250_to_utf8(const char* text) { return cp1250_to_utf8(std::string(words(text))); }

// Converts UTF-8 to Windows-1250; a character Windows-1250 lacks, or a byte
// that is not valid UTF-8, becomes '?'.
std::string utf8_to_cp1250(const std::string& text);

// `bytes` in encoding `from`, re-encoded in `to`.
std::string convert(const std::string& bytes, Encoding from, Encoding to);

// The number of characters in `bytes` (for lining up columns): bytes for
// Windows-1250, code points for UTF-8.
std::size_t character_count(const std::string& bytes, Encoding encoding);

// How text reaches one output stream. The program's own words are
// Windows-1250 in the source; the user's tokens are in the input's encoding.
// Both are converted to the stream's encoding, so a stream that has the
// input's encoding receives the tokens byte for byte.
// Control characters (ESC, BEL, NUL, ...; in UTF-8 also U+0080 to U+009F)
// written as \xHH, so that a name cannot clear a screen or ring a bell.
// Tab and line ends stay.
bool has_controls(const std::string& bytes, Encoding encoding);
std::string escape_controls(const std::string& bytes, Encoding encoding);

struct TextEncoding {
  Encoding stream = Encoding::kWindows1250;
  Encoding tokens = Encoding::kWindows1250;
  bool escape = false;  // a console or stderr: control characters shown escaped

  // The program's own words, for this stream.
  std::string operator()(const std::string& words) const {
    return stream == Encoding::kUtf8 ? cp1250_to_utf8(words) : words;
  }
  // A text of the catalogue, in the run's language.
  std::string operator()(const char* text) const { return (*this)(std::string(words(text))); }
  // The user's bytes, for this stream.
  std::string token(const std::string& bytes) const {
    std::string out = tokens == stream ? bytes : convert(bytes, tokens, stream);
    return escape ? escape_controls(out, stream) : out;
  }
  // True when token(bytes) is bytes itself.
  bool as_is(const std::string& bytes) const { return tokens == stream && !(escape && has_controls(bytes, stream)); }
};

// What decoding the input's bytes found out.
enum class DecodeError {
  kNone,
  kUtf16OddLength,        // a UTF-16 file with half a code unit at its end
  kUtf16BrokenSurrogate,  // a surrogate without its partner
};

// Why a file could not be decoded, in Windows-1250; empty for kNone.
const char* utf16_error_text(DecodeError error);

struct DecodedInput {
  Encoding encoding = Encoding::kWindows1250;
  bool utf16 = false;  // decoded from UTF-16, with or without its mark
  DecodeError error = DecodeError::kNone;
};

// Decides the input's encoding from its bytes and rewrites them in place so
// that the reader sees only tokens:
//  - a UTF-8 byte-order mark is dropped, and the input is UTF-8;
//  - a UTF-16 byte-order mark (LE or BE), or none where every other byte is
//    NUL as in UTF-16 text: the file is decoded to UTF-8;
//  - otherwise the input is UTF-8 if it is valid UTF-8 and holds at least
//    one multi-byte sequence, and Windows-1250 (ASCII included) if not.
// On a DecodeError `bytes` is unspecified.
DecodedInput decode_input(std::string& bytes);

}  // namespace morvelin
