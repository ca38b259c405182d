// Reading a problem: component tokens, then dependency tokens.
#pragma once

#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "base/transcript.h"
#include "problem/problem.h"
#include "problem/tableau.h"

namespace morvelin {

// True when a token holds "->": the first such token starts the dependencies.
bool has_arrow(std::string_view token);

// True for the six whitespace bytes of the classic locale; never for a byte
// of 0x80 and above, whatever the signedness of char.
bool is_blank(char c);

// Cuts one dependency token into its two sides. X and Y are emptied first.
// Names are separated by ','; the first "->" switches to the right. Any
// other '-' or '>' belongs to a name, on either side (a name such as
// E-mail reads the same on both). A name that runs to the end of the token
// lands in Y, even on a token without "->".
void szetvalaszt(std::string token, std::vector<std::string>& X, std::vector<std::string>& Y);
void split_dependency(std::string_view token, std::vector<std::string>& X, std::vector<std::string>& Y);

// What `inf` holds, up to its end or a read error, whichever comes first.
std::string read_all(std::istream& inf);

// Called with each component and each dependency as it is read: `written`
// is the item it came from as written, `dep` is null for a component and
// points at the dependency otherwise; `arrow` says whether the item had one.
using TokenHook = std::function<void(std::string_view written, const fuggoseg* dep, bool arrow)>;

struct ReadingSettings;
struct ReadReport;  // notation.h

// Reads every item of the input (see notation.h for what an item is and
// how textbook notations read). Components come before the first item with
// an arrow; from that one on every item is a dependency unless it is
// written as a component (in brackets or with a name). Each item is echoed
// as written with a line end to the transcript; the first dependency is
// preceded by an empty line. Appends to both lists. On an input that cannot
// be read unambiguously nothing is echoed or appended and `report->error`
// says why.
void kinyer(std::string_view input, Transcript& out, std::vector<std::string>& components, std::vector<fuggoseg>& deps,
            const TokenHook& on_token = {}, ReadReport* report = nullptr, const ReadingSettings* settings = nullptr);

// A problem read from text as the program reads its input, without the
// echo; an input that cannot be read gives an empty one.
Schema read_schema(std::string_view text, const ReadingSettings* settings = nullptr);

// The same, filling a whole problem: its components and dependencies of
// every kind, and the relation decomposed when the input names it.
void kinyer(std::string_view input, Transcript& out, Problem& problem, const TokenHook& on_token = {},
            ReadReport* report = nullptr, const ReadingSettings* settings = nullptr);

// The same over a stream, read to its end or a read error.
void kinyer(std::istream& inf, Transcript& out, std::vector<std::string>& components, std::vector<fuggoseg>& deps,
            const TokenHook& on_token = {});

// The same, echoing to two streams in Windows-1250.
void kinyer(std::istream& inf, std::ostream& console, std::ostream& outf, std::vector<std::string>& components,
            std::vector<fuggoseg>& deps);

}  // namespace morvelin
