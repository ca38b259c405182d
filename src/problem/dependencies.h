// Dependencies over numbered names: what the closure, key and cover
// searches read. A problem's Schema is one, with its decomposition beside
// it; a component's projected dependencies are one on their own.
#pragma once

#include <vector>
#include <string>

namespace morvelin {

// Invariants:
//  - `columns` holds distinct names, and every number in `deps`, `mvds`
//    and `jds` is one of them: in [0, columns.size()).
//  - The sides of `deps` and `mvds` stand as written: in the order given,
//    repeats kept, either side possibly empty.
//  - Each part of a join dependency is sorted, without repeats.
// Nothing more is promised: a dependency may be trivial, repeat another or
// follow from the rest, as a student may write it.
struct Dependencies {
  struct Dependency {
    std::vector<int> lhs;
    std::vector<int> rhs;
  };
  std::vector<std::string> columns;
  std::vector<Dependency> deps;                    // X->Y
  std::vector<Dependency> mvds;                    // X->>Y
  std::vector<std::vector<std::vector<int>>> jds;  // *[R1;...;Rk]: each part's columns

  // Whether the chase must add rows: a multivalued or join dependency.
  bool adds_rows() const { return !mvds.empty() || !jds.empty(); }
};

// The left side, "->" and the right side of a dependency, names joined by ','.
std::string dependency_text(const Dependencies& schema, const Dependencies::Dependency& dep);
// "B->>C" and "*[A,B;B,C]" as the schema names them.
std::string multivalued_text(const Dependencies& schema, const Dependencies::Dependency& dep);
std::string join_text(const Dependencies& schema, const std::vector<std::vector<int>>& parts);
// Every dependency of every kind, a line each, as a problem file writes them.
std::string dependencies_text(const Dependencies& schema);

}  // namespace morvelin
