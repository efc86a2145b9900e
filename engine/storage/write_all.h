#pragma once
// Writing through an open file descriptor with every step checked: a short write is continued,
// an interrupted one retried, and a write or close that fails says why.
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace engine {

// Writes all of `bytes` to `fd`. False with `error` set when a write fails or writes nothing;
// `written`, when given, holds how much got out all the same.
bool WriteAll(int fd, std::span<const std::byte> bytes, std::string& error,
              size_t* written = nullptr);
inline bool WriteAll(int fd, std::string_view text, std::string& error, size_t* written = nullptr) {
  return WriteAll(fd, std::as_bytes(std::span(text)), error, written);
}

// Closes `fd`. False with `error` set when the close fails: a delayed write error (a network or a
// full file system) shows only here.
bool CloseChecked(int fd, std::string& error);

}  // namespace engine
