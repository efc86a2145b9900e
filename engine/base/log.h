#pragma once
// Console log: one plain line per message on stderr. Tests install a sink to capture lines.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

class Log {
 public:
  using Sink = std::function<void(LogLevel, const std::string&)>;

  static void Info(std::string_view message);
  static void Warning(std::string_view message);
  static void Error(std::string_view message);
  static void Write(LogLevel level, std::string_view message);

  // Replaces the output (nullptr restores stderr). Returns the previous sink.
  static Sink SetSink(Sink sink);
  // Silences stderr while still passing lines to the sink (for noisy tests).
  static void SetEcho(bool echo);
};

// Collects every line logged while it lives; lines still go to stderr.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<std::string>& lines() const { return lines_; }
  bool Contains(std::string_view fragment) const;
  size_t Count(std::string_view fragment) const;
  void Clear() { lines_.clear(); }

 private:
  std::vector<std::string> lines_;
  Log::Sink previous_;
};

}  // namespace engine
