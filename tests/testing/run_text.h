// One problem through the whole run, as the program runs it, with every
// output kept: the console, the report, the warnings and the SQL script.
#pragma once

#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

#include "drivers/lossless_test.h"
#include "drivers/sections.h"
#include "reading/diagnostics.h"

namespace morvelin::testing {

struct RunOutput {
  bool lossless = false;
  std::string console, report, sql, three_nf, bcnf;
  std::vector<Warning> warnings;
};

// Options with the given sections switched on.
inline RunOptions sections_on(std::initializer_list<OptionId> ids) {
  RunOptions options;
  for (const OptionId id : ids) options[id].on = true;
  return options;
}

inline RunOutput run_text(const std::string& input, RunOptions options = {}) {
  RunOutput out;
  std::istringstream in(input);
  std::ostringstream console, report;
  options.warn = [&](const Warning& w) { out.warnings.push_back(w); };
  SectionFiles files;
  options.files = &files;
  const TextEncoding encoding{options.input_encoding, options.input_encoding};
  Transcript transcript(console, encoding, report, encoding);
  out.lossless = Vmentes(in, transcript, options);
  out.sql = files[static_cast<std::size_t>(OptionId::kSql)];
  out.three_nf = files[static_cast<std::size_t>(OptionId::k3nf)];
  out.bcnf = files[static_cast<std::size_t>(OptionId::kBcnf)];
  out.console = console.str();
  out.report = report.str();
  return out;
}

}  // namespace morvelin::testing
