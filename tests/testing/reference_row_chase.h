// Slow references for the dependencies beside the functional ones, read
// straight from the definitions.
#pragma once

#include <cstddef>
#include <vector>

#include "chase/row_chase.h"
#include "problem/tableau.h"

namespace morvelin::testing {

// The chase done plainly: every pair of rows for every functional and
// multivalued dependency, the join of a join dependency by trying every
// choice of one row per part, until nothing changes. No budget: small
// problems only. True when a row all 0 on the universe appears.
bool reference_row_chase_verdict(const Schema& schema);

// Whether X->Y (functional) or X->>Y (multivalued) follows from the
// schema's functional and multivalued dependencies over all its columns.
// Both kinds hold in every relation exactly when they hold in every
// relation of two rows, and a relation of two rows is described by the set
// of columns where its rows agree: every such set is tried (so at most
// about 20 columns).
bool implies_by_two_rows(const Schema& schema, bool multivalued, const std::vector<int>& x, const std::vector<int>& y);

// 4NF of a component by the definition: no X ⊆ R_i and implied X->>Y
// whose cut Y ∩ R_i - X is neither empty nor all of R_i - X, unless X is a
// superkey of R_i; every X and Y tried, through implies_by_two_rows.
bool in_4nf_by_definition(const Schema& schema, const std::vector<int>& component);

// Whether the parents (-1 for the root) form a join tree of the schema's
// rows: a tree in which the rows holding any one column are connected.
bool is_join_tree(const Schema& schema, const std::vector<int>& parent);

// Whether the chase's steps, replayed from its initial tableau with the
// rows added_rows gives, end in its own final rows (a chase run to its end).
bool replay_ends_in_final_rows(const Schema& schema, const RowChase& chase);

// Acyclic by the definition: some tree over the rows is a join tree. Every
// labelled tree is tried (Prüfer sequences), so a handful of rows only.
bool acyclic_by_every_tree(const Schema& schema);

}  // namespace morvelin::testing
