// A table of rows, as the dependency checks and the search for
// dependencies read it: each column's values numbered in the order they
// first appear, each cell the number of its value. Memory grows with the
// distinct values (held once) and with the cells as 32-bit numbers.
//
// Missing values (an empty CSV cell, SQL's NULL) follow one rule for every
// source: by default they are equal to each other, as the data-profiling
// literature counts them; with NullRule::kNeverEqual each one gets a value
// of its own, so that it agrees with no other cell.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace morvelin {

inline constexpr std::uint32_t kNoValue = 0xFFFFFFFFu;

enum class NullRule { kEqual, kNeverEqual };

struct Table {
  std::string source;                // what was read: a file, a table of a database
  std::vector<std::string> columns;  // the names, UTF-8
  std::vector<std::string> types;    // each column's declared type, where the source has one
  std::size_t rows = 0;
  // cells[c][r]: the number of row r's value in column c.
  std::vector<std::vector<std::uint32_t>> cells;
  // values[c][v]: the text of value v of column c (UTF-8); a missing one
  // is empty and marked in missing[c][v].
  std::vector<std::vector<std::string>> values;
  std::vector<std::vector<char>> missing;

  std::size_t column(std::string_view name) const;  // npos when there is none
  const std::string& text(std::size_t c, std::size_t r) const { return values[c][cells[c][r]]; }
  bool is_missing(std::size_t c, std::size_t r) const { return missing[c][cells[c][r]] != 0; }
};

// A name as the problem notation can hold it: each character that
// separates names, writes a dependency, opens a comment or labels a set
// becomes '_', and a name that would start with '_' or be empty gets a 'C'
// in front. Letters past ASCII stay where they read as letters.
std::string notation_name(std::string_view name);

// Names for the problem notation, given one by one: each as notation_name
// writes it, with "_2", "_3", ... where it would repeat one given before.
class NotationNames {
 public:
  std::string operator()(std::string_view name);

 private:
  std::unordered_set<std::string> taken_;
};

// Numbers the distinct texts of one column: open addressing over the
// numbers, the texts held once in `values`.
class ValueNumbers {
 public:
  // The number of `text`, given the next one when it is new.
  // `missing` marks the values that stand for a missing cell: never a
  // text's number.
  std::uint32_t number(std::string_view text, std::vector<std::string>& values, std::vector<char>& missing);

 private:
  void grow(const std::vector<std::string>& values, const std::vector<char>& missing);
  std::uint32_t number_short(std::uint64_t key, std::string_view text, std::vector<std::string>& values,
                             std::vector<char>& missing);
  // Texts of at most seven bytes, most cells of most tables, are their own
  // key: the bytes and the length in one word, found without reading the
  // text back.
  struct ShortSlot {
    std::uint64_t key;
    std::uint32_t number;
  };
  std::vector<ShortSlot> short_slots_;
  std::size_t short_used_ = 0;
  static constexpr std::uint64_t kEmptySlot = ~std::uint64_t{0};
  std::vector<std::uint64_t> slots_;   // the hash's high half and a number, or kEmptySlot
  std::vector<std::uint64_t> hashes_;  // each number's text's hash, for growing without the texts
  std::size_t used_ = 0;
};

// Fills a table a row at a time, numbering each column's values.
class TableBuilder {
 public:
  TableBuilder(std::vector<std::string> columns, NullRule nulls);
  // One row: a cell per column, `missing[c]` set where cell c has no value.
  void add(const std::vector<std::string_view>& cells, const std::vector<char>& missing);
  // The table; the builder is spent.
  Table finish(std::string source);
  std::size_t rows() const { return table_.rows; }

 private:
  std::uint32_t number(std::size_t c, std::string_view text, bool missing);

  Table table_;
  NullRule nulls_;
  std::vector<ValueNumbers> seen_;
  std::vector<std::uint32_t> missing_value_;  // the value of a missing cell under kEqual, or none
};

}  // namespace morvelin
