// Every way the program can reach the chase's verdict, as one table, so
// that one test body holds each against the pass-by-pass chase.
#pragma once

#include <vector>

#include "problem/tableau.h"

namespace morvelin::testing {

struct Engine {
  const char* name;
  // The first component position whose row is all 0 at the fixpoint, or
  // -1; an engine that only decides returns 0 or -1 and sets `exact_row`
  // false.
  int (*first_all_a)(const Schema& schema);
  bool exact_row;
};

const std::vector<Engine>& engines();

}  // namespace morvelin::testing
