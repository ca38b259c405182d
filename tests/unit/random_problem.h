// Random problems for checking fast chases against the pass-by-pass one.
#pragma once

#include <random>
#include <string>
#include <vector>

#include "input.h"

namespace morvelin {

// A random problem over few names, so that rows agree often. Components may
// hold stray commas or repeat; dependencies may have empty sides and use
// names that no component holds.
struct RandomProblem {
  std::vector<std::string> components;
  std::vector<fuggoseg> deps;

  std::string text() const {
    std::string out;
    for (const auto& c : components) out += c + " ";
    for (const auto& f : deps) {
      std::string side;
      for (const auto& x : f.X) side += (side.empty() ? "" : ",") + x;
      out += side + "->";
      side.clear();
      for (const auto& y : f.Y) side += (side.empty() ? "" : ",") + y;
      out += side + " ";
    }
    return out;
  }
};

inline RandomProblem random_problem(std::mt19937& rng) {
  const char* names[] = {"A", "B", "C", "D", "E", "F", "Z"};
  const int attributes = std::uniform_int_distribution<int>(1, 6)(rng);
  auto pick = [&](int n) { return names[std::uniform_int_distribution<int>(0, n - 1)(rng)]; };
  auto chance = [&](int percent) { return std::uniform_int_distribution<int>(0, 99)(rng) < percent; };
  RandomProblem p;
  const int components = std::uniform_int_distribution<int>(0, 7)(rng);
  for (int i = 0; i < components; ++i) {
    if (i > 0 && chance(10)) {
      p.components.push_back(p.components[i - 1]);
      continue;
    }
    std::string text = chance(5) ? "," : "";
    const int size = std::uniform_int_distribution<int>(1, attributes)(rng);
    for (int k = 0; k < size; ++k) text += std::string(k > 0 ? "," : "") + pick(attributes);
    p.components.push_back(text);
  }
  // Sometimes a wide component, so that rows keep their cells in a table
  // for a while before a bitmap is worth it.
  if (chance(25)) {
    std::string wide = "W0";
    for (int k = 1; k < 300; ++k) wide += ",W" + std::to_string(k);
    p.components.push_back(wide);
  }
  const int deps = std::uniform_int_distribution<int>(0, 8)(rng);
  for (int i = 0; i < deps; ++i) {
    fuggoseg f;
    const int left = chance(10) ? 0 : std::uniform_int_distribution<int>(1, 3)(rng);
    for (int k = 0; k < left; ++k) f.X.push_back(chance(8) ? "Z" : pick(attributes));
    const int right = std::uniform_int_distribution<int>(1, 3)(rng);
    for (int k = 0; k < right; ++k) f.Y.push_back(chance(8) ? "Z" : pick(attributes));
    p.deps.push_back(f);
  }
  return p;
}

// A problem with many dependencies over few names, so that most left sides
// are keys: their closures reach every name the dependencies use.
inline RandomProblem key_rich_problem(std::mt19937& rng) {
  const char* names[] = {"A", "B", "C", "D", "E", "F", "Z"};
  const int attributes = std::uniform_int_distribution<int>(2, 6)(rng);
  auto pick = [&](int n) { return names[std::uniform_int_distribution<int>(0, n - 1)(rng)]; };
  auto chance = [&](int percent) { return std::uniform_int_distribution<int>(0, 99)(rng) < percent; };
  RandomProblem p;
  const int components = std::uniform_int_distribution<int>(1, 9)(rng);
  for (int i = 0; i < components; ++i) {
    if (i > 0 && chance(10)) {
      p.components.push_back(p.components[i - 1]);
      continue;
    }
    std::string text;
    const int size = std::uniform_int_distribution<int>(1, std::max(1, attributes - 1))(rng);
    for (int k = 0; k < size; ++k) text += std::string(k > 0 ? "," : "") + pick(attributes);
    p.components.push_back(text);
  }
  const int deps = std::uniform_int_distribution<int>(1, 3 * attributes)(rng);
  for (int i = 0; i < deps; ++i) {
    fuggoseg f;
    const int left = chance(3) ? 0 : std::uniform_int_distribution<int>(1, 2)(rng);
    for (int k = 0; k < left; ++k) f.X.push_back(pick(attributes));
    const int right = std::uniform_int_distribution<int>(1, 2)(rng);
    for (int k = 0; k < right; ++k) f.Y.push_back(chance(4) ? "Z" : pick(attributes));
    p.deps.push_back(f);
  }
  return p;
}

}  // namespace morvelin
