// Reading the input whole and naming what went wrong with a file.
#pragma once

#include <string>

namespace morvelin {

// Reads the named file whole into `content`. On failure returns false and
// leaves the cause, an errno value, in `error`. Reads bytes as they are: a
// carriage return is whitespace to the reader anyway, and a stray Ctrl-Z
// must not end the input early on Windows.
bool read_file(const std::string& name, std::string& content, int& error);

// Creates or truncates the named file and writes `content` into it, bytes
// as they are. On failure returns false with an errno value in `error`.
bool write_file(const std::string& name, const std::string& content, int& error);

// True when both command-line names lead to one existing file, by file
// identity (so "./a", links and other spellings count).
bool same_file(const std::string& a, const std::string& b);

// The Hungarian reason for an errno value, in Windows-1250.
std::string reason_text(int error);

}  // namespace morvelin
