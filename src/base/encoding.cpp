/*
 * Detects the encoding of input bytes and converts between Windows-1250, UTF-8 and UTF-16.
 * decode_input picks the encoding and rewrites UTF-16 as UTF-8, so the rest deals with two
 * encodings only. Both directions of the Windows-1250 conversion share the table kHigh, and
 * utf8_sequence is the one judge of well-formed UTF-8, for detection as well as conversion. The
 * control character functions share control_at, so what has_controls reports is just what
 * escape_controls rewrites.
 */
#include "base/encoding.h"

#include <algorithm>

#include "base/texts.h"

#include <cstdint>

namespace morvelin {

namespace {

// The length of the control character at `i`, 0 when there is none.
std::size_t control_at(const std::string& s, std::size_t i, Encoding encoding) {
  // Where char is signed, a byte from 0x80 up would be negative and pass for a control below 0x20;
  // the cast prevents that.
  const auto b = static_cast<unsigned char>(s[i]);
  if ((b < 0x20 && b != '\t' && b != '\n' && b != '\r') || b == 0x7F) return 1;
  // In UTF-8 the characters U+0080 to U+009F are 0xC2 followed by 0x80 to 0x9F. In Windows-1250
  // the same byte values are mostly printable, 0x80 being the euro sign, so they are left alone
  // there.
  if (encoding == Encoding::kUtf8 && b == 0xC2 && i + 1 < s.size()) {
    const auto next = static_cast<unsigned char>(s[i + 1]);
    if (next >= 0x80 && next <= 0x9F) return 2;
  }
  return 0;
}

}  // namespace

bool has_controls(const std::string& bytes, Encoding encoding) {
  for (std::size_t i = 0; i < bytes.size(); ++i)
    if (control_at(bytes, i, encoding) != 0) return true;
  return false;
}

std::string escape_controls(const std::string& bytes, Encoding encoding) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(bytes.size());
  for (std::size_t i = 0; i < bytes.size();) {
    const std::size_t n = control_at(bytes, i, encoding);
    if (n == 0) {
      out += bytes[i++];
      continue;
    }
    // The character's code: the byte, or in UTF-8 the second byte (U+0080..U+009F).
    const auto code = static_cast<unsigned char>(bytes[i + n - 1]);
    // ESC (0x1B) becomes \x1B, and the UTF-8 pair C2 85 becomes \x85: one escape per character,
    // not per byte.
    out += "\\x";
    out += kHex[code >> 4];
    out += kHex[code & 15];
    i += n;
  }
  return out;
}

const char* utf16_error_text(DecodeError error) {
  switch (error) {
    case DecodeError::kUtf16OddLength: return words(text::kUtf16OddLength);
    case DecodeError::kUtf16BrokenSurrogate: return words(text::kUtf16BrokenSurrogate);
    case DecodeError::kNone: break;
  }
  return "";
}

namespace {

// Code points of Windows-1250 bytes 0x80-0xFF; 0 marks the five unassigned
// bytes, which map to U+FFFD.
constexpr char16_t kHigh[128] = {
    0x20AC, 0,      0x201A, 0,      0x201E, 0x2026, 0x2020, 0x2021, 0,      0x2030, 0x0160, 0x2039, 0x015A,
    0x0164, 0x017D, 0x0179, 0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0,      0x2122,
    0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A, 0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6,
    0x00A7, 0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B, 0x00B0, 0x00B1, 0x02DB, 0x0142,
    0x00B4, 0x00B5, 0x00B6, 0x00B7, 0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C, 0x0154,
    0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7, 0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD,
    0x00CE, 0x010E, 0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7, 0x0158, 0x016E, 0x00DA,
    0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF, 0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7,
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F, 0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4,
    0x0151, 0x00F6, 0x00F7, 0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9,
};

}  // namespace

std::string cp1250_to_utf8(const std::string& text) {
  std::string out;
  out.reserve(text.size() + text.size() / 4);
  for (const char ch : text) {
    const auto byte = static_cast<unsigned char>(ch);
    if (byte < 0x80) {
      out.push_back(ch);
      continue;
    }
    // The table has no code point above 0xFFFF, so two or three bytes are enough below. Byte 0x80
    // is U+20AC and comes out as E2 82 AC.
    const char32_t cp = kHigh[byte - 0x80] != 0 ? kHigh[byte - 0x80] : 0xFFFD;
    if (cp < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    } else {
      out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    }
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
  return out;
}

namespace {

// Does not check cp: the caller must pass no surrogate and nothing past U+10FFFF. decode_utf16
// ensures both by joining or refusing surrogates first.
void append_utf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

// The length of the well-formed UTF-8 sequence at text[at], or 0 if there is
// none there (overlong forms, surrogates and values past U+10FFFF included).
std::size_t utf8_sequence(const std::string& text, std::size_t at, char32_t& cp) {
  // Needs at < text.size(), as the lead byte is read before any length check. cp may hold a
  // partial value when 0 is returned.
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[at + k]); };
  const unsigned char lead = byte(0);
  if (lead < 0x80) {
    cp = lead;
    return 1;
  }
  std::size_t length;
  char32_t min;
  // Leads 0xC0 and 0xC1 could only begin overlong forms, 0xF5 and up only values past U+10FFFF,
  // and 0x80 to 0xBF are continuation bytes; all of them fall through to 0.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, min = 0x80, cp = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, min = 0x800, cp = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, min = 0x10000, cp = lead & 0x07;
  } else {
    return 0;
  }
  if (at + length > text.size()) return 0;
  for (std::size_t k = 1; k < length; ++k) {
    if ((byte(k) & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (byte(k) & 0x3F);
  }
  // The lead byte alone does not rule out every bad form: E0 9F BF gives 0x7FF, below the minimum
  // 0x800; ED A0 80 gives the surrogate 0xD800; F4 90 80 80 gives 0x110000.
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return length;
}

// Valid UTF-8 with at least one character outside ASCII.
bool looks_like_utf8(const std::string& text) {
  bool multibyte = false;
  char32_t cp;
  for (std::size_t at = 0; at < text.size();) {
    if (static_cast<unsigned char>(text[at]) < 0x80) {
      ++at;
      continue;
    }
    const std::size_t length = utf8_sequence(text, at, cp);
    if (length == 0) return false;
    multibyte = true;
    at += length;
  }
  // Pure ASCII gives false, so decode_input keeps its Windows-1250 default for it.
  return multibyte;
}

// start is the offset after the mark, 2 or 0; it must be even to keep the units aligned. bytes is
// replaced only once everything has been decoded.
bool decode_utf16(std::string& bytes, bool little_endian, std::size_t start, DecodeError& error) {
  // With an even size, unit() can read both bytes of any unit the loop reaches.
  if (bytes.size() % 2 != 0) {
    error = DecodeError::kUtf16OddLength;
    return false;
  }
  std::string out;
  out.reserve(bytes.size());
  const auto unit = [&](std::size_t at) {
    const auto lo = static_cast<unsigned char>(bytes[little_endian ? at : at + 1]);
    const auto hi = static_cast<unsigned char>(bytes[little_endian ? at + 1 : at]);
    return static_cast<char32_t>(hi << 8 | lo);
  };
  for (std::size_t at = start; at < bytes.size(); at += 2) {
    char32_t cp = unit(at);
    // A low surrogate is consumed together with its high one below, so one met here has no
    // partner.
    if (cp >= 0xDC00 && cp <= 0xDFFF) {
      error = DecodeError::kUtf16BrokenSurrogate;
      return false;
    }
    if (cp >= 0xD800 && cp <= 0xDBFF) {
      // At the end of the input 0 stands in for the missing unit, and fails the range test like
      // any other wrong partner.
      const char32_t low = at + 2 < bytes.size() ? unit(at + 2) : 0;
      if (low < 0xDC00 || low > 0xDFFF) {
        error = DecodeError::kUtf16BrokenSurrogate;
        return false;
      }
      // Each half carries ten bits: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
      cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
      // Skips the low half; the loop's own step then moves on to the next character.
      at += 2;
    }
    append_utf8(out, cp);
  }
  bytes.swap(out);
  return true;
}

}  // namespace

std::string utf8_to_cp1250(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  char32_t cp;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t length = utf8_sequence(text, at, cp);
    if (length == 0) {
      out.push_back('?');
      // Moves a single byte, so decoding resumes at the next possible lead, and a broken sequence
      // can yield several question marks.
      ++at;
      continue;
    }
    at += length;
    if (cp < 0x80) {
      out.push_back(static_cast<char>(cp));
      continue;
    }
    char byte = '?';
    for (int k = 0; k < 128; ++k) {
      // The zeros of unassigned bytes cannot match, since cp is at least 0x80 here. U+FFFD is not
      // in the table, so such a byte sent to UTF-8 and back ends as a question mark.
      if (kHigh[k] == cp) {
        byte = static_cast<char>(0x80 + k);
        break;
      }
    }
    out.push_back(byte);
  }
  return out;
}

std::string convert(const std::string& bytes, Encoding from, Encoding to) {
  if (from == to) return bytes;
  // With only two encodings, and from differing from to, the target alone settles the direction.
  return to == Encoding::kUtf8 ? cp1250_to_utf8(bytes) : utf8_to_cp1250(bytes);
}

std::size_t character_count(const std::string& bytes, Encoding encoding) {
  if (encoding == Encoding::kWindows1250) return bytes.size();
  std::size_t count = 0;
  // Counts the bytes that are not continuation bytes (10xxxxxx), one per character in valid UTF-8:
  // C5 90 counts once.
  for (const char c : bytes) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return count;
}

namespace {

// Some editors save UTF-16 without its mark. Text in it has a NUL in every
// other byte (the high byte of each ASCII letter) and nowhere else: 1 for
// little-endian, 2 for big-endian, 0 when the bytes do not look so.
int utf16_without_mark(const std::string& bytes) {
  if (bytes.size() < 4 || bytes.size() % 2 != 0) return 0;
  // Even, because both the size and 4096 are, so the two byte positions are sampled equally often.
  const std::size_t sample = std::min<std::size_t>(bytes.size(), 4096);
  std::size_t nul[2] = {0, 0};
  for (std::size_t at = 0; at < sample; ++at) nul[at % 2] += bytes[at] == '\0' ? 1 : 0;
  const std::size_t units = sample / 2;
  // At least 70% of the high bytes must be NUL, which leaves room for letters such as U+0151 with
  // a high byte of 1: of 10 units, 7 are enough. A single NUL in the low position rules the order
  // out.
  if (nul[1] * 10 >= units * 7 && nul[0] == 0) return 1;
  if (nul[0] * 10 >= units * 7 && nul[1] == 0) return 2;
  return 0;
}

}  // namespace

// The order of the tests matters: marks come first, as they settle the matter alone, and unmarked
// UTF-16 is tried before the Windows-1250 fallback, which would keep its NULs as characters. Empty
// input matches nothing and keeps the defaults.
DecodedInput decode_input(std::string& bytes) {
  DecodedInput result;
  const auto starts_with = [&](const char* mark, std::size_t length) {
    return bytes.size() >= length && bytes.compare(0, length, mark, length) == 0;
  };
  if (starts_with("\xEF\xBB\xBF", 3)) {
    bytes.erase(0, 3);
    result.encoding = Encoding::kUtf8;
  } else if (starts_with("\xFF\xFE", 2) || starts_with("\xFE\xFF", 2)) {
    result.encoding = Encoding::kUtf8;
    result.utf16 = true;
    // The returned bool is not needed: result.error stays kNone unless decoding fails.
    decode_utf16(bytes, bytes[0] == '\xFF', 2, result.error);
  } else if (const int order = utf16_without_mark(bytes); order != 0) {
    result.encoding = Encoding::kUtf8;
    result.utf16 = true;
    decode_utf16(bytes, order == 1, 0, result.error);
  } else if (looks_like_utf8(bytes)) {
    result.encoding = Encoding::kUtf8;
  }
  return result;
}

}  // namespace morvelin
