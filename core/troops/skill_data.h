#pragma once
// The modifiers of one in-battle skill, and the running sum of the skills chosen for a kind.
// Fractions: 0.1 adds 10 %.
#include <cstdint>

struct SkillData {
  int32_t CanUseMax = 1;
  float FireRateChange = 0;
  float DamageChange = 0;
  float DamageAreaRadiusChange = 0;
  float DamageDurationChange = 0;
  int32_t PenetrationChange = 0;
  float KnockbackChange = 0;
  float SplitChanceChange = 0;
  float RicochetChanceChange = 0;
  int32_t HubCapacityChange = 0;
  float HubProductionRateChange = 0;
  int32_t CartCapacityChange = 0;
  int32_t EssenceBoxCapacityChange = 0;
  float BaseHeal = 0;

  // Adds the thirteen modifiers of `right` (not CanUseMax) to this one.
  SkillData& operator+=(const SkillData& right) {
    FireRateChange += right.FireRateChange;
    DamageChange += right.DamageChange;
    DamageAreaRadiusChange += right.DamageAreaRadiusChange;
    DamageDurationChange += right.DamageDurationChange;
    PenetrationChange += right.PenetrationChange;
    KnockbackChange += right.KnockbackChange;
    SplitChanceChange += right.SplitChanceChange;
    RicochetChanceChange += right.RicochetChanceChange;
    HubCapacityChange += right.HubCapacityChange;
    HubProductionRateChange += right.HubProductionRateChange;
    CartCapacityChange += right.CartCapacityChange;
    EssenceBoxCapacityChange += right.EssenceBoxCapacityChange;
    BaseHeal += right.BaseHeal;
    return *this;
  }
  bool IsDataEqual(const SkillData& o) const { return *this == o; }
  void UpdateMaxUse(int32_t maxUseCnt) { CanUseMax = maxUseCnt; }
  bool operator==(const SkillData&) const = default;
};
