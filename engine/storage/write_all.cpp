/*
 * Loops over write until the whole span is out or a call fails, and turns errno into text for the
 * caller.
 */
#include "engine/storage/write_all.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

bool WriteAll(int fd, std::span<const std::byte> bytes, std::string& error, size_t* written) {
  size_t done = 0;
  bool ok = true;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    // Zero counts as failure too: errno explains nothing then, and retrying could loop forever.
    if (n <= 0) {
      error = n < 0 ? std::strerror(errno) : "nothing written";
      ok = false;
      break;
    }
    done += static_cast<size_t>(n);
  }
  if (written) *written = done;
  return ok;
}

bool CloseChecked(int fd, std::string& error) {
  if (::close(fd) == 0) return true;
  error = std::strerror(errno);
  return false;
}

}  // namespace engine
