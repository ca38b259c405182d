/*
 * Sends each piece of a run's output to the console, the report and, while one is set, the UTF-8
 * tap, converting it separately for each. Callers build a line by chaining own and user and close
 * it with end_line, since neither adds a line break itself. Some empty lines skip an output:
 * end_test writes to the console alone, report_line to the report and the tap.
 */
#include "base/transcript.h"

#include <ostream>

#include "base/texts.h"

namespace morvelin {

namespace {

void write_user(std::ostream& out, const TextEncoding& encoding, const std::string& bytes) {
  // The common case, a stream in the input's own encoding, copies nothing.
  if (encoding.as_is(bytes)) {
    out << bytes;
  } else {
    out << encoding.token(bytes);
  }
}

}  // namespace

Transcript& Transcript::own(const std::string& words) {
  console_ << console_encoding_(words);
  report_ << report_encoding_(words);
  if (tap_ != nullptr) *tap_ += cp1250_to_utf8(words);
  return *this;
}

Transcript& Transcript::user(const std::string& bytes) {
  write_user(console_, console_encoding_, bytes);
  write_user(report_, report_encoding_, bytes);
  if (tap_ != nullptr) *tap_ += convert(bytes, report_encoding_.tokens, Encoding::kUtf8);
  return *this;
}

Transcript& Transcript::end_line() {
  console_ << '\n';
  report_ << '\n';
  if (tap_ != nullptr) *tap_ += '\n';
  return *this;
}

void Transcript::end_test() { console_ << '\n'; }

void Transcript::report_line() {
  report_ << '\n';
  if (tap_ != nullptr) *tap_ += '\n';
}

// `table` counts only without a decomposition, and `lossless` only once the result is decided, so
// an undecided run never reads as lossy.
const char* verdict_words(bool lossless, bool decided, bool decomposition, bool table) {
  if (!decomposition) return table ? text::kNoDecompositionTable : text::kNoDecomposition;
  return !decided ? text::kUndecided : lossless ? text::kLossless : text::kLossy;
}

void Transcript::verdict(bool lossless, bool decided, bool decomposition, bool table) {
  const char* words = verdict_words(lossless, decided, decomposition, table);
  console_ << '\n' << console_encoding_(words) << '\n';
  report_ << '\n' << report_encoding_(words);
  if (tap_ != nullptr) *tap_ += "\n" + cp1250_to_utf8(words) + "\n";
}

}  // namespace morvelin
