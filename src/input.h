// Reading a problem: component tokens, then dependency tokens.
#pragma once

#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "transcript.h"

namespace morvelin {

// A functional dependency X -> Y as written: names in token order,
// duplicates kept, empty names never stored.
struct fuggoseg {
  std::vector<std::string> X;
  std::vector<std::string> Y;
};

// True when a token holds "->": the first such token starts the dependencies.
bool has_arrow(std::string_view token);

// True for the six whitespace bytes of the classic locale; never for a byte
// of 0x80 and above, whatever the signedness of char.
bool is_blank(char c);

// Cuts one dependency token into its two sides. X and Y are emptied first.
// On the left a lone '-' separates names like ','; "->" switches to the
// right, where '-' is an ordinary byte and every '>' is dropped. A name that
// runs to the end of the token lands in Y, even on a token without "->".
void szetvalaszt(std::string token, std::vector<std::string>& X,
                 std::vector<std::string>& Y);
void split_dependency(std::string_view token, std::vector<std::string>& X,
                      std::vector<std::string>& Y);

// Calls fn(name) with each non-empty name that the commas of a component's
// text separate, in order, as a view into `text`. Only ',' separates names
// there.
template <typename Fn>
void for_each_name(std::string_view text, Fn&& fn) {
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find(',', start);
    if (end == std::string_view::npos) end = text.size();
    if (end > start) fn(text.substr(start, end - start));
    start = end + 1;
  }
}

// What `inf` holds, up to its end or a read error, whichever comes first.
std::string read_all(std::istream& inf);

// Called with each token as it is read: `dep` is null for a component and
// points at what a dependency token was split into otherwise.
using TokenHook = std::function<void(std::string_view token, const fuggoseg* dep)>;

// Reads every token of `inf`. Tokens before the first one containing "->"
// are components, stored whole; that token and all after it are
// dependencies. Each token is echoed with a line end to the transcript; the
// first dependency token is preceded by an empty line. Appends to both
// lists; stops quietly at the end of the input or on a read error (the
// caller checks the stream's state).
void kinyer(std::istream& inf, Transcript& out, std::vector<std::string>& components,
            std::vector<fuggoseg>& deps, const TokenHook& on_token = {});

// The same over input held in memory, in one pass with no copy per token:
// how the program reads its file.
void kinyer(std::string_view input, Transcript& out, std::vector<std::string>& components,
            std::vector<fuggoseg>& deps, const TokenHook& on_token = {});

// The same, echoing to two streams in Windows-1250.
void kinyer(std::istream& inf, std::ostream& console, std::ostream& outf,
            std::vector<std::string>& components, std::vector<fuggoseg>& deps);

}  // namespace morvelin
