// The JSON document of a run: everything the transcript shows, for a
// program to read. Its fields are described in docs/json.md.
#pragma once

#include <string>
#include <vector>

#include "base/encoding.h"
#include "drivers/sections.h"
#include "problem/tableau.h"

namespace morvelin {

inline constexpr int kJsonFormat = 1;

// The sections' part of the document: an object with a field per section
// asked for, named after its long option.
std::string sections_json(const SectionJson& sections);

// `warnings`: each as a line in UTF-8; `sections`: from RunOptions::json.
// `decided`: false when the chase stopped at its budget of rows.
std::string run_json(const Schema& schema, bool lossless, Encoding encoding, const std::vector<std::string>& warnings,
                     const SectionJson& sections, bool decided = true, bool decomposition = true, bool table = false);

}  // namespace morvelin
