/*
 * Builds one table of captureless lambdas, each making its own Fixpoint or Chase for the schema it
 * is given and reducing the answer to a row number or -1. The entries differ in the engine, its
 * second constructor argument, and whether cells are asked for first. The table is a
 * function-local static, filled on the first call and returned by reference.
 */
#include "engines.h"

#include <cstdint>

#include "chase/chase.h"
#include "chase/fixpoint.h"
#include "chase/merging_chase.h"
#include "chase/zero_pass.h"

namespace morvelin::testing {

namespace {

int verdict_only(bool lossless) { return lossless ? 0 : -1; }

}  // namespace

const std::vector<Engine>& engines() {
  static const std::vector<Engine> all = {
      {"fixpoint: verdict", [](const Schema& s) { return verdict_only(Fixpoint(s).lossless()); }, false},
      {"fixpoint: first all-a row", [](const Schema& s) { return Fixpoint(s).first_all_a(); }, true},
      {"fixpoint: keys proven without a cap",
       [](const Schema& s) { return verdict_only(Fixpoint(s, SIZE_MAX).lossless()); }, false},
      {"fixpoint: first row, keys without a cap", [](const Schema& s) { return Fixpoint(s, SIZE_MAX).first_all_a(); },
       true},
      {"fixpoint: no keys proven", [](const Schema& s) { return Fixpoint(s, 0).first_all_a(); }, true},
      {"fixpoint: cells asked first",
       [](const Schema& s) {
         Fixpoint f(s);
         // Cell (0, 0) exists only when there is at least one row and one column, and a schema may
         // lack either.
         if (s.row_count() > 0 && !s.columns.empty()) f.cell(0, 0);
         return f.first_all_a();
       },
       true},
      {"class-based chase, stopping early", [](const Schema& s) { return verdict_only(Chase(s).run(true)); }, false},
      {"class-based chase from the bit-parallel pass's state",
       [](const Schema& s) {
         const KeyAnalysis keys = find_keys(s, 0);
         const ZeroPass pass = zero_pass(s, keys.deps);  // the chase reads its cells
         // pass is a named local, so its zeros outlive the chase that reads them.
         Chase chase(s, pass.zeros);
         chase.run(false);
         return distinguished_row(s, [&](int r, int c) { return chase.symbol(r, c); });
       },
       true},
  };
  return all;
}

}  // namespace morvelin::testing
