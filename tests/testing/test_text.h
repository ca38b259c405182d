// Short text forms for test expectations.
#pragma once

#include <string>
#include <vector>

namespace morvelin {

// Names joined by '|', so that an empty name still shows.
inline std::string join(const std::vector<std::string>& names) {
  std::string out;
  for (const auto& name : names) out += (out.empty() ? "" : "|") + name;
  return out;
}

}  // namespace morvelin
