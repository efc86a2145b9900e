#pragma once
// Saved in "/preference.dat": the player's music, sound-effect and haptics switches.

struct PreferenceData {
  bool isBgmOn = false;
  bool isSfxOn = false;
  bool isVibrationOn = false;

  PreferenceData() = default;
  PreferenceData(bool bgmOn, bool sfxOn, bool vibrationOn)
      : isBgmOn(bgmOn), isSfxOn(sfxOn), isVibrationOn(vibrationOn) {}
  bool operator==(const PreferenceData&) const = default;
};
