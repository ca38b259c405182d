// Attribute closures with their steps: --closure A,B.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "base/transcript.h"
#include "problem/tableau.h"
#include "reading/diagnostics.h"

namespace morvelin {

class Json;
struct JsonNames;

struct ClosureTrace {
  struct Step {
    int dep;                 // in the schema
    std::vector<int> added;  // the names it added, in the order reached
  };
  std::vector<int> start;            // the columns asked for, distinct, as given
  std::vector<std::string> unknown;  // names asked for that no column has
  std::vector<int> closure;          // every column reached, sorted
  std::vector<Step> steps;           // in the order the closure grew
};

// The schema's columns by name, for names asked for on the command line.
class ColumnsByName {
 public:
  explicit ColumnsByName(const Schema& schema);
  // The columns of `names` (joined by ','), distinct, in the order given;
  // a name no column has goes to `unknown` once, and with `number_unknown`
  // stands for the column after the schema's at its place in `unknown`.
  std::vector<int> columns(std::string_view names, std::vector<std::string>& unknown, bool number_unknown) const;

 private:
  std::size_t size_;
  std::unordered_map<std::string_view, int> column_of_;
};

// The closure of `names` (names joined by ',', as in a component) under the
// schema's dependencies, by the counting algorithm.
ClosureTrace closure_trace(const Schema& schema, const std::string& names);
// The same from columns, in the order given (`unknown` left empty).
ClosureTrace closure_trace(const Schema& schema, std::vector<int> start);

// Writes "Lezárt: {A,B}+", a line per dependency that added names
// ("A->C: C"), then "{A,B}+ = A,B,C". Names no column has stand in the
// closure, as each is in its own.
void write_closure(Transcript& out, const Schema& schema, const ClosureTrace& trace);

// One closure as a JSON object: the names asked for, the closure and its
// steps; names the schema lacks are listed by their text.
std::string closure_json(const JsonNames& j, const ClosureTrace& trace);

}  // namespace morvelin
