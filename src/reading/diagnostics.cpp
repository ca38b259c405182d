/*
 * Turns doubtful or unreadable input into text for the user. The checker takes components and
 * dependencies one by one through `token`, then `finish` looks at the input as a whole; what it
 * finds goes to a sink as structured warnings. The formatting functions build a single line from a
 * warning, a read error or a note, passing fixed words and the user's bytes through the encoding
 * separately. The printer can stand behind the sink: it counts warnings by kind, drops those past
 * a limit, and `summarize`, called last, tells how many were dropped.
 */
#include "reading/diagnostics.h"

#include <algorithm>

#include "base/set_ops.h"
#include "base/texts.h"

namespace morvelin {

void InputChecker::token(std::string_view written, const fuggoseg* dep, bool arrow) {
  // Components are passed over here. `finish` checks their names once the whole list is known.
  if (dep == nullptr) return;
  if (first_dependency_.empty()) first_dependency_ = written;
  // The two warnings exclude each other: an item without an arrow is not also reported for an
  // empty right side. The reading is copied into the warning, so the sink need not rely on `dep`
  // after the call.
  if (!arrow) {
    sink_(Warning{WarningKind::kNoArrow, std::string(written), {}, {TokenReading{std::string(written), false, *dep}}});
  } else if (dep->Y.empty()) {
    sink_(Warning{WarningKind::kEmptyRight, std::string(written), {}, {}});
  }
  check_names(written, *dep);
}

// Gives a name at most one warning, whatever the number of dependencies holding it. The three
// kinds share `reported_`, and a control character is tested first, then '>', then an unknown
// name. The insert stands last in each condition, so a name that deserves no warning is never
// recorded.
void InputChecker::check_names(std::string_view written, const fuggoseg& f) {
  if (!names_ready_) {
    // No component is added once the dependencies start, so the views hold.
    for (const std::string& component : components_)
      for_each_name(component, [&](std::string_view name) { names_.insert(name); });
    names_ready_ = true;
  }
  for (const auto* side : {&f.X, &f.Y})
    for (const std::string& name : *side) {
      // The name is skipped even if its control character was reported earlier; otherwise its
      // second occurrence would go on to the tests below.
      if (check_controls(written, name)) continue;
      if (name.find('>') != std::string::npos && reported_.insert(name).second)
        sink_(Warning{WarningKind::kGreaterInName, std::string(written), name, {}});
      // Without components every name would be unknown; that gets one
      // warning of its own instead.
      else if (!components_.empty() && names_.count(name) == 0 && reported_.insert(name).second)
        sink_(Warning{WarningKind::kUnknownName, std::string(written), name, {}});
    }
}

bool InputChecker::check_controls(std::string_view written, std::string_view name) {
  // Any encoding will do: the C0 controls and DEL are the same bytes in both.
  if (!has_controls(std::string(name), Encoding::kWindows1250)) return false;
  if (reported_.insert(std::string(name)).second)
    sink_(Warning{WarningKind::kControlInName, std::string(written), std::string(name), {}});
  // The answer is about the name, not about whether a warning was sent now.
  return true;
}

void InputChecker::finish() {
  // This runs after the dependencies, so a name already reported from one of them is not reported
  // again from its component.
  for (const std::string& component : components_)
    for_each_name(component, [&](std::string_view name) { check_controls(component, name); });
  // Items are never empty, so an empty first dependency means there was none.
  if (components_.empty()) sink_(Warning{WarningKind::kNoComponent, first_dependency_, {}, {}});
}

// The lambdas hold the shared shapes: a token between quotes, a side as a comma list, and the
// readings parted by "; ". A dependency with X = {A} and Y = {B, C} gives A, the words for the
// right side, then B,C.
std::string format_warning(const Warning& w, const TextEncoding& encoding) {
  auto quoted = [&](const std::string& token) {
    return encoding(text::kOpenQuote) + encoding.token(token) + encoding(text::kCloseQuote);
  };
  auto names = [&](const std::vector<std::string>& side) {
    // An empty side is put into words, since joining no names would leave a gap in the sentence.
    if (side.empty()) return encoding(text::kReadEmpty);
    return join(side, ",", [&](const std::string& name) { return encoding.token(name); });
  };
  auto readings = [&]() {
    std::string out;
    for (const TokenReading& r : w.tokens) {
      if (!out.empty()) out += "; ";
      out += quoted(r.token);
      if (r.component) {
        out += encoding(text::kReadComponent);
      } else {
        out += encoding(text::kReadDependency) + names(r.dep.X) + encoding(text::kReadRight) + names(r.dep.Y);
      }
    }
    return out;
  };
  std::string line = "morvelin: " + encoding(text::kWarning);
  switch (w.kind) {
    case WarningKind::kNoArrow:
      line += encoding(text::kNoArrowLead) + quoted(w.token) + encoding(text::kNoArrowTail) + encoding(text::kReadAs) +
              readings();
      // The extra words explain an empty left side, so they are left out when the reading has
      // names there.
      if (!w.tokens.empty() && w.tokens[0].dep.X.empty()) line += encoding(text::kEmptyLeftMeaning);
      break;
    case WarningKind::kEmptyRight:
      line += encoding(text::kNoArrowLead) + quoted(w.token) + encoding(text::kEmptyRightTail);
      break;
    case WarningKind::kUnknownName:
      line += encoding(text::kUnknownNameLead) + quoted(w.name) + encoding(text::kUnknownNameMiddle) + quoted(w.token) +
              encoding(text::kUnknownNameTail);
      break;
    case WarningKind::kUnknownClosureName:
      line += encoding(text::kUnknownNameLead) + quoted(w.name) + " " + encoding(text::kUnknownClosureNameTail);
      break;
    case WarningKind::kNoComponent:
      line += encoding(text::kNoComponent);
      if (!w.token.empty())
        line += encoding(text::kNoComponentFirst) + quoted(w.token) + encoding(text::kNoComponentFirstTail);
      break;
    case WarningKind::kGreaterInName:
      line += encoding(text::kNoArrowLead) + quoted(w.name) + encoding(text::kGreaterInNameTail);
      break;
    case WarningKind::kControlInName:
      line += encoding(text::kNoArrowLead) + quoted(w.name) + encoding(text::kControlInNameTail);
      break;
    case WarningKind::kSpacedMultivalued:
      line += encoding(text::kNoArrowLead) + quoted(w.token) + encoding(text::kSpacedMultivaluedTail);
      break;
    case WarningKind::kFunctionalOnly: line += encoding(text::kFunctionalOnly); break;
    // This value gives the size of the printer's counters and is no warning itself. Listing it
    // keeps the switch complete without a default.
    case WarningKind::kWarningKindCount: break;
  }
  return line;
}

void WarningPrinter::operator()(const Warning& warning) {
  // The count is compared before it grows, and it grows even when nothing is written. With a limit
  // of 10 the tenth warning sees 9 and is written, the eleventh sees 10 and is not; after 13 the
  // counter holds 13, and `summarize` reports 3.
  if (seen_[static_cast<int>(warning.kind)]++ < limit_) write_(format_warning(warning, encoding_));
}

void WarningPrinter::summarize() {
  // A kind that just reached its limit gives no line, since nothing was held back. The counters
  // are not reset, so a second call would write the same lines again.
  for (const std::size_t seen : seen_)
    if (seen > limit_)
      write_("morvelin: " + encoding_(text::kWarning) + std::to_string(seen - limit_) + encoding_(text::kMoreWarnings));
}

}  // namespace morvelin

namespace morvelin {

std::string format_read_error(const ReadError& e, const TextEncoding& encoding) {
  // An unclosed bracket can hold the rest of the file: its start says enough.
  constexpr std::size_t kShown = 60;
  std::string item = e.item;
  if (item.size() > kShown) {
    // Steps back while the first byte to be dropped is a UTF-8 continuation byte, so that no
    // character is cut in half. If a three-byte character fills bytes 58 to 60, the cut moves from
    // 60 to 58 and the whole character goes. The dots are added after the cut, so the result can
    // be 63 bytes long.
    std::size_t cut = kShown;
    while (cut > 0 && (static_cast<unsigned char>(item[cut]) & 0xC0) == 0x80) --cut;
    item.replace(cut, std::string::npos, "...");
  }
  std::string out = encoding(text::kOpenQuote) + encoding.token(item) + encoding(text::kCloseQuote);
  switch (e.kind) {
    case ReadErrorKind::kJoinDependency: return out + encoding(text::kJoinDependency);
    case ReadErrorKind::kJoinNotCovering: return out + encoding(text::kJoinNotCovering) + encoding.token(e.first);
    case ReadErrorKind::kAmbiguous:
      return out + encoding(text::kAmbiguousLead) + encoding.token(e.first) + encoding(text::kAmbiguousOr) +
             encoding.token(e.second) + encoding(text::kAmbiguousTail);
    case ReadErrorKind::kAmbiguousLeftSide:
      return out + encoding(text::kAmbiguousLead) + encoding.token(e.first) + encoding(text::kAmbiguousOr) +
             encoding.token(e.second) + encoding(text::kAmbiguousLeftTail);
    case ReadErrorKind::kChainedArrows: return out + encoding(text::kChainedArrows);
    case ReadErrorKind::kUnclosedBracket: return out + encoding(text::kUnclosedBracket);
    case ReadErrorKind::kUnopenedBracket: return out + encoding(text::kUnopenedBracket);
    case ReadErrorKind::kRelationNotCovered: return out + encoding(text::kRelationNotCovered) + encoding.token(e.first);
    case ReadErrorKind::kOutsideRelation: return out + encoding(text::kOutsideRelation) + encoding.token(e.first);
  }
  // Reached when the kind matches no case above; the quoted item then stands alone.
  return out;
}

std::string note_text(const ReadReport& report, std::size_t note, const TextEncoding& encoding) {
  std::string line;
  // Both callbacks append to the same line, so its parts keep the order in which `write_note`
  // hands them over.
  write_note(
      report, note, [&](const std::string& words) { line += encoding(words); },
      [&](const std::string& bytes) { line += encoding.token(bytes); });
  return line;
}

}  // namespace morvelin
