#include <windows.h>
#include <fcntl.h>
#include <io.h>
#include <shellapi.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "base/interrupt.h"
#include "base/platform.h"

namespace morvelin::platform {

namespace {

std::string narrow(const wchar_t* text, unsigned code_page) {
  const int size = WideCharToMultiByte(code_page, 0, text, -1, nullptr, 0, nullptr, nullptr);
  if (size <= 1) return {};
  std::string out(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(code_page, 0, text, -1, out.data(), size, nullptr, nullptr);
  out.pop_back();  // the terminating NUL
  return out;
}

std::wstring widen(const std::string& text, unsigned code_page) {
  const int size = MultiByteToWideChar(code_page, 0, text.c_str(), -1, nullptr, 0);
  if (size <= 1) return {};
  std::wstring out(static_cast<std::size_t>(size), L'\0');
  MultiByteToWideChar(code_page, 0, text.c_str(), -1, out.data(), size);
  out.pop_back();
  return out;
}

}  // namespace

// A console's stream buffer: what the program writes in UTF-8 reaches the
// console through the wide-character call, so every letter shows whatever
// the console's code page (a byte write shows only the code page's letters,
// and ő, ű or an arrow came out as õ, û or ?). A character cut between two
// writes waits for its last bytes.
class ConsoleBuffer : public std::streambuf {
 public:
  explicit ConsoleBuffer(HANDLE console) : console_(console) {}

 protected:
  int_type overflow(int_type c) override {
    if (c != traits_type::eof()) pending_ += static_cast<char>(c);
    if (c == '\n' || pending_.size() >= 4096) flush_complete();
    return traits_type::not_eof(c);
  }
  std::streamsize xsputn(const char* s, std::streamsize n) override {
    pending_.append(s, static_cast<std::size_t>(n));
    if (pending_.size() >= 4096 || pending_.find('\n') != std::string::npos) flush_complete();
    return n;
  }
  int sync() override {
    flush_complete();
    return 0;
  }

 private:
  void flush_complete() {
    // Up to the last complete UTF-8 character.
    std::size_t end = pending_.size();
    std::size_t lead = end;
    while (lead > 0 && lead + 4 > end && (static_cast<unsigned char>(pending_[lead - 1]) & 0xC0) == 0x80) --lead;
    if (lead > 0) {
      const auto first = static_cast<unsigned char>(pending_[lead - 1]);
      const std::size_t length = first < 0x80 ? 1 : first >= 0xF0 ? 4 : first >= 0xE0 ? 3 : first >= 0xC0 ? 2 : 1;
      if (lead - 1 + length > end) end = lead - 1;
    }
    if (end == 0) return;
    const std::wstring wide = widen(pending_.substr(0, end), CP_UTF8);
    DWORD written = 0;
    WriteConsoleW(console_, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr);
    pending_.erase(0, end);
  }

  HANDLE console_;
  std::string pending_;
};

// A handle that is a console (not a file or a pipe, which get bytes).
HANDLE console_of(DWORD which) {
  const HANDLE handle = GetStdHandle(which);
  DWORD mode = 0;
  return handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode) ? handle : nullptr;
}

bool is_terminal(int fd) { return _isatty(fd) != 0; }

namespace {

// A line ending in '\n' from a thread of the program's own, past the C++
// streams (the main thread may hold their locks): wide characters to a
// console, the bytes with CR LF to a file or a pipe.
void say_on_stderr(std::string text) {
  if (!text.empty() && text.back() == '\n') text.pop_back();
  DWORD written = 0;
  if (const HANDLE console = console_of(STD_ERROR_HANDLE); console != nullptr) {
    const std::wstring wide = widen(text + "\n", CP_UTF8);
    WriteConsoleW(console, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr);
  } else {
    text += "\r\n";
    WriteFile(GetStdHandle(STD_ERROR_HANDLE), text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
  }
}

// Runs on a thread of its own while the program goes on: it ends the
// process outright (no exit handlers that might wait for the other
// thread's locks).
BOOL WINAPI interrupted(DWORD event) {
  if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT && event != CTRL_CLOSE_EVENT) return FALSE;
  for (auto& slot : interrupt::temporaries)
    if (const wchar_t* name = slot.load(); name != nullptr) DeleteFileW(name);
  if (const char* line = interrupt::line.load(); line != nullptr) say_on_stderr(line);
  TerminateProcess(GetCurrentProcess(), 130);
  return TRUE;
}

}  // namespace

void catch_interrupt() { SetConsoleCtrlHandler(interrupted, TRUE); }

namespace {

HANDLE heartbeat_stop = nullptr;

DWORD WINAPI heartbeat(LPVOID) {
  while (WaitForSingleObject(heartbeat_stop, 1000) == WAIT_TIMEOUT) {
    char line[256];
    if (const std::size_t length = interrupt::beat(line, sizeof line); length > 0)
      say_on_stderr(std::string(line, length));
  }
  return 0;
}

}  // namespace

Heartbeat::Heartbeat() {
  heartbeat_stop = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  if (heartbeat_stop != nullptr) thread_ = CreateThread(nullptr, 0, heartbeat, nullptr, 0, nullptr);
}

Heartbeat::~Heartbeat() {
  if (thread_ == nullptr) return;
  SetEvent(heartbeat_stop);
  WaitForSingleObject(static_cast<HANDLE>(thread_), INFINITE);
  CloseHandle(static_cast<HANDLE>(thread_));
  CloseHandle(heartbeat_stop);
}

void binary_stdout() {
  std::cout.flush();
  _setmode(_fileno(stdout), _O_BINARY);
}

// A console gets UTF-8 from the program, which ConsoleBuffer writes as wide
// characters.
// A Windows program keeps its bytes: files and pipes get what the input
// and the options say, whatever the system's locale.
std::optional<Encoding> locale_encoding() { return std::nullopt; }

std::optional<Encoding> terminal_encoding(int fd) {
  if (!is_terminal(fd)) return std::nullopt;
  return Encoding::kUtf8;
}

bool is_standard_output(const std::string& name) {
  // By the volume and the file index of the handles, as stat's inode.
  const HANDLE file =
      CreateFileW(widen(name, CP_UTF8).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                  OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  BY_HANDLE_FILE_INFORMATION a{};
  const bool known = GetFileInformationByHandle(file, &a) != 0;
  CloseHandle(file);
  if (!known) return false;
  for (const DWORD which : {STD_OUTPUT_HANDLE, STD_ERROR_HANDLE}) {
    BY_HANDLE_FILE_INFORMATION b{};
    const HANDLE stream = GetStdHandle(which);
    if (stream == nullptr || stream == INVALID_HANDLE_VALUE || GetFileInformationByHandle(stream, &b) == 0) continue;
    if (a.dwVolumeSerialNumber == b.dwVolumeSerialNumber && a.nFileIndexHigh == b.nFileIndexHigh &&
        a.nFileIndexLow == b.nFileIndexLow)
      return true;
  }
  return false;
}

void pause_for_key(const TextEncoding&) {
  // "PAUSE" goes to the command interpreter as on every Windows console
  // program of this kind, but only when a person sits at the console: run
  // from a script or with redirected output it would only block or litter.
  if (!is_terminal(0) || !is_terminal(1)) return;
  std::cout << std::flush;
  [[maybe_unused]] const int ignored = std::system("PAUSE");
}

std::vector<std::string> arguments(int argc, char** argv) {
  int count = 0;
  wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
  if (wide == nullptr) return std::vector<std::string>(argv + 1, argv + argc);
  std::vector<std::string> args;
  for (int i = 1; i < count; ++i) args.push_back(narrow(wide[i], CP_UTF8));
  LocalFree(wide);
  return args;
}

std::filesystem::path path(const std::string& name) { return widen(name, CP_UTF8); }

std::string display_name(const std::string& name) {
  // A console shows UTF-8 (see ConsoleBuffer); a file or a pipe gets the
  // program's Windows-1250.
  if (is_terminal(2)) return name;
  return narrow(widen(name, CP_UTF8).c_str(), 1250);
}

ConsoleCodePage::ConsoleCodePage() {
  // What the command interpreter's PAUSE prints still goes by the code page.
  if (is_terminal(1) || is_terminal(2)) {
    saved_ = GetConsoleOutputCP();
    SetConsoleOutputCP(1250);
  }
  if (const HANDLE handle = console_of(STD_OUTPUT_HANDLE); handle != nullptr && is_terminal(1)) {
    static ConsoleBuffer out(handle);
    std::cout.rdbuf(&out);
  }
  if (const HANDLE handle = console_of(STD_ERROR_HANDLE); handle != nullptr && is_terminal(2)) {
    static ConsoleBuffer err(handle);
    std::cerr.rdbuf(&err);
  }
}

ConsoleCodePage::~ConsoleCodePage() {
  std::cout.flush();
  std::cerr.flush();
  if (saved_ != 0) SetConsoleOutputCP(saved_);
}

}  // namespace morvelin::platform
