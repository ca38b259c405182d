// libFuzzer target: arbitrary bytes through the reader, the splitter and
// every chase (the class-based one, the merging one, each plan). Aborts when
// the echo is not the same on both outputs, when any chase disagrees with
// the pass-by-pass chase on the verdict, or the class-based chase on the
// final tableau.
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "chase.h"
#include "input.h"
#include "lossless_test.h"
#include "merging_chase.h"
#include "verdict.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  std::ostringstream console, report;
  std::vector<std::string> components;
  std::vector<morvelin::fuggoseg> deps;
  morvelin::kinyer(in, console, report, components, deps);
  if (console.str() != report.str()) std::abort();

  const morvelin::Schema schema = morvelin::build_schema(components, deps);
  const bool verdict = morvelin::Chase(schema).run(true);
  // The reference is quadratic per pass; keep it to problems it finishes fast.
  if (schema.row_count() > 40 || schema.columns.size() > 60 || schema.deps.size() > 60) return 0;
  morvelin::Tableau reference = morvelin::initial_tableau(schema);
  morvelin::chase_by_passes(schema, reference);
  const bool expected = morvelin::distinguished_row(schema, reference) >= 0;
  if (verdict != expected) std::abort();
  // Every way to the verdict, and key proofs cut short.
  for (const auto plan : {morvelin::ChasePlan::kAuto, morvelin::ChasePlan::kMergingFirst,
                          morvelin::ChasePlan::kZeroPassFirst})
    if (morvelin::decide_lossless(schema, plan) != expected) std::abort();
  const morvelin::KeyAnalysis keys = morvelin::find_keys(schema, size % 7 == 0 ? size % 13 : SIZE_MAX);
  const bool merged = morvelin::MergingChase(schema, keys).run();
  if ((merged && !expected) || (keys.all_keys() && merged != expected)) std::abort();
  morvelin::Chase full(schema);
  full.run(false);
  for (std::size_t r = 0; r < schema.row_count(); ++r)
    for (std::size_t c = 0; c < schema.columns.size(); ++c)
      if (full.symbol(static_cast<int>(r), static_cast<int>(c)) != reference[r][c]) std::abort();
  return 0;
}
