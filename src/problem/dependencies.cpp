/*
 * Turns numbered dependencies back into text by looking each number up in the schema's columns.
 * Plain dependencies keep their stored order and repeats, while multivalued and join ones go
 * through names_text, which sorts a copy of the names; the full listing puts these forms together,
 * one per line.
 */
#include "problem/dependencies.h"

#include "problem/names.h"

namespace morvelin {

std::string dependency_text(const Dependencies& schema, const Dependencies::Dependency& dep) {
  std::string out;
  // An empty side adds nothing, so no names on the left gives "->B".
  for (std::size_t k = 0; k < dep.lhs.size(); ++k) out += (k > 0 ? "," : "") + schema.columns[dep.lhs[k]];
  out += "->";
  for (std::size_t k = 0; k < dep.rhs.size(); ++k) out += (k > 0 ? "," : "") + schema.columns[dep.rhs[k]];
  return out;
}

std::string multivalued_text(const Dependencies& schema, const Dependencies::Dependency& dep) {
  return names_text(schema, dep.lhs) + "->>" + names_text(schema, dep.rhs);
}

std::string join_text(const Dependencies& schema, const std::vector<std::vector<int>>& parts) {
  std::string out = "*[";
  for (std::size_t p = 0; p < parts.size(); ++p) out += (p > 0 ? ";" : "") + names_text(schema, parts[p]);
  return out + "]";
}

std::string dependencies_text(const Dependencies& schema) {
  std::string out;
  for (const Dependencies::Dependency& dep : schema.deps) out += dependency_text(schema, dep) + "\n";
  for (const Dependencies::Dependency& dep : schema.mvds) out += multivalued_text(schema, dep) + "\n";
  for (const auto& jd : schema.jds) out += join_text(schema, jd) + "\n";
  return out;
}

}  // namespace morvelin
