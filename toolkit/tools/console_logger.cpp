/*
 * Builds tagged console lines and times named tasks. A normal line is wrapped from the inside out
 * by style, colour and size before it goes to the engine log; errors skip the tags. The timers
 * share one static map from name to start time, which SetTime writes and ShowTimeDifference reads,
 * and both take the time from Now.
 */
#include "toolkit/tools/console_logger.h"

#include <array>
#include <charconv>

#include "engine/base/log.h"

namespace Quorlin::Utils {

namespace {

Logger::Clock& ClockSlot() {
  // Built on first use, so a clock can be set whatever the order of static initialisation.
  static Logger::Clock clock;
  return clock;
}

const char* ColorName(LogColor color) {
  switch (color) {
    case LogColor::Red:
      return "Red";
    case LogColor::Yellow:
      return "Yellow";
    case LogColor::Blue:
      return "Blue";
    case LogColor::Orange:
      return "Orange";
    case LogColor::Black:
      return "Black";
    case LogColor::White:
      return "White";
    case LogColor::Green:
      return "Green";
  }
  // Reached only by a value outside the enumerators, such as a cast integer.
  return "White";
}

}  // namespace

std::map<std::string, std::chrono::steady_clock::time_point> Logger::_timesDictionary;

void Logger::LogText(const std::string& text, LogColor color, LogStyle style, int size) {
  std::string styled = text;
  if (style == LogStyle::Italic) styled = Italic(styled);
  if (style == LogStyle::Bold) styled = Bold(styled);
  // The marker joins after styling, so bold or italic covers the text alone.
  engine::Log::Info(Size(Color("<><> " + styled, color), size));
}

void Logger::LogError(std::string_view log) {
  engine::Log::Error("<><> Error!\t" + std::string(log));
}

void Logger::SetTime(const std::string& name) {
  Log("Task starts: " + name, LogColor::Orange, LogStyle::Normal, 12);
  // Read after the start line is logged, so writing that line is not counted in the task.
  _timesDictionary[name] = Now();
}

void Logger::ShowTimeDifference(const std::string& name) {
  auto it = _timesDictionary.find(name);
  if (it == _timesDictionary.end()) {
    LogError(name + " is not set before!");
    return;
  }
  // A floating-point duration keeps fractions: 1500 ms gives 1.5.
  const double seconds = std::chrono::duration<double>(Now() - it->second).count();
  Log("Task finished: " + name + " - Time " + DoubleText(seconds), LogColor::Green,
      LogStyle::Normal, 12);
}

void Logger::SetClock(Clock clock) {
  ClockSlot() = std::move(clock);
}

void Logger::ResetTimes() {
  _timesDictionary.clear();
}

std::string Logger::DoubleText(double value) {
  std::array<char, 64> buffer{};
  auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  // to_chars writes no terminator, so the end pointer sets the string's length.
  if (ec != std::errc()) return "0";
  return std::string(buffer.data(), end);
}

std::string Logger::Bold(const std::string& str) {
  return "<b>" + str + "</b>";
}
std::string Logger::Italic(const std::string& str) {
  return "<i>" + str + "</i>";
}
std::string Logger::Color(const std::string& str, LogColor clr) {
  return std::string("<color=") + ColorName(clr) + ">" + str + "</color>";
}
std::string Logger::Size(const std::string& str, int size) {
  return "<size=" + std::to_string(size) + ">" + str + "</size>";
}

std::chrono::steady_clock::time_point Logger::Now() {
  const Clock& clock = ClockSlot();
  return clock ? clock() : std::chrono::steady_clock::now();
}

}  // namespace Quorlin::Utils
