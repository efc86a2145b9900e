#include "engine/storage/file_io.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <vector>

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

bool SyncFolder(const std::string& folder) {
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  bool ok = ::fsync(fd) == 0;
  ::close(fd);
  return ok;
}

std::string AsideName(const std::string& path, int index) {
  // Appended, not "." + ...: a literal prepended to a temporary trips a false -Wrestrict in GCC 12.
  std::string name = path + ".bad";
  if (index != 0) {
    name += '.';
    name += std::to_string(index);
  }
  return name;
}

enum class Slot { Free, File, Other };

Slot SlotAt(const std::string& name) {
  struct stat st {};
  if (::lstat(name.c_str(), &st) != 0) return errno == ENOENT ? Slot::Free : Slot::Other;
  return S_ISREG(st.st_mode) ? Slot::File : Slot::Other;
}

// A rename that never replaces what is at `to` (errno EEXIST when something is there).
bool RenameNoReplace(const std::string& from, const std::string& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS) return false;
  // A file system without the flag: a hard link fails on an existing name as well.
  if (::link(from.c_str(), to.c_str()) != 0) return false;
  ::unlink(from.c_str());
  return true;
}

// Every set-aside name is taken: the lowest-numbered copy that is a regular file (the oldest)
// goes, and the later copies move down one name, so the highest name stays the newest and one
// name is free. False when no name holds a regular file.
bool DropOldestCopy(const std::string& path) {
  std::vector<std::string> copies;
  for (int i = 0; i < kSetAsideCopies; ++i) {
    if (SlotAt(AsideName(path, i)) == Slot::File) copies.push_back(AsideName(path, i));
  }
  if (copies.empty() || ::unlink(copies.front().c_str()) != 0) return false;
  Log::Warning("Removed the oldest set-aside copy " + copies.front());
  for (size_t k = 1; k < copies.size(); ++k) {
    if (::rename(copies[k].c_str(), copies[k - 1].c_str()) != 0) return true;  // a gap is free
  }
  return true;
}

// Clears "<path>.tmp" of anything that is not a regular file (a regular one is truncated when
// opened). False when something still stands there.
bool ClearStaleTemporary(const std::string& temp) {
  struct stat st {};
  if (::lstat(temp.c_str(), &st) != 0) return true;
  if (S_ISREG(st.st_mode)) return true;
  return (S_ISDIR(st.st_mode) ? ::rmdir(temp.c_str()) : ::unlink(temp.c_str())) == 0;
}

// Opens the temporary for a save of `path`: "<path>.tmp", or a unique "<path>.tmp-XXXXXX" when
// that name cannot be used. Never follows a link and never waits on a pipe.
int OpenTemporary(const std::string& path, std::string& temp) {
  temp = path + ".tmp";
  if (ClearStaleTemporary(temp)) {
    int fd = ::open(temp.c_str(),
                    O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644);
    if (fd >= 0) {
      struct stat st {};
      if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) return fd;
      ::close(fd);
    }
  }
  std::string unique = path + ".tmp-XXXXXX";
  int fd = ::mkostemp(unique.data(), O_CLOEXEC);
  if (fd < 0) return -1;
  ::fchmod(fd, 0644);
  temp = unique;
  return fd;
}

// True when `path` is a regular file holding exactly `bytes`: writing them again would only
// cost syncs. Never follows a link and never waits on a pipe.
bool AlreadyHolds(const std::string& path, std::span<const uint8_t> bytes) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
  if (fd < 0) return false;
  struct stat st {};
  bool same = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) &&
              static_cast<uint64_t>(st.st_size) == bytes.size();
  std::vector<uint8_t> held(same ? bytes.size() + 1 : 0);
  size_t done = 0;
  while (same) {
    const ssize_t n = ::read(fd, held.data() + done, held.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<size_t>(n);
    if (done == held.size()) break;  // grew meanwhile
  }
  ::close(fd);
  return same && done == bytes.size() && std::equal(bytes.begin(), bytes.end(), held.begin());
}

// New files whose syncs wait for FlushPendingSyncs: on a first run every save file is new, and
// a sync per file (and per folder) made the first start wait on the disk many times over.
struct PendingSyncs {
  std::mutex mutex;
  std::vector<std::string> files;  // guarded by mutex
};

PendingSyncs& ThePendingSyncs() {
  static PendingSyncs& pending = *new PendingSyncs;  // used by writes at exit too
  return pending;
}

}  // namespace

void FlushPendingSyncs() {
  std::vector<std::string> files;
  {
    PendingSyncs& pending = ThePendingSyncs();
    std::lock_guard lock(pending.mutex);
    files.swap(pending.files);
  }
  // Every file's writeback is started before any is waited on: the first sync's journal commit
  // then carries them all, and the syncs after it find little left to do. One by one, each
  // would wait for a commit of its own.
  std::vector<int> open;
  std::vector<std::string> folders;
  for (const std::string& file : files) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd >= 0) {
#ifdef __linux__
      ::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);
#endif
      open.push_back(fd);
    }
    const std::string folder = FolderOf(file);
    if (std::find(folders.begin(), folders.end(), folder) == folders.end())
      folders.push_back(folder);
  }
  for (const int fd : open) {
    ::fsync(fd);
    ::close(fd);
  }
  for (const std::string& folder : folders) {
    if (!SyncFolder(folder))
      Log::Warning("Could not sync the folder " + folder + ": " + ErrnoText());
  }
}

bool WriteAll(int fd, std::span<const std::byte> bytes, std::string& error, size_t* written) {
  size_t done = 0;
  bool ok = true;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      error = n < 0 ? ErrnoText() : "nothing written";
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
  error = ErrnoText();
  return false;
}

bool FileExists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

FileContents ReadWholeFile(const std::string& path, size_t maxBytes) {
  FileContents out;
  // Non-blocking so a pipe or a device in the file's place cannot stall the read; it is refused
  // below. The flag changes nothing for a regular file.
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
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
  if (AlreadyHolds(path, bytes)) return true;
  // A file that is not there yet has no old content a power loss could take: its syncs wait
  // for the next flush.
  const bool isNew = mode == SyncMode::Durable && SlotAt(path) == Slot::Free;
  if (isNew) mode = SyncMode::NoSync;
  std::string temp;
  int fd = OpenTemporary(path, temp);
  if (fd < 0) {
    Log::Error("Cannot save " + path + ": " + ErrnoText());
    return false;
  }
  std::string why;
  bool ok = WriteAll(fd, std::as_bytes(bytes), why);
  if (ok && mode == SyncMode::Durable && ::fsync(fd) != 0) {
    ok = false;
    why = ErrnoText();
  }
  if (ok) {
    ok = CloseChecked(fd, why);
  } else {
    ::close(fd);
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
  if (isNew) {
    PendingSyncs& pending = ThePendingSyncs();
    std::lock_guard lock(pending.mutex);
    if (std::find(pending.files.begin(), pending.files.end(), path) == pending.files.end())
      pending.files.push_back(path);
  }
  return true;
}

std::optional<std::string> MoveFileAside(const std::string& path, const std::string& reason) {
  for (int round = 0; round < 2; ++round) {
    for (int i = 0; i < kSetAsideCopies; ++i) {
      const std::string aside = AsideName(path, i);
      if (SlotAt(aside) != Slot::Free) continue;
      if (!RenameNoReplace(path, aside)) {
        if (errno == EEXIST) continue;  // taken meanwhile
        Log::Error("Cannot move unreadable " + path + " aside (" + reason + "): " + ErrnoText());
        return std::nullopt;
      }
      SyncFolder(FolderOf(path));
      Log::Warning("Moved unreadable " + path + " aside to " + aside + " (" + reason + ")");
      return aside;
    }
    if (round == 0 && !DropOldestCopy(path)) break;
  }
  Log::Error("Cannot move unreadable " + path + " aside (" + reason +
             "): no free name for the copy");
  return std::nullopt;
}

}  // namespace engine
