#pragma once
// A calendar date and time as the saved records keep it: 100 ns ticks since 0001-01-01 00:00
// on the clock of its kind (local wall clock, UTC or unspecified).
#include <compare>
#include <cstdint>
#include <optional>

namespace engine {

enum class DateTimeKind : uint8_t { Unspecified = 0, Utc = 1, Local = 2 };

struct DateTime {
  static constexpr int64_t kTicksPerSecond = 10'000'000;
  static constexpr int64_t kMaxTicks = 3'155'378'975'999'999'999;  // 9999-12-31 23:59:59.9999999

  int64_t ticks = 0;
  DateTimeKind kind = DateTimeKind::Unspecified;

  // The earliest representable date (year 1, January 1, 00:00): all bits zero when saved.
  static DateTime MinValue() { return {}; }
  // The local wall clock now.
  static DateTime Now();
  // A date on the proleptic Gregorian calendar; nullopt for an impossible date.
  static std::optional<DateTime> FromCivil(int year, int month, int day, int hour, int minute,
                                           int second, DateTimeKind kind);

  // Saved form: ticks in the low 62 bits, kind in the top two.
  uint64_t ToBits() const;
  // nullopt when the ticks lie past the last representable date.
  static std::optional<DateTime> FromBits(uint64_t bits);

  auto operator<=>(const DateTime&) const = default;
};

}  // namespace engine
