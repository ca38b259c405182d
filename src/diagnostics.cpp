#include "diagnostics.h"

#include "texts.h"

namespace morvelin {

void InputChecker::dependency(const std::string& token, const fuggoseg& f) {
  if (first_dependency_.empty()) first_dependency_ = token;
  if (!has_arrow(token)) sink_(Warning{WarningKind::kNoArrow, token, {}});
  if (!names_ready_) {
    for (const std::string& component : components_)
      for_each_name(component, [&](std::string name) { names_.insert(std::move(name)); });
    names_ready_ = true;
  }
  // Without components every name would be unknown; that gets one warning
  // of its own instead.
  if (components_.empty()) return;
  for (const auto* side : {&f.X, &f.Y})
    for (const std::string& name : *side)
      if (names_.count(name) == 0 && reported_.insert(name).second)
        sink_(Warning{WarningKind::kUnknownName, token, name});
}

void InputChecker::finish() {
  // Tokens are never empty, so an empty first dependency means there was none.
  if (components_.empty()) sink_(Warning{WarningKind::kNoComponent, first_dependency_, {}});
}

std::string format_warning(const Warning& w, const TextEncoding& encoding) {
  auto quoted = [&](const std::string& token) {
    return encoding(text::kOpenQuote) + token + encoding(text::kCloseQuote);
  };
  std::string line = "morvelin: " + encoding(text::kWarning);
  switch (w.kind) {
    case WarningKind::kNoArrow:
      line += encoding(text::kNoArrowLead) + quoted(w.token) + encoding(text::kNoArrowTail);
      break;
    case WarningKind::kUnknownName:
      line += encoding(text::kUnknownNameLead) + quoted(w.name) + encoding(text::kUnknownNameMiddle) +
              quoted(w.token) + encoding(text::kUnknownNameTail);
      break;
    case WarningKind::kNoComponent:
      line += encoding(text::kNoComponent);
      if (!w.token.empty())
        line += encoding(text::kNoComponentFirst) + quoted(w.token) + encoding(text::kNoComponentFirstTail);
      break;
  }
  return line;
}

void WarningPrinter::operator()(const Warning& warning) {
  if (seen_[static_cast<int>(warning.kind)]++ < limit_) write_(format_warning(warning, encoding_));
}

void WarningPrinter::summarize() {
  for (const std::size_t seen : seen_)
    if (seen > limit_)
      write_("morvelin: " + encoding_(text::kWarning) + std::to_string(seen - limit_) +
             encoding_(text::kMoreWarnings));
}

}  // namespace morvelin
