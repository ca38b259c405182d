// Rows that show why the theory matters, on the problem's own design:
//  - a component below BCNF: two rows that repeat the fact X -> A of a
//    dependency whose left side is no key, the update that makes them
//    disagree, the insertion that needs a key value it does not have, the
//    deletion that loses the fact;
//  - a dependency the decomposition does not preserve: rows of the
//    components, each table keeping its own keys, and an insertion every
//    key accepts after which the join breaks the dependency;
//  - a lossy decomposition with a table read: the spurious rows of that
//    table's own join.
// In the report, and as an SQL script that runs as it stands and shows
// each by a query.
#pragma once

#include <string>
#include <vector>

#include "analyses/normal_forms.h"
#include "base/transcript.h"
#include "problem/tableau.h"
#include "tables/table_report.h"

namespace morvelin {

// Rows as a table draws them (every text UTF-8).
struct WhyTable {
  std::string name;  // "R1 (A,B,C)", "join"
  std::vector<std::string> columns;
  std::vector<std::vector<std::string>> rows;
};

// One thing the rows show: a component's anomalies ("anomaly"), a lost
// dependency ("lost"), a lossy join's spurious rows ("spurious").
struct WhyCase {
  std::string kind;
  std::string dependency;  // the witness or the lost one; empty for "spurious"
  std::vector<WhyTable> tables;
};

struct WhyRows {
  std::string script;  // UTF-8
  std::vector<WhyCase> cases;
};

// Writes the rows to `out` and returns the script; `lossless` the verdict.
WhyRows write_why(Transcript& out, const Schema& schema, const NormalFormsAnalysis& forms,
                  const std::vector<bool>& preserved, bool lossless, const TableInput* input, std::size_t max_rows);

}  // namespace morvelin
