// The first stage of reading a problem: the input's characters as the
// grammar (notation.h) sees them.
//
// The grammar works on plain ASCII punctuation: blanks, ',', ';', '=', ':',
// brackets, "->" and "->>". People write more than that: a word processor
// puts in non-breaking and thin spaces and turns "->" into an arrow; a LaTeX
// source writes \to, \rightarrow, \{ ... \} and $...$; an exam sheet starts
// with a comment. The lexer turns each of these into its plain spelling,
// and says where it did so.
//
// The plain text has the input's length and every byte of it stands at its
// input's place: an item's offsets, and so its echo as written, are the
// same in both. Each spelling is replaced by its plain one padded with
// blanks (the plain spellings are never longer). An input with nothing to
// replace is not copied at all.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/encoding.h"

namespace morvelin {

struct Lexed {
  enum class Kind {
    kBlank,    // a blank of another kind, or LaTeX spacing ($, \, \quad): read as a blank
    kSymbol,   // an arrow or a bracket spelled otherwise: read in its plain spelling
    kComment,  // % ..., # ..., // ... to the end of the line: read as nothing
  };
  struct Span {
    std::size_t begin, end;  // offsets into the input
    Kind kind;
  };

  std::string_view input;   // what was lexed
  std::string owned;        // the plain text, where anything was replaced
  std::vector<Span> spans;  // what was replaced, in input order, never overlapping

  // The plain text: the input itself, or `owned`.
  std::string_view text() const { return spans.empty() ? input : std::string_view(owned); }
  // True when no span overlaps [begin, end).
  bool as_written(std::size_t begin, std::size_t end) const;
};

// The plain text of `input` (Windows-1250 or UTF-8 bytes, `encoding`).
// `comments` off: '%', '#' and "//" are ordinary bytes (a dependency given
// on the command line never holds a comment).
Lexed lex(std::string_view input, Encoding encoding, bool comments = true);

// [begin, end) widened to hold whole every symbol it starts or ends inside:
// a plain spelling is shorter than what was written.
std::pair<std::size_t, std::size_t> written_range(const std::vector<Lexed::Span>& spans, std::size_t begin,
                                                  std::size_t end);

// `input` from `begin` to `end` (widened by written_range) as written, each run of blanks (of any kind,
// and LaTeX spacing) one ' '.
std::string written_span(std::string_view input, const std::vector<Lexed::Span>& spans, std::size_t begin,
                         std::size_t end);

}  // namespace morvelin
