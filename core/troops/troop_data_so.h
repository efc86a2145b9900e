#pragma once
// The authored definition of one troop kind: identity, unlock world, pictures, templates,
// per-level stats and upgrade costs. Values at a level read entry level - 1; battle values are
// scaled by the in-battle skills chosen for the kind, looked up on every call.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/troops/skill_data.h"
#include "core/types/game_types.h"
#include "engine/scene/prefab.h"

class TroopDataSO {
 public:
  struct StatUpgradeInfo {
    std::string StatName;
    std::string CurrentValue;
    std::string NextValue;
    bool operator==(const StatUpgradeInfo&) const = default;
  };

  // Where the battle's running skill sums come from; unset (or answering none) outside a battle.
  using SkillLookup = std::function<std::optional<SkillData>(UNIT_TYPE)>;
  static void SetSkillLookup(SkillLookup lookup);

  // Authored fields, in declaration order.
  int32_t troopId = 0;
  int32_t unlockWorldId = 0;
  UNIT_TYPE troopType = UNIT_TYPE::MILITARY;
  std::string troopName;
  std::string troopDescription;
  std::string troopImg;  // sprite names of the sprite table
  std::string troopHandImg;
  std::string eliteTroopImg;
  std::string eliteTroopHandImg;
  std::string troopFragmentImg;
  engine::Prefab troopTemplate;  // filled in by the battle
  engine::Prefab eliteTroopTemplate;
  std::vector<int32_t> damages;
  std::vector<float> damageRadiuses;
  std::vector<float> damageDurations;
  std::vector<float> fireRates;
  std::vector<float> attackRange;
  std::vector<float> knockbacks;
  std::vector<int32_t> upgradeCosts;
  int32_t penetration = 1;
  float fireArmSplitChance = 0;

  UNIT_TYPE TroopType() const { return troopType; }
  int32_t TroopId() const { return troopId; }
  const std::string& TroopName() const { return troopName; }
  const std::string& TroopDescription() const { return troopDescription; }
  int32_t UnlockWorldId() const { return unlockWorldId; }
  const std::string& TroopFragmentImg() const { return troopFragmentImg; }
  int32_t MaxLevel() const { return static_cast<int32_t>(damages.size()); }
  const std::string& TroopImg(bool elite) const { return elite ? eliteTroopImg : troopImg; }
  const std::string& TroopHandImg(bool elite) const {
    return elite ? eliteTroopHandImg : troopHandImg;
  }
  const engine::Prefab& TroopTemplate(bool elite) const {
    return elite ? eliteTroopTemplate : troopTemplate;
  }

  int32_t GetCurrentLevel() const;
  bool IsTroopUnlocked() const;
  // Shows the world as the carousel numbers it (index + 1).
  std::string GetTroopUnlockString() const;

  float GetDamage(int32_t level, bool elite) const;
  float GetFireRate(int32_t level, bool elite) const;
  float GetDamageRadius(int32_t level) const;
  float GetDamageDuration(int32_t level) const;
  float GetKnockback(int32_t level) const;
  float GetAttackRange(int32_t level) const;
  int32_t GetPenetration() const;
  float GetFireArmSplitChance() const;
  float GetRicochetChance() const;

  std::vector<StatUpgradeInfo> GetStatUpgrades() const;
  int32_t GetUpgradeCost(int32_t level) const;
  // Whether a troop at `level` can buy the next one: below the menu's top level (15) and its
  // own stat lists, with a cost above 0 authored for `level`. The deck badge and the troop
  // popup's Upgrade both go by this.
  bool CanUpgradeFrom(int32_t level) const;
  std::string GetUpgradeDescription() const;

  // The shape rules of the authored data; empty when sound, else the first problem.
  std::string Validate() const;

 private:
  std::optional<SkillData> GetPlayTimeSkillData() const;
  // value x (1 + the kind's running skill sum of `change`), or value outside a battle.
  float Scaled(float value, float SkillData::*change) const;
};

// The troop catalogue in catalogue order, read from a JSON content file. A broken entry is
// reported (file, entry, field, problem) and left out; the rest still load.
std::vector<TroopDataSO> LoadTroopCatalogue(const std::string& path);
std::vector<TroopDataSO> LoadShippedTroopCatalogue();  // content/troops.json
