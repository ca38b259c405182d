#include <langinfo.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <cstring>
#include <filesystem>
#include <iostream>

#include "base/interrupt.h"
#include "base/platform.h"
#include "base/texts.h"

namespace morvelin::platform {

void binary_stdout() {}

namespace {

// Only async-signal-safe calls: unlink, write, _exit.
extern "C" void interrupted(int signal_number) {
  for (auto& slot : interrupt::temporaries)
    if (const char* name = slot.load(); name != nullptr) unlink(name);
  if (const char* line = interrupt::line.load(); line != nullptr) {
    std::size_t size = 0;
    while (line[size] != '\0') ++size;
    while (size > 0) {
      const ssize_t written = write(2, line, size);
      if (written <= 0) break;
      line += written;
      size -= static_cast<std::size_t>(written);
    }
  }
  _exit(128 + signal_number);
}

}  // namespace

namespace {

extern "C" void beat(int) {
  const int saved = errno;  // the interrupted code may be reading it
  char line[256];
  if (const std::size_t length = interrupt::beat(line, sizeof line); length > 0) {
    [[maybe_unused]] const ssize_t ignored = write(2, line, length);
  }
  errno = saved;
}

void set_timer(long seconds) {
  itimerval timer{};
  timer.it_value.tv_sec = seconds;
  timer.it_interval.tv_sec = seconds;
  setitimer(ITIMER_REAL, &timer, nullptr);
}

}  // namespace

Heartbeat::Heartbeat() {
  struct sigaction action {};
  action.sa_handler = beat;
  // Reads and writes the signal interrupts go on where they were.
  action.sa_flags = SA_RESTART;
  sigemptyset(&action.sa_mask);
  sigaction(SIGALRM, &action, nullptr);
  set_timer(1);
}

Heartbeat::~Heartbeat() { set_timer(0); }

void catch_interrupt() {
  // A reader that goes away (morvelin big.txt r.txt | head) must not end
  // the run without a word and with a half file: a write to it fails
  // instead, which the run notices, says and ends on.
  signal(SIGPIPE, SIG_IGN);
  struct sigaction action {};
  action.sa_handler = interrupted;
  sigemptyset(&action.sa_mask);
  for (const int signal_number : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&action.sa_mask, signal_number);
  for (const int signal_number : {SIGINT, SIGTERM, SIGHUP}) {
    // A signal ignored when the program started (nohup, a background job
    // of a shell without job control) stays ignored.
    struct sigaction previous {};
    if (sigaction(signal_number, nullptr, &previous) == 0 && previous.sa_handler == SIG_IGN) continue;
    sigaction(signal_number, &action, nullptr);
  }
}

bool is_terminal(int fd) { return isatty(fd) != 0; }

std::optional<Encoding> locale_encoding() {
  std::optional<Encoding> encoding;
  // The locale is consulted only to learn the terminal's character set; the
  // program itself runs in the classic locale.
  const char* previous = std::setlocale(LC_CTYPE, nullptr);
  const std::string saved = previous != nullptr ? previous : "C";
  if (std::setlocale(LC_CTYPE, "") != nullptr) {
    const char* codeset = nl_langinfo(CODESET);
    if (codeset != nullptr && (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0))
      encoding = Encoding::kUtf8;
  }
  std::setlocale(LC_CTYPE, saved.c_str());
  return encoding;
}

std::optional<Encoding> terminal_encoding(int fd) {
  if (isatty(fd) == 0) return std::nullopt;
  return locale_encoding().value_or(Encoding::kWindows1250);
}

bool is_standard_output(const std::string& name) {
  struct stat file {};
  if (::stat(name.c_str(), &file) != 0) return false;
  for (const int fd : {STDOUT_FILENO, STDERR_FILENO}) {
    struct stat stream {};
    if (fstat(fd, &stream) == 0 && stream.st_dev == file.st_dev && stream.st_ino == file.st_ino) return true;
  }
  return false;
}

void pause_for_key(const TextEncoding&) {
  // The pause keeps a Windows console window from closing with the run. A
  // terminal stays open by itself, and its shell's prompt says the run is
  // over: waiting for a key there only keeps the user from it.
}

std::vector<std::string> arguments(int argc, char** argv) { return std::vector<std::string>(argv + 1, argv + argc); }

std::filesystem::path path(const std::string& name) { return name; }

std::string display_name(const std::string& name) { return name; }

ConsoleCodePage::ConsoleCodePage() = default;
ConsoleCodePage::~ConsoleCodePage() = default;

}  // namespace morvelin::platform
