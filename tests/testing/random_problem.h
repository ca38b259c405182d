// Random problems for checking the fast algorithms against the slow
// references: one generator, its shape set by RandomSettings.
#pragma once

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "reading/input.h"

namespace morvelin::testing {

struct RandomProblem {
  std::vector<std::string> components;
  std::vector<fuggoseg> deps;

  // A token a line: a dependency whose left side is empty stands at the
  // start of its line, where the reader does not join it to the token before.
  std::string text() const {
    std::string out;
    for (const auto& c : components) out += c + "\n";
    for (const auto& f : deps) {
      std::string side;
      for (const auto& x : f.X) side += (side.empty() ? "" : ",") + x;
      out += side + "->";
      side.clear();
      for (const auto& y : f.Y) side += (side.empty() ? "" : ",") + y;
      out += side + "\n";
    }
    return out;
  }
};

// Names are drawn from A, B, ... (the first `names` of them, the count
// itself drawn at random up to it); Z is a name no component holds.
struct RandomSettings {
  int names = 6;  // at most 7
  int min_components = 0, max_components = 7;
  int min_deps = 0, max_deps = 8;
  int max_lhs = 3, max_rhs = 3;
  int empty_lhs_percent = 10;
  int outside_percent = 8;          // a dependency's name is Z
  int repeat_percent = 10;          // a component repeats the one before
  int stray_comma_percent = 5;      // a component starts with ','
  int wide_percent = 25;            // a component of 300 names W0..W299 is added
  bool smaller_components = false;  // no component holds every name
  int deps_per_name = 0;            // when > 0: up to this many dependencies per name
};

// Many dependencies over few names, so that most left sides are keys.
inline RandomSettings key_rich_settings() {
  RandomSettings s;
  s.min_components = 1;
  s.max_components = 9;
  s.min_deps = 1;
  s.deps_per_name = 3;
  s.max_lhs = 2;
  s.max_rhs = 2;
  s.empty_lhs_percent = 3;
  s.outside_percent = 4;
  s.stray_comma_percent = 0;
  s.wide_percent = 0;
  s.smaller_components = true;
  return s;
}

inline RandomProblem random_problem(std::mt19937& rng, const RandomSettings& s = {}) {
  const char* names[] = {"A", "B", "C", "D", "E", "F", "G"};
  auto number = [&](int least, int most) { return std::uniform_int_distribution<int>(least, most)(rng); };
  auto chance = [&](int percent) { return number(0, 99) < percent; };
  const int attributes = number(s.smaller_components ? 2 : 1, s.names);
  auto pick = [&]() { return std::string(names[number(0, attributes - 1)]); };
  RandomProblem p;
  const int components = number(s.min_components, s.max_components);
  for (int i = 0; i < components; ++i) {
    if (i > 0 && chance(s.repeat_percent)) {
      p.components.push_back(p.components[i - 1]);
      continue;
    }
    std::string text = chance(s.stray_comma_percent) ? "," : "";
    const int size = number(1, s.smaller_components ? std::max(1, attributes - 1) : attributes);
    for (int k = 0; k < size; ++k) text += (k > 0 ? "," : "") + pick();
    p.components.push_back(text);
  }
  // Sometimes a wide component, so that rows keep their cells in a table
  // for a while before a bitmap is worth it.
  if (chance(s.wide_percent)) {
    std::string wide = "W0";
    for (int k = 1; k < 300; ++k) wide += ",W" + std::to_string(k);
    p.components.push_back(wide);
  }
  const int deps = number(s.min_deps, s.deps_per_name > 0 ? s.deps_per_name * attributes : s.max_deps);
  for (int i = 0; i < deps; ++i) {
    fuggoseg f;
    const int left = chance(s.empty_lhs_percent) ? 0 : number(1, s.max_lhs);
    for (int k = 0; k < left; ++k) f.X.push_back(chance(s.outside_percent) ? "Z" : pick());
    const int right = number(1, s.max_rhs);
    for (int k = 0; k < right; ++k) f.Y.push_back(chance(s.outside_percent) ? "Z" : pick());
    p.deps.push_back(f);
  }
  return p;
}

}  // namespace morvelin::testing
