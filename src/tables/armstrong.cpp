/*
 * Builds a small table of numbers in which exactly the implied functional dependencies hold, and
 * writes it as CSV. Sets of names are 64-bit masks, bit c for column c, so a union or subset test
 * is one operation. The closed sets are visited in turn, and each that is a largest one without
 * some name becomes a row. Rows are built only once the enumeration has ended within its budget,
 * so a stopped or too wide result has none.
 */
#include "tables/armstrong.h"

#include <algorithm>

namespace morvelin {
namespace {

using Set = std::uint64_t;

struct Rules {
  std::vector<std::pair<Set, Set>> fds;
  Set all = 0;
  Set closure(Set x) const {
    for (bool grew = true; grew;) {
      grew = false;
      for (const auto& [lhs, rhs] : fds)
        if ((lhs & ~x) == 0 && (rhs & ~x) != 0) x |= rhs, grew = true;
    }
    return x;
  }
};

// The closed sets in lectic order (Ganter's NextClosure), each once.
template <typename Visit>
bool closed_sets(const Rules& rules, std::size_t n, std::size_t budget, Visit visit) {
  Set current = rules.closure(0);
  std::size_t count = 0;
  while (true) {
    if (++count > budget) return false;
    visit(current);
    if (current == rules.all) return true;
    bool found = false;
    for (std::size_t i = n; i-- > 0 && !found;) {
      const Set b = Set{1} << i;
      if (current & b) continue;
      // The step is taken only when the closure adds no name before i, which keeps the order and
      // meets no set twice. With A -> B over A, B the sets come as {}, {B}, {A, B}.
      const Set lower = b - 1;  // the names before i
      const Set next = rules.closure((current & lower) | b);
      if ((next & lower & ~current) == 0) current = next, found = true;
    }
    if (!found) return true;
  }
}

}  // namespace

ArmstrongRelation armstrong_relation(const Dependencies& schema, std::size_t budget) {
  ArmstrongRelation out;
  const std::size_t n = schema.columns.size();
  if (n > 64) {
    out.too_wide = true;
    return out;
  }
  Rules rules;
  // Shifting a 64-bit value by 64 is undefined, so the full mask for 64 names is written apart.
  rules.all = n == 64 ? ~Set{0} : (Set{1} << n) - 1;
  for (const Dependencies::Dependency& d : schema.deps) {
    Set lhs = 0, rhs = 0;
    for (const int c : d.lhs) lhs |= Set{1} << c;
    for (const int c : d.rhs) rhs |= Set{1} << c;
    rules.fds.emplace_back(lhs, rhs);
  }
  // A closed set is a largest one without name a when adding any other
  // name brings a in.
  std::vector<Set> generators;
  out.stopped = !closed_sets(rules, n, budget, [&](Set closed) {
    ++out.closed_sets;
    for (std::size_t a = 0; a < n; ++a) {
      const Set bit_a = Set{1} << a;
      if (closed & bit_a) continue;
      bool largest = true;
      for (std::size_t b = 0; b < n && largest; ++b) {
        const Set bit_b = Set{1} << b;
        if (b != a && !(closed & bit_b) && !(rules.closure(closed | bit_b) & bit_a)) largest = false;
      }
      if (largest) {
        generators.push_back(closed);
        // One such name is enough: going on could store the same set again for another name.
        return;
      }
    }
  });
  if (out.stopped) return out;
  out.rows.emplace_back(n, 0);
  for (std::size_t g = 0; g < generators.size(); ++g) {
    std::vector<std::uint32_t> row(n);
    // With A -> B the generators {} and {B} give the rows 1,1 and 2,0 after 0,0.
    for (std::size_t c = 0; c < n; ++c) row[c] = (generators[g] >> c & 1) ? 0 : static_cast<std::uint32_t>(g + 1);
    out.rows.push_back(std::move(row));
  }
  return out;
}

std::string armstrong_csv(const Dependencies& schema, const ArmstrongRelation& relation) {
  std::string out;
  auto field = [](const std::string& text) {
    if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
    std::string quoted = "\"";
    for (const char c : text) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + "\"";
  };
  for (std::size_t c = 0; c < schema.columns.size(); ++c) out += (c ? "," : "") + field(schema.columns[c]);
  out += "\n";
  for (const std::vector<std::uint32_t>& row : relation.rows) {
    for (std::size_t c = 0; c < row.size(); ++c) out += (c ? "," : "") + std::to_string(row[c]);
    out += "\n";
  }
  return out;
}

}  // namespace morvelin
