/*
 * Moves whole files between disk and strings, and puts a failed call into words. Reading and
 * writing report failure alike, as false plus an errno value, which reason_text turns into a
 * message. Names pass through platform::path before the filesystem sees them.
 */
#include "files.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "platform.h"
#include "texts.h"

namespace morvelin {

bool read_file(const std::string& name, std::string& content, int& error) {
  std::error_code ec;
  // Some systems open a folder for reading and fail only on the first read.
  const std::filesystem::path path = platform::path(name);
  if (std::filesystem::is_directory(path, ec)) {
    error = EISDIR;
    return false;
  }
  // Cleared first, so that a value left by an earlier call is not reported as this one's cause.
  errno = 0;
  std::ifstream in;
  in.open(path, std::ios::in | std::ios::binary);
  if (!in.is_open()) {
    error = errno != 0 ? errno : ENOENT;
    return false;
  }
  const auto size = std::filesystem::file_size(path, ec);
  if (!ec) content.reserve(static_cast<std::size_t>(size));
  char chunk[1 << 16];
  // The last read usually falls short and fails, yet gcount() still tells its bytes: 70000 bytes
  // come as 65536 and then 4464.
  while (in.read(chunk, sizeof chunk) || in.gcount() > 0)
    content.append(chunk, static_cast<std::size_t>(in.gcount()));
  if (in.bad()) {
    error = errno != 0 ? errno : EIO;
    return false;
  }
  return true;
}

bool write_file(const std::string& name, const std::string& content, int& error) {
  errno = 0;
  std::ofstream out;
  out.open(platform::path(name), std::ios::out | std::ios::trunc | std::ios::binary);
  if (!out.is_open()) {
    error = errno != 0 ? errno : EACCES;
    return false;
  }
  out << content;
  // Closing flushes what is still buffered, so a full disk may show only here: the check has to
  // follow it.
  out.close();
  if (out.fail()) {
    error = errno != 0 ? errno : EIO;
    return false;
  }
  return true;
}

bool same_file(const std::string& a, const std::string& b) {
  std::error_code ec;
  return std::filesystem::equivalent(platform::path(a), platform::path(b), ec) && !ec;
}

std::string reason_text(int error) {
  switch (error) {
    case ENOENT: return text::kNoSuchFile;
    case EACCES:
    case EPERM: return text::kAccessDenied;
    case EISDIR: return text::kIsDirectory;
    case ENOTDIR: return text::kNotDirectory;
    case ENOSPC: return text::kDiskFull;
    case EROFS: return text::kReadOnly;
    case EIO: return text::kInputOutputError;
    default: return std::strerror(error);
  }
}

}  // namespace morvelin
