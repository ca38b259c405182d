/*
 * Finds input that was read but probably meant otherwise, and words the warnings. InputChecker
 * takes tokens in reading order through token() and needs finish() after the last one, because a
 * missing arrow or a dependency cut by blanks shows only once the next token is known. Two pieces
 * of state carry over between calls: previous_, the last token, and group_, the pieces of a
 * dependency still open. Warnings leave through the sink; WarningPrinter turns them into lines
 * with format_warning and limits how many of a kind are written.
 */
#include "diagnostics.h"

#include <algorithm>

#include "texts.h"

namespace morvelin {

namespace {

// compare stops at the token's end, so an empty or one-character token is simply false.
bool starts_with_arrow(std::string_view token) { return token.compare(0, 2, "->") == 0; }

// The size test comes first because size() - 2 would wrap around on a shorter token.
bool ends_with_arrow(std::string_view token) {
  return token.size() >= 2 && token.compare(token.size() - 2, 2, "->") == 0;
}

}  // namespace

std::string with_plain_arrows(const std::string& token, Encoding encoding) {
  // What word processors and slides turn "->" into, and "=>".
  static const char* const kUtf8[] = {
      "\xE2\x86\x92",   // → U+2192
      "\xE2\x87\x92",   // ⇒ U+21D2
      "\xE2\x9F\xB6",   // ⟶ U+27F6
      "\xE2\x9F\xB9",   // ⟹ U+27F9
      "\xE2\x9E\x94",   // ➔ U+2794
      "\xE2\x80\x93>",  // en dash
      "\xE2\x80\x94>",  // em dash
      "\xE2\x88\x92>",  // minus sign
      "=>",
  };
  // Windows-1250 has no arrows, but its dashes: 0x96 en, 0x97 em. In UTF-8
  // these bytes are only parts of letters.
  static const char* const kCp1250[] = {"\x96>", "\x97>"};
  std::string out = token;
  auto replace_all = [&out](const std::string& pattern) {
    // The search resumes past the two characters just written, so the loop always moves forward.
    for (std::size_t at = out.find(pattern); at != std::string::npos; at = out.find(pattern, at + 2))
      out.replace(at, pattern.size(), "->");
  };
  for (const char* pattern : kUtf8) replace_all(pattern);
  // Applied to UTF-8 this would cut letters: Ö is C3 96, so "Ö>" would lose its second byte.
  if (encoding == Encoding::kWindows1250)
    for (const char* pattern : kCp1250) replace_all(pattern);
  return out;
}

// The scan spares the copy and the replacements for plain tokens.
bool has_look_alike_arrow(std::string_view token, Encoding encoding) {
  // Every look-alike holds '=' or a byte past ASCII; most tokens hold neither.
  const bool candidate = std::any_of(token.begin(), token.end(), [](char c) {
    return c == '=' || static_cast<unsigned char>(c) >= 0x80;
  });
  return candidate && with_plain_arrows(std::string(token), encoding) != token;
}

void InputChecker::token(std::string_view token, const fuggoseg* dep) {
  const bool arrow = has_arrow(token);
  const bool starts = starts_with_arrow(token);
  const bool ends = ends_with_arrow(token);
  // Only tokens that take part in a warning are copied.
  const bool look_alike = has_look_alike_arrow(token, encoding_);
  Held current;
  current.arrow = arrow;
  current.look_alike = look_alike;
  auto reading = [&] { return TokenReading{std::string(token), dep == nullptr, dep != nullptr ? *dep : fuggoseg{}}; };
  if (!arrow || look_alike) current.reading = reading();
  if (look_alike) sink_(Warning{WarningKind::kLookAlikeArrow, std::string(token), {}, {current.reading}});
  // In B->C->A the first arrow is at 1, so the search goes on from 3 and finds the second at 4.
  if (const std::size_t first = token.find("->"); dep != nullptr && first != std::string_view::npos &&
                                                  token.find("->", first + 2) != std::string_view::npos)
    sink_(Warning{WarningKind::kSecondArrow, std::string(token), {}, {reading()}});
  if (dep != nullptr) {
    // Kept for finish(), which quotes it when there is no component.
    if (first_dependency_.empty()) first_dependency_ = token;
    // The names of a look-alike arrow's token say nothing new.
    if (!look_alike) check_names(token, *dep);
  }
  // A group is still open here only if the token before ended in "->". After "B->", a plain "C"
  // completes it; a token with its own arrow leaves "B->" to be judged alone.
  if (!group_.empty()) {
    if (!arrow) {
      group_.push_back(current.reading);
      current.in_group = true;
    }
    close_group();
  }
  // For B -> C, the "->" pulls the held "B" into the group, stays open itself, and the next call
  // adds "C". A look-alike is left out, having had its own warning.
  if (starts && previous_ && !previous_->arrow && !previous_->look_alike) {
    group_.push_back(previous_->reading);
    previous_->in_group = true;
  }
  // Has to follow the marking above, or a token just put in a group would also be reported as
  // lacking an arrow.
  if (previous_) settle(*previous_);
  if (starts || ends) group_.push_back(reading());
  if (!ends) close_group();
  previous_ = std::move(current);
}

// held.reading is filled in only for tokens without an arrow or with a look-alike, so the arrow
// test guards the rest.
void InputChecker::settle(const Held& held) {
  const TokenReading& r = held.reading;
  if (!held.arrow && !r.component && !held.look_alike && !held.in_group)
    sink_(Warning{WarningKind::kNoArrow, r.token, {}, {r}});
}

// Does nothing for an empty group. A lone "->C" is dropped silently, since it has names on the
// right.
void InputChecker::close_group() {
  // A lone "->" is blanks around an arrow even with nothing beside it; a
  // lone "B->" says nothing, which is worth a word too.
  if (group_.size() > 1 || (group_.size() == 1 && group_[0].token == "->")) {
    sink_(Warning{WarningKind::kBlanksAroundArrow, {}, {}, std::move(group_)});
  } else if (group_.size() == 1 && !group_[0].component && group_[0].dep.Y.empty() && !group_[0].dep.X.empty()) {
    sink_(Warning{WarningKind::kEmptyRight, group_[0].token, {}, {group_[0]}});
  }
  // The vector may have been moved from; clear() makes it empty for certain.
  group_.clear();
}

// The set of known names is built on the first call, not in the constructor, as the component list
// is still filling up then.
void InputChecker::check_names(std::string_view token, const fuggoseg& f) {
  if (!names_ready_) {
    // No component is added once the dependencies start, so the views hold.
    for (const std::string& component : components_)
      for_each_name(component, [&](std::string_view name) { names_.insert(name); });
    names_ready_ = true;
  }
  // Without components every name would be unknown; that gets one warning
  // of its own instead.
  if (components_.empty()) return;
  for (const auto* side : {&f.X, &f.Y})
    for (const std::string& name : *side)
      if (names_.count(name) == 0 && reported_.insert(name).second)
        sink_(Warning{WarningKind::kUnknownName, std::string(token), name, {}});
}

// Settles what was waiting for a next token: a trailing "B->" or a last token without an arrow
// would otherwise go unreported.
void InputChecker::finish() {
  close_group();
  if (previous_) settle(*previous_);
  previous_.reset();
  // Tokens are never empty, so an empty first dependency means there was none.
  if (components_.empty()) sink_(Warning{WarningKind::kNoComponent, first_dependency_, {}, {}});
}

// The program's own texts go through encoding(), the user's bytes through encoding.token(); mixing
// them up would garble accented letters.
std::string format_warning(const Warning& w, const TextEncoding& encoding) {
  auto quoted = [&](const std::string& token) {
    return encoding(text::kOpenQuote) + encoding.token(token) + encoding(text::kCloseQuote);
  };
  auto names = [&](const std::vector<std::string>& side) {
    if (side.empty()) return encoding(text::kReadEmpty);
    std::string out;
    for (const std::string& name : side) out += (out.empty() ? "" : ",") + encoding.token(name);
    return out;
  };
  auto readings = [&]() {
    std::string out;
    for (const TokenReading& r : w.tokens) {
      if (!out.empty()) out += "; ";
      out += quoted(r.token);
      if (r.component) {
        out += encoding(text::kReadComponent);
      } else {
        out += encoding(text::kReadDependency) + names(r.dep.X) + encoding(text::kReadRight) +
               names(r.dep.Y);
      }
    }
    return out;
  };
  std::string line = "morvelin: " + encoding(text::kWarning);
  switch (w.kind) {
    case WarningKind::kNoArrow:
      line += encoding(text::kNoArrowLead) + quoted(w.token) + encoding(text::kNoArrowTail) + encoding(text::kReadAs) +
              readings();
      // Adds what an empty left side means, since a token without an arrow can be read that way.
      if (!w.tokens.empty() && w.tokens[0].dep.X.empty()) line += encoding(text::kEmptyLeftMeaning);
      break;
    case WarningKind::kSecondArrow:
      line += encoding(text::kNoArrowLead) + quoted(w.token) + encoding(text::kSecondArrowTail) +
              encoding(text::kReadAs) + readings();
      break;
    case WarningKind::kEmptyRight:
      line += encoding(text::kNoArrowLead) + quoted(w.token) + encoding(text::kEmptyRightTail);
      break;
    case WarningKind::kUnknownName:
      line += encoding(text::kUnknownNameLead) + quoted(w.name) + encoding(text::kUnknownNameMiddle) +
              quoted(w.token) + encoding(text::kUnknownNameTail);
      break;
    case WarningKind::kUnknownClosureName:
      line += encoding(text::kUnknownNameLead) + quoted(w.name) + " " + encoding(text::kUnknownClosureNameTail);
      break;
    case WarningKind::kNoComponent:
      line += encoding(text::kNoComponent);
      // The token is empty when the input had no dependency either, and then there is nothing to
      // quote.
      if (!w.token.empty())
        line += encoding(text::kNoComponentFirst) + quoted(w.token) + encoding(text::kNoComponentFirstTail);
      break;
    case WarningKind::kLookAlikeArrow:
      // The corrected spelling is worked out again here; the warning carries only the token as
      // typed.
      line += encoding(text::kLookAlikeLead) + quoted(w.token) + encoding(text::kLookAlikeTail) +
              encoding.token(with_plain_arrows(w.token, encoding.tokens)) + encoding(text::kReadAs) +
              readings();
      break;
    case WarningKind::kBlanksAroundArrow: {
      // Shows the pieces both ways: "B", "->" and "C" quoted apart, then joined as B->C, the form
      // to type.
      std::string tokens, joined;
      for (const TokenReading& r : w.tokens) {
        tokens += (tokens.empty() ? "" : " ") + quoted(r.token);
        joined += r.token;
      }
      line += encoding(text::kBlanksLead) + tokens + encoding(text::kBlanksJoin) +
              encoding.token(joined) + encoding(text::kReadAs) + readings();
      break;
    }
  }
  return line;
}

// The count rises even when nothing is written, which summarize() depends on. The kind is the
// array index, so kWarningKinds must cover each enumerator.
void WarningPrinter::operator()(const Warning& warning) {
  if (seen_[static_cast<int>(warning.kind)]++ < limit_) write_(format_warning(warning, encoding_));
}

// With a limit of 10 and 13 warnings of one kind, the line says 3 more. Kinds within the limit get
// no line.
void WarningPrinter::summarize() {
  for (const std::size_t seen : seen_)
    if (seen > limit_)
      write_("morvelin: " + encoding_(text::kWarning) + std::to_string(seen - limit_) +
             encoding_(text::kMoreWarnings));
}

}  // namespace morvelin
