// What a Ctrl-C finds: the temporary files being written and the line
// stderr gets; and what the heartbeat of a long run says. Kept where a
// signal handler (or, on Windows, a thread of its own) can read it without
// taking a lock or allocating: atomic values and pointers to strings made
// beforehand.
#pragma once

#include <atomic>
#include <cstddef>
#include <filesystem>
#include <string>

namespace morvelin::interrupt {

using PathChar = std::filesystem::path::value_type;

inline constexpr std::size_t kSlots = 64;
inline std::atomic<const PathChar*> temporaries[kSlots];
inline std::atomic<const char*> line{nullptr};
// Two buffers for the line: one is read while the other is rewritten.
inline constexpr std::size_t kLineSize = 4096;
inline char line_buffers[2][kLineSize];

// Registers a temporary file; returns its slot, or kSlots when every slot
// is taken (the file then stays behind after a Ctrl-C, which is all).
inline std::size_t hold(const std::filesystem::path& temporary) {
  const auto& native = temporary.native();
  PathChar* copy = new PathChar[native.size() + 1];
  native.copy(copy, native.size());
  copy[native.size()] = 0;
  for (std::size_t i = 0; i < kSlots; ++i) {
    const PathChar* empty = nullptr;
    if (temporaries[i].compare_exchange_strong(empty, copy)) return i;
  }
  delete[] copy;
  return kSlots;
}

// The file of the slot is in place or gone: a Ctrl-C leaves it alone.
inline void release(std::size_t slot) {
  if (slot < kSlots) delete[] temporaries[slot].exchange(nullptr);
}

// The line stderr gets on Ctrl-C, in its bytes, ending in '\n' (cut to
// the buffer's size). Written into the buffer not in use, then published.
inline void set_line(const std::string& bytes) {
  char* buffer = line.load() == line_buffers[0] ? line_buffers[1] : line_buffers[0];
  const std::size_t n = bytes.copy(buffer, kLineSize - 2);
  if (n == kLineSize - 2) buffer[n - 1] = '\n';
  buffer[n] = 0;
  line.store(buffer);
}

// The heartbeat: a run that goes on for kFirstBeat seconds says so on
// stderr, and again every kBeat seconds in which nothing else was said.
inline constexpr long kFirstBeat = 5;
inline constexpr long kBeat = 5;
inline std::atomic<long> seconds{0};               // counted by the heartbeat
inline std::atomic<long> last_said{0};             // when a progress line last went out
inline std::atomic<const char*> working{nullptr};  // "morvelin: still working", in stderr's bytes

// A progress line went out now: the heartbeat keeps quiet for a while.
inline void said() { last_said.store(seconds.load()); }

// Called once a second: counts it and writes the line due now, if any, into
// `buffer` ("morvelin: still working (15 s)\n"); returns its length, 0 when
// nothing is due. Safe in a signal handler.
inline std::size_t beat(char* buffer, std::size_t size) {
  const long now = seconds.fetch_add(1) + 1;
  const char* text = working.load();
  if (text == nullptr || now < kFirstBeat || now - last_said.load() < kBeat) return 0;
  last_said.store(now);
  char digits[24];
  std::size_t n = 0;
  for (long rest = now; rest > 0 || n == 0; rest /= 10) digits[n++] = static_cast<char>('0' + rest % 10);
  std::size_t length = 0;
  auto put = [&](char c) {
    if (length + 1 < size) buffer[length++] = c;
  };
  while (*text != '\0') put(*text++);
  put(' ');
  put('(');
  while (n > 0) put(digits[--n]);
  for (const char c : {' ', 's', ')', '\n'}) put(c);
  return length;
}

}  // namespace morvelin::interrupt
