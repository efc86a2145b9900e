/*
 * Works out the free draw's remaining wait from two clock readings, answers whether it is over and
 * formats it as text; it keeps no state and takes the current time from the caller.
 */
#include "menu/deck/free_draw_clock.h"

#include <algorithm>
#include <cstdio>

TimeSpan FreeDrawTimeLeft(engine::DateTime lastDraw, engine::DateTime now, TimeSpan period) {
  const TimeSpan elapsed(now.ticks - lastDraw.ticks);
  // A last draw one hour ahead of `now` gives 6 h - (-1 h) = 7 h, which the minimum cuts to 6 h.
  return std::min(period - elapsed, period);
}

bool IsFreeDrawAvailable(engine::DateTime lastDraw, engine::DateTime now, TimeSpan period) {
  if (lastDraw.ticks == engine::DateTime::MinValue().ticks) return true;
  return FreeDrawTimeLeft(lastDraw, now, period) <= TimeSpan::zero();
}

std::string FreeDrawTimerText(TimeSpan timeLeft) {
  const int64_t total =
      std::max<int64_t>(0, std::chrono::duration_cast<std::chrono::seconds>(timeLeft).count());
  char text[32];
  std::snprintf(text, sizeof text, "%02lld:%02d:%02d", static_cast<long long>(total / 3600),
                static_cast<int>(total / 60 % 60), static_cast<int>(total % 60));
  return text;
}
