#pragma once
// Whole-file helpers for save files: exists, read whole, atomic replace, and moving a bad file
// aside so a fresh one can take its place without losing what was there; and the checked write
// and close that every writer of the data folder goes through.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

bool FileExists(const std::string& path);  // a regular file

// Writes all of `bytes` to `fd`, continuing short writes and retrying interrupted ones. False
// with `error` set when a write fails or writes nothing; `written`, when given, holds how much
// got out all the same.
bool WriteAll(int fd, std::span<const std::byte> bytes, std::string& error,
              size_t* written = nullptr);
inline bool WriteAll(int fd, std::string_view text, std::string& error, size_t* written = nullptr) {
  return WriteAll(fd, std::as_bytes(std::span(text)), error, written);
}

// Closes `fd`. False with `error` set when the close fails: a delayed write error (a network or a
// full file system) shows only here.
bool CloseChecked(int fd, std::string& error);

enum class ReadFileStatus { Ok, Missing, TooLarge, Failed };

struct FileContents {
  ReadFileStatus status = ReadFileStatus::Failed;
  std::vector<uint8_t> bytes;
  std::string error;  // why, when not Ok
};

FileContents ReadWholeFile(const std::string& path, size_t maxBytes);

enum class SyncMode {
  Durable,  // flush the file and its folder to the disk before and after the rename
  NoSync,   // skip the syncs (files made anew at every start, benchmarks, tests: a power loss
            // may lose the write)
};

// Writes `bytes` to "<path>.tmp" in the same folder, syncs it, renames it over `path` and syncs
// the folder: the file holds either the whole old or the whole new content at every moment.
// A file that already holds `bytes` is left as it is. A file that was not there before is
// synced, with its folder, by the next FlushPendingSyncs instead (once for all of them).
// Anything left at "<path>.tmp" that is not a regular file (a folder, a link, a pipe) is removed
// first; when it cannot be, a fresh uniquely named temporary in the same folder is used instead.
// Returns false (one error line logged, the old file untouched) on any failure.
bool WriteFileAtomically(const std::string& path, std::span<const uint8_t> bytes,
                         SyncMode mode = SyncMode::Durable);

// Syncs the new files written since the last call, then each of their folders once.
void FlushPendingSyncs();

// How many set-aside copies of one file are kept: "<path>.bad", "<path>.bad.1" ... ".bad.9".
inline constexpr int kSetAsideCopies = 10;

// Renames `path` to the first of "<path>.bad", "<path>.bad.1", ... where nothing exists, so an
// earlier copy is never replaced; with every name taken the oldest copy (the lowest-numbered
// regular file) goes and the later ones move down one name. Names held by anything other than a
// regular file are skipped. Logs one line naming both files. Returns the new name, or nullopt
// (one error line, `path` left where it is) when nothing was moved.
std::optional<std::string> MoveFileAside(const std::string& path, const std::string& reason);

}  // namespace engine
