#pragma once
// The modifiers of one in-battle skill, and the running sum of the skills chosen for a kind.
// Fractions: 0.1 adds 10 %.
#include <cstdint>
#include <cstdio>
#include <string>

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
  // The card text: one line per modifier that is not 0, fractions shown as percentages.
  std::string GetUpgradeValuesInString() const {
    std::string desc;
    auto percent = [&desc](const char* name, float fraction) {
      if (fraction == 0) return;
      // Seven significant digits, so 0.1 shows as 10 and not 10.0000001.
      char number[32];
      std::snprintf(number, sizeof number, "%.7g", static_cast<double>(fraction * 100));
      desc += std::string(name) + " +" + number + "%\n";
    };
    auto count = [&desc](const char* name, int32_t value) {
      if (value != 0) desc += std::string(name) + " +" + std::to_string(value) + "\n";
    };
    percent("Fire Rate", FireRateChange);
    percent("Damage", DamageChange);
    percent("Damage Radius", DamageAreaRadiusChange);
    percent("Damage Duration", DamageDurationChange);
    count("Penetration", PenetrationChange);
    percent("Knockback", KnockbackChange);
    percent("Split Chance", SplitChanceChange);
    percent("Ricochet Chance", RicochetChanceChange);
    count("Hub Capacity", HubCapacityChange);
    percent("Hub Production Rate", HubProductionRateChange);
    count("Ammo Box Capacity", EssenceBoxCapacityChange);
    count("Cart Capacity", CartCapacityChange);
    percent("Heal Base", BaseHeal);
    return desc;
  }
  bool IsDataEqual(const SkillData& o) const { return *this == o; }
  void UpdateMaxUse(int32_t maxUseCnt) { CanUseMax = maxUseCnt; }
  bool operator==(const SkillData&) const = default;
};
