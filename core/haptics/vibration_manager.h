#pragma once
// Light, medium and heavy impacts under the player's vibration preference. Ordinary impacts
// are spaced: one plays only when more than DelayBetweenVibration ms of game time have passed
// since the last (the first always plays); forced ones skip the spacing but restart it.
#include "engine/scene/world.h"
#include "engine/services/haptics.h"

class VibrationManager : public engine::Component {
 public:
  static inline VibrationManager* instance = nullptr;

  float DelayBetweenVibration = 100;

  void Awake() override;
  void OnDestroy() override;

  void SetVibration(bool isVibrationOn) { VibrationAllowed = isVibrationOn; }
  void ToggleVibration(int value) { VibrationAllowed = value != 0; }
  void ToggleVibration(bool value) { VibrationAllowed = value; }
  bool IsVibrationOn() const { return VibrationAllowed; }

  void PlayHapticLight() { Play(engine::HapticImpact::Light, false); }
  void PlayHapticMedium() { Play(engine::HapticImpact::Medium, false); }
  void PlayHapticHeavy() { Play(engine::HapticImpact::Heavy, false); }
  void PlayHapticLightForced() { Play(engine::HapticImpact::Light, true); }
  void PlayHapticMediumForced() { Play(engine::HapticImpact::Medium, true); }
  void PlayHapticHeavyForced() { Play(engine::HapticImpact::Heavy, true); }

 private:
  void Play(engine::HapticImpact impact, bool forced);
  double LastVibrationStartedAt = -1;
  bool VibrationAllowed = true;
};
