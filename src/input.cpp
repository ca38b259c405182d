/*
 * Cuts the input at whitespace and sorts the tokens into components and split dependencies,
 * echoing each one on the way. The stream overloads load everything into one string first and end
 * in the overload that takes a view, where the single pass is made. Tokens are views into that
 * input, so it must outlive the pass; the lists receive copies.
 */
#include "input.h"

#include <istream>
#include <ostream>
#include <streambuf>

namespace morvelin {

bool has_arrow(std::string_view token) { return token.find("->") != std::string_view::npos; }

bool is_blank(char c) {
  switch (c) {
    case ' ': case '\t': case '\n': case '\v': case '\f': case '\r':
      return true;
    default:
      return false;
  }
}

// One pass gathers bytes in `name` and flushes it at each separator. "A,B->C" gives X = {A, B} and
// Y = {C}; "A-B" has no arrow and gives X = {A} and Y = {B}, since the last flush goes to Y.
void split_dependency(std::string_view token, std::vector<std::string>& X,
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

// The token comes by value: the caller's copy is never touched, whatever
// the splitting does. The splitting itself reads a view.
// cppcheck-suppress passedByValue
void szetvalaszt(std::string token, std::vector<std::string>& X,
                 std::vector<std::string>& Y) {
  split_dependency(token, X, Y);
}

namespace {

// Collects the echo and hands it to the transcript in large pieces: one
// write per token would cost more than the reading.
class Echo {
 public:
  explicit Echo(Transcript& out) : out_(out) {}
  // Sends the last, partly filled piece, so kinyer may return early without flushing.
  ~Echo() { flush(); }
  void line(std::string_view token) {
    buffer_.append(token.data(), token.size());
    buffer_.push_back('\n');
    if (buffer_.size() >= kChunk) flush();
  }
  void empty_line() { buffer_.push_back('\n'); }
  void flush() {
    if (buffer_.empty()) return;
    out_.user(buffer_);
    buffer_.clear();
  }

 private:
  static constexpr std::size_t kChunk = 1 << 16;
  Transcript& out_;
  std::string buffer_;
};

class Tokens {
 public:
  explicit Tokens(std::string_view input) : input_(input) {}
  // The next token, or an empty view at the end of the input.
  std::string_view next() {
    while (at_ < input_.size() && is_blank(input_[at_])) ++at_;
    // At the end of the input start equals the size and the view is empty. Elsewhere a token has
    // at least one byte, so an empty view can only mean the end.
    const std::size_t start = at_;
    while (at_ < input_.size() && !is_blank(input_[at_])) ++at_;
    return input_.substr(start, at_ - start);
  }

 private:
  std::string_view input_;
  std::size_t at_ = 0;
};

}  // namespace

void kinyer(std::string_view input, Transcript& out, std::vector<std::string>& components,
            std::vector<fuggoseg>& deps, const TokenHook& on_token) {
  Echo echo(out);
  Tokens tokens(input);
  std::string_view token = tokens.next();
  while (!token.empty() && !has_arrow(token)) {
    echo.line(token);
    components.emplace_back(token);
    if (on_token) on_token(token, nullptr);
    token = tokens.next();
  }
  if (token.empty()) return;
  echo.empty_line();
  do {
    echo.line(token);
    // The reference, and the pointer the hook gets, hold only until the next emplace_back, which
    // may move the list.
    fuggoseg& f = deps.emplace_back();
    split_dependency(token, f.X, f.Y);
    if (on_token) on_token(token, &f);
    token = tokens.next();
  } while (!token.empty());
}

std::string read_all(std::istream& inf) {
  std::string input;
  // Reads the buffer directly, past the stream's own bookkeeping, hence the end-of-file bit set by
  // hand below. A stream that is not good on entry gives an empty string and keeps its state.
  if (std::streambuf* buf = inf.rdbuf(); buf != nullptr && inf.good()) {
    char chunk[1 << 16];
    for (std::streamsize got; (got = buf->sgetn(chunk, sizeof chunk)) > 0;)
      input.append(chunk, static_cast<std::size_t>(got));
    inf.setstate(std::ios::eofbit);
  }
  return input;
}

void kinyer(std::istream& inf, Transcript& out, std::vector<std::string>& components,
            std::vector<fuggoseg>& deps, const TokenHook& on_token) {
  // The temporary string lives until the call returns, so the views into it stay valid throughout.
  kinyer(std::string_view(read_all(inf)), out, components, deps, on_token);
}

void kinyer(std::istream& inf, std::ostream& console, std::ostream& outf,
            std::vector<std::string>& components, std::vector<fuggoseg>& deps) {
  Transcript out(console, outf);
  kinyer(inf, out, components, deps);
}

}  // namespace morvelin
