// What differs between Windows and the Unix systems: terminals, the pause,
// file identity and opening files by name.
#pragma once

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "base/encoding.h"

namespace morvelin::platform {

// True when the file descriptor is a terminal (a console on Windows).
bool is_terminal(int fd);

// The encoding a terminal on standard output (fd 1) or standard error (fd 2)
// shows, or nothing when that is not a terminal. On Unix: UTF-8 where the
// locale says so, Windows-1250 elsewhere; on Windows: UTF-8, which
// ConsoleCodePage's console buffers write as wide characters.
std::optional<Encoding> terminal_encoding(int fd);

// What the user's locale asks of files and pipes: UTF-8 under a UTF-8
// locale on Unix, nothing under the C locale and on Windows (the program's
// own bytes, Windows-1250, stay).
std::optional<Encoding> locale_encoding();

// The command-line arguments after the program name, as UTF-8. On Windows
// they are read as wide strings, so that any file name gets through.
std::vector<std::string> arguments(int argc, char** argv);

// A file system path from a command-line name.
std::filesystem::path path(const std::string& name);

// A file name as it should appear in a message: in Windows-1250 on Windows,
// like the program's other texts; unchanged elsewhere.
std::string display_name(const std::string& name);

// While it lives, what the program writes to a Windows console reaches it
// as wide characters, so every letter shows whatever the code page; the
// console's code page (1250 for the command interpreter's own PAUSE) is put
// back afterwards. Does nothing elsewhere, and nothing for a file or pipe.
class ConsoleCodePage {
 public:
  ConsoleCodePage();
  ~ConsoleCodePage();
  ConsoleCodePage(const ConsoleCodePage&) = delete;
  ConsoleCodePage& operator=(const ConsoleCodePage&) = delete;

 private:
  [[maybe_unused]] unsigned saved_ = 0;  // used on Windows only
};

// Standard output written byte for byte from now on (on Windows a text-mode
// stream would turn the CSV's CR LF into CR CR LF).
void binary_stdout();

// True when the named file is the one the program's standard output or
// standard error is written to (a shell's "> out.csv 2> err.txt"), by
// file identity; false where that cannot be told.
bool is_standard_output(const std::string& name);

// From now on Ctrl-C (SIGINT, and SIGTERM and SIGHUP on Unix; Ctrl-C,
// Ctrl-Break and closing the window on Windows) removes the temporary files
// registered with interrupt::hold, writes interrupt::line to stderr and ends
// the program with status 130 (128 + the signal on Unix). The files being
// replaced keep their old contents. On Windows a temporary file still open
// for writing cannot be removed and stays beside its file.
void catch_interrupt();

// While it lives, a run that takes long says so on stderr now and then
// (see interrupt::beat): a timer signal on Unix, a thread on Windows.
class Heartbeat {
 public:
  Heartbeat();
  ~Heartbeat();
  Heartbeat(const Heartbeat&) = delete;
  Heartbeat& operator=(const Heartbeat&) = delete;

 private:
  [[maybe_unused]] void* thread_ = nullptr;  // used on Windows only
};

// Holds a Windows console window open until a key is pressed. Only an
// interactive run waits; anywhere else, and on a terminal of another
// system (which stays open by itself), this returns at once and prints
// nothing.
void pause_for_key(const TextEncoding& encoding);

}  // namespace morvelin::platform
