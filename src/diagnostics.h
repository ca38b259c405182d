// Warnings about input that is accepted but probably not what was meant.
// They never change the transcript, the report or the exit status.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <unordered_set>
#include <vector>

#include "console.h"
#include "input.h"

namespace morvelin {

enum class WarningKind {
  kNoArrow,      // a dependency token without "->", typically from A -> B
  kUnknownName,  // a dependency names something no component holds
  kNoComponent,  // the input holds no component at all
};

struct Warning {
  WarningKind kind;
  std::string token;  // the dependency token concerned, if any
  std::string name;   // for kUnknownName
};

using WarningSink = std::function<void(const Warning&)>;

// Checks dependency tokens as the reader hands them over. The component list
// is complete by the time the first dependency token arrives.
class InputChecker {
 public:
  InputChecker(const std::vector<std::string>& components, WarningSink sink)
      : components_(components), sink_(std::move(sink)) {}

  void dependency(const std::string& token, const fuggoseg& f);
  // After reading: the input as a whole.
  void finish();

 private:
  const std::vector<std::string>& components_;
  WarningSink sink_;
  std::unordered_set<std::string> names_;
  bool names_ready_ = false;
  std::string first_dependency_;
  std::unordered_set<std::string> reported_;
};

// The warning as one line for standard error, without the line end. Only
// the program's own words go through `encoding`; tokens stay as read.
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
  std::size_t seen_[3] = {0, 0, 0};
};

}  // namespace morvelin
