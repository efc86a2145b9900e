#pragma once
// The free draw's wait, measured on the device's local clock: available again a fixed period
// after the last free draw. Spans are in the saved date's 100 ns ticks.
#include <chrono>
#include <cstdint>
#include <string>

#include "engine/storage/date_time.h"

using TimeSpan = std::chrono::duration<int64_t, std::ratio<1, engine::DateTime::kTicksPerSecond>>;

inline constexpr TimeSpan kFreeDrawWaitingPeriod = std::chrono::hours(6);

// What is left of the wait after `lastDraw`, at most `period` (a last draw that lies in the
// future, after the clock was set back, never makes the wait longer than one period).
TimeSpan FreeDrawTimeLeft(engine::DateTime lastDraw, engine::DateTime now,
                          TimeSpan period = kFreeDrawWaitingPeriod);
// Never drawn (the minimum date), or the whole period has passed.
bool IsFreeDrawAvailable(engine::DateTime lastDraw, engine::DateTime now,
                         TimeSpan period = kFreeDrawWaitingPeriod);
// "hh:mm:ss" in whole seconds, the hours counted in total (26 hours read "26:00:00"); a span
// below one second or negative reads "00:00:00".
std::string FreeDrawTimerText(TimeSpan timeLeft);
