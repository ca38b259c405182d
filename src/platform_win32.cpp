#include <windows.h>
#include <io.h>
#include <shellapi.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "platform.h"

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

bool is_terminal(int fd) { return _isatty(fd) != 0; }

// ConsoleCodePage has put the console on 1250, which holds every Hungarian
// letter; a UTF-8 input's names are converted to it. Code page 65001 would
// show more, but older consoles and the C runtime's writes cope badly.
std::optional<Encoding> terminal_encoding(int fd) {
  if (!is_terminal(fd)) return std::nullopt;
  return Encoding::kWindows1250;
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
  return narrow(widen(name, CP_UTF8).c_str(), 1250);
}

ConsoleCodePage::ConsoleCodePage() {
  if (is_terminal(1) || is_terminal(2)) {
    saved_ = GetConsoleOutputCP();
    SetConsoleOutputCP(1250);
  }
}

ConsoleCodePage::~ConsoleCodePage() {
  if (saved_ != 0) SetConsoleOutputCP(saved_);
}

}  // namespace morvelin::platform
