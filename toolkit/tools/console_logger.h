#pragma once
// A console logger whose lines carry rich-text tags (colour, size, bold, italic) for a console
// that renders them, and named task timers that report the seconds since their start.
#include <chrono>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>

namespace Quorlin::Utils {

enum class LogColor { Red = 0, Yellow = 1, Blue = 2, Orange = 3, Black = 4, White = 5, Green = 6 };
enum class LogStyle { Normal = 0, Bold = 1, Italic = 2 };

class Logger {
 public:
  using Clock = std::function<std::chrono::steady_clock::time_point()>;

  // Writes "<><> " + the value, styled, then wrapped in the colour tag and the size tag, as an
  // info line.
  template <class V>
  static void Log(const V& log, LogColor color = LogColor::White, LogStyle style = LogStyle::Normal,
                  int size = 12) {
    LogText(ToText(log), color, style, size);
  }
  // Writes "<><> Error!\t" + the text as an error line, untagged.
  static void LogError(std::string_view log);
  // Starts (or restarts) the timer `name` and says so.
  static void SetTime(const std::string& name);
  // Reports the seconds since `name` was started; the start stays for later reports.
  static void ShowTimeDifference(const std::string& name);

  // Timers read a monotonic clock, so a change of the wall clock (daylight saving, a manual
  // change) never shows in a report. Tests put their own clock here; null restores the steady one.
  static void SetClock(Clock clock);
  // Forgets every timer.
  static void ResetTimes();

  // The shortest text that reads back as the same double ("0.25", "1.5e-06").
  static std::string DoubleText(double value);

 private:
  static void LogText(const std::string& text, LogColor color, LogStyle style, int size);
  static std::string Bold(const std::string& str);
  static std::string Italic(const std::string& str);
  static std::string Color(const std::string& str, LogColor clr);
  static std::string Size(const std::string& str, int size);
  static std::chrono::steady_clock::time_point Now();

  template <class V>
  static std::string ToText(const V& value) {
    if constexpr (std::is_convertible_v<const V&, std::string_view>) {
      return std::string(std::string_view(value));
    } else if constexpr (std::is_same_v<V, bool>) {
      return value ? "True" : "False";
    } else if constexpr (std::is_floating_point_v<V>) {
      return DoubleText(static_cast<double>(value));
    } else {
      std::ostringstream out;
      out << value;
      return out.str();
    }
  }

  static std::map<std::string, std::chrono::steady_clock::time_point> _timesDictionary;
};

}  // namespace Quorlin::Utils
