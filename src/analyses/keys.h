// Every candidate key of the whole schema: the names of the components and
// the names only the dependencies use.
//
// Lucchesi and Osborn: from a key K and a dependency X->Y whose right side
// meets K, the set S = X ∪ (K − Y) still determines everything, so it holds
// a key; minimizing S finds it. Starting from one key and doing this for
// every key found and every dependency finds every key, in time polynomial
// in the number of keys (it never enumerates subsets). A name on no right
// side is in every key; a name on right sides only is in none.
#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "base/transcript.h"
#include "problem/tableau.h"

namespace morvelin {

class Json;
struct JsonNames;

// How many keys the search keeps when --max-keys is not given.
inline constexpr std::size_t kDefaultMaxKeys = 1000;

struct CandidateKeys {
  std::vector<std::vector<int>> keys;  // each sorted by column; in the order found
  bool complete = true;                // false: the search stopped at its limit with more keys left
  std::size_t found = 0;               // keys found, one more than kept when not complete
};

// Finds keys until all are found or `limit` are kept and one more is found.
// `progress(found)` is called now and then while it runs.
CandidateKeys candidate_keys(const Dependencies& schema, std::size_t limit,
                             const std::function<void(std::size_t)>& progress = {});

// The keys section's result, computed once for its text and its JSON: the
// keys kept, listed as every section lists keys (fewest names first, then by
// their names in order), and, when every key is known, the prime and
// non-prime names.
struct KeyList {
  CandidateKeys found;
  std::vector<int> prime, nonprime;  // empty while found.complete is false
};
KeyList list_keys(const Dependencies& schema, std::size_t limit, const std::function<void(std::size_t)>& progress = {});

// Writes "Kulcsok:", how the search went, the keys, their number or where
// the search stopped, why each is minimal, and the prime and non-prime
// attributes when every key is known.
void write_keys(Transcript& out, const Dependencies& schema, const KeyList& keys);

// The section's JSON fields: the keys, whether the list is complete, and
// when it is the prime and nonprime names.
void write_keys_json(Json& json, const JsonNames& j, const KeyList& keys);

}  // namespace morvelin
