/*
 * Sends each message through one write function to stderr, to an installed sink, or to both. A
 * capture object installs itself as the sink, stores each line and forwards it to the sink it
 * replaced, which its destructor puts back.
 */
#include "engine/base/log.h"

#include <cstdio>

namespace engine {
namespace {
Log::Sink& CurrentSink() {
  static Log::Sink sink;
  return sink;
}
bool& Echo() {
  static bool echo = true;
  return echo;
}
const char* Prefix(LogLevel level) {
  switch (level) {
    case LogLevel::Info:
      return "";
    case LogLevel::Warning:
      return "warning: ";
    case LogLevel::Error:
      return "error: ";
  }
  return "";
}
}  // namespace

void Log::Info(std::string_view message) {
  Write(LogLevel::Info, message);
}
void Log::Warning(std::string_view message) {
  Write(LogLevel::Warning, message);
}
void Log::Error(std::string_view message) {
  Write(LogLevel::Error, message);
}

void Log::Write(LogLevel level, std::string_view message) {
  // The copy gives the text the terminating null that "%s" needs and the string the sink takes.
  std::string line(message);
  // With no sink installed the line is printed even when echo is off, so it is not lost.
  if (Echo() || !CurrentSink()) {
    std::fprintf(stderr, "%s%s\n", Prefix(level), line.c_str());
  }
  if (CurrentSink()) CurrentSink()(level, line);
}

Log::Sink Log::SetSink(Sink sink) {
  Sink previous = std::move(CurrentSink());
  CurrentSink() = std::move(sink);
  return previous;
}

void Log::SetEcho(bool echo) {
  Echo() = echo;
}

LogCapture::LogCapture() {
  previous_ = Log::SetSink([this](LogLevel level, const std::string& line) {
    // Stored lines carry no "warning: " or "error: " prefix; that is added for stderr only.
    lines_.push_back(line);
    if (previous_) previous_(level, line);
  });
}

LogCapture::~LogCapture() {
  Log::SetSink(std::move(previous_));
}

bool LogCapture::Contains(std::string_view fragment) const {
  return Count(fragment) > 0;
}

// Counts matching lines, not occurrences: a line holding the fragment twice adds one.
size_t LogCapture::Count(std::string_view fragment) const {
  size_t n = 0;
  for (const auto& l : lines_) n += l.find(fragment) != std::string::npos;
  return n;
}

}  // namespace engine
