#pragma once
// Game-wide constants and small helpers: the compact number text of the counters, the screen's
// aspect ratio and tablet test, and the mapping between skill kinds and troop kinds.
#include <cstdint>
#include <string>

#include "core/types/game_types.h"

class Statics {
 public:
  static constexpr int maxTroopLevel = 15;
  static constexpr int maxTroopDeckSlots = 5;
  // Seconds per tick of continuous damage, and the share of the damage dealt per tick.
  static constexpr float DamageTickDuration = 0.5f;
  static constexpr float ContinuousDamageRatio = 0.2f;
  // The material colour that enemies, the fence and drop targets tint.
  static constexpr const char* ColorTintColorId = "_TintColor";

  // "9,999", "12.35k", "123.5k", "1.23M", "123.5M"; negative numbers keep the grouped form.
  static std::string FormatNumber(int64_t num);

  // The long screen side over the short one (at least 1).
  static float GetAspectRatio();
  // Tablet-like screens: an aspect ratio of at most 1.6.
  static bool IsTab();
  // The long and the short screen side in pixels.
  static float GetWidth();
  static float GetHeight();

  // Every skill kind but the hub, cart and utility ones names a troop kind.
  static bool IsTroopType(SkillType skillType);
  static UNIT_TYPE ToUnitType(SkillType skillType) {
    return static_cast<UNIT_TYPE>(static_cast<int32_t>(skillType));
  }
};
