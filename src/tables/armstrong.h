// A table from dependencies (design by example): an Armstrong relation of
// a set of functional dependencies, a table in which exactly the
// dependencies they imply hold and every other one fails.
//
// Its rows: one of zeros, and for each closed set that is no intersection
// of larger closed sets (the meet-irreducible ones: for some name A, a
// largest closed set without A) a row that agrees with the zeros exactly
// there, a value of its own elsewhere. Any two rows then agree on a closed
// set, so every implied dependency holds; and for each X -> A that does
// not follow, a largest closed set holding X but not A is among the rows,
// whose row and the zeros break it. One row per such set plus one is what
// this construction needs (Beeri, Dowd, Fagin and Statman, 1984).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "problem/dependencies.h"

namespace morvelin {

struct ArmstrongRelation {
  // rows[r][c]: the value of column c (the schema's columns) in row r.
  std::vector<std::vector<std::uint32_t>> rows;
  bool too_wide = false;  // more than 64 names
  bool stopped = false;   // more closed sets than the budget
  std::size_t closed_sets = 0;
};

// Under the schema's functional dependencies, over all its columns,
// enumerating at most `budget` closed sets.
ArmstrongRelation armstrong_relation(const Dependencies& schema, std::size_t budget);

// The relation as CSV: the names, then a row per line.
std::string armstrong_csv(const Dependencies& schema, const ArmstrongRelation& relation);

}  // namespace morvelin
