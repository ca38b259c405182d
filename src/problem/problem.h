// A problem as written: the components of a decomposition and the
// dependencies of every kind, names as they stand in the text. What the
// reader fills and the schema is built from; it knows nothing of how the
// text was read.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace morvelin {

// A functional dependency X -> Y as written: names in token order,
// duplicates kept, empty names never stored.
struct fuggoseg {
  std::vector<std::string> X;
  std::vector<std::string> Y;
};

// A multivalued dependency X ->> Y as written.
struct MultivaluedDependency {
  std::vector<std::string> X;
  std::vector<std::string> Y;
};

// A join dependency *[R1; R2; ...]: the names of each part as written.
struct JoinDependency {
  std::vector<std::vector<std::string>> parts;
};

// Calls fn(name) with each non-empty name that the commas of a component's
// text separate, in order, as a view into `text`. Only ',' separates names
// there.
template <typename Fn>
void for_each_name(std::string_view text, Fn&& fn) {
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find(',', start);
    if (end == std::string_view::npos) end = text.size();
    if (end > start) fn(text.substr(start, end - start));
    start = end + 1;
  }
}

// Everything a problem text gives.
struct Problem {
  std::vector<std::string> components;      // as written, in input order
  std::vector<fuggoseg> deps;               // X->Y, in input order
  std::vector<MultivaluedDependency> mvds;  // X->>Y, in input order
  std::vector<JoinDependency> jds;          // *[...], in input order
  std::vector<std::string> relation;        // the relation decomposed, when the text names it
};

}  // namespace morvelin
