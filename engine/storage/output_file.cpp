/*
 * Writes the target in place, without the temporary and rename that WriteFileAtomically uses.
 */
#include "engine/storage/output_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/storage/file_io.h"

namespace engine {

bool WriteOutputFile(const std::string& path, std::string_view text, std::string& error) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOCTTY, 0644);
  if (fd < 0) {
    error = std::strerror(errno);
    return false;
  }
  // WriteAll has set `error`, so the plain close here keeps that first reason.
  if (!WriteAll(fd, text, error)) {
    ::close(fd);
    return false;
  }
  return CloseChecked(fd, error);
}

}  // namespace engine
