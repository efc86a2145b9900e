#include "engine/storage/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "engine/base/log.h"

namespace engine {
namespace {

std::string ErrnoText() {
  return std::strerror(errno);
}

std::string FolderOf(const std::string& path) {
  size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

bool WriteAll(int fd, std::span<const uint8_t> bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

bool SyncFolder(const std::string& folder) {
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  bool ok = ::fsync(fd) == 0;
  ::close(fd);
  return ok;
}

}  // namespace

bool FileExists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

FileContents ReadWholeFile(const std::string& path, size_t maxBytes) {
  FileContents out;
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    out.status = errno == ENOENT ? ReadFileStatus::Missing : ReadFileStatus::Failed;
    out.error = ErrnoText();
    return out;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    out.error = "not a regular file";
    ::close(fd);
    return out;
  }
  if (static_cast<uint64_t>(st.st_size) > maxBytes) {
    out.status = ReadFileStatus::TooLarge;
    out.error = "file of " + std::to_string(st.st_size) + " bytes is larger than allowed";
    ::close(fd);
    return out;
  }
  out.bytes.resize(static_cast<size_t>(st.st_size));
  size_t done = 0;
  // Read up to one byte past the expected size to notice a file that grew meanwhile.
  for (;;) {
    if (done == out.bytes.size()) {
      if (out.bytes.size() >= maxBytes + 1) break;
      out.bytes.resize(std::min(maxBytes + 1, out.bytes.size() + 4096));
    }
    ssize_t n = ::read(fd, out.bytes.data() + done, out.bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      out.error = ErrnoText();
      ::close(fd);
      out.bytes.clear();
      return out;
    }
    if (n == 0) break;
    done += static_cast<size_t>(n);
  }
  ::close(fd);
  out.bytes.resize(done);
  if (done > maxBytes) {
    out.status = ReadFileStatus::TooLarge;
    out.error = "file is larger than allowed";
    out.bytes.clear();
    return out;
  }
  out.status = ReadFileStatus::Ok;
  return out;
}

bool WriteFileAtomically(const std::string& path, std::span<const uint8_t> bytes, SyncMode mode) {
  const std::string temp = path + ".tmp";
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    Log::Error("Cannot save " + path + ": " + ErrnoText());
    return false;
  }
  bool ok = WriteAll(fd, bytes) && (mode == SyncMode::NoSync || ::fsync(fd) == 0);
  std::string why = ok ? "" : ErrnoText();
  if (::close(fd) != 0 && ok) {
    ok = false;
    why = ErrnoText();
  }
  if (ok && ::rename(temp.c_str(), path.c_str()) != 0) {
    ok = false;
    why = ErrnoText();
  }
  if (!ok) {
    ::unlink(temp.c_str());
    Log::Error("Cannot save " + path + ": " + why);
    return false;
  }
  if (mode == SyncMode::Durable && !SyncFolder(FolderOf(path))) {
    // The new file is in place; only its survival of a power loss is in doubt.
    Log::Warning("Saved " + path + " but could not sync its folder: " + ErrnoText());
  }
  return true;
}

std::optional<std::string> MoveFileAside(const std::string& path, const std::string& reason) {
  const std::string aside = path + ".bad";
  if (::rename(path.c_str(), aside.c_str()) != 0) {
    Log::Error("Cannot move unreadable " + path + " aside (" + reason + "): " + ErrnoText());
    return std::nullopt;
  }
  SyncFolder(FolderOf(path));
  Log::Warning("Moved unreadable " + path + " aside to " + aside + " (" + reason + ")");
  return aside;
}

}  // namespace engine
