// Short text forms for test expectations.
#pragma once

#include <string>
#include <vector>

#include "reading/notation.h"

namespace morvelin {

// Names joined by '|', so that an empty name still shows.
inline std::string join(const std::vector<std::string>& names) {
  std::string out;
  for (const auto& name : names) out += (out.empty() ? "" : "|") + name;
  return out;
}

// Names joined by ','.
inline std::string names_text(const std::vector<std::string>& names) {
  std::string out;
  for (const auto& name : names) out += (out.empty() ? "" : ",") + name;
  return out;
}

// The problem read, as "components / dependencies": names joined by ','
// and entries by ' '; then X->>Y, *[part][part] and R=names (the relation,
// its names joined by '|').
inline std::string problem_text(const std::vector<std::string>& components, const std::vector<fuggoseg>& deps,
                                const std::vector<MultivaluedDependency>& mvds = {},
                                const std::vector<JoinDependency>& jds = {},
                                const std::vector<std::string>& relation = {}) {
  std::string out;
  for (const std::string& c : components) out += (out.empty() ? "" : " ") + c;
  out += " /";
  for (const fuggoseg& f : deps) out += " " + names_text(f.X) + "->" + names_text(f.Y);
  for (const MultivaluedDependency& m : mvds) out += " " + names_text(m.X) + "->>" + names_text(m.Y);
  for (const JoinDependency& j : jds) {
    out += " *";
    for (const auto& part : j.parts) out += "[" + names_text(part) + "]";
  }
  if (!relation.empty()) out += " R=" + join(relation);
  return out;
}

inline std::string problem_text(const Reading& r) {
  return problem_text(r.components, r.deps, r.mvds, r.jds, r.relation);
}

}  // namespace morvelin
