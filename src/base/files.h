// Reading the input whole and naming what went wrong with a file.
#pragma once

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "base/encoding.h"

#include "base/interrupt.h"

namespace morvelin {

// The input's limit unless --max-input says otherwise: a problem of a
// million names fits; /dev/zero or a stray video does not fill the memory.
inline constexpr std::size_t kDefaultInputLimitMb = 16;
inline constexpr std::size_t kMegabyte = 1024 * 1024;

// Reads the named file whole into `content`. On failure returns false and
// leaves the cause, an errno value, in `error`: EFBIG for a file of more
// than `limit` bytes, of which no more than that are read. Reads bytes as
// they are: a carriage return is whitespace to the reader anyway, and a
// stray Ctrl-Z must not end the input early on Windows.
bool read_file(const std::string& name, std::string& content, int& error,
               std::size_t limit = kDefaultInputLimitMb * kMegabyte);

// An output written under a temporary name beside its own and renamed into
// place once it is complete, so that a run that stops or fails leaves the
// old file as it was and no half file. A name that exists but is not a
// regular file (a device such as /dev/full, a pipe), or names one of the
// system's (/dev/stdout), is written directly. Through a link, the file it
// names is replaced and the link stays. A replaced file keeps its mode; one
// whose owner may not write it is refused (EACCES).
class OutputFile {
 public:
  explicit OutputFile(std::string name) : name_(std::move(name)) {}
  ~OutputFile() { discard(); }
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  // Opens `out` for writing bytes as they are (text mode with `text`). On
  // failure returns false with an errno value in `error`.
  bool open(std::ofstream& out, int& error, bool text = false);
  // Opens, writes `content` whole and closes: the file waits beside its
  // name for commit(). On failure returns false with an errno value.
  bool write(const std::string& content, int& error);
  // After `out` was closed without a failure: puts the file in place.
  bool commit(int& error);
  // Gives up: the temporary file goes, the old file stays.
  void discard();

 private:
  void release();

  std::string name_;
  std::filesystem::path final_;           // where the name leads, through links
  std::filesystem::path temporary_;       // empty when writing directly or done
  std::size_t slot_ = interrupt::kSlots;  // where a Ctrl-C finds temporary_
};

// Creates or replaces the named file with `content`, bytes as they are,
// through an OutputFile. On failure returns false with an errno value in
// `error`.
bool write_file(const std::string& name, const std::string& content, int& error);

// True when both command-line names lead to one file: by file identity
// where both exist (so links count), and by the path they resolve to where
// one does not exist yet (so "./a" and "a" are one name for a new file).
bool same_file(const std::string& a, const std::string& b);

// "morvelin: what: file (reason)" on stderr, the words in `err`'s encoding;
// the reason is left out when empty, and an errno value of 0 gives none.
void write_error(const TextEncoding& err, const std::string& what, const std::string& subject,
                 const std::string& reason);
void write_error(const TextEncoding& err, const std::string& what, const std::string& subject, int cause);
// `what` a text of the catalogue, in the run's language.
inline void write_error(const TextEncoding& err, const char* what, const std::string& subject,
                        const std::string& reason) {
  write_error(err, std::string(words(what)), subject, reason);
}
inline void write_error(const TextEncoding& err, const char* what, const std::string& subject, int cause) {
  write_error(err, std::string(words(what)), subject, cause);
}

// "morvelin: what: a, b" in `err`'s encoding: outputs named after a word.
std::string unwritten_line(const TextEncoding& err, const char* what, const std::vector<std::string>& names);

// What a Ctrl-C from now on says on stderr (in `err`'s encoding): that the
// run stopped, and the outputs it did not write, whose old files stay.
void on_interrupt_unwritten(const TextEncoding& err, const std::vector<std::string>& names);

// The Hungarian reason for an errno value, in Windows-1250.
std::string reason_text(int error);

}  // namespace morvelin
