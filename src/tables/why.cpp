/*
 * Shows by small examples what is wrong with a decomposition, in the report and again as an SQL
 * script and as tables for the caller. It goes through components below BCNF, then dependencies
 * that are not preserved, then the extra rows of a lossy join. The first two parts invent rows
 * whose cells agree or differ as closures dictate; the last uses the rows of the given table.
 * Names become UTF-8 at the start and stay so in script and tables, while report lines are
 * converted back to the input's encoding.
 */
#include "tables/why.h"

#include <algorithm>
#include <set>

#include "analyses/preservation.h"
#include "base/encoding.h"
#include "base/texts.h"
#include "tables/check.h"
#include "tables/databases.h"
#include "tables/ddl.h"

namespace morvelin {
namespace {

// A row over the schema's columns: each cell its column's name and a
// number, "A1", "A2", so that equal cells read as equal.
using Variants = std::vector<int>;

// Within a column, two cells are equal exactly when their numbers are, which is how the examples
// make rows agree or differ.
std::string cell(const std::vector<std::string>& names, int c, int variant) {
  return names[static_cast<std::size_t>(c)] + std::to_string(variant);
}

// `row` covers the whole schema and is indexed by column number, not by place in `columns`, so the
// same row can be printed for any component. Columns A and B of a row of ones give "A=A1, B=B1".
std::string row_text(const std::vector<std::string>& names, const std::vector<int>& columns, const Variants& row) {
  std::string out;
  for (const int c : columns)
    out += (out.empty() ? "" : ", ") + names[static_cast<std::size_t>(c)] + "=" +
           cell(names, c, row[static_cast<std::size_t>(c)]);
  return out;
}

std::string plain_names(const std::vector<std::string>& names, const std::vector<int>& columns) {
  std::string out;
  for (const int c : columns) out += (out.empty() ? "" : ",") + names[static_cast<std::size_t>(c)];
  return out;
}

// Goes with names_of: both follow the order of `columns`, so a header and its rows line up only
// when made from the same list.
std::vector<std::string> cells_of(const std::vector<std::string>& names, const std::vector<int>& columns,
                                  const Variants& row) {
  std::vector<std::string> out;
  for (const int c : columns) out.push_back(cell(names, c, row[static_cast<std::size_t>(c)]));
  return out;
}

std::vector<std::string> names_of(const std::vector<std::string>& names, const std::vector<int>& columns) {
  std::vector<std::string> out;
  for (const int c : columns) out.push_back(names[static_cast<std::size_t>(c)]);
  return out;
}

// The INSERT's identifier list must be built from the same `columns`, or values land under the
// wrong names.
std::string values_sql(const std::vector<std::string>& names, const std::vector<int>& columns, const Variants& row) {
  std::string out;
  for (const int c : columns)
    out += (out.empty() ? "" : ", ") + sql_literal(cell(names, c, row[static_cast<std::size_t>(c)]));
  return "(" + out + ")";
}

// The closure of `start` under `deps`, within `names`.
std::vector<int> closure_within(std::vector<int> start, const std::vector<Schema::Dependency>& deps) {
  // `start` stays sorted from here on, because std::includes and std::binary_search need it; `lhs`
  // is copied and sorted below for the same reason.
  std::sort(start.begin(), start.end());
  // Repeats until a full pass adds nothing, since one dependency can enable another listed before
  // it. With B->C, A->B and the start A, the first pass adds B, the second C, and the third ends
  // the loop.
  for (bool grew = true; grew;) {
    grew = false;
    for (const Schema::Dependency& d : deps) {
      std::vector<int> lhs = d.lhs;
      std::sort(lhs.begin(), lhs.end());
      if (!std::includes(start.begin(), start.end(), lhs.begin(), lhs.end())) continue;
      for (const int c : d.rhs)
        if (!std::binary_search(start.begin(), start.end(), c)) {
          // Inserted at its sorted place. The loop walks d.rhs, so growing `start` does not
          // disturb it.
          start.insert(std::upper_bound(start.begin(), start.end(), c), c);
          grew = true;
        }
    }
  }
  return start;
}

// `relation` goes in as it stands: the caller quotes a table name or passes a subquery with its
// alias. Column names and the label are quoted here.
std::string count_query(const std::string& relation, const std::vector<std::string>& names, const std::vector<int>& lhs,
                        const std::vector<int>& rhs, const std::string& label) {
  std::vector<std::string> x, y;
  for (const int c : lhs) x.push_back(quoted_identifier(names[static_cast<std::size_t>(c)]));
  for (const int c : rhs) y.push_back(quoted_identifier(names[static_cast<std::size_t>(c)]));
  return "SELECT (" + violation_count_sql(relation, x, y, NullRule::kEqual, false) + ") AS " +
         quoted_identifier(label) + ";\n";
}

}  // namespace

// `preserved` runs parallel to schema.deps, and `input` may be null, in which case the part on the
// table's own rows is skipped.
WhyRows write_why(Transcript& out, const Schema& schema, const NormalFormsAnalysis& forms,
                  const std::vector<bool>& preserved, bool lossless, const TableInput* input, std::size_t max_rows) {
  WhyRows result;
  // An alias of the script in the result, so whatever is appended here reaches the caller.
  std::string& sql = result.script;
  const Encoding encoding = out.input_encoding();
  std::vector<std::string> names;
  for (const std::string& n : schema.columns) names.push_back(convert(n, encoding, Encoding::kUtf8));
  const auto user = [&](const std::string& utf8) { return convert(utf8, Encoding::kUtf8, encoding); };
  const auto component_name = [&](std::size_t i) {
    return "R" + std::to_string(i + 1) + " (" + user(plain_names(names, forms.analyses[i].names)) + ")";
  };
  // Components below BCNF: the anomalies of the fact their witness repeats.
  for (std::size_t i = 0; i < forms.analyses.size(); ++i) {
    const ComponentAnalysis& a = forms.analyses[i];
    if (!a.not_bcnf) continue;
    const NormalFormWitness& w = *a.not_bcnf;
    // All that the witness's left side determines under this component's dependencies; the two
    // rows must agree on it to respect them.
    std::vector<int> agree = closure_within(w.lhs, a.cover);
    Variants first(names.size(), 1), second(names.size(), 1);
    // For a component A, B, C with only A->B, the closure of A is A, B: the rows are A1 B1 C1 and
    // A1 B1 C2, and the fact A1, B1 stands twice.
    for (const int c : a.names)
      if (!std::binary_search(agree.begin(), agree.end(), c)) second[static_cast<std::size_t>(c)] = 2;
    // Comes in the input's encoding, so it is printed as it is and converted to UTF-8 for the
    // script and the cases.
    const std::string dependency = witness_text(schema, w);
    std::vector<int> fact = w.lhs;
    fact.push_back(w.rhs);
    // `third` stands for a fact the table does not hold yet, and `changed` is the first row with
    // the repeated value altered, B1 to B2 in the example.
    Variants third(names.size(), 3), changed = first;
    changed[static_cast<std::size_t>(w.rhs)] = 2;
    // With no key listed, all the component's columns together serve as one.
    const std::vector<int> key = a.keys.empty() ? a.names : a.keys[0];
    out.end_line()
        .own(fill(words(text::kWhyAnomaly), {{"{component}", component_name(i)}, {"{dependency}", dependency}}))
        .end_line();
    out.user("  " + user(row_text(names, a.names, first))).end_line();
    out.user("  " + user(row_text(names, a.names, second))).end_line();
    out.own(fill(words(text::kWhyUpdate),
                 {{"{value}", user(row_text(names, {w.rhs}, changed))}, {"{dependency}", dependency}}))
        .end_line();
    out.own(fill(words(text::kWhyInsert),
                 {{"{fact}", user(row_text(names, fact, third))}, {"{key}", user(plain_names(names, key))}}))
        .end_line();
    out.own(fill(words(text::kWhyDelete), {{"{fact}", user(row_text(names, fact, first))}})).end_line();
    result.cases.push_back({"anomaly",
                            convert(dependency, encoding, Encoding::kUtf8),
                            {{"R" + std::to_string(i + 1) + " (" + plain_names(names, a.names) + ")",
                              names_of(names, a.names),
                              {cells_of(names, a.names, first), cells_of(names, a.names, second)}}}});
    // The same on a real table.
    const std::string table = "R" + std::to_string(i + 1);
    std::string where;
    // Picks the first row alone. The left side of a BCNF violation does not determine a whole key,
    // so the second row has a 2 in some key column; with the key A, C only the first row has both
    // A1 and C1.
    for (const int c : key)
      where += (where.empty() ? "" : " AND ") + quoted_identifier(names[static_cast<std::size_t>(c)]) + " = " +
               sql_literal(cell(names, c, 1));
    sql += "\n-- " + table + ": not in BCNF, " + convert(dependency, encoding, Encoding::kUtf8) +
           " repeats its fact.\n" + create_table_start(table, names, a.names, a.keys, {}) + "\n);\n";
    sql += "INSERT INTO " + quoted_identifier(table) + " (" + identifier_list(names, a.names) + ") VALUES " +
           values_sql(names, a.names, first) + ", " + values_sql(names, a.names, second) + ";\n";
    sql += "-- The update anomaly: one row changed, the two disagree (the count is 1).\n";
    sql += "UPDATE " + quoted_identifier(table) + " SET " + quoted_identifier(names[static_cast<std::size_t>(w.rhs)]) +
           " = " + sql_literal(cell(names, w.rhs, 2)) + " WHERE " + where + ";\n";
    // After the update A1 stands with B2 in one row and B1 in the other: one left-side value with
    // two right sides.
    sql += count_query(quoted_identifier(table), names, w.lhs, {w.rhs},
                       convert(dependency, encoding, Encoding::kUtf8) + " broken");
    // Only SQL comments are added here, so the script does not attempt the insertion and runs on.
    sql += "-- The insertion anomaly: the key has no value, so this would be refused:\n-- INSERT INTO " +
           quoted_identifier(table) + " (" + identifier_list(names, fact) + ") VALUES " +
           values_sql(names, fact, third) + ";\n-- The deletion anomaly: deleting both rows loses the fact too.\n";
  }
  // Lost dependencies: two rows agreeing on what the components' own
  // dependencies give of X (the closure Z), differing elsewhere.
  for (std::size_t d = 0; d < schema.deps.size() && d < preserved.size(); ++d) {
    if (preserved[d]) continue;
    const PreservationTrace trace = preservation_trace(schema, d);
    Variants first(names.size(), 1), second(names.size(), 2);
    // With z = A, B in a schema A, B, C the rows are A1 B1 C1 and A1 B1 C2, so a lost A,B->C is
    // broken while each component sees only its part.
    for (const int c : trace.z) second[static_cast<std::size_t>(c)] = 1;
    const std::string dependency = dependency_text(schema, schema.deps[d]);
    out.end_line().own(fill(words(text::kWhyLost), {{"{dependency}", dependency}})).end_line();
    WhyCase lost{"lost", convert(dependency, encoding, Encoding::kUtf8), {}};
    sql += "\n-- " + convert(dependency, encoding, Encoding::kUtf8) +
           " is lost: each table's keys accept the second rows, the join breaks it.\n";
    std::string join;
    for (std::size_t i = 0; i < forms.analyses.size(); ++i) {
      const ComponentAnalysis& a = forms.analyses[i];
      // The dependency's number keeps these tables apart from those of other lost dependencies and
      // from the plain R1, R2 of the anomalies.
      const std::string table = "lost" + std::to_string(d + 1) + "_R" + std::to_string(i + 1);
      // A natural join matches columns by name, so the tables have to keep the schema's column
      // names.
      join += (join.empty() ? "" : " NATURAL JOIN ") + quoted_identifier(table);
      // True when the component lies within z. Both rows then look alike there, and a second
      // INSERT would only repeat the first row and its keys.
      const bool same = std::all_of(a.names.begin(), a.names.end(), [&](int c) {
        return first[static_cast<std::size_t>(c)] == second[static_cast<std::size_t>(c)];
      });
      std::string rows = "(" + row_text(names, a.names, first) + ")";
      if (!same) rows += "; (" + row_text(names, a.names, second) + ")";
      WhyTable drawn{"R" + std::to_string(i + 1) + " (" + plain_names(names, a.names) + ")",
                     names_of(names, a.names),
                     {cells_of(names, a.names, first)}};
      if (!same) drawn.rows.push_back(cells_of(names, a.names, second));
      lost.tables.push_back(std::move(drawn));
      out.user("  " + component_name(i) + ": " + user(rows)).end_line();
      sql += create_table_start(table, names, a.names, a.keys, {}) + "\n);\n";
      sql += "INSERT INTO " + quoted_identifier(table) + " (" + identifier_list(names, a.names) + ") VALUES " +
             values_sql(names, a.names, first) + ";\n";
      if (!same)
        sql += "INSERT INTO " + quoted_identifier(table) + " (" + identifier_list(names, a.names) + ") VALUES " +
               values_sql(names, a.names, second) + ";\n";
    }
    // Every column of the schema, for showing the joined rows at full width.
    std::vector<int> every(names.size());
    for (std::size_t c = 0; c < every.size(); ++c) every[c] = static_cast<int>(c);
    out.own(text::kWhyJoined).end_line();
    out.user("  " + user(row_text(names, every, first))).end_line();
    out.user("  " + user(row_text(names, every, second))).end_line();
    lost.tables.push_back(
        {"join", names_of(names, every), {cells_of(names, every, first), cells_of(names, every, second)}});
    result.cases.push_back(std::move(lost));
    // The joined tables become a subquery named j, so the same counting query works on them as on
    // a single table.
    sql += count_query("(SELECT * FROM " + join + ") AS j", names, schema.deps[d].lhs, schema.deps[d].rhs,
                       convert(dependency, encoding, Encoding::kUtf8) + " broken in the join");
  }
  // A lossy join, on the table's own rows.
  if (!lossless && input != nullptr && has_rows(*input)) {
    std::vector<Columns> parts;
    bool known = true;
    for (const ComponentAnalysis& a : forms.analyses) {
      Columns part;
      for (const int c : a.names) {
        const std::size_t at = input->table.column(names[static_cast<std::size_t>(c)]);
        // One column not found rules out the whole part. The npos pushed below does no harm, since
        // `parts` is used only when `known` is still true.
        known = known && at != std::string::npos;
        part.push_back(at);
      }
      parts.push_back(part);
    }
    if (known) {
      const Spurious spurious = spurious_rows(input->table, parts, max_rows);
      out.end_line();
      // Undecided is tested before the count, which says nothing when the limit on rows cut the
      // work short.
      if (!spurious.decided) {
        out.own(fill(words(text::kCheckUndecided), {{"{rows}", std::to_string(max_rows)}})).end_line();
      } else if (spurious.count == 0) {
        out.own(text::kWhySpuriousNone).end_line();
      } else {
        // Reports the full count, while the lines after it show only the rows kept in
        // spurious.first.
        out.own(fill(words(text::kWhySpurious), {{"{count}", std::to_string(spurious.count)}})).end_line();
        WhyTable drawn{"join", input->table.columns, {}};
        for (const TableRow& row : spurious.first) {
          std::string line;
          std::vector<std::string> cells;
          for (std::size_t c = 0; c < row.size(); ++c) {
            line += (c ? ", " : "") + input->table.columns[c] + "=" + input->table.values[c][row[c]];
            cells.push_back(input->table.values[c][row[c]]);
          }
          out.user("  " + user(line)).end_line();
          drawn.rows.push_back(std::move(cells));
        }
        // No single dependency is to blame here, so that text stays empty; nothing is added to the
        // script either.
        result.cases.push_back({"spurious", "", {std::move(drawn)}});
      }
    }
  }
  // The heading is put in front last, so that a script with no parts stays empty.
  if (!sql.empty()) sql = "-- morvelin: rows that show why, each part with a query that shows it.\n" + sql;
  return result;
}

}  // namespace morvelin
