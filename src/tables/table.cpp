/*
 * Builds a table column by column, with each cell stored as the number of its value, so that equal
 * cells can be compared as integers. TableBuilder is constructed with the column names, takes rows
 * through add() and gives the table away in finish(). ValueNumbers finds a text's number in one of
 * two hash tables, by length, and both draw numbers from the same list of values. Apart from that,
 * names are rewritten here into forms the notation can hold.
 */
#include "tables/table.h"

#include <utility>

#include "reading/notation.h"

namespace morvelin {
namespace {

// FNV-1a over 8 bytes at a time, then mixed: the texts are short and many.
std::uint64_t text_hash(std::string_view text) {
  // The length goes in first, so texts that differ only in trailing zero bytes start from
  // different states.
  std::uint64_t h = 0xcbf29ce484222325ull ^ text.size();
  std::size_t i = 0;
  for (; i + 8 <= text.size(); i += 8) {
    std::uint64_t word = 0;
    // Put together byte by byte, text[i] lowest, so the result does not depend on the machine's
    // byte order or on alignment.
    for (int b = 7; b >= 0; --b) word = (word << 8) | static_cast<unsigned char>(text[i + static_cast<std::size_t>(b)]);
    h = (h ^ word) * 0x100000001b3ull;
    h ^= h >> 29;
  }
  for (; i < text.size(); ++i) h = (h ^ static_cast<unsigned char>(text[i])) * 0x100000001b3ull;
  // The final mixing matters because callers use both ends: the low bits choose the slot and the
  // high half is the mark kept in it.
  h ^= h >> 33;
  h *= 0xff51afd7ed558ccdull;
  h ^= h >> 33;
  return h;
}

// Each step can be undone, so different keys stay different. Unmixed, the low bits of a short key
// are just its first character, and texts that begin alike would crowd together.
std::uint64_t mix(std::uint64_t h) {
  h ^= h >> 33;
  h *= 0xff51afd7ed558ccdull;
  h ^= h >> 33;
  h *= 0xc4ceb9fe1a85ec53ull;
  h ^= h >> 33;
  return h;
}

}  // namespace

std::string notation_name(std::string_view name) {
  std::string own(name);
  for (char& c : own)
    if (static_cast<unsigned char>(c) <= ' ' ||
        std::string_view(",;:-<>=(){}[]*%#/\\\"'|&!?+$").find(c) != std::string::npos)
      c = '_';
  // "%x" becomes _x and then C_x; an empty name becomes C.
  if (own.empty() || own.front() == '_') own.insert(0, "C");
  // Letters past ASCII stay, unless some of them read as an arrow or a
  // blank (U+2192, a no-break space) or are no text at all.
  if (!reads_back(own))
    for (char& c : own)
      if (static_cast<unsigned char>(c) >= 0x80) c = '_';
  return own;
}

// Every call gives a new name, even for the same input: "a b" twice gives a_b and a_b_2. A caller
// that wants one name per input has to remember it.
std::string NotationNames::operator()(std::string_view name) {
  const std::string own = notation_name(name);
  std::string unique = own;
  for (int k = 2; !taken_.insert(unique).second; ++k) unique = own + "_" + std::to_string(k);
  return unique;
}

// The first match wins; npos when there is none.
std::size_t Table::column(std::string_view name) const {
  for (std::size_t c = 0; c < columns.size(); ++c)
    if (columns[c] == name) return c;
  return std::string_view::npos;
}

// A slot holds a value's number in its low half and the high half of its
// text's hash above: most probes that miss are told apart without reading
// the text, which is elsewhere in memory.
void ValueNumbers::grow(const std::vector<std::string>& values, const std::vector<char>& missing) {
  // Sizes are powers of two, so masking with size - 1 wraps a position round.
  const std::size_t size = slots_.empty() ? 64 : slots_.size() * 2;
  slots_.assign(size, kEmptySlot);
  for (std::uint32_t v = 0; v < values.size(); ++v) {
    if (missing[v] != 0 || values[v].size() <= 7) continue;
    // number() stored this hash when the text came in, so the texts need not be hashed again.
    const std::uint64_t h = hashes_[v];
    std::size_t at = h & (size - 1);
    while (slots_[at] != kEmptySlot) at = (at + 1) & (size - 1);
    slots_[at] = (h & ~std::uint64_t{0xFFFFFFFF}) | v;
  }
}

std::uint32_t ValueNumbers::number_short(std::uint64_t key, std::string_view text, std::vector<std::string>& values,
                                         std::vector<char>& missing) {
  // At most half full, so a probe always meets an empty slot and ends. From 64 slots it doubles on
  // the call that finds 32 in use.
  if ((short_used_ + 1) * 2 > short_slots_.size()) {
    std::vector<ShortSlot> old = std::move(short_slots_);
    short_slots_.assign(old.empty() ? 64 : old.size() * 2, ShortSlot{0, kNoValue});
    for (const ShortSlot& slot : old) {
      if (slot.number == kNoValue) continue;
      std::size_t at = mix(slot.key) & (short_slots_.size() - 1);
      while (short_slots_[at].number != kNoValue) at = (at + 1) & (short_slots_.size() - 1);
      short_slots_[at] = slot;
    }
  }
  const std::size_t mask = short_slots_.size() - 1;
  std::size_t at = mix(key) & mask;
  while (short_slots_[at].number != kNoValue) {
    // The key holds the whole text and its length, so equal keys are equal texts and nothing else
    // is compared.
    if (short_slots_[at].key == key) return short_slots_[at].number;
    at = (at + 1) & mask;
  }
  const auto v = static_cast<std::uint32_t>(values.size());
  values.emplace_back(text);
  missing.push_back(0);
  hashes_.resize(values.size());  // never read for a short text
  short_slots_[at] = ShortSlot{key, v};
  ++short_used_;
  return v;
}

std::uint32_t ValueNumbers::number(std::string_view text, std::vector<std::string>& values,
                                   std::vector<char>& missing) {
  if (text.size() <= 7) {
    // "ab" gives 0x0200000000006261: length in the top byte, characters from the bottom. The
    // length tells "a" from "a" followed by a zero byte.
    std::uint64_t key = std::uint64_t{text.size()} << 56;
    for (std::size_t i = 0; i < text.size(); ++i) key |= std::uint64_t{static_cast<unsigned char>(text[i])} << (8 * i);
    return number_short(key, text, values, missing);
  }
  // Grown before the probe, since growing moves the slots and would spoil a position already
  // found.
  if ((used_ + 1) * 2 > slots_.size()) grow(values, missing);
  const std::size_t mask = slots_.size() - 1;
  const std::uint64_t h = text_hash(text);
  const std::uint64_t mark = h & ~std::uint64_t{0xFFFFFFFF};
  std::size_t at = h & mask;
  while (slots_[at] != kEmptySlot) {
    const auto v = static_cast<std::uint32_t>(slots_[at]);
    // The mark rules out most other texts; equal marks can still collide, so the text decides.
    if ((slots_[at] & ~std::uint64_t{0xFFFFFFFF}) == mark && values[v] == text) return v;
    at = (at + 1) & mask;
  }
  const auto v = static_cast<std::uint32_t>(values.size());
  values.emplace_back(text);
  missing.push_back(0);
  hashes_.resize(values.size());
  hashes_[v] = h;
  slots_[at] = mark | v;
  ++used_;
  return v;
}

TableBuilder::TableBuilder(std::vector<std::string> columns, NullRule nulls) : nulls_(nulls) {
  // Counted before the names are moved away.
  const std::size_t n = columns.size();
  table_.columns = std::move(columns);
  table_.cells.resize(n);
  table_.values.resize(n);
  table_.missing.resize(n);
  seen_.resize(n);
  missing_value_.assign(n, kNoValue);
}

std::uint32_t TableBuilder::number(std::size_t c, std::string_view text, bool missing) {
  std::vector<std::string>& values = table_.values[c];
  std::vector<char>& marks = table_.missing[c];
  // A missing cell never reaches seen_, so it stays apart from an empty text that is present.
  // Under kEqual a column's missing cells share one number; otherwise each gets its own and agrees
  // with no other.
  if (missing) {
    if (nulls_ == NullRule::kEqual && missing_value_[c] != kNoValue) return missing_value_[c];
    const auto v = static_cast<std::uint32_t>(values.size());
    values.emplace_back();
    marks.push_back(1);
    if (nulls_ == NullRule::kEqual) missing_value_[c] = v;
    return v;
  }
  return seen_[c].number(text, values, marks);
}

// Both arguments need an entry for each column. The views need to last only for the call, as new
// texts are copied.
void TableBuilder::add(const std::vector<std::string_view>& cells, const std::vector<char>& missing) {
  for (std::size_t c = 0; c < table_.columns.size(); ++c)
    table_.cells[c].push_back(number(c, cells[c], missing[c] != 0));
  ++table_.rows;
}

// The table is moved out, so the builder is spent after this call.
Table TableBuilder::finish(std::string source) {
  table_.source = std::move(source);
  seen_.clear();
  return std::move(table_);
}

}  // namespace morvelin
