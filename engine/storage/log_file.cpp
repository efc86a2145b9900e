#include "engine/storage/log_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <mutex>

#include "engine/storage/file_io.h"

namespace engine {
namespace {

// Opens the log for appending, or -1 with `error` set. O_NOFOLLOW refuses a link in the log's
// place; O_NONBLOCK keeps a pipe there from stalling the open, and the mode check refuses it.
int OpenForAppend(const std::string& path, struct stat& st, std::string& error) {
  const int fd =
      ::open(path.c_str(),
             O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY, 0644);
  if (fd < 0) {
    error = errno == ELOOP ? "it is a link" : std::strerror(errno);
    return -1;
  }
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    error = "not a regular file";
    ::close(fd);
    return -1;
  }
  return fd;
}

}  // namespace

bool AppendLogLine(const std::string& path, std::string_view line, std::string& error,
                   size_t rotateBytes) {
  // Reports may come from worker threads; one writer at a time keeps the cut-back below safe.
  static std::mutex mutex;
  std::lock_guard lock(mutex);

  std::string text(line);
  text += '\n';
  struct stat st {};
  int fd = OpenForAppend(path, st, error);
  if (fd < 0) return false;
  if (st.st_size > 0 && static_cast<uint64_t>(st.st_size) + text.size() > rotateBytes) {
    ::close(fd);
    // rename() replaces whatever stands at "<path>.1" itself, a link included, without
    // following it. When it cannot (a folder there), the log starts over instead of growing.
    const std::string older = path + ".1";
    if (::rename(path.c_str(), older.c_str()) != 0) {
      fd = OpenForAppend(path, st, error);
      if (fd < 0) return false;
      if (::ftruncate(fd, 0) != 0) {
        error = std::strerror(errno);
        ::close(fd);
        return false;
      }
      st.st_size = 0;
    } else {
      fd = OpenForAppend(path, st, error);
      if (fd < 0) return false;
    }
  }

  const off_t before = st.st_size;
  size_t done = 0;
  if (!WriteAll(fd, text, error, &done)) {
    // Take the part-line back off; a file that ends mid-line would glue the next line to it.
    if (done > 0 && ::ftruncate(fd, before) != 0) error += " (and the partial line stayed)";
    ::close(fd);
    return false;
  }
  return CloseChecked(fd, error);
}

}  // namespace engine
