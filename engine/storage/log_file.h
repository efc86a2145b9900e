#pragma once
// Appending whole lines to a small log file of the data folder ("reports.log", "services.log").
#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// A log past this size is rotated: it becomes "<path>.1" (replacing the older copy) and a new
// one starts, so the two together never hold much more than twice this.
inline constexpr size_t kLogFileRotateBytes = 1 << 20;

// Appends `line` and a newline to `path` as one whole line. Never follows a link, never waits on
// a pipe, and refuses anything that is not a regular file. A write that fails part way (a full
// disk) is cut back off, so the file never ends in a partial line. False (the caller logs) on
// any failure; `error` says why.
bool AppendLogLine(const std::string& path, std::string_view line, std::string& error,
                   size_t rotateBytes = kLogFileRotateBytes);

}  // namespace engine
