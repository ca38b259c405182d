#include "base/files.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "base/interrupt.h"
#include "base/platform.h"
#include "base/texts.h"

namespace morvelin {

bool read_file(const std::string& name, std::string& content, int& error, std::size_t limit) {
  std::error_code ec;
  // Some systems open a folder for reading and fail only on the first read.
  const std::filesystem::path path = platform::path(name);
  if (std::filesystem::is_directory(path, ec)) {
    error = EISDIR;
    return false;
  }
  errno = 0;
  std::ifstream in;
  in.open(path, std::ios::in | std::ios::binary);
  if (!in.is_open()) {
    error = errno != 0 ? errno : ENOENT;
    return false;
  }
  const auto size = std::filesystem::file_size(path, ec);
  if (!ec && size > limit) {
    error = EFBIG;
    return false;
  }
  if (!ec) content.reserve(static_cast<std::size_t>(size));
  char chunk[1 << 16];
  // A device or a pipe has no size: it is read up to the limit.
  while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
    content.append(chunk, static_cast<std::size_t>(in.gcount()));
    if (content.size() > limit) {
      content.clear();
      content.shrink_to_fit();
      error = EFBIG;
      return false;
    }
  }
  if (in.bad()) {
    error = errno != 0 ? errno : EIO;
    return false;
  }
  return true;
}

namespace {

// Where a name leads: through links to the file they name (a link stays a
// link, and what it names is replaced), the name itself otherwise.
std::filesystem::path final_path(const std::filesystem::path& path) {
  std::error_code ec;
  std::filesystem::path at = path;
  for (int hops = 0; hops < 40 && std::filesystem::is_symlink(std::filesystem::symlink_status(at, ec)); ++hops) {
    const std::filesystem::path to = std::filesystem::read_symlink(at, ec);
    if (ec) break;
    at = to.is_absolute() ? to : at.parent_path() / to;
  }
  return at;
}

// The system's own files (/dev/stdout, /proc/self/fd/1) are written as
// they are: a file put in their place would replace the system's link.
bool system_name(const std::filesystem::path& path) {
  const std::string name = path.generic_string();
  return name.rfind("/dev/", 0) == 0 || name.rfind("/proc/", 0) == 0;
}

}  // namespace

bool OutputFile::open(std::ofstream& out, int& error, bool text) {
  std::error_code ec;
  const std::filesystem::path given = platform::path(name_);
  const auto status = std::filesystem::status(given, ec);
  if (std::filesystem::is_directory(status)) {
    error = EISDIR;
    return false;
  }
  const bool exists = std::filesystem::exists(status);
  // A file its owner made read-only is not replaced behind the owner's
  // back, not even by root, whom the system would let.
  if (exists && std::filesystem::is_regular_file(status) &&
      (status.permissions() & std::filesystem::perms::owner_write) == std::filesystem::perms::none) {
    error = EACCES;
    return false;
  }
  const std::filesystem::path path = system_name(given) ? given : final_path(given);
  final_ = path;
  std::filesystem::path target = path;
  if (!system_name(given) && (!exists || std::filesystem::is_regular_file(status))) {
    // A name of its own for each run: two runs never share a half file.
    const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    temporary_ = path;
    temporary_ += ".morvelin-" + std::to_string(static_cast<unsigned long long>(stamp) % 1000000007ULL) + ".tmp";
    target = temporary_;
    // Known before it exists: a Ctrl-C from here on removes it.
    slot_ = interrupt::hold(temporary_);
  }
  errno = 0;
  out.open(target, text ? std::ios::out | std::ios::trunc : std::ios::out | std::ios::trunc | std::ios::binary);
  if (!out.is_open()) {
    error = errno != 0 ? errno : EACCES;
    temporary_.clear();
    release();
    return false;
  }
  // The new file keeps the old one's mode: a report only its owner could
  // read stays so.
  if (exists && !temporary_.empty())
    std::filesystem::permissions(temporary_, status.permissions(), std::filesystem::perm_options::replace, ec);
  return true;
}

void OutputFile::release() {
  interrupt::release(slot_);
  slot_ = interrupt::kSlots;
}

bool OutputFile::commit(int& error) {
  if (temporary_.empty()) return true;
  std::error_code ec;
  std::filesystem::rename(temporary_, final_, ec);
  if (ec) {
    error = ec.value() != 0 ? ec.value() : EIO;
    discard();
    return false;
  }
  temporary_.clear();
  release();
  return true;
}

void OutputFile::discard() {
  if (temporary_.empty()) return;
  std::error_code ec;
  std::filesystem::remove(temporary_, ec);
  temporary_.clear();
  release();
}

bool OutputFile::write(const std::string& content, int& error) {
  std::ofstream out;
  if (!open(out, error)) return false;
  errno = 0;
  out << content;
  out.close();
  if (out.fail()) {
    error = errno != 0 ? errno : EIO;
    return false;
  }
  return true;
}

bool write_file(const std::string& name, const std::string& content, int& error) {
  OutputFile file(name);
  return file.write(content, error) && file.commit(error);
}

bool same_file(const std::string& a, const std::string& b) {
  std::error_code ec;
  const std::filesystem::path pa = platform::path(a), pb = platform::path(b);
  if (std::filesystem::equivalent(pa, pb, ec) && !ec) return true;
  if (std::filesystem::exists(pa, ec) && std::filesystem::exists(pb, ec)) return false;
  // A file yet to be written: the same folder and the same name.
  const std::filesystem::path ca = std::filesystem::weakly_canonical(std::filesystem::absolute(pa, ec), ec);
  if (ec) return false;
  const std::filesystem::path cb = std::filesystem::weakly_canonical(std::filesystem::absolute(pb, ec), ec);
  return !ec && ca == cb;
}

void write_error(const TextEncoding& err, const std::string& what, const std::string& subject,
                 const std::string& reason) {
  std::cerr << "morvelin: " << err(what) << ": " << platform::display_name(subject);
  if (!reason.empty()) std::cerr << " (" << err(reason) << ')';
  std::cerr << std::endl;
}

void write_error(const TextEncoding& err, const std::string& what, const std::string& subject, int cause) {
  write_error(err, what, subject, cause != 0 ? reason_text(cause) : std::string());
}

std::string unwritten_line(const TextEncoding& err, const char* what, const std::vector<std::string>& names) {
  std::string line = "morvelin: " + err(what);
  for (std::size_t i = 0; i < names.size(); ++i) line += (i == 0 ? ": " : ", ") + platform::display_name(names[i]);
  return line;
}

void on_interrupt_unwritten(const TextEncoding& err, const std::vector<std::string>& names) {
  interrupt::set_line(unwritten_line(err, names.empty() ? text::kInterrupted : text::kInterruptedUnwritten, names) +
                      '\n');
}

std::string reason_text(int error) {
  switch (error) {
    case ENOENT: return words(text::kNoSuchFile);
    case EACCES:
    case EPERM: return words(text::kAccessDenied);
    case EISDIR: return words(text::kIsDirectory);
    case ENOTDIR: return words(text::kNotDirectory);
    case ENOSPC: return words(text::kDiskFull);
    case EROFS: return words(text::kReadOnly);
    case EIO: return words(text::kInputOutputError);
    case EFBIG: return words(text::kFileTooLarge);
    default: return std::strerror(error);
  }
}

}  // namespace morvelin
