/*
 * Converts between the system clock, calendar fields and a packed 64-bit form, all by way of ticks
 * counted from year one. FromCivil checks its fields before calling DaysFromYearOne, which indexes
 * a table by month unchecked. FromBits undoes ToBits but can refuse, because 62 bits hold more
 * than kMaxTicks.
 */
#include "engine/storage/date_time.h"

#include <chrono>
#include <ctime>

namespace engine {
namespace {

constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;  // 1970-01-01 00:00
constexpr uint64_t kTicksMask = (uint64_t{1} << 62) - 1;

// Days from 0001-01-01 to the given date (proleptic Gregorian).
int64_t DaysFromYearOne(int y, int m, int d) {
  static constexpr int kCumulative[] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
  bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
  int64_t py = y - 1;
  // Leap days of the full years before y: 1970-01-01 gives 718685 + 492 - 19 + 4 = 719162 days,
  // which matches kUnixEpochTicks.
  int64_t days = py * 365 + py / 4 - py / 100 + py / 400 + kCumulative[m - 1] + (d - 1);
  if (leap && m > 2) ++days;
  return days;
}

}  // namespace

DateTime DateTime::Now() {
  using namespace std::chrono;
  auto now = system_clock::now();
  int64_t unixTicks = duration_cast<nanoseconds>(now.time_since_epoch()).count() / 100;
  std::time_t seconds = system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&seconds, &local);
  // The offset in force at this very instant, daylight saving included, turns UTC ticks into
  // wall-clock ticks.
  int64_t offsetTicks = static_cast<int64_t>(local.tm_gmtoff) * kTicksPerSecond;
  return {kUnixEpochTicks + unixTicks + offsetTicks, DateTimeKind::Local};
}

std::optional<DateTime> DateTime::FromCivil(int year, int month, int day, int hour, int minute,
                                            int second, DateTimeKind kind) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (year < 1 || year > 9999 || month < 1 || month > 12 || hour < 0 || hour > 23 || minute < 0 ||
      minute > 59 || second < 0 || second > 59) {
    return std::nullopt;
  }
  bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  int monthDays = kDays[month - 1] + (leap && month == 2 ? 1 : 0);
  if (day < 1 || day > monthDays) return std::nullopt;
  // The 64-bit day count makes the whole sum 64-bit; seconds since year one overflow an int.
  int64_t s = DaysFromYearOne(year, month, day) * 86400 + hour * 3600 + minute * 60 + second;
  return DateTime{s * kTicksPerSecond, kind};
}

uint64_t DateTime::ToBits() const {
  // The mask keeps ticks out of the kind bits; Utc sets bit 62, Local bit 63.
  return (static_cast<uint64_t>(ticks) & kTicksMask) | (static_cast<uint64_t>(kind) << 62);
}

std::optional<DateTime> DateTime::FromBits(uint64_t bits) {
  int64_t ticks = static_cast<int64_t>(bits & kTicksMask);
  if (ticks > kMaxTicks) return std::nullopt;
  // Kind 3 is read as Local, so saving it again stores 2.
  uint64_t k = bits >> 62;
  // Kind 3 is the runtime's marker of a local time inside a daylight-saving overlap.
  DateTimeKind kind = k == 0   ? DateTimeKind::Unspecified
                      : k == 1 ? DateTimeKind::Utc
                               : DateTimeKind::Local;
  return DateTime{ticks, kind};
}

}  // namespace engine
