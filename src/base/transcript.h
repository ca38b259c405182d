// The transcript: what a run shows on the console and keeps in the report.
//
// Both outputs receive the same lines, in this order:
//   the echo       one line per component token; then, if there is a
//                  dependency, an empty line and one line per dependency token
//   sections       what the options ask for (-t, -c, -p), each opened by an
//                  empty line
//   the test's end an empty line, on the console only
//   reading notes  when the input was read otherwise than written: an empty
//                  line in the report, then how each item was read
//   the verdict    an empty line and "Veszteségmentes" or "Veszteséges"; the
//                  console ends that line and adds an empty one, the report
//                  ends with the verdict's last byte
// Only the encoding differs between the two: the program's own words go out
// in each output's encoding, the user's tokens as the input's bytes unless
// an output (a terminal) needs them converted.
#pragma once

#include <iosfwd>
#include <string>

#include "base/encoding.h"
#include "base/language.h"

namespace morvelin {

// The verdict's words (Windows-1250): lossless, lossy, or not decided; or,
// for a file of dependencies alone (`decomposition` false), that there is
// no decomposition to judge.
// `table`: the problem is a table's relation and the dependencies found in
// it (no decomposition either).
const char* verdict_words(bool lossless, bool decided = true, bool decomposition = true, bool table = false);

class Transcript {
 public:
  // Both outputs in Windows-1250, for an input in Windows-1250.
  Transcript(std::ostream& console, std::ostream& report)
      : Transcript(console, TextEncoding{}, report, TextEncoding{}) {}
  Transcript(std::ostream& console, TextEncoding console_encoding, std::ostream& report, TextEncoding report_encoding)
      : console_(console), report_(report), console_encoding_(console_encoding), report_encoding_(report_encoding) {}

  // The program's own words (Windows-1250 bytes).
  Transcript& own(const std::string& words);
  // A text of the catalogue, in the run's language.
  Transcript& own(const char* words) { return own(std::string(morvelin::words(words))); }
  // The user's bytes: tokens, names, and numbers and signs made of ASCII.
  Transcript& user(const std::string& bytes);
  Transcript& end_line();

  // The console's empty line that closes the test.
  void end_test();
  // An empty line in the report alone: what end_test is to the console.
  void report_line();
  // The verdict, in the layout above; `decided` false when the chase
  // stopped at its budget of rows before it decided.
  void verdict(bool lossless, bool decided = true, bool decomposition = true, bool table = false);

  // While `sink` is set, everything written to both outputs is also
  // appended to it, in UTF-8 (for a section's text in the JSON document).
  void set_tap(std::string* sink) { tap_ = sink; }
  std::string* tap() const { return tap_; }

  // The encoding of the user's tokens.
  Encoding input_encoding() const { return report_encoding_.tokens; }
  const TextEncoding& console_encoding() const { return console_encoding_; }

 private:
  std::ostream& console_;
  std::ostream& report_;
  TextEncoding console_encoding_;
  TextEncoding report_encoding_;
  std::string* tap_ = nullptr;
};

}  // namespace morvelin
