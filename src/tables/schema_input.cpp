/*
 * Turns SQL schema text into a catalogue of tables, keys and foreign keys, and that catalogue into
 * the text of a problem. Whether the SQL comes from a file, from SQLite or from PostgreSQL, it
 * takes one path: tokens_of cuts it up, and Parser walks the tokens with a single cursor and fills
 * the Catalog. Constraints it knows are read, the rest is noted or skipped. Order matters: ALTER
 * TABLE and CREATE UNIQUE INDEX find just the tables created before them. problem_from_catalog
 * needs the finished catalogue, since a foreign key may refer to a table that comes later.
 */
#include "tables/schema_input.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <map>

#include "base/files.h"
#include "tables/databases.h"

#ifdef MORVELIN_HAVE_SQLITE
#include <sqlite3.h>
#endif

namespace morvelin {
namespace {

// The kind keeps a quoted name apart from a word: is() matches words alone, so a column written
// "unique" in quotes stays a name and never starts a constraint.
struct Token {
  enum Kind { kWord, kQuoted, kString, kSymbol } kind;
  std::string text;
  bool is(const char* keyword) const {
    // The keyword must be given in upper case, as only the token's letters are folded.
    if (kind != kWord || text.size() != std::char_traits<char>::length(keyword)) return false;
    for (std::size_t i = 0; i < text.size(); ++i)
      if (std::toupper(static_cast<unsigned char>(text[i])) != keyword[i]) return false;
    return true;
  }
  bool symbol(char c) const { return kind == kSymbol && text.size() == 1 && text[0] == c; }
  bool name() const { return kind == kWord || kind == kQuoted; }
};

// SQL's tokens: words, quoted names ("x", `x`, [x]), strings, symbols;
// comments dropped.
std::vector<Token> tokens_of(const std::string& sql) {
  std::vector<Token> out;
  std::size_t i = 0;
  // Starts on the opening mark and leaves `i` after the closing one. A doubled mark stands for
  // one, so 'it''s' gives it's; a name in brackets has no such doubling. A text that is never
  // closed runs to the end of the input.
  auto quoted = [&](char close, Token::Kind kind) {
    std::string text;
    ++i;
    while (i < sql.size()) {
      if (sql[i] == close) {
        if (close != ']' && i + 1 < sql.size() && sql[i + 1] == close) {
          text += close;
          i += 2;
          continue;
        }
        ++i;
        break;
      }
      text += sql[i++];
    }
    out.push_back({kind, text});
  };
  while (i < sql.size()) {
    const char c = sql[i];
    if (std::isspace(static_cast<unsigned char>(c))) {
      ++i;
    } else if (c == '-' && i + 1 < sql.size() && sql[i + 1] == '-') {
      while (i < sql.size() && sql[i] != '\n') ++i;
    } else if (c == '/' && i + 1 < sql.size() && sql[i + 1] == '*') {
      const std::size_t end = sql.find("*/", i + 2);
      // A comment that is never closed takes the rest of the text. Without the test, npos + 2
      // would wrap round to 1 and the scan would start over.
      i = end == std::string::npos ? sql.size() : end + 2;
    } else if (c == '"') {
      quoted('"', Token::kQuoted);
    } else if (c == '`') {
      quoted('`', Token::kQuoted);
    } else if (c == '[') {
      quoted(']', Token::kQuoted);
    } else if (c == '\'') {
      quoted('\'', Token::kString);
    } else if (std::isalnum(static_cast<unsigned char>(c)) || c == '_' || static_cast<unsigned char>(c) >= 0x80) {
      // Digits count, so 10 is a word as well; bytes from 0x80 up are taken in to keep UTF-8 names
      // whole.
      std::string word;
      while (i < sql.size() && (std::isalnum(static_cast<unsigned char>(sql[i])) || sql[i] == '_' || sql[i] == '$' ||
                                static_cast<unsigned char>(sql[i]) >= 0x80))
        word += sql[i++];
      out.push_back({Token::kWord, word});
    } else {
      out.push_back({Token::kSymbol, std::string(1, c)});
      ++i;
    }
  }
  return out;
}

// Each reading method starts at the cursor and leaves it after what it took. A method may return
// early, because the loops in create_table() and statements() skip whatever is left of an item or
// a statement.
class Parser {
 public:
  Parser(std::vector<Token> tokens, Catalog& catalog) : t_(std::move(tokens)), catalog_(catalog) {}

  // The last step passes the semicolon, so each round moves forward even when statement() took
  // nothing. A semicolon inside parentheses does not end the statement.
  void statements() {
    while (at_ < t_.size()) {
      const std::size_t start = at_;
      statement();
      // To the end of the statement, whatever was left of it.
      int depth = 0;
      if (at_ < start) at_ = start;
      while (at_ < t_.size() && !(depth == 0 && t_[at_].symbol(';'))) {
        if (t_[at_].symbol('(')) ++depth;
        if (t_[at_].symbol(')')) --depth;
        ++at_;
      }
      ++at_;
    }
  }

 private:
  const Token& peek(std::size_t ahead = 0) const {
    // Past the last token every look gives a semicolon, so a text cut short reads like a statement
    // that ended. It is static because a reference to it is returned.
    static const Token end{Token::kSymbol, ";"};
    return at_ + ahead < t_.size() ? t_[at_ + ahead] : end;
  }
  // Moves only on a match, so calls joined by || try alternatives and calls joined by && read a
  // sequence.
  bool accept(const char* keyword) {
    if (!peek().is(keyword)) return false;
    ++at_;
    return true;
  }
  bool accept_symbol(char c) {
    if (!peek().symbol(c)) return false;
    ++at_;
    return true;
  }
  // A name, schema-qualified or not: the last part.
  std::string qualified_name() {
    // public.orders gives orders. With no name at the cursor the result is empty and the cursor
    // stays.
    std::string name = peek().name() ? t_[at_++].text : std::string();
    while (peek().symbol('.') && peek(1).name()) {
      at_ += 1;
      name = t_[at_++].text;
    }
    return name;
  }
  // ( a, b, ... ): false when an item is no plain name (an expression).
  bool name_list(std::vector<std::string>& names) {
    if (!accept_symbol('(')) return false;
    // In (lower(email)) the word `lower` is pushed before its parenthesis shows it to be a call,
    // so the names count only when the result is true. The list is read to its closing parenthesis
    // either way, which lets unique_index() look for WHERE behind it.
    bool plain = true;
    int depth = 1;
    while (at_ < t_.size() && depth > 0) {
      const Token& token = t_[at_++];
      if (token.symbol('('))
        ++depth, plain = false;
      else if (token.symbol(')'))
        --depth;
      else if (depth == 1 && token.name() && !token.is("ASC") && !token.is("DESC") && !token.is("COLLATE"))
        names.push_back(token.text);
      else if (depth == 1 && !token.symbol(',') && !token.is("ASC") && !token.is("DESC"))
        plain = plain && token.kind == Token::kWord;
    }
    return plain;
  }
  // The pointer goes into catalog_.tables and holds only until the next table is pushed there, so
  // it is used within one statement and not kept.
  CatalogTable* table_named(const std::string& name) {
    for (CatalogTable& table : catalog_.tables)
      if (table.name == name) return &table;
    return nullptr;
  }
  void skip_balanced() {
    if (!accept_symbol('(')) return;
    int depth = 1;
    while (at_ < t_.size() && depth > 0) {
      if (t_[at_].symbol('(')) ++depth;
      if (t_[at_].symbol(')')) --depth;
      ++at_;
    }
  }

  void statement() {
    if (accept("CREATE")) {
      accept("TEMP") || accept("TEMPORARY") || accept("UNLOGGED");
      if (accept("TABLE")) return create_table();
      if (accept("UNIQUE") && accept("INDEX")) return unique_index();
      if (peek().is("INDEX")) return;  // an index that is no key says nothing of dependencies
      catalog_.notes.push_back("CREATE " + peek().text + ": not read");
      return;
    }
    if (accept("ALTER") && accept("TABLE")) {
      accept("ONLY");
      accept("IF") && accept("EXISTS");
      // The added constraint goes through the same reader as one inside CREATE TABLE.
      CatalogTable* table = table_named(qualified_name());
      if (table == nullptr || !accept("ADD")) return;
      table_constraint(*table);
    }
  }

  void create_table() {
    if (accept("IF")) accept("NOT"), accept("EXISTS");
    CatalogTable table;
    table.name = qualified_name();
    // Without a parenthesis there is no column list to read.
    if (!accept_symbol('(')) {
      catalog_.notes.push_back(table.name + ": CREATE TABLE ... AS not read");
      return;
    }
    while (at_ < t_.size() && !accept_symbol(')')) {
      // The constraint is tried first: column() takes any name, and would make a column called
      // PRIMARY out of a table's key.
      if (!table_constraint(table)) column(table);
      // To the item's end.
      int depth = 0;
      // This also guarantees progress: an item that neither reader understood is passed over here
      // up to its comma or the closing parenthesis.
      while (at_ < t_.size() && !(depth == 0 && (peek().symbol(',') || peek().symbol(')')))) {
        if (peek().symbol('(')) ++depth;
        if (peek().symbol(')')) --depth;
        ++at_;
      }
      accept_symbol(',');
    }
    catalog_.tables.push_back(std::move(table));
  }

  // A table constraint at the cursor, read; false when the item is a column.
  bool table_constraint(CatalogTable& table) {
    // The constraint's own name is stepped over.
    if (accept("CONSTRAINT")) ++at_;
    if (accept("PRIMARY")) {
      accept("KEY");
      std::vector<std::string> key;
      name_list(key);
      // In front, wherever it was declared: problem_from_catalog() takes keys[0] for a foreign key
      // that names no referred columns.
      table.keys.insert(table.keys.begin(), key);
      return true;
    }
    if (accept("UNIQUE")) {
      accept("KEY") || accept("INDEX");
      std::vector<std::string> key;
      if (name_list(key))
        table.keys.push_back(key);
      else
        catalog_.notes.push_back(table.name + ": UNIQUE on an expression not read");
      return true;
    }
    if (accept("FOREIGN")) {
      accept("KEY");
      CatalogTable::ForeignKey fk;
      name_list(fk.columns);
      if (accept("REFERENCES")) {
        fk.table = qualified_name();
        // With no list after the table's name nothing is read and `referred` stays empty, which
        // stands for the other table's first key.
        name_list(fk.referred);
      }
      table.foreign_keys.push_back(fk);
      return true;
    }
    if (accept("CHECK") || accept("EXCLUDE")) {
      // The keyword just accepted is at at_ - 1, so the note shows it as written. Its condition is
      // left for the caller to skip.
      catalog_.notes.push_back(table.name + ": " + t_[at_ - 1].text + " not read");
      return true;
    }
    return false;
  }

  void column(CatalogTable& table) {
    if (!peek().name()) return;
    const std::string name = t_[at_++].text;
    table.columns.push_back(name);
    // Depth keeps the comma of numeric(10,2) from ending the column, and words inside parentheses
    // from being read as constraints.
    int depth = 0;
    while (at_ < t_.size() && !(depth == 0 && (peek().symbol(',') || peek().symbol(')')))) {
      if (depth == 0 && accept("PRIMARY")) {
        accept("KEY");
        table.keys.insert(table.keys.begin(), {name});
      } else if (depth == 0 && accept("UNIQUE")) {
        table.keys.push_back({name});
      } else if (depth == 0 && accept("REFERENCES")) {
        CatalogTable::ForeignKey fk{{name}, qualified_name(), {}};
        name_list(fk.referred);
        table.foreign_keys.push_back(fk);
      } else if (depth == 0 && accept("CHECK")) {
        catalog_.notes.push_back(table.name + "." + name + ": CHECK not read");
        skip_balanced();
      } else {
        if (peek().symbol('(')) ++depth;
        if (peek().symbol(')')) --depth;
        ++at_;
      }
    }
  }

  void unique_index() {
    if (accept("IF")) accept("NOT"), accept("EXISTS");
    // The index may have no name, in which case ON comes at once.
    if (!peek().is("ON")) qualified_name();
    if (!accept("ON")) return;
    accept("ONLY");
    CatalogTable* table = table_named(qualified_name());
    if (accept("USING")) ++at_;
    std::vector<std::string> key;
    const bool plain = name_list(key);
    if (table == nullptr) return;
    // Such an index makes the key unique only among the rows its condition picks, so the key need
    // not determine the columns over the whole table.
    if (peek().is("WHERE")) {
      catalog_.notes.push_back(table->name + ": partial unique index not read");
    } else if (!plain) {
      catalog_.notes.push_back(table->name + ": unique index on an expression not read");
    } else {
      table->keys.push_back(key);
    }
  }

  std::vector<Token> t_;
  // Index of the next unread token, moved by every reading method.
  std::size_t at_ = 0;
  Catalog& catalog_;
};

#ifdef MORVELIN_HAVE_SQLITE
bool sqlite_catalog(const std::string& path, Catalog& catalog, TableError& error) {
  sqlite3* db = nullptr;
  // Opened for reading only, so a path that does not exist is an error and no empty database is
  // created there.
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    error.kind = TableErrorKind::kDatabase;
    error.detail = db != nullptr ? sqlite3_errmsg(db) : "SQLite";
    // A failed open can still hand back a handle that has to be released. The message belongs to
    // that handle, so it is read first.
    sqlite3_close(db);
    return false;
  }
  // SQLite keeps each table's CREATE statement as it was written.
  std::string sql;
  sqlite3_stmt* statement = nullptr;
  // Indexes sort last, since the comparison gives 0 for tables and 1 for indexes, and
  // unique_index() needs its table to be there. Indexes that SQLite makes by itself for a
  // constraint have no SQL and drop out. The underscore is escaped because LIKE takes a bare one
  // for any character.
  if (sqlite3_prepare_v2(db,
                         "SELECT sql FROM sqlite_master WHERE sql IS NOT NULL AND name NOT LIKE 'sqlite\\_%' ESCAPE "
                         "'\\' ORDER BY type = 'index', rowid",
                         -1, &statement, nullptr) == SQLITE_OK)
    while (sqlite3_step(statement) == SQLITE_ROW)
      sql += reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)) + std::string(";\n");
  // Finalised before the close, which SQLite refuses while a statement is open.
  sqlite3_finalize(statement);
  sqlite3_close(db);
  catalog = parse_create_tables(sql);
  return true;
}
#endif

}  // namespace

Catalog parse_create_tables(const std::string& sql) {
  Catalog catalog;
  Parser(tokens_of(sql), catalog).statements();
  return catalog;
}

bool read_catalog(const std::string& source, Catalog& catalog, TableError& error) {
  switch (source_kind(source)) {
    case SourceKind::kSqlite:
#ifdef MORVELIN_HAVE_SQLITE
      if (!sqlite_catalog(source, catalog, error)) return false;
      catalog.source = source;
      return true;
#else
      error.kind = TableErrorKind::kNotBuiltIn;
      return false;
#endif
    case SourceKind::kPostgres: {
      // PostgreSQL keeps no CREATE statements: its catalogue is asked for
      // the same facts, as statements the parser reads.
      std::string sql;
      if (!postgres_catalog_sql(source, sql, error)) return false;
      catalog = parse_create_tables(sql);
      // Set after parsing, which returns a whole new Catalog. The connection string, which can
      // hold a password, is not carried into it.
      catalog.source = "PostgreSQL";
      return true;
    }
    case SourceKind::kCsv: {
      // A source of this kind is taken as SQL text here, not as rows.
      std::string sql;
      int cause = 0;
      if (!read_file(source, sql, cause, 64 * kMegabyte)) {
        error = TableError{TableErrorKind::kUnreadable, cause, 0, 0, 0, {}};
        return false;
      }
      catalog = parse_create_tables(sql);
      catalog.source = source;
      return true;
    }
  }
  return false;
}

std::string problem_from_catalog(Catalog& catalog) {
  // A column's name in the problem: "table.column", or, for a foreign key's
  // column, the name of the column it refers to; as the notation can hold
  // it, two names never made one.
  std::map<std::string, std::string> written;
  NotationNames fresh_name;
  // The first call for a raw name settles its written form and adds at most one note; later calls
  // return the same form, which is what makes joined tables share a column. "t.a b" becomes t.a_b,
  // and a later "t.a_b" becomes t.a_b_2.
  auto notation = [&](const std::string& raw) {
    const auto [at, fresh] = written.emplace(raw, std::string());
    if (!fresh) return at->second;
    const std::string unique = fresh_name(raw);
    if (unique != raw) catalog.notes.push_back(raw + ": named " + unique);
    return at->second = unique;
  };
  // Follows foreign keys to the end of the chain: if a.x refers to b.y and b.y to c.z, all three
  // are c.z. A std::function, because the lambda calls itself.
  std::function<std::string(const CatalogTable&, const std::string&, int)> name_of =
      [&](const CatalogTable& table, const std::string& column, int depth) -> std::string {
    for (const CatalogTable::ForeignKey& fk : table.foreign_keys) {
      const auto at = std::find(fk.columns.begin(), fk.columns.end(), column);
      // The depth limit ends a cycle of tables that refer to each other; beyond it the column
      // takes the name of the table reached.
      if (at == fk.columns.end() || depth > 16) continue;
      for (const CatalogTable& other : catalog.tables) {
        // A table that refers to itself is skipped, or a manager column and the id it refers to
        // would become one column of the same table.
        if (other.name != fk.table || &other == &table) continue;
        const std::vector<std::string>& referred =
            !fk.referred.empty() ? fk.referred : (other.keys.empty() ? std::vector<std::string>{} : other.keys[0]);
        // Columns pair up by position. When the other side has none at this position, the search
        // goes on and may end at the column's own name.
        const std::size_t i = static_cast<std::size_t>(at - fk.columns.begin());
        if (i < referred.size()) return name_of(other, referred[i], depth + 1);
      }
    }
    return notation(table.name + "." + column);
  };
  std::string components, deps;
  for (const CatalogTable& table : catalog.tables) {
    if (table.columns.empty()) continue;
    std::vector<std::string> names;
    for (const std::string& c : table.columns) names.push_back(name_of(table, c, 0));
    std::string line;
    for (const std::string& n : names) line += (line.empty() ? "" : ",") + n;
    components += line + "\n";
    for (const std::vector<std::string>& key : table.keys) {
      // For t(a, b, c) with key a this gives t.a->t.b,t.c. A key that covers all the columns
      // leaves the right side empty and writes nothing.
      std::string lhs, rhs;
      for (const std::string& c : key) lhs += (lhs.empty() ? "" : ",") + name_of(table, c, 0);
      for (std::size_t i = 0; i < table.columns.size(); ++i)
        if (std::find(key.begin(), key.end(), table.columns[i]) == key.end())
          rhs += (rhs.empty() ? "" : ",") + names[i];
      if (!lhs.empty() && !rhs.empty()) deps += lhs + "->" + rhs + "\n";
    }
  }
  return components + (deps.empty() ? "" : "\n" + deps);
}

}  // namespace morvelin
