#include "core/haptics/vibration_manager.h"

#include <cmath>

void VibrationManager::Awake() {
  if (instance && instance->alive() && instance != this) {
    engine::Destroy(gameObject());
    return;
  }
  instance = this;
}

void VibrationManager::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void VibrationManager::Play(engine::HapticImpact impact, bool forced) {
  if (!VibrationAllowed) return;
  // Game time in whole microseconds, so that 100 ms is exactly 100 however it was stepped.
  const double now = std::round(engine::Time::timeAsDouble() * 1e6) / 1e3;
  if (!forced && LastVibrationStartedAt >= 0 &&
      now - LastVibrationStartedAt <= DelayBetweenVibration)
    return;
  engine::Haptics::Device().Play(impact);
  LastVibrationStartedAt = now;
}
