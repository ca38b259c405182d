/*
 * Turns an analysed decomposition into one SQL script, built up in a single string. design_sql
 * writes each component through create_table_start, with column types filtered by safe_type, then
 * the triggers for dependencies no key covers, and last the data migration with a query comparing
 * the join with the source. Columns travel as numbers into the list of UTF-8 names, and subset, on
 * sorted column lists, settles both which table refers to which and which dependencies need a
 * trigger. The order counts: keys and triggers exist before the migration inserts its rows, so
 * those rows are checked too.
 */
#include "tables/ddl.h"

#include <algorithm>
#include <set>

#include "base/encoding.h"
#include "tables/databases.h"

namespace morvelin {
namespace {

// A type taken over from the source only when it reads as a type: words,
// digits and a parenthesised size; anything else is text.
std::string safe_type(const std::string& type) {
  // The type goes into the script unquoted, unlike a name, so an empty or overlong one is replaced
  // outright.
  if (type.empty() || type.size() > 64) return "TEXT";
  int depth = 0;
  // NUMERIC(10,2) passes, its depth going 0, 1, 0. A quote or a semicolon gives TEXT, and so do a
  // nested parenthesis (depth 2) and a closing one that comes first (depth -1).
  for (const char c : type) {
    // The cast matters: std::isalnum is undefined for a negative char, which a byte of a non-ASCII
    // name may be.
    const bool plain = std::isalnum(static_cast<unsigned char>(c)) || c == ' ' || c == '_' || c == ',';
    if (c == '(') ++depth;
    if (c == ')') --depth;
    if (!(plain || c == '(' || c == ')') || depth < 0 || depth > 1) return "TEXT";
  }
  // An unclosed parenthesis, as in "VARCHAR(20", ends at depth 1 and would swallow the column
  // definitions after it.
  return depth == 0 ? type : "TEXT";
}

// Both lists must be sorted ascending, as std::includes demands; an empty `small` is a subset of
// anything.
bool subset(const std::vector<int>& small, const std::vector<int>& large) {
  return std::includes(large.begin(), large.end(), small.begin(), small.end());
}

// One table of the design. `columns` and `keys` hold column numbers of the schema; keys[0] becomes
// the primary key, and design_sql makes sure there is one. `analysis` is borrowed from the
// caller's forms.
struct Component {
  std::string name;
  std::vector<int> columns;
  std::vector<std::vector<int>> keys;
  const ComponentAnalysis* analysis;
};

}  // namespace

std::string create_table_start(const std::string& name, const std::vector<std::string>& names,
                               const std::vector<int>& columns, const std::vector<std::vector<int>>& keys,
                               const std::vector<std::string>& types) {
  std::string sql = "CREATE TABLE " + quoted_identifier(name) + " (\n";
  for (const int c : columns) {
    // The binary search needs keys[0] sorted. Without keys no column is marked NOT NULL here,
    // although all of them then form the primary key.
    const bool in_key = !keys.empty() && std::binary_search(keys[0].begin(), keys[0].end(), c);
    // Each column line can end in a comma because the PRIMARY KEY clause always follows.
    sql += "  " + quoted_identifier(names[static_cast<std::size_t>(c)]) + " " +
           (types.empty() ? std::string("TEXT") : types[static_cast<std::size_t>(c)]) + (in_key ? " NOT NULL" : "") +
           ",\n";
  }
  sql += "  PRIMARY KEY (" + identifier_list(names, keys.empty() ? columns : keys[0]) + ")";
  for (std::size_t k = 1; k < keys.size(); ++k) sql += ",\n  UNIQUE (" + identifier_list(names, keys[k]) + ")";
  // The parenthesis stays open so that the caller can append foreign keys before closing it.
  return sql;
}

// Matches these exact spellings only; `dialect` is left untouched when the result is false.
bool dialect_named(const std::string& name, Dialect& dialect) {
  if (name == "sqlite" || name == "SQLite") {
    dialect = Dialect::kSqlite;
    return true;
  }
  if (name == "postgresql" || name == "postgres" || name == "pg" || name == "PostgreSQL") {
    dialect = Dialect::kPostgres;
    return true;
  }
  return false;
}

DesignSql design_sql(const Schema& schema, const NormalFormsAnalysis& forms, const std::vector<bool>& preserved,
                     Dialect dialect, const TableInput* input, Encoding encoding, std::size_t max_cells) {
  DesignSql out;
  std::vector<std::string> names;
  for (const std::string& n : schema.columns) names.push_back(convert(n, encoding, Encoding::kUtf8));
  const bool postgres = dialect == Dialect::kPostgres;
  // The column types: the source's where its dialect is this one.
  std::vector<std::string> types(names.size(), "TEXT");
  // A type name means something only in its own dialect, so with any other source every column
  // stays TEXT.
  if (input != nullptr && input->types_of == (postgres ? "postgresql" : "sqlite"))
    for (std::size_t c = 0; c < names.size(); ++c) {
      const std::size_t at = input->table.column(names[c]);
      // `types` may be shorter than the column list; a column not found or without a type stays
      // TEXT.
      if (at != std::string::npos && at < input->table.types.size()) types[c] = safe_type(input->table.types[at]);
    }
  std::vector<Component> components;
  for (std::size_t i = 0; i < forms.analyses.size(); ++i) {
    const ComponentAnalysis& a = forms.analyses[i];
    std::vector<std::vector<int>> keys = a.keys;
    if (keys.empty()) keys.push_back(a.names);  // every column: the rows are a set
    components.push_back({"R" + std::to_string(i + 1), a.names, keys, &a});
  }
  // An alias of the result's script, so each early return below hands back everything written so
  // far.
  std::string& sql = out.script;
  sql += std::string("-- morvelin: the design as ") + (postgres ? "PostgreSQL" : "SQLite") +
         " tables, one per component.\n";
  sql += "-- Each table's primary key is a candidate key of its component, UNIQUE its other keys.\n";
  // SQLite does not enforce foreign keys by default; each connection has to switch them on.
  if (!postgres) sql += "PRAGMA foreign_keys = ON;\n";
  sql += "\n";
  std::string foreign_keys;  // PostgreSQL's, after the tables
  for (const Component& t : components) {
    sql += create_table_start(t.name, names, t.columns, t.keys, types);
    // A component that holds another's primary key refers to it (not both
    // ways: two that hold each other's keys are one fact split in two).
    // Checked at the end of a transaction, so that the rows may come in
    // any order. PostgreSQL wants the table referred to made first: its
    // foreign keys come after every table.
    for (const Component& other : components)
      if (&other != &t && subset(other.keys[0], t.columns) && !subset(t.keys[0], other.columns)) {
        // With R1(A, B) keyed by A and R2(A, C) keyed by A and C, R2 holds A while R1 lacks C, so
        // R2 refers to R1 and not the other way round.
        const std::string key = "FOREIGN KEY (" + identifier_list(names, other.keys[0]) + ") REFERENCES " +
                                quoted_identifier(other.name) + " (" + identifier_list(names, other.keys[0]) +
                                ") DEFERRABLE INITIALLY DEFERRED";
        if (postgres)
          foreign_keys += "ALTER TABLE " + quoted_identifier(t.name) + " ADD " + key + ";\n";
        else
          sql += ",\n  " + key;
        ++out.foreign_keys;
      }
    sql += "\n);\n";
    ++out.tables;
  }
  sql += foreign_keys;
  // Dependencies no key enforces: inside a component (its left side no
  // superkey there), or lost by the decomposition (over the join).
  std::string join;
  // NATURAL JOIN matches columns by name, which works because every component table names a shared
  // column alike.
  for (const Component& t : components) join += (join.empty() ? "" : " NATURAL JOIN ") + quoted_identifier(t.name);
  struct Enforced {
    std::string written;
    std::vector<int> lhs, rhs;
    std::vector<const Component*> on;  // the tables whose changes may break it
    std::string relation;              // what it is checked over
  };
  // `on` points into `components`, which must not grow or move from here on.
  std::vector<Enforced> enforced;
  for (const Component& t : components)
    for (const Schema::Dependency& d : t.analysis->cover) {
      // Sorted in a copy, since subset needs order and the cover is const.
      std::vector<int> lhs = d.lhs;
      std::sort(lhs.begin(), lhs.end());
      // A left side containing a key is already unique. With key A, the dependency A, B -> C is
      // skipped, while B -> C gets a trigger.
      if (std::any_of(t.keys.begin(), t.keys.end(), [&](const std::vector<int>& k) { return subset(k, lhs); }))
        continue;
      enforced.push_back({convert(dependency_text(schema, d), encoding, Encoding::kUtf8),
                          lhs,
                          d.rhs,
                          {&t},
                          quoted_identifier(t.name)});
    }
  std::vector<const Component*> all;
  for (const Component& t : components) all.push_back(&t);
  for (std::size_t i = 0; i < schema.deps.size() && i < preserved.size(); ++i)
    if (!preserved[i])
      enforced.push_back({convert(dependency_text(schema, schema.deps[i]), encoding, Encoding::kUtf8),
                          schema.deps[i].lhs, schema.deps[i].rhs, all, "(SELECT * FROM " + join + ") AS j"});
  if (!enforced.empty())
    sql +=
        "\n-- Dependencies no key enforces, enforced by triggers: the database refuses a change\n"
        "-- after which the rows break one.\n";
  for (std::size_t i = 0; i < enforced.size(); ++i) {
    const Enforced& e = enforced[i];
    std::vector<std::string> x, y;
    for (const int c : e.lhs) x.push_back(quoted_identifier(names[static_cast<std::size_t>(c)]));
    for (const int c : e.rhs) y.push_back(quoted_identifier(names[static_cast<std::size_t>(c)]));
    // A scalar subquery in parentheses, so the same text serves in plpgsql's IF and in SQLite's
    // WHEN.
    const std::string broken = "(" + violation_count_sql(e.relation, x, y, NullRule::kEqual, false) + ") > 0";
    const std::string message = sql_literal("morvelin: " + e.written + " would be broken");
    const std::string id = "fd" + std::to_string(i + 1);
    sql += "-- " + e.written + "\n";
    if (postgres) {
      std::string tag = "$morvelin$";
      while (sql.find(tag) != std::string::npos && broken.find(tag) != std::string::npos) tag.insert(1, "x");
      // One function per dependency, shared by the triggers of all tables it is checked over. The
      // result of an AFTER trigger is ignored, hence RETURN NULL.
      sql += "CREATE FUNCTION " + quoted_identifier("check_" + id) + "() RETURNS trigger LANGUAGE plpgsql AS " + tag +
             "\nBEGIN\n  IF " + broken + " THEN\n    RAISE EXCEPTION " + message +
             ";\n  END IF;\n  RETURN NULL;\nEND\n" + tag + ";\n";
      for (const Component* t : e.on) {
        // No trigger on DELETE: removing rows only shrinks a table or the join, and cannot create
        // two rows that disagree.
        sql += "CREATE TRIGGER " + quoted_identifier(t->name + "_" + id) + " AFTER INSERT OR UPDATE ON " +
               quoted_identifier(t->name) + " FOR EACH STATEMENT EXECUTE FUNCTION " + quoted_identifier("check_" + id) +
               "();\n";
        ++out.triggers;
      }
    } else {
      // A SQLite trigger takes a single event, so each table gets two, with the event in the name
      // to keep them apart. They fire per row, so the check runs again for each row changed.
      for (const Component* t : e.on)
        for (const char* event : {"INSERT", "UPDATE"}) {
          sql += "CREATE TRIGGER " + quoted_identifier(t->name + "_" + id + "_" + event) + " AFTER " + event + " ON " +
                 quoted_identifier(t->name) + " WHEN " + broken + " BEGIN SELECT RAISE(ABORT, " + message + "); END;\n";
          ++out.triggers;
        }
    }
  }
  // The migration: the table's distinct rows into each component, then the
  // proof that the join gives back exactly those rows.
  if (input == nullptr || !has_rows(*input)) return out;
  const Table& t = input->table;
  // Maps each schema column to its place in the table, whose columns may stand in another order.
  std::vector<std::size_t> at(names.size(), std::string::npos);
  for (std::size_t c = 0; c < names.size(); ++c) at[c] = t.column(names[c]);
  // Without every column there is nothing complete to migrate; the script then ends with the
  // tables and triggers.
  if (std::any_of(at.begin(), at.end(), [](std::size_t c) { return c == std::string::npos; })) return out;
  std::string source;
  if (!input->sql_name.empty()) {
    source = quoted_identifier(input->sql_name);
  } else {
    // Caps the rows written out as literals. The test comes before anything is appended, so no
    // half-written source table is left behind.
    if (t.rows * names.size() > max_cells) return out;
    // A file's rows come along as a table of their own.
    source = quoted_identifier("source");
    sql += "\n-- The rows of " + t.source + ".\nCREATE TABLE " + source + " (";
    for (std::size_t c = 0; c < names.size(); ++c) sql += (c ? ", " : "") + quoted_identifier(names[c]) + " TEXT";
    sql += ");\n";
    for (std::size_t r = 0; r < t.rows; ++r) {
      // A missing cell becomes NULL rather than an empty literal, keeping the two apart.
      sql += "INSERT INTO " + source + " VALUES (";
      for (std::size_t c = 0; c < names.size(); ++c)
        sql += (c ? ", " : "") + (t.is_missing(at[c], r) ? std::string("NULL") : sql_literal(t.text(at[c], r)));
      sql += ");\n";
    }
  }
  // A source's columns by their own names, renamed as the problem names them.
  auto source_column = [&](int c) {
    // For a column C renamed from cust_id this gives "cust_id" AS "C". The table written out above
    // already uses the schema's names and needs no alias.
    std::string own = names[static_cast<std::size_t>(c)];
    if (!input->sql_name.empty())
      for (const auto& [from, to] : input->renamed)
        if (to == own) own = from;
    return quoted_identifier(own) + (own == names[static_cast<std::size_t>(c)]
                                         ? ""
                                         : " AS " + quoted_identifier(names[static_cast<std::size_t>(c)]));
  };
  std::vector<int> every(names.size());
  for (std::size_t c = 0; c < every.size(); ++c) every[c] = static_cast<int>(c);
  std::string all_columns, source_columns;
  for (const int c : every) {
    // Both lists follow the schema's order because EXCEPT compares columns by position, and a
    // natural join's own column order differs.
    all_columns += (all_columns.empty() ? "" : ", ") + quoted_identifier(names[static_cast<std::size_t>(c)]);
    source_columns += (source_columns.empty() ? "" : ", ") + source_column(c);
  }
  sql += "\n-- The migration: each component gets the distinct rows of its columns.\nBEGIN;\n";
  for (const Component& comp : components) {
    std::string list;
    for (const int c : comp.columns) list += (list.empty() ? "" : ", ") + source_column(c);
    // DISTINCT is needed for the primary key: rows (1, x, p) and (1, x, q) both project to (1, x)
    // on the first two columns.
    sql += "INSERT INTO " + quoted_identifier(comp.name) + " (" + identifier_list(names, comp.columns) +
           ") SELECT DISTINCT " + list + " FROM " + source + ";\n";
  }
  // The deferred foreign keys are checked here, so the components can be filled in any order.
  sql += "COMMIT;\n";
  const std::string original = "SELECT DISTINCT " + source_columns + " FROM " + source;
  const std::string joined = "SELECT " + all_columns + " FROM " + join;
  sql +=
      "\n-- The proof: the natural join of the components holds exactly the original rows.\n"
      "-- spurious: rows of the join the table lacks (a lossy join); missing: rows of the\n"
      "-- table the join lacks (a row with a NULL in a shared column joins with none). Both 0\n"
      "-- when the decomposition is lossless on these rows.\n";
  // Rows (1, x, p) and (2, x, q) split into AB and BC join on x into 4 rows: original_rows 2,
  // joined_rows 4, spurious 2, missing 0.
  sql += "SELECT (SELECT COUNT(*) FROM (" + original +
         ") AS o) AS original_rows,\n"
         "       (SELECT COUNT(*) FROM (" +
         joined +
         ") AS j) AS joined_rows,\n"
         "       (SELECT COUNT(*) FROM (" +
         joined + " EXCEPT " + original +
         ") AS s) AS spurious,\n"
         "       (SELECT COUNT(*) FROM (" +
         original + " EXCEPT " + joined + ") AS m) AS missing;\n";
  // Set only once the whole migration is written; the earlier returns leave it false and the cell
  // counts at 0.
  out.migrates = true;
  // What the design saves, in cells.
  std::set<std::vector<std::uint32_t>> distinct;
  for (std::size_t r = 0; r < t.rows; ++r) {
    std::vector<std::uint32_t> row;
    // Value numbers stand in for the texts. They are stored in schema order, so a component's
    // column numbers index the row directly.
    for (const std::size_t c : at) row.push_back(t.cells[c][r]);
    distinct.insert(row);
  }
  out.cells_before = distinct.size() * names.size();
  for (const Component& comp : components) {
    std::set<std::vector<std::uint32_t>> projected;
    // Projecting the distinct rows is enough, as repeated rows would project alike.
    for (const std::vector<std::uint32_t>& row : distinct) {
      std::vector<std::uint32_t> part;
      for (const int c : comp.columns) part.push_back(row[static_cast<std::size_t>(c)]);
      projected.insert(part);
    }
    // Six distinct rows of A, B, C with two values of A and A -> B take 18 cells; split into AB
    // and AC they take 2 * 2 + 6 * 2 = 16.
    out.cells_after += projected.size() * comp.columns.size();
  }
  return out;
}

}  // namespace morvelin
