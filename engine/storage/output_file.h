#pragma once
// Writing a file the user named on the command line (a report), checking every step, so a full
// disk or a folder that cannot be written is reported instead of leaving an empty file.
#include <string>
#include <string_view>

namespace engine {

// Creates or truncates `path` and writes `text` to it. False with `error` saying why when the
// file could not be opened, written whole or closed.
bool WriteOutputFile(const std::string& path, std::string_view text, std::string& error);

}  // namespace engine
