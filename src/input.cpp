#include "input.h"

#include <istream>
#include <ostream>
#include <streambuf>

namespace morvelin {

bool has_arrow(const std::string& token) { return token.find("->") != std::string::npos; }

bool is_blank(char c) {
  switch (c) {
    case ' ': case '\t': case '\n': case '\v': case '\f': case '\r':
      return true;
    default:
      return false;
  }
}

namespace {

// Reads the next token into `token`; false at the end of the input. Works on
// the stream buffer directly: token extraction through operator>> would
// consult the global locale, whose notion of whitespace may differ.
bool next_token(std::istream& in, std::string& token) {
  token.clear();
  std::streambuf* buf = in.rdbuf();
  if (buf == nullptr || !in.good()) return false;
  using traits = std::streambuf::traits_type;
  traits::int_type c = buf->sgetc();
  while (c != traits::eof() && is_blank(traits::to_char_type(c))) c = buf->snextc();
  while (c != traits::eof() && !is_blank(traits::to_char_type(c))) {
    token.push_back(traits::to_char_type(c));
    c = buf->snextc();
  }
  if (c == traits::eof()) in.setstate(std::ios::eofbit);
  return !token.empty();
}

}  // namespace

void szetvalaszt(std::string token, std::vector<std::string>& X,
                 std::vector<std::string>& Y) {
  X.clear();
  Y.clear();
  std::string name;
  bool right = false;
  auto flush_into = [&name](std::vector<std::string>& side) {
    if (!name.empty()) side.push_back(name);
    name.clear();
  };
  for (std::size_t p = 0; p < token.size(); ++p) {
    const char c = token[p];
    if (!right) {
      // The '-' of the arrow still ends the last left-hand name.
      if (c == '-' && p + 1 < token.size() && token[p + 1] == '>') right = true;
      if (c == ',' || c == '-') {
        flush_into(X);
      } else {
        name.push_back(c);
      }
    } else if (c == ',') {
      flush_into(Y);
    } else if (c != '>') {
      name.push_back(c);
    }
  }
  flush_into(Y);
}

void kinyer(std::istream& inf, Transcript& out, std::vector<std::string>& components,
            std::vector<fuggoseg>& deps, const TokenHook& on_token) {
  std::string token;
  bool got = next_token(inf, token);
  while (got && !has_arrow(token)) {
    out.user(token).end_line();
    if (on_token) on_token(token, nullptr);
    components.push_back(token);
    got = next_token(inf, token);
  }
  if (!got) return;
  out.end_line();
  fuggoseg f;
  do {
    out.user(token).end_line();
    szetvalaszt(token, f.X, f.Y);
    if (on_token) on_token(token, &f);
    deps.push_back(f);
  } while (next_token(inf, token));
}

void kinyer(std::istream& inf, std::ostream& console, std::ostream& outf,
            std::vector<std::string>& components, std::vector<fuggoseg>& deps) {
  Transcript out(console, outf);
  kinyer(inf, out, components, deps);
}

}  // namespace morvelin
