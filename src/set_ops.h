// Two small things every analysis needs: sets of names kept as bitsets of
// 64-bit words, and lists written out with something between the items.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace morvelin {

using Bits = std::vector<std::uint64_t>;

// Words for a bitset of `size` bits.
inline std::size_t bit_words(std::size_t size) { return (size + 63) / 64; }

inline bool test_bit(const std::uint64_t* bits, std::size_t i) { return ((bits[i >> 6] >> (i & 63)) & 1) != 0; }
inline void set_bit(std::uint64_t* bits, std::size_t i) { bits[i >> 6] |= std::uint64_t{1} << (i & 63); }
inline bool test_bit(const Bits& bits, std::size_t i) { return test_bit(bits.data(), i); }
inline void set_bit(Bits& bits, std::size_t i) { set_bit(bits.data(), i); }

// The text of each item, with `between` between two: "A, B, C".
template <typename Items, typename Text>
std::string join(const Items& items, std::string_view between, Text&& text) {
  std::string out;
  bool first = true;
  for (const auto& item : items) {
    if (!first) out += between;
    first = false;
    out += text(item);
  }
  return out;
}

// Strings as they are, with `between` between two.
template <typename Items>
std::string join(const Items& items, std::string_view between) {
  return join(items, between, [](const std::string& item) -> const std::string& { return item; });
}

}  // namespace morvelin
