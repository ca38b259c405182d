// CSV and TSV as RFC 4180 writes them: fields in double quotes may hold
// the separator, quotes (doubled) and line ends; a row ends at LF, CR LF
// or CR; the first row names the columns. The separator is found among
// ',' ';' tab '|' (the one that splits the first lines evenly; tab for a
// .tsv file). UTF-8 with or without its mark, UTF-16 and Windows-1250 are
// read, as problem files are; every text comes out UTF-8.
//
// An empty field, quoted or not, is a missing value. A line with nothing
// on it is no row. A row with more or fewer fields than the header is an
// error, as is a quote left open at the end.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "tables/table.h"

namespace morvelin {

enum class TableErrorKind {
  kNone,
  kUnreadable,     // the file (errno in `cause`)
  kRagged,         // a row whose field count differs from the header's
  kOpenQuote,      // a quote not closed before the end
  kNoHeader,       // nothing to read
  kBadEncoding,    // broken UTF-16
  kNoTable,        // a database without that table, or without any
  kManyTables,     // a database of several tables, none named
  kDatabase,       // what the database said (in `detail`)
  kNotBuiltIn,     // a kind of database this build cannot read
  kTooWide,        // more columns than the search for dependencies takes
  kRowTooLong,     // a row past kMaxRowBytes or kMaxFields (/dev/zero, a file that is no table)
  kUtf16TooLarge,  // a UTF-16 file past kMaxUtf16Bytes, which is decoded whole
  kStopped,        // Ctrl-C
};

struct TableError {
  TableErrorKind kind = TableErrorKind::kNone;
  int cause = 0;           // errno, for kUnreadable
  std::size_t line = 0;    // the line (1-based) where it happened
  std::size_t fields = 0;  // kRagged: the row's fields
  std::size_t wanted = 0;  // kRagged: the header's
  std::string detail;      // kDatabase: the message; kNoTable: the table asked for; kManyTables: the names
};

// A table that failed after it was first read: a database that went away
// or refused a check, a file changed under the run. Thrown where the rows
// are read again, caught by the run, which then writes nothing.
struct TableFailure {
  TableError error;
};

// What one row may hold, and a UTF-16 file (decoded whole): past these a
// file is no table anyone meant, and reading it would fill the memory.
inline constexpr std::size_t kMaxRowBytes = std::size_t{16} << 20;
inline constexpr std::size_t kMaxFields = 100000;
inline constexpr std::size_t kMaxUtf16Bytes = std::size_t{256} << 20;

// Called with each row's fields (UTF-8 once the file is decided to be
// UTF-8; see read_csv) and which of them are missing; false stops reading.
using RowSink = std::function<bool(const std::vector<std::string_view>& fields, const std::vector<char>& missing)>;

// Told every so many rows read, how many: a large table's reading says how
// it goes.
using ReadProgress = std::function<void(std::size_t rows)>;
inline constexpr std::size_t kRowsBetweenProgress = 65536;
// Tells `progress`, if any, when `rows` (the rows read so far) is a multiple of kRowsBetweenProgress.
inline void tell_rows_read(const ReadProgress& progress, std::size_t rows) {
  if (progress && rows % kRowsBetweenProgress == 0) progress(rows);
}

// Reads `bytes` (a whole file, already decoded to UTF-8 or Windows-1250
// bytes) or the named file block by block; calls `header` once with the
// column names, then `row` per row. The separator is found from the text,
// or given (nonzero). Returns false with `error` set on failure.
bool parse_csv(std::string_view bytes, char separator, const std::function<void(std::vector<std::string>)>& header,
               const RowSink& row, TableError& error);
bool stream_csv(const std::string& name, const std::function<void(std::vector<std::string>)>& header,
                const RowSink& row, TableError& error);

// The whole file as a table, every text UTF-8.
bool read_csv(const std::string& name, NullRule nulls, Table& table, TableError& error,
              const ReadProgress& progress = {});
// The same from text in memory (the page, the tests).
bool read_csv_text(std::string text, NullRule nulls, Table& table, TableError& error);

// The separator for a file's first bytes: ',' ';' '\t' or '|'.
char guess_separator(std::string_view start);

// Column names from a header row: blanks around a name dropped, an empty
// name given its position ("C3"), a repeated one a suffix ("A_2").
std::vector<std::string> column_names(std::vector<std::string> header);

// True when `text` is valid UTF-8.
bool valid_utf8(std::string_view text);

}  // namespace morvelin
