// How the program's own Windows-1250 texts reach a console.
#pragma once

#include <string>

namespace morvelin {

// Converts Windows-1250 bytes to UTF-8. Bytes below 0x80 pass unchanged.
std::string cp1250_to_utf8(const std::string& text);

// The encoding the program's own texts take on one output stream. Echoed
// tokens are the user's bytes and never go through here.
struct TextEncoding {
  bool utf8 = false;  // false: the Windows-1250 bytes as they stand

  std::string operator()(const std::string& text) const {
    return utf8 ? cp1250_to_utf8(text) : text;
  }
};

}  // namespace morvelin
