/*
 * Tests a decomposition for losslessness by a chase on nested maps. Each component's row holds 0
 * for the attributes found in it and a positive symbol for the others; equalize then merges
 * symbols between rows that agree on a dependency's left side, until a pass changes nothing. A row
 * of zeros means lossless.
 */
#include "literal_chase.h"

#include <map>

#include "drivers/lossless_test.h"

namespace morvelin::bench {

namespace {

using MapTableau = std::map<std::string, std::map<std::string, int>>;

void equalize(const std::vector<std::string>& components, int a, int b, MapTableau& t,
              const std::vector<std::string>& names) {
  for (const std::string& y : names) {
    // Both symbols are copied first, since the loop below overwrites their cells. The smaller
    // stays, so 0 beats any other.
    const int va = t[components[a]][y];
    const int vb = t[components[b]][y];
    const int kept = va < vb ? va : vb;
    const int dropped = va < vb ? vb : va;
    for (const std::string& row : components)
      if (t[row][y] == dropped) t[row][y] = kept;
  }
}

}  // namespace

bool literal_chase(const std::vector<std::string>& components, const std::vector<fuggoseg>& deps) {
  std::vector<std::string> universe;
  attributal(universe, components);
  MapTableau t;
  for (std::size_t i = 0; i < components.size(); ++i)
    for (const std::string& a : universe)
      t[components[i]][a] = components[i].find(a) != std::string::npos ? 0 : static_cast<int>(i) + 1;
  const int n = static_cast<int>(components.size());
  MapTableau snapshot;
  // Merging only lowers symbols, so a pass without change must come.
  do {
    snapshot = t;
    for (const fuggoseg& f : deps)
      for (int i = 0; i + 1 < n; ++i)
        for (int k = i + 1; k < n; ++k) {
          bool agree = true;
          for (const std::string& x : f.X) agree = agree && t[components[i]][x] == t[components[k]][x];
          if (agree) equalize(components, i, k, t, f.Y);
        }
  } while (t != snapshot);
  for (const std::string& c : components) {
    bool all = true;
    for (const std::string& a : universe) all = all && t[c][a] == 0;
    if (all) return true;
  }
  return false;
}

}  // namespace morvelin::bench
