/*
 * Tells databases, connections and text files apart and reads a table from any of them. read_table
 * picks a reader by source_kind. With rows wanted, the reader fills the table; without, it keeps
 * the header alone and leaves a check_fds callback that tests dependencies later, by SQL in a
 * database or by streaming a CSV file again. The SQL callbacks share ownership of the open
 * connection, so it lives as long as they do. Failures while opening come back as a TableError,
 * those in a later callback are thrown as TableFailure. The rest builds SQL text: quoting, the
 * violation query and a PostgreSQL schema written out as statements.
 */
#include "tables/databases.h"

#include <cctype>
#include <cstdio>
#include <fstream>
#include <memory>

#ifdef MORVELIN_HAVE_SQLITE
#include <sqlite3.h>
#endif
#ifdef MORVELIN_HAVE_LIBPQ
#include <dlfcn.h>
#include <libpq-fe.h>
#endif

namespace morvelin {
namespace {

// The most violating groups shown for one dependency; it becomes the LIMIT of the example query.
constexpr std::size_t kExamples = 3;

// rfind from position 0 can match only at the very start, so a long text is not searched through.
bool starts_with(const std::string& text, const char* start) { return text.rfind(start, 0) == 0; }

#if defined(MORVELIN_HAVE_SQLITE) || defined(MORVELIN_HAVE_LIBPQ)
// What the database said, as an error: without the line end libpq ends
// its messages with.
TableError database_error(std::string message) {
  while (!message.empty() && (message.back() == '\n' || message.back() == ' ')) message.pop_back();
  TableError error;
  error.kind = TableErrorKind::kDatabase;
  error.detail = std::move(message);
  return error;
}

// A failure after the table was read, as the run is told of it.
[[noreturn]] void failed_later(std::string message) { throw TableFailure{database_error(std::move(message))}; }

std::string joined_names(const std::vector<std::string>& names) {
  std::string out;
  for (const std::string& n : names) out += (out.empty() ? "" : ", ") + n;
  return out;
}

// The table to read among those a database holds: the one named, or the
// only one. False with `error` when there is none such.
bool pick_table(const std::vector<std::string>& tables, const std::string& wanted, std::string& picked,
                TableError& error) {
  // A named table must match exactly, case included. On a miss the wanted name goes into the
  // error, not the list of those present.
  if (!wanted.empty()) {
    for (const std::string& t : tables)
      if (t == wanted) {
        picked = t;
        return true;
      }
    error.kind = TableErrorKind::kNoTable;
    error.detail = wanted;
    return false;
  }
  if (tables.size() == 1) {
    picked = tables[0];
    return true;
  }
  // No name was given here. An empty database gives kNoTable with an empty detail; two tables "a"
  // and "b" give kManyTables with "a, b".
  error.kind = tables.empty() ? TableErrorKind::kNoTable : TableErrorKind::kManyTables;
  error.detail = joined_names(tables);
  return false;
}
#endif

// The check by SQL over `columns` (the names as the database has them).
template <typename Query>
std::function<std::vector<FdCheck>(const FdSides&)> sql_checker(Query query, std::string table,
                                                                std::vector<std::string> columns, NullRule nulls) {
  // Everything is captured by value, since the check runs after the reader that built it has
  // returned. The copy of `query` is also what holds the connection open.
  auto one = [query, table = std::move(table), columns = std::move(columns), nulls](const Columns& lhs,
                                                                                    const Columns& rhs) {
    // The sides hold column positions. They are looked up in the database's own names, not in
    // those column_names may have altered for the table, or the SQL would ask for columns that do
    // not exist.
    std::vector<std::string> x, y;
    for (const std::size_t c : lhs) x.push_back(quoted_identifier(columns[c]));
    for (const std::size_t c : rhs) y.push_back(quoted_identifier(columns[c]));
    FdCheck out;
    // The count is asked for first, and the second, example query runs only when some group breaks
    // the dependency.
    const std::vector<std::vector<std::string>> count = query(violation_count_sql(table, x, y, nulls, false));
    out.groups = count.empty() || count[0].empty() ? 0 : std::stoul(count[0][0]);
    if (out.groups == 0) return out;
    for (const std::vector<std::string>& values : query(violation_count_sql(table, x, y, nulls, true))) {
      std::string example;
      // The example query returns the left side's values in the order of `lhs`, giving texts such
      // as "city=Brno, zip=60200". With an empty left side it selects a bare 1, which the bound on
      // lhs.size() keeps out, so the example is an empty string.
      for (std::size_t i = 0; i < values.size() && i < lhs.size(); ++i)
        example += (i ? ", " : "") + columns[lhs[i]] + "=" + values[i];
      out.examples.push_back(example);
    }
    return out;
  };
  // The answers stand in the order of the dependencies given, one for each, so a caller can pair
  // them by position.
  return [one](const FdSides& fds) {
    std::vector<FdCheck> out;
    for (const auto& [lhs, rhs] : fds) out.push_back(one(lhs, rhs));
    return out;
  };
}

#ifdef MORVELIN_HAVE_SQLITE
using SqliteHandle = std::unique_ptr<sqlite3, int (*)(sqlite3*)>;
using SqliteStatement = std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)>;

// Rows of a query, every value as text ("NULL" for a null); false with
// what SQLite said when it failed (a lock held past the wait, a damaged
// file).
bool sqlite_rows(sqlite3* db, const std::string& sql, std::vector<std::vector<std::string>>& out,
                 std::string& message) {
  out.clear();
  sqlite3_stmt* raw = nullptr;
  if (sqlite3_prepare_v2(db, sql.c_str(), -1, &raw, nullptr) != SQLITE_OK) {
    message = sqlite3_errmsg(db);
    return false;
  }
  // Owned from here on, so the statement is finalized on every return below. A failed prepare
  // leaves no statement to free.
  SqliteStatement statement(raw, &sqlite3_finalize);
  int step = SQLITE_DONE;
  while ((step = sqlite3_step(raw)) == SQLITE_ROW) {
    std::vector<std::string> row;
    for (int c = 0; c < sqlite3_column_count(raw); ++c) {
      const unsigned char* text = sqlite3_column_text(raw, c);
      row.emplace_back(text == nullptr ? "NULL" : reinterpret_cast<const char*>(text));
    }
    out.push_back(std::move(row));
  }
  // The loop ends on any result but a row. Only SQLITE_DONE means the rows are complete; anything
  // else is an error met midway, and `out` then holds just a part.
  if (step != SQLITE_DONE) {
    message = sqlite3_errmsg(db);
    return false;
  }
  return true;
}

// How long a lock another program holds on the file is waited for.
constexpr int kSqliteWaitMs = 5000;

// Opens the file read-only, lists its tables and views, picks one, and takes the column names from
// a prepared SELECT. That statement is stepped only when rows are wanted; otherwise the connection
// passes on to the checker.
bool read_sqlite(const std::string& path, const TableSettings& settings, TableInput& input, TableError& error) {
  sqlite3* raw = nullptr;
  const int opened = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr);
  // SQLite usually hands out a handle even when opening fails, and it must be closed too, so it is
  // owned before the result is looked at. It is shared because check_fds may need it after this
  // function returns.
  auto db = std::make_shared<SqliteHandle>(raw, &sqlite3_close);
  if (opened != SQLITE_OK) {
    error.kind = TableErrorKind::kDatabase;
    // The handle is null only when SQLite could not allocate it, and then there is none to ask for
    // a message.
    error.detail = raw != nullptr ? sqlite3_errmsg(raw) : "SQLite";
    return false;
  }
  // A writer holding the file locked is waited for a while, then named.
  sqlite3_busy_timeout(raw, kSqliteWaitMs);
  std::vector<std::vector<std::string>> listed;
  if (!sqlite_rows(raw,
                   "SELECT name FROM sqlite_master WHERE type IN ('table', 'view') AND name "
                   "NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY name",
                   listed, error.detail)) {
    error.kind = TableErrorKind::kDatabase;
    return false;
  }
  std::vector<std::string> tables;
  for (const auto& row : listed) tables.push_back(row[0]);
  std::string table;
  if (!pick_table(tables, settings.table, table, error)) return false;
  sqlite3_stmt* statement_raw = nullptr;
  const std::string select = "SELECT * FROM " + quoted_identifier(table);
  if (sqlite3_prepare_v2(raw, select.c_str(), -1, &statement_raw, nullptr) != SQLITE_OK) {
    error.kind = TableErrorKind::kDatabase;
    error.detail = sqlite3_errmsg(raw);
    return false;
  }
  // Declared after `db`, so it is destroyed first: sqlite3_close refuses to close a connection
  // that still has unfinalized statements.
  SqliteStatement statement(statement_raw, &sqlite3_finalize);
  std::vector<std::string> columns, types;
  for (int c = 0; c < sqlite3_column_count(statement_raw); ++c) {
    columns.emplace_back(sqlite3_column_name(statement_raw, c));
    // SQLite has no declared type for a column that is an expression, as in a view, or that was
    // declared without one. An empty text keeps `types` in step with `columns`.
    const char* type = sqlite3_column_decltype(statement_raw, c);
    types.emplace_back(type != nullptr ? type : "");
  }
  // The table gets the tidied names, while `columns` keeps the raw ones for the SQL of the
  // checker.
  TableBuilder builder(column_names(columns), settings.nulls);
  std::vector<std::string_view> cells(columns.size());
  std::vector<char> missing(columns.size());
  int step = SQLITE_DONE;
  // Without settings.rows the && stops before the first step, so no row is fetched and `step`
  // keeps its starting value.
  while (settings.rows && (step = sqlite3_step(statement_raw)) == SQLITE_ROW) {
    for (std::size_t c = 0; c < columns.size(); ++c) {
      const int at = static_cast<int>(c);
      // The type is asked before the text: sqlite3_column_text may convert the value in place,
      // after which its type no longer tells whether it was null.
      missing[c] = sqlite3_column_type(statement_raw, at) == SQLITE_NULL;
      const unsigned char* text = sqlite3_column_text(statement_raw, at);
      // The length is read after the text, so it counts the bytes of the converted form, and zero
      // bytes inside a value are kept. The view points into SQLite's memory and holds only until
      // the next step, so the row must be added within this round.
      cells[c] = text == nullptr ? std::string_view()
                                 : std::string_view(reinterpret_cast<const char*>(text),
                                                    static_cast<std::size_t>(sqlite3_column_bytes(statement_raw, at)));
    }
    builder.add(cells, missing);
    tell_rows_read(settings.progress, builder.rows());
  }
  // An error midway fails the whole read, so a table cut short is not passed off as complete.
  if (settings.rows && step != SQLITE_DONE) {
    error.kind = TableErrorKind::kDatabase;
    error.detail = sqlite3_errmsg(raw);
    return false;
  }
  input.table = builder.finish(path + ": " + table);
  // Set after finish, whose result replaces the whole table and would wipe types stored earlier.
  input.table.types = types;
  input.sql_name = table;
  input.types_of = "sqlite";
  input.rows_read = settings.rows;
  // Only a table whose rows were not read gets a checker; its captured `db` keeps the file open
  // beyond this function.
  if (!settings.rows) {
    input.engine = std::string("SQLite ") + sqlite3_libversion();
    input.check_fds = sql_checker(
        [db](const std::string& sql) {
          std::vector<std::vector<std::string>> out;
          if (std::string message; !sqlite_rows(db->get(), sql, out, message)) failed_later(message);
          return out;
        },
        quoted_identifier(table), columns, settings.nulls);
  }
  return true;
}
#endif

#ifdef MORVELIN_HAVE_LIBPQ
// libpq, loaded when a PostgreSQL table is asked for and not before: the
// library brings OpenSSL, Kerberos and LDAP along, whose loading tripled
// the start of every other run.
struct Libpq {
// Declares a pointer member with the name and type of the libpq function. decltype needs only the
// header's declaration, so nothing is linked. The list below is expanded twice, here for the
// members and in libpq() for the lookups, so a function added to it gets both.
#define MORVELIN_LIBPQ(name) decltype(&::name) name = nullptr;
// clang-format off
#define MORVELIN_LIBPQ_FUNCTIONS \
  MORVELIN_LIBPQ(PQconnectdb) MORVELIN_LIBPQ(PQfinish) MORVELIN_LIBPQ(PQstatus) \
  MORVELIN_LIBPQ(PQerrorMessage) MORVELIN_LIBPQ(PQsetClientEncoding) MORVELIN_LIBPQ(PQexecParams) \
  MORVELIN_LIBPQ(PQexec) MORVELIN_LIBPQ(PQresultStatus) MORVELIN_LIBPQ(PQresultErrorMessage) \
  MORVELIN_LIBPQ(PQclear) MORVELIN_LIBPQ(PQntuples) MORVELIN_LIBPQ(PQnfields) MORVELIN_LIBPQ(PQgetisnull) \
  MORVELIN_LIBPQ(PQgetvalue) MORVELIN_LIBPQ(PQgetlength) MORVELIN_LIBPQ(PQhost) MORVELIN_LIBPQ(PQdb) \
  MORVELIN_LIBPQ(PQserverVersion)
  // clang-format on
  MORVELIN_LIBPQ_FUNCTIONS
#undef MORVELIN_LIBPQ
  bool loaded = false;
};

// The library is loaded at the first call, once, as the initialization of a local static is. It is
// not closed again, since the function pointers must stay valid to the end of the run.
const Libpq& libpq() {
  static const Libpq loaded = [] {
    Libpq pq;
    void* library = dlopen("libpq.so.5", RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) return pq;
    // One function not found leaves `loaded` false, so a library lacking any of them counts as not
    // there. connect_postgres tests this before it calls through a pointer.
    bool all = true;
#define MORVELIN_LIBPQ(name)                                            \
  pq.name = reinterpret_cast<decltype(pq.name)>(dlsym(library, #name)); \
  all = all && pq.name != nullptr;
    MORVELIN_LIBPQ_FUNCTIONS
#undef MORVELIN_LIBPQ
    pq.loaded = all;
    return pq;
  }();
  return loaded;
}
#undef MORVELIN_LIBPQ_FUNCTIONS

using PgConnection = std::unique_ptr<PGconn, decltype(&::PQfinish)>;
using PgResult = std::unique_ptr<PGresult, decltype(&::PQclear)>;

// A query's rows as text, or false with what the server said.
bool pg_rows(PGconn* conn, const std::string& sql, const std::vector<std::string>& parameters,
             std::vector<std::vector<std::string>>& out, std::string& message) {
  // These pointers borrow from `parameters`, which must outlive the call.
  std::vector<const char*> values;
  for (const std::string& p : parameters) values.push_back(p.c_str());
  // PQexecParams takes one statement per call, so BEGIN and DECLARE need a call each. The null
  // types leave it to the server to infer them, and the last 0 asks for results as text.
  PgResult result(libpq().PQexecParams(conn, sql.c_str(), static_cast<int>(values.size()), nullptr, values.data(),
                                       nullptr, nullptr, 0),
                  libpq().PQclear);
  // Statements without rows, such as BEGIN, end in PGRES_COMMAND_OK and give an empty `out`. A
  // null result is reported by libpq as a fatal error, so it needs no test of its own.
  const ExecStatusType status = libpq().PQresultStatus(result.get());
  if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK) {
    message = database_error(libpq().PQresultErrorMessage(result.get())).detail;
    return false;
  }
  out.clear();
  for (int r = 0; r < libpq().PQntuples(result.get()); ++r) {
    std::vector<std::string> row;
    for (int c = 0; c < libpq().PQnfields(result.get()); ++c)
      row.emplace_back(libpq().PQgetisnull(result.get(), r, c) ? "NULL" : libpq().PQgetvalue(result.get(), r, c));
    out.push_back(std::move(row));
  }
  return true;
}

// A connection speaking UTF-8, or none with `error` set.
PgConnection connect_postgres(const std::string& conninfo, TableError& error) {
  // Must come first: without the library the function pointers are null. The null PQfinish handed
  // over as deleter does no harm, as unique_ptr does not call its deleter for a null pointer.
  if (!libpq().loaded) {
    error = database_error("libpq.so.5: not installed (Debian: libpq5)");
    return PgConnection(nullptr, libpq().PQfinish);
  }
  // A failed connection is still an object that holds the message and needs PQfinish, so it is
  // owned before its status is read. Null means it could not be allocated.
  PgConnection conn(libpq().PQconnectdb(conninfo.c_str()), libpq().PQfinish);
  if (!conn || libpq().PQstatus(conn.get()) != CONNECTION_OK) {
    error = database_error(conn ? libpq().PQerrorMessage(conn.get()) : "PostgreSQL");
    return PgConnection(nullptr, libpq().PQfinish);
  }
  libpq().PQsetClientEncoding(conn.get(), "UTF8");
  return conn;
}

// Lists the tables outside the system schemas, picks one and reads its columns from the catalog.
// Rows are then fetched through a cursor, or left in the server with a checker that queries them
// over the same connection.
bool read_postgres(const std::string& conninfo, const TableSettings& settings, TableInput& input, TableError& error) {
  auto conn = std::make_shared<PgConnection>(connect_postgres(conninfo, error));
  PGconn* raw = conn->get();
  if (raw == nullptr) return false;
  auto failed = [&](std::string message) {
    error = database_error(std::move(message));
    return false;
  };
  std::vector<std::vector<std::string>> rows;
  std::string message;
  // `rows` is reused by the queries below; pg_rows clears it on success, so names must be copied
  // out before the next call.
  if (!pg_rows(raw,
               "SELECT table_name FROM information_schema.tables WHERE table_schema NOT IN ('pg_catalog', "
               "'information_schema') ORDER BY table_name",
               {}, rows, message))
    return failed(message);
  std::vector<std::string> tables;
  for (const auto& row : rows) tables.push_back(row[0]);
  std::string table;
  if (!pick_table(tables, settings.table, table, error)) return false;
  // The name goes in as parameter $1 and is compared as a value, so it takes no quoting here. As
  // an identifier in the SELECT below it must be quoted.
  if (!pg_rows(raw,
               "SELECT column_name, data_type FROM information_schema.columns WHERE table_name = $1 AND "
               "table_schema NOT IN ('pg_catalog', 'information_schema') ORDER BY ordinal_position",
               {table}, rows, message))
    return failed(message);
  std::vector<std::string> columns, types;
  for (const auto& row : rows) columns.push_back(row[0]), types.push_back(row[1]);
  TableBuilder builder(column_names(columns), settings.nulls);
  if (settings.rows) {
    // A server-side cursor: the rows come a batch at a time, never all at
    // once in the client's memory.
    std::string list;
    for (const std::string& c : columns) list += (list.empty() ? "" : ", ") + quoted_identifier(c);
    // The cursor lives only inside a transaction, so BEGIN has to come first. On a failure below,
    // closing the connection ends the transaction.
    if (!pg_rows(raw, "BEGIN READ ONLY", {}, rows, message) ||
        !pg_rows(raw, "DECLARE morvelin_rows NO SCROLL CURSOR FOR SELECT " + list + " FROM " + quoted_identifier(table),
                 {}, rows, message))
      return failed(message);
    std::vector<std::string_view> cells(columns.size());
    std::vector<char> missing(columns.size());
    while (true) {
      // A batch with no rows marks the end: 25,000 rows come as 10,000, 10,000 and 5,000, and a
      // fourth fetch finds none.
      PgResult batch(libpq().PQexec(raw, "FETCH 10000 FROM morvelin_rows"), libpq().PQclear);
      if (libpq().PQresultStatus(batch.get()) != PGRES_TUPLES_OK)
        return failed(libpq().PQresultErrorMessage(batch.get()));
      const int n = libpq().PQntuples(batch.get());
      if (n == 0) break;
      for (int r = 0; r < n; ++r) {
        for (std::size_t c = 0; c < columns.size(); ++c) {
          const int at = static_cast<int>(c);
          // libpq gives an empty string for a null, so only this flag tells a null from an empty
          // text.
          missing[c] = libpq().PQgetisnull(batch.get(), r, at) != 0;
          // The view points into `batch`, which is freed at the end of this round, so builder.add
          // has to take the cells before then.
          cells[c] = std::string_view(libpq().PQgetvalue(batch.get(), r, at),
                                      static_cast<std::size_t>(libpq().PQgetlength(batch.get(), r, at)));
        }
        builder.add(cells, missing);
        tell_rows_read(settings.progress, builder.rows());
      }
    }
    // Ends the transaction and with it the cursor. The rows are already in the builder, so the
    // result does not change what was read.
    pg_rows(raw, "COMMIT", {}, rows, message);
  }
  // A host that starts with '/' is the directory of a local socket and is left out of the name
  // below; "db1" gives "PostgreSQL sales@db1: orders" for database sales and table orders.
  const std::string host = libpq().PQhost(raw) != nullptr ? libpq().PQhost(raw) : "";
  // The source as the report names it: never the password.
  input.table = builder.finish(std::string("PostgreSQL ") + libpq().PQdb(raw) +
                               (host.empty() || host[0] == '/' ? "" : "@" + host) + ": " + table);
  input.table.types = types;
  input.sql_name = table;
  input.types_of = "postgresql";
  input.rows_read = settings.rows;
  if (!settings.rows) {
    // The server's version comes as one number: 160002 gives 160002 / 10000 = 16 and 160002 %
    // 10000 = 2, so "PostgreSQL 16.2".
    const int version = libpq().PQserverVersion(raw);
    input.engine = "PostgreSQL " + std::to_string(version / 10000) + "." + std::to_string(version % 10000);
    input.check_fds = sql_checker(
        [conn](const std::string& sql) {
          std::vector<std::vector<std::string>> out;
          if (std::string message; !pg_rows(conn->get(), sql, {}, out, message)) failed_later(message);
          return out;
        },
        quoted_identifier(table), columns, settings.nulls);
  }
  return true;
}
#endif

// The header alone; the rows stream past when the dependencies are checked.
bool read_csv_header(const std::string& name, NullRule nulls, const ReadProgress& progress, TableInput& input,
                     TableError& error) {
  std::vector<std::string> columns;
  const auto header = [&](std::vector<std::string> names) { columns = column_names(std::move(names)); };
  // Returning false ends the reading at the first row, since only the names are wanted.
  const RowSink stop = [](const std::vector<std::string_view>&, const std::vector<char>&) { return false; };
  // A kStopped result is not treated as a failure here, and `error` is cleared after it so that
  // nothing stale reaches the caller.
  if (!stream_csv(name, header, stop, error) && error.kind != TableErrorKind::kStopped) return false;
  error = TableError{};
  input.table = TableBuilder(columns, nulls).finish(name);
  input.rows_read = false;
  // The file was read a moment ago: a failure now (the file changed or
  // went) ends the run, never a check counted on part of the rows.
  input.load_rows = [name, nulls, progress](Table& table) {
    // An error of its own: the callback runs later, when the caller's `error` may be gone. For the
    // same reason name, rule and progress are captured as copies.
    TableError error;
    if (!read_csv(name, nulls, table, error, progress)) throw TableFailure{error};
    return true;
  };
  input.check_fds = [name, nulls, columns, progress](const FdSides& fds) {
    TableError error;
    // The reader handed over starts the file from the beginning each time it is called, with the
    // row count back at zero. The header is ignored, as the names are already known.
    std::vector<FdCheck> out = check_fds_streaming(columns.size(), fds, nulls, columns, [&](const RowSink& sink) {
      std::size_t rows = 0;
      const RowSink counted = [&](const std::vector<std::string_view>& fields, const std::vector<char>& missing) {
        tell_rows_read(progress, ++rows);
        return sink(fields, missing);
      };
      return stream_csv(
          name, [](std::vector<std::string>) {}, counted, error);
    });
    // The reading happens inside check_fds_streaming, which returns only the checks, so a failure
    // is seen through `error`. Throwing drops counts made on part of the file.
    if (error.kind != TableErrorKind::kNone) throw TableFailure{error};
    return out;
  };
  return true;
}

}  // namespace

// Writes the schema as SQL text in three passes: tables with their columns, constraints, then
// unique indexes. Text is appended to `sql`, so what it held before stays, and a failure in a
// later pass leaves the earlier ones in it.
bool postgres_catalog_sql(const std::string& conninfo, std::string& sql, TableError& error) {
#ifdef MORVELIN_HAVE_LIBPQ
  const PgConnection conn = connect_postgres(conninfo, error);
  if (!conn) return false;
  auto failed = [&](std::string message) {
    error = database_error(std::move(message));
    return false;
  };
  std::vector<std::vector<std::string>> rows;
  std::string message;
  const std::string user_schemas = " NOT IN ('pg_catalog', 'information_schema') ";
  if (!pg_rows(conn.get(),
               "SELECT c.table_name, c.column_name FROM information_schema.columns c JOIN information_schema.tables t "
               "ON t.table_schema = c.table_schema AND t.table_name = c.table_name WHERE t.table_type = 'BASE TABLE' "
               "AND c.table_schema" +
                   user_schemas + "ORDER BY c.table_name, c.ordinal_position",
               {}, rows, message))
    return failed(message);
  std::string table;
  // Rows come sorted by table, so a change of name closes one statement and opens the next. Rows
  // (a, x), (a, y), (b, z) give CREATE TABLE "a" ("x", "y"); and CREATE TABLE "b" ("z"); with
  // column names but no types.
  for (const auto& row : rows) {
    if (row[0] != table) {
      sql += table.empty() ? "" : ");\n";
      table = row[0];
      sql += "CREATE TABLE " + quoted_identifier(table) + " (" + quoted_identifier(row[1]);
    } else {
      sql += ", " + quoted_identifier(row[1]);
    }
  }
  if (!table.empty()) sql += ");\n";
  // Turns an array of column numbers into a list of names. WITH ORDINALITY keeps the order of the
  // key, which matters for a foreign key, whose columns pair by position with those referenced.
  const std::string columns_of =
      "(SELECT string_agg(quote_ident(a.attname), ', ' ORDER BY k.o) FROM unnest(%s) WITH ORDINALITY AS k(n, o) "
      "JOIN pg_attribute a ON a.attrelid = %s AND a.attnum = k.n)";
  // Each replace takes the first "%s" still left, so the keys must be filled in before the
  // relation.
  auto with = [&](const char* keys, const char* relation) {
    std::string text = columns_of;
    text.replace(text.find("%s"), 2, keys);
    text.replace(text.find("%s"), 2, relation);
    return text;
  };
  if (!pg_rows(conn.get(),
               "SELECT cl.relname, con.contype, " + with("con.conkey", "con.conrelid") + ", fcl.relname, " +
                   with("con.confkey", "con.confrelid") +
                   " FROM pg_constraint con JOIN pg_class cl ON cl.oid = con.conrelid JOIN pg_namespace n ON n.oid = "
                   "cl.relnamespace LEFT JOIN pg_class fcl ON fcl.oid = con.confrelid WHERE n.nspname" +
                   user_schemas + "AND con.contype IN ('p', 'u', 'f', 'c', 'x') ORDER BY cl.relname, con.conname",
               {}, rows, message))
    return failed(message);
  // The column lists were quoted by quote_ident in the server and go in as they are; table names
  // are quoted here. The last two fields are "NULL" unless the row is a foreign key, so only that
  // case reads them. For a check or an exclusion just its presence is written, not its expression.
  for (const auto& row : rows) {
    sql += "ALTER TABLE " + quoted_identifier(row[0]) + " ADD ";
    if (row[1] == "p") sql += "PRIMARY KEY (" + row[2] + ");\n";
    if (row[1] == "u") sql += "UNIQUE (" + row[2] + ");\n";
    if (row[1] == "f")
      sql += "FOREIGN KEY (" + row[2] + ") REFERENCES " + quoted_identifier(row[3]) + " (" + row[4] + ");\n";
    if (row[1] == "c") sql += "CHECK (true);\n";
    if (row[1] == "x") sql += "EXCLUDE (true);\n";
  }
  // Unique indexes that no constraint made.
  if (!pg_rows(conn.get(),
               "SELECT pg_get_indexdef(i.indexrelid) FROM pg_index i JOIN pg_class c ON c.oid = i.indrelid JOIN "
               "pg_namespace n ON n.oid = c.relnamespace WHERE i.indisunique AND n.nspname" +
                   user_schemas + "AND NOT EXISTS (SELECT 1 FROM pg_constraint con WHERE con.conindid = i.indexrelid)",
               {}, rows, message))
    return failed(message);
  // pg_get_indexdef returns a whole CREATE UNIQUE INDEX statement without its semicolon.
  for (const auto& row : rows) sql += row[0] + ";\n";
  return true;
#else
  (void)conninfo;
  (void)sql;
  error.kind = TableErrorKind::kNotBuiltIn;
  return false;
#endif
}

// Doubles each quote inside the name, so a"b becomes "a""b" and cannot end the identifier early.
// Zero bytes are dropped, as they would cut the SQL short where it is passed as a C string.
std::string quoted_identifier(const std::string& name) {
  std::string out = "\"";
  for (const char c : name) {
    if (c == '\0') continue;
    if (c == '"') out += '"';
    out += c;
  }
  return out + "\"";
}

// The same for a text value, with single quotes: it's becomes 'it''s'.
std::string sql_literal(const std::string& text) {
  std::string out = "'";
  for (const char c : text) {
    if (c == '\0') continue;
    out += c;
    if (c == '\'') out += '\'';
  }
  return out + "'";
}

// `columns` holds positions in `names`; they are not checked, so each must be within range.
std::string identifier_list(const std::vector<std::string>& names, const std::vector<int>& columns) {
  std::string out;
  for (const int c : columns) out += (out.empty() ? "" : ", ") + quoted_identifier(names[static_cast<std::size_t>(c)]);
  return out;
}

// Groups the rows by the left side and keeps the groups whose right side is not constant, to count
// them or to show a few. Table and columns go into the text unchanged, so the caller must have
// quoted them. An empty left side leaves out GROUP BY, which makes the whole table one group.
std::string violation_count_sql(const std::string& table, const std::vector<std::string>& lhs,
                                const std::vector<std::string>& rhs, NullRule nulls, bool examples) {
  std::string where, group, cond, shown;
  for (const std::string& x : lhs) {
    // When nulls never equal each other, a row with a null on the left agrees with no other row
    // and is left out. When they are equal nothing is needed, as GROUP BY puts nulls into one
    // group.
    if (nulls == NullRule::kNeverEqual) where += (where.empty() ? " WHERE " : " AND ") + x + " IS NOT NULL";
    group += (group.empty() ? "" : ", ") + x;
    shown += (shown.empty() ? "" : ", ") + std::string("CAST(") + x + " AS TEXT)";
  }
  // Rows of one group differ on y when y has two values, or a value and a
  // null (nulls equal), or a null among two rows or more (never equal).
  for (const std::string& y : rhs) {
    // COUNT(DISTINCT y) skips nulls, hence the second test. Values 5, 5, null have one distinct
    // value, but COUNT(y) = 2 is below COUNT(*) = 3, so the group breaks under both rules. Two
    // nulls give COUNT(y) = 0: no break when nulls are equal, a break when they never are.
    cond += (cond.empty() ? "" : " OR ") + std::string("COUNT(DISTINCT ") + y + ") > 1";
    cond += nulls == NullRule::kEqual ? " OR (COUNT(" + y + ") > 0 AND COUNT(" + y + ") < COUNT(*))"
                                      : " OR (COUNT(*) > 1 AND COUNT(" + y + ") < COUNT(*))";
  }
  // With nothing on the right no group can break, and HAVING still needs a condition, so one that
  // is false is given.
  if (cond.empty()) cond = "1 = 0";
  const std::string grouped =
      " FROM " + table + where + (group.empty() ? "" : " GROUP BY " + group) + " HAVING " + cond;
  // The order makes the choice of examples repeatable for the same data. The counting form below
  // wraps the groups in a subquery, because COUNT(*) beside GROUP BY would count within each
  // group.
  if (examples)
    return "SELECT " + (shown.empty() ? std::string("1") : shown) + grouped +
           (group.empty() ? "" : " ORDER BY " + group) + " LIMIT " + std::to_string(kExamples);
  return "SELECT COUNT(*) FROM (SELECT 1 AS one" + grouped + ") AS broken";
}

// The names SQLite's files go by.
bool named_as_database(const std::string& source) {
  const std::size_t dot = source.rfind('.');
  // A separator after the last dot means the dot belongs to a directory, as in "data.db/list", and
  // the file has no ending.
  if (dot == std::string::npos || source.find_first_of("/\\", dot) != std::string::npos) return false;
  std::string ending = source.substr(dot + 1);
  // The cast to unsigned char is needed: tolower is undefined for the negative values a plain char
  // may have.
  for (char& c : ending) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return ending == "db" || ending == "sqlite" || ending == "sqlite3" || ending == "db3";
}

// Connection strings are recognized by their text before any file is opened. A file is judged by
// its first bytes, not its name.
SourceKind source_kind(const std::string& source) {
  if (starts_with(source, "postgresql://") || starts_with(source, "postgres://") ||
      source.find("dbname=") != std::string::npos || source.find("host=") != std::string::npos)
    return SourceKind::kPostgres;
  std::ifstream file(source, std::ios::binary);
  char start[16] = {};
  // The signature is 16 bytes with its closing zero, so both strings are built with a length;
  // otherwise they would stop at that zero. A file that is shorter or cannot be opened fails the
  // read and counts as CSV.
  if (file.read(start, sizeof start) && std::string(start, sizeof start) == std::string("SQLite format 3\0", 16))
    return SourceKind::kSqlite;
  return SourceKind::kCsv;
}

bool read_table(const std::string& source, const TableSettings& settings, TableInput& input, TableError& error) {
  const SourceKind kind = source_kind(source);
  // The caller can stream only CSV, so a database is read with its rows instead. The copy has
  // `rows` set, so this branch is not taken again and the recursion is one level deep.
  if (!settings.rows && settings.stream_csv_only && kind != SourceKind::kCsv) {
    TableSettings all = settings;
    all.rows = true;
    return read_table(source, all, input, error);
  }
  switch (kind) {
    case SourceKind::kSqlite:
#ifdef MORVELIN_HAVE_SQLITE
      return read_sqlite(source, settings, input, error);
#else
      break;
#endif
    case SourceKind::kPostgres:
#ifdef MORVELIN_HAVE_LIBPQ
      return read_postgres(source, settings, input, error);
#else
      break;
#endif
    case SourceKind::kCsv:
      if (named_as_database(source)) {
        // A damaged or foreign file under a database's name is no table of
        // text to guess at.
        std::ifstream file(source, std::ios::binary);
        // An empty file, or one that cannot be opened, passes this test and is left to the CSV
        // reader to report.
        if (file.is_open() && file.peek() != std::ifstream::traits_type::eof()) {
          error.kind = TableErrorKind::kDatabase;
          error.detail = "file is not a database";
          return false;
        }
      }
      if (!settings.rows) return read_csv_header(source, settings.nulls, settings.progress, input, error);
      input.rows_read = true;
      return read_csv(source, settings.nulls, input.table, error, settings.progress);
  }
  // Reached when the switch breaks out because support for that database was not compiled in.
  error.kind = TableErrorKind::kNotBuiltIn;
  return false;
}

}  // namespace morvelin
