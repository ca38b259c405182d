/*
 * Splits CSV and TSV text into rows and builds tables from them. A state machine fed block by
 * block hands the first row to a header callback and later ones to a row sink, and stops at the
 * first error or when the sink asks. Its state outlives a block, so a field may be cut anywhere.
 * Files are streamed, except UTF-16 ones, which are decoded whole. The separator is settled before
 * parsing, the column names when the header arrives, and Windows-1250 texts are converted once the
 * table is built.
 */
#include "tables/csv.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <memory>
#include <unordered_set>

#include "base/encoding.h"

namespace morvelin {
namespace {

// The order matters: on a tie guess_separator keeps the earlier one.
constexpr std::array<char, 4> kSeparators = {',', ';', '\t', '|'};
constexpr std::size_t kBlock = 1 << 20;

// The fields of a row as they are read, kept from row to row so that
// their buffers are reused.
class CsvParser {
 public:
  CsvParser(char separator, const std::function<void(std::vector<std::string>)>& header, const RowSink& row,
            TableError& error)
      : separator_(separator), header_(header), row_(row), error_(error) {}

  // False when reading stops: an error (in `error`) or the sink's wish.
  bool feed(std::string_view block) {
    // What is kept is copied into the fields, so the caller may reuse the block's memory once this
    // returns.
    const char* p = block.data();
    const char* const end = p + block.size();
    while (p < end) {
      const char c = *p;
      // A CR has already ended the row; an LF right after it belongs to the same line end, even
      // when it opens the next block.
      if (skip_lf_) {
        skip_lf_ = false;
        if (c == '\n') {
          ++p;
          continue;
        }
      }
      switch (state_) {
        case State::kFieldStart:
          // A quote opens a quoted field only as its first character; later in an unquoted field
          // it is plain text. Setting content_ here makes a line of just "" count as a row, not as
          // a blank line.
          if (c == '"') {
            state_ = State::kQuoted;
            quote_line_ = line_;
            content_ = true;
            ++p;
            continue;
          }
          state_ = State::kUnquoted;
          [[fallthrough]];
        case State::kUnquoted: {
          const char* run = p;
          while (p < end && *p != separator_ && *p != '\n' && *p != '\r') ++p;
          if (p > run) {
            field().append(run, static_cast<std::size_t>(p - run));
            content_ = true;
            if (!within_bounds()) return false;
          }
          if (p == end) return true;
          if (!boundary(*p++)) return false;
          continue;
        }
        case State::kQuoted: {
          const char* run = p;
          while (p < end && *p != '"') {
            if (*p == '\n' || (*p == '\r' && (p + 1 == end || p[1] != '\n'))) ++line_;
            ++p;
          }
          field().append(run, static_cast<std::size_t>(p - run));
          if (!within_bounds()) return false;
          if (p == end) return true;
          ++p;
          state_ = State::kQuoteInQuoted;
          continue;
        }
        case State::kQuoteInQuoted:
          // A doubled quote stands for one, so "a""b" gives a"b. This needs a state of its own
          // because the second quote may come in the next block.
          if (c == '"') {
            field().push_back('"');
            state_ = State::kQuoted;
            ++p;
            continue;
          }
          if (c == separator_ || c == '\n' || c == '\r') {
            if (!boundary(*p++)) return false;
            continue;
          }
          // Text after a closing quote: kept, as spreadsheets keep it.
          state_ = State::kUnquoted;
          continue;
      }
    }
    return true;
  }

  // At the end of the text: the last row, or an open quote.
  bool finish() {
    // Reported at the line where the quote opened, since everything after it was taken as the
    // field's text.
    if (state_ == State::kQuoted) {
      error_.kind = TableErrorKind::kOpenQuote;
      error_.line = quote_line_;
      return false;
    }
    if (content_ || count_ > 0) {
      if (!end_row()) return false;
    }
    if (!header_done_) {
      error_.kind = TableErrorKind::kNoHeader;
      return false;
    }
    return true;
  }

 private:
  enum class State { kFieldStart, kUnquoted, kQuoted, kQuoteInQuoted };

  // The slot of the field being read, made on first use. Slots left by wider rows stay, so count_
  // and not the vector's size tells how many fields the row has.
  std::string& field() {
    if (count_ == fields_.size()) fields_.emplace_back();
    return fields_[count_];
  }

  // False, with the error set, when the row grew past what a row may hold.
  bool within_bounds() {
    if (count_ < kMaxFields && fields_[count_].size() <= kMaxRowBytes) return true;
    error_ = TableError{TableErrorKind::kRowTooLong, 0, row_line_, 0, 0, {}};
    return false;
  }

  // A separator or a line end after a field.
  bool boundary(char c) {
    field();  // the field exists, empty or not
    ++count_;
    state_ = State::kFieldStart;
    if (c == separator_) {
      content_ = true;
      // The next field's slot must exist before within_bounds looks at it.
      field();
      return within_bounds();
    }
    if (c == '\r') skip_lf_ = true;
    ++line_;
    // A line with nothing on it is no row, unless the table has one
    // column: then it is a row whose value is missing.
    if (!content_ && count_ == 1 && !(header_done_ && wanted_ == 1)) {
      clear();
      row_line_ = line_;
      return true;
    }
    return end_row();
  }

  void clear() {
    for (std::size_t i = 0; i < count_; ++i) fields_[i].clear();
    count_ = 0;
    content_ = false;
  }

  bool end_row() {
    if (state_ != State::kFieldStart) {  // the text ended inside a field
      field();
      ++count_;
      state_ = State::kFieldStart;
    }
    // Saved before row_line_ moves on, so that an error names the line this row began on even when
    // quoted line breaks spread it over several.
    const std::size_t line = row_line_;
    row_line_ = line_;
    if (!header_done_) {
      header_done_ = true;
      // The first row fixes the width that later rows must match. Its names are copied out, as the
      // field buffers are used again.
      wanted_ = count_;
      std::vector<std::string> names(fields_.begin(), fields_.begin() + static_cast<std::ptrdiff_t>(count_));
      clear();
      header_(std::move(names));
      views_.resize(wanted_);
      missing_.resize(wanted_);
      return true;
    }
    if (count_ != wanted_) {
      error_ = TableError{TableErrorKind::kRagged, 0, line, count_, wanted_, {}};
      return false;
    }
    for (std::size_t i = 0; i < count_; ++i) {
      // The views point into fields_ and hold only during the sink's call, so a sink must copy
      // what it keeps. An empty field is missing whether it was quoted or not.
      views_[i] = fields_[i];
      missing_[i] = fields_[i].empty() ? 1 : 0;
    }
    const bool go_on = row_(views_, missing_);
    clear();
    if (!go_on) error_.kind = TableErrorKind::kStopped;
    return go_on;
  }

  char separator_;
  const std::function<void(std::vector<std::string>)>& header_;
  const RowSink& row_;
  TableError& error_;
  State state_ = State::kFieldStart;
  std::vector<std::string> fields_;
  std::size_t count_ = 0;
  bool content_ = false;  // the row so far holds something
  bool skip_lf_ = false;
  bool header_done_ = false;
  std::size_t wanted_ = 0;
  std::size_t line_ = 1;      // the physical line being read
  std::size_t row_line_ = 1;  // where the current row started
  std::size_t quote_line_ = 0;
  std::vector<std::string_view> views_;
  std::vector<char> missing_;
};

// Compares from the end and lowers only the name's letters, so `extension` must be in lower case:
// "DATA.TSV" matches ".tsv".
bool has_extension(const std::string& name, const char* extension) {
  const std::string ext(extension);
  if (name.size() < ext.size()) return false;
  return std::equal(ext.rbegin(), ext.rend(), name.rbegin(),
                    [](char a, char b) { return a == static_cast<char>(std::tolower(static_cast<unsigned char>(b))); });
}

// Without a mark, the text "A," in UTF-16 with the low byte first is 41 00 2C 00, a NUL in each
// pair.
bool utf16_start(std::string_view start) {
  if (start.size() >= 2 && ((start[0] == '\xFF' && start[1] == '\xFE') || (start[0] == '\xFE' && start[1] == '\xFF')))
    return true;
  // No mark, but every other byte NUL, as in UTF-16 text.
  return start.size() >= 4 && (start[0] == '\0' || start[1] == '\0') && (start[2] == '\0' || start[3] == '\0');
}

// Texts of a file that is not UTF-8 are Windows-1250: made UTF-8 here.
void to_utf8(Table& table) {
  // The encoding is judged for the whole table: a single name or value that is not UTF-8 has them
  // all converted.
  bool utf8 =
      std::all_of(table.columns.begin(), table.columns.end(), [](const std::string& s) { return valid_utf8(s); });
  for (std::size_t c = 0; utf8 && c < table.values.size(); ++c)
    utf8 =
        std::all_of(table.values[c].begin(), table.values[c].end(), [](const std::string& s) { return valid_utf8(s); });
  if (utf8) return;
  for (std::string& name : table.columns) name = cp1250_to_utf8(name);
  for (std::vector<std::string>& column : table.values)
    for (std::string& value : column) value = cp1250_to_utf8(value);
}

bool into_table(const std::function<bool(const std::function<void(std::vector<std::string>)>&, const RowSink&)>& read,
                NullRule nulls, Table& table, std::string source, const ReadProgress& progress = {}) {
  // Made when the header arrives, which the parser reports before any row; text without a header
  // makes `read` fail, so the builder exists wherever it is used. `table` is written only on
  // success.
  std::unique_ptr<TableBuilder> builder;
  const std::function<void(std::vector<std::string>)> header = [&](std::vector<std::string> names) {
    builder = std::make_unique<TableBuilder>(column_names(std::move(names)), nulls);
  };
  const RowSink row = [&](const std::vector<std::string_view>& fields, const std::vector<char>& missing) {
    builder->add(fields, missing);
    tell_rows_read(progress, builder->rows());
    return true;
  };
  if (!read(header, row)) return false;
  table = builder->finish(std::move(source));
  to_utf8(table);
  return true;
}

}  // namespace

bool valid_utf8(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    const auto c = static_cast<unsigned char>(text[i]);
    // The number of bytes that must follow the lead byte, with 4 for a byte that cannot lead. For
    // C3 A9 it is 1 and i moves on by 2; a C3 that ends the text fails as cut short.
    const std::size_t n = c < 0x80                 ? 0
                          : c >= 0xC2 && c <= 0xDF ? 1
                          : c >= 0xE0 && c <= 0xEF ? 2
                          : c >= 0xF0 && c <= 0xF4 ? 3
                                                   : 4;
    if (n == 4 || i + n >= text.size()) return false;
    for (std::size_t k = 1; k <= n; ++k)
      if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
    i += n + 1;
  }
  return true;
}

char guess_separator(std::string_view start) {
  // Count each candidate per line outside quotes over the first lines; the
  // one found on every line the same number of times wins, the most
  // frequent first.
  std::array<std::vector<std::size_t>, kSeparators.size()> counts;
  std::array<std::size_t, kSeparators.size()> line{};
  bool quoted = false;
  std::size_t lines = 0;
  for (std::size_t i = 0; i < start.size() && lines < 20; ++i) {
    const char c = start[i];
    // A doubled quote flips this twice and so changes nothing.
    if (c == '"') quoted = !quoted;
    if (quoted) continue;
    if (c == '\n') {
      for (std::size_t s = 0; s < kSeparators.size(); ++s) counts[s].push_back(line[s]), line[s] = 0;
      ++lines;
      continue;
    }
    for (std::size_t s = 0; s < kSeparators.size(); ++s)
      if (c == kSeparators[s]) ++line[s];
  }
  // Without any LF the one line begun is counted. Otherwise a line cut off at the end of the
  // sample is left out, as its count may be short.
  if (lines == 0)
    for (std::size_t s = 0; s < kSeparators.size(); ++s) counts[s].push_back(line[s]);
  char best = ',';
  std::size_t best_count = 0;
  bool best_even = false;
  for (std::size_t s = 0; s < kSeparators.size(); ++s) {
    const std::vector<std::size_t>& seen = counts[s];
    // A candidate absent from the first line is out. For "a;b,c;d" and then "1;2;3" the comma
    // counts 1, 0 and the semicolon 2, 2, so the even semicolon wins.
    if (seen.empty() || seen[0] == 0) continue;
    const bool even = std::all_of(seen.begin(), seen.end(), [&](std::size_t n) { return n == seen[0]; });
    if ((even && !best_even) || (even == best_even && seen[0] > best_count)) {
      best = kSeparators[s];
      best_count = seen[0];
      best_even = even;
    }
  }
  return best;
}

// Gives each column a distinct name without outer blanks: "A", "A", "" become "A", "A_2", "C3".
std::vector<std::string> column_names(std::vector<std::string> header) {
  std::unordered_set<std::string> seen;
  for (std::size_t c = 0; c < header.size(); ++c) {
    std::string& name = header[c];
    const std::size_t first = name.find_first_not_of(" \t");
    name = first == std::string::npos ? std::string() : name.substr(first, name.find_last_not_of(" \t") - first + 1);
    if (name.empty()) name = "C" + std::to_string(c + 1);
    if (!seen.insert(name).second) {
      // The insert both tests and reserves a name, so a made one is not given twice: "A", "A",
      // "A_2" end as "A", "A_2", "A_2_2".
      int k = 2;
      while (!seen.insert(name + "_" + std::to_string(k)).second) ++k;
      name += "_" + std::to_string(k);
    }
  }
  return header;
}

bool parse_csv(std::string_view bytes, char separator, const std::function<void(std::vector<std::string>)>& header,
               const RowSink& row, TableError& error) {
  // Left in, the byte order mark would become part of the first column's name.
  if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
  CsvParser parser(separator != 0 ? separator : guess_separator(bytes.substr(0, 1 << 16)), header, row, error);
  return parser.feed(bytes) && parser.finish();
}

bool stream_csv(const std::string& name, const std::function<void(std::vector<std::string>)>& header,
                const RowSink& row, TableError& error) {
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(name.c_str(), "rb"), &std::fclose);
  if (!file) {
    error = TableError{TableErrorKind::kUnreadable, errno, 0, 0, 0, {}};
    return false;
  }
  std::string block(kBlock, '\0');
  std::size_t got = std::fread(block.data(), 1, block.size(), file.get());
  if (std::ferror(file.get())) {
    error = TableError{TableErrorKind::kUnreadable, errno, 0, 0, 0, {}};
    return false;
  }
  std::string_view first(block.data(), got);
  if (utf16_start(first)) {
    // UTF-16: decoded whole, as a problem file is.
    std::string whole(first);
    while ((got = std::fread(block.data(), 1, block.size(), file.get())) > 0) {
      whole.append(block.data(), got);
      if (whole.size() > kMaxUtf16Bytes) {
        error.kind = TableErrorKind::kUtf16TooLarge;
        return false;
      }
    }
    if (decode_input(whole).error != DecodeError::kNone) {
      error.kind = TableErrorKind::kBadEncoding;
      return false;
    }
    return parse_csv(whole, has_extension(name, ".tsv") ? '\t' : 0, header, row, error);
  }
  if (first.substr(0, 3) == "\xEF\xBB\xBF") first.remove_prefix(3);
  // A .tsv name settles the separator; otherwise it is guessed from at most the first 64 KiB.
  CsvParser parser(has_extension(name, ".tsv") ? '\t' : guess_separator(first.substr(0, 1 << 16)), header, row, error);
  while (true) {
    // `first` is a view of `block`, so the parser must be done with it before the next fread
    // overwrites it.
    if (!parser.feed(first)) return false;
    got = std::fread(block.data(), 1, block.size(), file.get());
    // A count of 0 comes at the end of the file and on failure alike, so the error flag is tested
    // before the end is accepted.
    if (std::ferror(file.get())) {
      error = TableError{TableErrorKind::kUnreadable, errno, 0, 0, 0, {}};
      return false;
    }
    if (got == 0) break;
    first = std::string_view(block.data(), got);
  }
  return parser.finish();
}

bool read_csv(const std::string& name, NullRule nulls, Table& table, TableError& error, const ReadProgress& progress) {
  return into_table([&](const auto& header, const RowSink& row) { return stream_csv(name, header, row, error); }, nulls,
                    table, name, progress);
}

// There is no file name to go by here, so the separator is guessed from the text.
bool read_csv_text(std::string text, NullRule nulls, Table& table, TableError& error) {
  if (utf16_start(text) && decode_input(text).error != DecodeError::kNone) {
    error.kind = TableErrorKind::kBadEncoding;
    return false;
  }
  return into_table([&](const auto& header, const RowSink& row) { return parse_csv(text, 0, header, row, error); },
                    nulls, table, "CSV");
}

}  // namespace morvelin
