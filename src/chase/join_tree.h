// A polynomial lossless test for acyclic decompositions.
//
// A decomposition R1, ..., Rk is acyclic when its components can be removed
// one by one, each an "ear": what it shares with the components still there
// lies inside one of them, its parent (Graham's reduction). The parents form
// a join tree, and the join dependency *[R1;...;Rk] of an acyclic
// decomposition says exactly what the multivalued dependencies of the tree's
// edges say (Beeri, Fagin, Maier and Yannakakis, 1983): cutting the edge
// between Ri and its parent splits the components in two, with unions U1 and
// U2, and the edge stands for Ri∩parent ->> U1 - U2. So with functional and
// multivalued dependencies only, the decomposition is lossless exactly when
// each edge's dependency follows, which the dependency basis decides in
// polynomial time, however many rows the chase would need. Two components
// are the case k = 2: R1∩R2 ->> R1 - R2.
#pragma once

#include <optional>
#include <vector>

#include "problem/tableau.h"

namespace morvelin {

struct JoinTreeTest {
  struct Edge {
    int row = -1, parent = -1;  // schema rows
    std::vector<int> lhs, rhs;  // the edge's dependency lhs->>rhs, sorted columns
    bool implied = false;
  };
  std::vector<Edge> edges;  // in the order the reduction removed the ears
  bool lossless = true;     // every edge's dependency follows
};

// The join tree of the schema's rows when they form an acyclic
// decomposition: for each row but the last one left, its parent. Empty when
// the decomposition is cyclic.
std::optional<std::vector<int>> join_tree(const Schema& schema);

// The test when it applies: no join dependency among the dependencies, no
// name outside the components, and an acyclic decomposition.
std::optional<JoinTreeTest> join_tree_test(const Schema& schema);

}  // namespace morvelin
