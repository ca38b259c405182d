/*
 * Writes benchmark problems as text: a line of comma-joined names per component, then a line per
 * dependency with an arrow between its sides. attribute_name supplies the padded names; one
 * generator draws its problem from a seed, the others lay out fixed chains or components that
 * share the name K.
 */
#include "problems.h"

#include <algorithm>
#include <ostream>
#include <random>
#include <vector>

namespace morvelin::bench {

// Pads to the width of the largest index, count - 1: with count 11, index 3 gives a03. i must lie
// from 0 to count - 1, since a longer number would make the unsigned width difference wrap.
std::string attribute_name(int i, int count) {
  std::string digits = std::to_string(i);
  const std::size_t width = std::to_string(std::max(count - 1, 0)).size();
  return "a" + std::string(width - digits.size(), '0') + digits;
}

void write_random(std::ostream& out, int components, int attributes, int deps, unsigned seed) {
  std::mt19937 rng(seed);
  std::uniform_int_distribution<int> attribute(0, attributes - 1);
  auto distinct = [&](int n) {
    std::vector<int> picked;
    // The cap at attributes lets the loop end when n exceeds the number of names.
    while (static_cast<int>(picked.size()) < std::min(n, attributes)) {
      const int a = attribute(rng);
      if (std::find(picked.begin(), picked.end(), a) == picked.end()) picked.push_back(a);
    }
    return picked;
  };
  auto write_names = [&](const std::vector<int>& names) {
    for (std::size_t k = 0; k < names.size(); ++k) out << (k > 0 ? "," : "") << attribute_name(names[k], attributes);
  };
  for (int i = 0; i < components; ++i) {
    write_names(distinct(std::uniform_int_distribution<int>(2, 6)(rng)));
    out << '\n';
  }
  std::uniform_int_distribution<int> side(1, 2);
  for (int i = 0; i < deps; ++i) {
    write_names(distinct(side(rng)));
    out << "->";
    write_names(distinct(side(rng)));
    out << '\n';
  }
}

void write_reversed_chain(std::ostream& out, int length, bool broken) {
  const int names = length + 1;
  for (int i = 0; i < length; ++i) out << attribute_name(i, names) << ',' << attribute_name(i + 1, names) << '\n';
  // With length 5 and broken, i = 2 is skipped: a2->a3 is missing and the chain splits there.
  for (int i = length - 1; i >= 0; --i)
    if (!broken || i != length / 2) out << attribute_name(i, names) << "->" << attribute_name(i + 1, names) << '\n';
}

void write_forward_chain(std::ostream& out, int length) {
  const int names = length + 1;
  for (int i = 0; i < length; ++i) out << attribute_name(i, names) << ',' << attribute_name(i + 1, names) << '\n';
  for (int i = 0; i < length; ++i) out << attribute_name(i, names) << "->" << attribute_name(i + 1, names) << '\n';
}

void write_shared_key(std::ostream& out, int components) {
  for (int i = 0; i < components; ++i) out << "K," << attribute_name(i, components) << '\n';
  for (int i = 0; i < components; ++i) out << "K->" << attribute_name(i, components) << '\n';
}

void write_outside_key(std::ostream& out, int components) {
  for (int i = 0; i < components; ++i) out << "K," << attribute_name(i, components) << '\n';
  // substr(1) drops the leading a, so a03 becomes Z03.
  for (int i = 0; i < components; ++i) out << "K->Z" << attribute_name(i, components).substr(1) << '\n';
}

}  // namespace morvelin::bench
