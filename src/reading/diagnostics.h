// Warnings about input that is accepted but probably not what was meant.
// They never change the transcript, the report or the exit status.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "base/encoding.h"
#include "base/texts.h"
#include "reading/input.h"
#include "reading/notation.h"

namespace morvelin {

enum class WarningKind {
  kNoArrow,             // a dependency without "->": a stray token among the dependencies
  kUnknownName,         // a dependency names something no component holds
  kNoComponent,         // the input holds no component at all
  kUnknownClosureName,  // --closure names something the problem does not
  kEmptyRight,          // B-> or a lone ->: nothing on the right
  kGreaterInName,       // a '>' inside a name: part of it, not an arrow
  kControlInName,       // a control character (NUL, ESC, ...) inside a name
  kSpacedMultivalued,   // X ->> A, B: one multivalued dependency, not two
  kFunctionalOnly,      // sections asked for that read the functional dependencies alone
  kWarningKindCount,
};
inline constexpr std::size_t kWarningKinds = static_cast<std::size_t>(WarningKind::kWarningKindCount);

// An item and how the reader took it.
struct TokenReading {
  std::string token;
  bool component = true;
  fuggoseg dep;  // what a dependency was read as
};

struct Warning {
  WarningKind kind;
  std::string token;                 // the item concerned, as written, if any
  std::string name;                  // for kUnknownName, kGreaterInName and kControlInName
  std::vector<TokenReading> tokens;  // for kNoArrow
};

using WarningSink = std::function<void(const Warning&)>;

// Checks the components and dependencies as the reader hands them over. The
// component list is complete by the time the first dependency arrives.
class InputChecker {
 public:
  explicit InputChecker(const std::vector<std::string>& components, WarningSink sink)
      : components_(components), sink_(std::move(sink)) {}

  // `dep` is null for a component; `arrow` tells whether the item had one.
  void token(std::string_view written, const fuggoseg* dep, bool arrow);
  // After reading: the input as a whole.
  void finish();

 private:
  void check_names(std::string_view written, const fuggoseg& f);
  // Warns once per name that holds a control character; true when it does.
  bool check_controls(std::string_view written, std::string_view name);

  const std::vector<std::string>& components_;
  WarningSink sink_;
  std::unordered_set<std::string_view> names_;  // views into the components
  bool names_ready_ = false;
  std::string first_dependency_;
  std::unordered_set<std::string> reported_;
};

// Why the input could not be read, after "the input file: <name>: ": the
// item between quotes and the reason. The program's own words and the
// item go through `encoding`.
std::string format_read_error(const ReadError& error, const TextEncoding& encoding);

// How the reader took one noted item, as a line without its end: `own`
// is given the program's words (Windows-1250), `user` the input's bytes.
template <typename Own, typename User>
void write_note(const ReadReport& report, std::size_t note, Own&& own, User&& user) {
  const ReadNote& n = report.notes[note];
  own(words(text::kOpenQuote));
  user(n.written);
  own(words(text::kCloseQuote));
  own(words(text::kNoteMiddle));
  if (n.kind == ReadNote::Kind::kComment) return own(words(text::kNoteComment));
  if (n.kind == ReadNote::Kind::kRead) return user(n.read);
  own(words(text::kNoteRelation));
  for (std::size_t i = 0; i < report.relation.size(); ++i) user((i > 0 ? "," : "") + report.relation[i]);
}

// The same as one line in `encoding`.
std::string note_text(const ReadReport& report, std::size_t note, const TextEncoding& encoding);

// The warning as one line for standard error, without the line end. The
// program's own words and the quoted tokens go through `encoding`.
std::string format_warning(const Warning& warning, const TextEncoding& encoding);

// Writes warnings through `write`, at most `limit` of each kind, and says
// how many more there were when asked to `summarize`.
class WarningPrinter {
 public:
  WarningPrinter(std::function<void(const std::string&)> write, TextEncoding encoding, std::size_t limit = 10)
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
