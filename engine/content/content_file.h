#pragma once
// Reading one authored content file whole. Every content loader opens its file through these, so
// a folder, a pipe or a device in a file's place, a huge file or broken JSON gives one line that
// names the file, and never an exception or a read that waits for ever.
#include <cstddef>
#include <optional>
#include <string>

#include "engine/content/content_reader.h"

namespace engine::content {

// No authored file comes near this; a larger one is refused rather than read into memory.
inline constexpr size_t kMaxContentFileBytes = 16 << 20;

// The file's bytes, or nullopt with `problem` set to "<path>: cannot be read (<why>)".
std::optional<std::string> ReadContentText(const std::string& path, std::string& problem);

// The parsed file, or nullopt with `problem` naming the file and why (unreadable, or not valid
// JSON and where). The caller adds what it falls back to and logs the line.
std::optional<Json> ReadJsonFile(const std::string& path, std::string& problem);

}  // namespace engine::content
