// Warnings about input that is accepted but probably not what was meant.
// They never change the transcript, the report or the exit status.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "encoding.h"
#include "input.h"

namespace morvelin {

enum class WarningKind {
  kNoArrow,            // a dependency token without "->", typically from A -> B
  kUnknownName,        // a dependency names something no component holds
  kNoComponent,        // the input holds no component at all
  kLookAlikeArrow,     // an arrow pasted from a word processor: B→C, B–>C
  kBlanksAroundArrow,  // B -> C, B ->C, B-> C: one dependency cut into tokens
  kUnknownClosureName, // --closure names something the problem does not
  kSecondArrow,        // B->C->A: only the first arrow splits
  kEmptyRight,         // B-> with nothing on the right
};
inline constexpr std::size_t kWarningKinds = 8;

// A token and how the reader took it.
struct TokenReading {
  std::string token;
  bool component = true;
  fuggoseg dep;  // what a dependency token was split into
};

struct Warning {
  WarningKind kind;
  std::string token;                // the token concerned, if any
  std::string name;                 // for kUnknownName
  std::vector<TokenReading> tokens;  // for kBlanksAroundArrow and kLookAlikeArrow
};

using WarningSink = std::function<void(const Warning&)>;

// The token with everything that looks like an arrow but is not "->" (an
// arrow character, a dash other than '-' before '>', "=>") replaced by "->".
std::string with_plain_arrows(const std::string& token, Encoding encoding);

// True when with_plain_arrows would change the token.
bool has_look_alike_arrow(std::string_view token, Encoding encoding);

// Checks the tokens as the reader hands them over. The component list is
// complete by the time the first dependency token arrives. A token's own
// warnings wait for the next token, which may show that it is part of a
// dependency cut apart by blanks.
class InputChecker {
 public:
  InputChecker(const std::vector<std::string>& components, WarningSink sink,
               Encoding encoding = Encoding::kWindows1250)
      : components_(components), sink_(std::move(sink)), encoding_(encoding) {}

  // `dep` is null for a component token.
  void token(std::string_view token, const fuggoseg* dep);
  // After reading: the last token, and the input as a whole.
  void finish();

 private:
  // The previous token, kept whole only when it has no "->": only such a
  // token can be the first of a dependency cut apart, or lack its arrow.
  struct Held {
    bool arrow = false;
    TokenReading reading;   // when !arrow
    bool look_alike = false;
    bool in_group = false;  // already named in a blanks-around-arrow warning
  };
  void settle(const Held& held);
  void close_group();
  void check_names(std::string_view token, const fuggoseg& f);

  const std::vector<std::string>& components_;
  WarningSink sink_;
  Encoding encoding_;
  std::unordered_set<std::string_view> names_;  // views into the components
  bool names_ready_ = false;
  std::string first_dependency_;
  std::unordered_set<std::string> reported_;
  std::optional<Held> previous_;
  // Tokens of a dependency cut apart by blanks whose last token ends in
  // "->": the next token may belong to it.
  std::vector<TokenReading> group_;
};

// The warning as one line for standard error, without the line end. The
// program's own words and the quoted tokens go through `encoding`.
std::string format_warning(const Warning& warning, const TextEncoding& encoding);

// Writes warnings through `write`, at most `limit` of each kind, and says
// how many more there were when asked to `summarize`.
class WarningPrinter {
 public:
  WarningPrinter(std::function<void(const std::string&)> write, TextEncoding encoding,
                 std::size_t limit = 10)
      : write_(std::move(write)), encoding_(encoding), limit_(limit) {}

  void operator()(const Warning& warning);
  void summarize();

 private:
  std::function<void(const std::string&)> write_;
  TextEncoding encoding_;
  std::size_t limit_;
  std::size_t seen_[kWarningKinds] = {};
};

}  // namespace morvelin
