// Slow, obviously correct answers, straight from the definitions, for the
// tests to hold the program's fast ones against. Small problems only.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "chase/passes.h"
#include "problem/tableau.h"

namespace morvelin::testing {

// The plain reading of a problem file: whitespace-separated tokens (the six
// blanks of the classic locale), components up to the first token holding
// "->", every token from there a dependency, cut by split_dependency.
struct LiteralReading {
  std::vector<std::string> components;
  std::vector<fuggoseg> deps;
};
LiteralReading literal_reading(std::string_view input);

// The pass-by-pass chase's final tableau and verdict.
Tableau reference_tableau(const Schema& schema);
bool reference_verdict(const Schema& schema);

// Dependency preservation by its definition: every component every round,
// closures by repeated passes.
std::vector<bool> preserved_dependencies_plainly(const Schema& schema);

// The closure of `set` (a mark per column) under `deps`: dependencies
// applied until nothing changes.
std::vector<char> closure_by_passes(const std::vector<Schema::Dependency>& deps, std::vector<char> set);

// Every candidate key, by trying every subset of the columns (at most 20):
// the minimal sets whose closure is every column. Each sorted, all in
// increasing order of their bit masks.
std::vector<std::vector<int>> keys_by_subsets(const Schema& schema);

// Whether `deps` imply X -> y.
bool implies(const std::vector<Schema::Dependency>& deps, std::size_t columns, const std::vector<int>& x, int y);

}  // namespace morvelin::testing

namespace morvelin::testing {

// A component's normal form straight from the definitions, over every
// subset of its names (at most about 12): 0 for 1NF, 1 for 2NF, 2 for 3NF,
// 3 for BCNF. `keys` receives the component's keys, each sorted.
int normal_form_by_definition(const Schema& schema, const std::vector<int>& component,
                              std::vector<std::vector<int>>* keys = nullptr);

// Every X -> (X+ ∩ R) − X for X ⊆ R: the projection, uncovered.
std::vector<Schema::Dependency> projection_by_subsets(const Schema& schema, const std::vector<int>& component);

}  // namespace morvelin::testing
