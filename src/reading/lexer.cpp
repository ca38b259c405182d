#include "reading/lexer.h"

#include <algorithm>
#include <tuple>

#include "reading/input.h"

namespace morvelin {

namespace {

struct Spelling {
  std::string_view written;
  std::string_view plain;  // never longer than `written`
  Lexed::Kind kind;
};

using Kind = Lexed::Kind;

// Longer spellings first where one begins another (→→ before →).
constexpr Spelling kUtf8Spellings[] = {
    {"\xE2\x86\x92\xE2\x86\x92", "->>", Kind::kSymbol},  // →→
    {"\xE2\x86\xA0", "->>", Kind::kSymbol},              // ↠ U+21A0
    {"\xE2\x86\x92", "->", Kind::kSymbol},               // → U+2192
    {"\xE2\x87\x92", "->", Kind::kSymbol},               // ⇒ U+21D2
    {"\xE2\x9F\xB6", "->", Kind::kSymbol},               // ⟶ U+27F6
    {"\xE2\x9F\xB9", "->", Kind::kSymbol},               // ⟹ U+27F9
    {"\xE2\x9E\x94", "->", Kind::kSymbol},               // ➔ U+2794
    {"\xE2\x80\x93>", "->", Kind::kSymbol},              // en dash and '>'
    {"\xE2\x80\x94>", "->", Kind::kSymbol},              // em dash and '>'
    {"\xE2\x88\x92>", "->", Kind::kSymbol},              // minus sign and '>'
    {"\xC2\xA0", " ", Kind::kBlank},                     // no-break space
    {"\xE2\x80\xAF", " ", Kind::kBlank},                 // narrow no-break space
    {"\xE2\x81\x9F", " ", Kind::kBlank},                 // medium mathematical space
    {"\xE2\x81\xA0", " ", Kind::kBlank},                 // word joiner
    {"\xE3\x80\x80", " ", Kind::kBlank},                 // ideographic space
    {"\xEF\xBB\xBF", " ", Kind::kBlank},                 // a byte order mark inside the text
};
constexpr Spelling kTypographicSpace = {"", " ", Kind::kBlank};
// Windows-1250 has no arrows, but its dashes (0x96 en, 0x97 em) and its
// no-break space (0xA0). In UTF-8 these bytes are only parts of letters.
constexpr Spelling kCp1250Spellings[] = {
    {"\x96>", "->", Kind::kSymbol},
    {"\x97>", "->", Kind::kSymbol},
    {"\xA0", " ", Kind::kBlank},
};
constexpr Spelling kAsciiSpellings[] = {
    {"->->", "->>", Kind::kSymbol}, {"=>", "->", Kind::kSymbol}, {"$", " ", Kind::kBlank},
    {"\\{", "{", Kind::kSymbol},    {"\\}", "}", Kind::kSymbol}, {"\\,", " ", Kind::kBlank},
    {"\\;", " ", Kind::kBlank},     {"\\:", " ", Kind::kBlank},  {"\\!", " ", Kind::kBlank},
    {"\\ ", " ", Kind::kBlank},
};
// LaTeX commands, matched as whole words (\right is not \rightarrow).
constexpr Spelling kLatexCommands[] = {
    {"to", "->", Kind::kSymbol},
    {"rightarrow", "->", Kind::kSymbol},
    {"longrightarrow", "->", Kind::kSymbol},
    {"Rightarrow", "->", Kind::kSymbol},
    {"Longrightarrow", "->", Kind::kSymbol},
    {"implies", "->", Kind::kSymbol},
    {"twoheadrightarrow", "->>", Kind::kSymbol},
    {"quad", " ", Kind::kBlank},
    {"qquad", " ", Kind::kBlank},
    {"left", " ", Kind::kBlank},
    {"right", " ", Kind::kBlank},
    {"emptyset", " ", Kind::kBlank},
    {"varnothing", " ", Kind::kBlank},
};

bool is_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

bool starts_at(std::string_view input, std::size_t at, std::string_view s) {
  return input.size() - at >= s.size() && input.compare(at, s.size(), s) == 0;
}

class Lexer {
 public:
  Lexer(std::string_view input, Encoding encoding, bool comments)
      : input_(input), encoding_(encoding), comments_(comments) {}

  Lexed run() && {
    for (std::size_t at = 0; at < input_.size();) at = step(at);
    lexed_.input = input_;
    return std::move(lexed_);
  }

 private:
  // Looks at `at`; returns where to look next.
  std::size_t step(std::size_t at) {
    const char c = input_[at];
    const auto byte = static_cast<unsigned char>(c);
    // Most bytes are letters, digits, commas and blanks: nothing to look up.
    if (byte < 0x80 && c != '-' && c != '=' && c != '$' && c != '\\' && c != '%' && c != '#' && c != '/') return at + 1;
    if (comments_ && token_start(at) && (c == '%' || c == '#' || starts_at(input_, at, "//"))) {
      std::size_t end = at;
      while (end < input_.size() && input_[end] != '\n' && input_[end] != '\r') ++end;
      replace(at, end, {}, Kind::kComment);
      return end;
    }
    if (c == '\\' && at + 1 < input_.size() && is_letter(input_[at + 1])) {
      std::size_t end = at + 1;
      while (end < input_.size() && is_letter(input_[end])) ++end;
      const std::string_view word = input_.substr(at + 1, end - at - 1);
      for (const Spelling& s : kLatexCommands)
        if (word == s.written) {
          replace(at, end, s.plain, s.kind);
          return end;
        }
      return end;
    }
    for (const Spelling& s : kAsciiSpellings)
      if (starts_at(input_, at, s.written)) return replace(at, at + s.written.size(), s.plain, s.kind);
    if (byte >= 0x80) {
      const Special found = special_at(at);
      if (found.spelling == nullptr) return at + 1;
      const Spelling& s = *found.spelling;
      // A blank of another kind between two letters belongs to the name
      // ("A\xA0B" is one name, as it always was); beside a blank, an arrow
      // or punctuation it is a blank.
      if (s.kind == Kind::kBlank && !boundary_before(at) && !boundary_after(at + found.length))
        return at + found.length;
      return replace(at, at + found.length, s.plain, s.kind);
    }
    return at + 1;
  }

  // An arrow or a blank spelled past ASCII, and its length in bytes.
  struct Special {
    const Spelling* spelling = nullptr;  // null: none
    std::size_t length = 0;
  };

  // The arrow or blank spelled at `at` (a byte past ASCII), if any.
  Special special_at(std::size_t at) const {
    // Arrows in UTF-8 are read in either encoding: in Windows-1250 their
    // bytes spell nothing anyone writes.
    for (const Spelling& s : kUtf8Spellings)
      if ((s.kind == Kind::kSymbol || encoding_ == Encoding::kUtf8) && starts_at(input_, at, s.written))
        return {&s, s.written.size()};
    if (encoding_ == Encoding::kUtf8) {
      // U+2000 to U+200B: the typographic spaces and the zero-width one.
      if (starts_at(input_, at, "\xE2\x80") && at + 2 < input_.size() &&
          static_cast<unsigned char>(input_[at + 2]) >= 0x80 && static_cast<unsigned char>(input_[at + 2]) <= 0x8B)
        return {&kTypographicSpace, 3};
      return {};
    }
    for (const Spelling& s : kCp1250Spellings)
      if (starts_at(input_, at, s.written)) return {&s, s.written.size()};
    return {};
  }

  static bool punctuation(char c) { return std::string_view(",;=:{}()[]").find(c) != std::string_view::npos; }

  // The byte before `at` as read so far (what was replaced, replaced).
  char plain_before(std::size_t at) const { return lexed_.owned.empty() ? input_[at - 1] : lexed_.owned[at - 1]; }

  bool boundary_before(std::size_t at) const {
    if (at == 0) return true;
    const char before = plain_before(at);
    return is_blank(before) || punctuation(before) || before == '>';
  }

  bool boundary_after(std::size_t at) const {
    if (at >= input_.size()) return true;
    const char after = input_[at];
    if (is_blank(after) || punctuation(after) || starts_at(input_, at, "->") || starts_at(input_, at, "=>"))
      return true;
    return static_cast<unsigned char>(after) >= 0x80 && special_at(at).spelling != nullptr;
  }

  // A comment starts a token: "A#1" is a name.
  bool token_start(std::size_t at) const { return at == 0 || is_blank(plain_before(at)); }

  // Writes `plain` over [begin, end), padded with blanks: before a bracket
  // that opens ("\{A" is " {A"), after anything else ("B\}" is "B} ").
  std::size_t replace(std::size_t begin, std::size_t end, std::string_view plain, Kind kind) {
    if (lexed_.owned.empty()) lexed_.owned.assign(input_.data(), input_.size());
    const std::size_t pad = end - begin - plain.size();
    const std::size_t at = plain == "{" ? begin + pad : begin;
    std::fill(lexed_.owned.begin() + static_cast<std::ptrdiff_t>(begin),
              lexed_.owned.begin() + static_cast<std::ptrdiff_t>(end), ' ');
    std::copy(plain.begin(), plain.end(), lexed_.owned.begin() + static_cast<std::ptrdiff_t>(at));
    lexed_.spans.push_back({begin, end, kind});
    return end;
  }

  std::string_view input_;
  Encoding encoding_;
  bool comments_;
  Lexed lexed_;
};

}  // namespace

bool Lexed::as_written(std::size_t begin, std::size_t end) const {
  if (spans.empty()) return true;
  // The first span that ends after `begin`.
  const auto it = std::partition_point(spans.begin(), spans.end(), [&](const Span& s) { return s.end <= begin; });
  return it == spans.end() || it->begin >= end;
}

Lexed lex(std::string_view input, Encoding encoding, bool comments) { return Lexer(input, encoding, comments).run(); }

std::pair<std::size_t, std::size_t> written_range(const std::vector<Lexed::Span>& spans, std::size_t begin,
                                                  std::size_t end) {
  const auto first =
      std::partition_point(spans.begin(), spans.end(), [&](const Lexed::Span& s) { return s.end <= begin; });
  if (first != spans.end() && first->kind == Lexed::Kind::kSymbol && first->begin < begin) begin = first->begin;
  const auto last = std::partition_point(first, spans.end(), [&](const Lexed::Span& s) { return s.end < end; });
  if (last != spans.end() && last->kind == Lexed::Kind::kSymbol && last->begin < end) end = std::max(end, last->end);
  return {begin, end};
}

std::string written_span(std::string_view input, const std::vector<Lexed::Span>& spans, std::size_t begin,
                         std::size_t end) {
  std::string out;
  bool blank = false;
  std::tie(begin, end) = written_range(spans, begin, end);
  auto span = std::partition_point(spans.begin(), spans.end(), [&](const Lexed::Span& s) { return s.end <= begin; });
  for (std::size_t at = begin; at < end;) {
    while (span != spans.end() && span->end <= at) ++span;
    if (span != spans.end() && span->begin <= at && span->kind != Lexed::Kind::kSymbol) {
      blank = !out.empty();
      at = span->end;
      ++span;
      continue;
    }
    if (is_blank(input[at])) {
      blank = !out.empty();
      ++at;
      continue;
    }
    if (blank) out.push_back(' ');
    blank = false;
    out.push_back(input[at++]);
  }
  return out;
}

}  // namespace morvelin
