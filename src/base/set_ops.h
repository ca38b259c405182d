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

// Calls fn(i) for each bit set among the first `words` words, in order.
template <typename Fn>
void for_each_bit(const std::uint64_t* bits, std::size_t words, Fn&& fn) {
  for (std::size_t w = 0; w < words; ++w)
    for (std::uint64_t word = bits[w]; word != 0; word &= word - 1)
      fn(static_cast<int>(w * 64) + __builtin_ctzll(word));
}

// The bits set among the first `words` words.
inline std::size_t count_bits(const std::uint64_t* bits, std::size_t words) {
  std::size_t count = 0;
  for (std::size_t w = 0; w < words; ++w) count += static_cast<std::size_t>(__builtin_popcountll(bits[w]));
  return count;
}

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
