#include "battle/skills/skill_controller.h"

#include <cmath>

#include "core/game_manager.h"

namespace {
SkillData SumOrNone(SkillType type) {
  SkillController* sc = SkillController::Get();
  if (!sc) return {};
  return sc->SumOfSkillsInThisLevelplay(type).value_or(SkillData{});
}
}  // namespace

SkillController::HubData SkillController::GetHubData() {
  AmmoStationSavedData saved;
  if (GameManager* gm = GameManager::GetInstance()) saved = gm->GetAmmoStationSavedData();
  SkillData hub = SumOrNone(SkillType::Hub);
  HubData out;
  out.capacity = static_cast<int>(std::trunc(saved.maxAmmoCapacity)) + hub.HubCapacityChange;
  out.productionRate =
      (saved.prodRateIncreasePercentage + 1) * 0.4f * (1 + hub.HubProductionRateChange);
  return out;
}

int SkillController::GetCartData() {
  return 4 + SumOrNone(SkillType::Cart).CartCapacityChange;
}

int SkillController::GetUtilityData() {
  return 6 + SumOrNone(SkillType::Utility).EssenceBoxCapacityChange;
}

std::optional<SkillData> SkillController::SumOfSkillsInThisLevelplay(SkillType skillType) const {
  auto it = sums_.find(skillType);
  if (it == sums_.end()) return std::nullopt;
  return it->second;
}

void SkillController::AddSkillOfType(SkillType skillType) {
  if (pool_.insert(skillType).second) ++poolAdditions_;
}

void SkillController::AddChosenSkill(SkillType skillType, const SkillData& skill) {
  sums_[skillType] += skill;
  OnUpdateSelectedCardData.Invoke(skillType);
}

void SkillController::Awake() {
  TroopDataSO::SetSkillLookup([](UNIT_TYPE type) -> std::optional<SkillData> {
    SkillController* sc = SkillController::Get();
    if (!sc) return std::nullopt;
    return sc->SumOfSkillsInThisLevelplay(static_cast<SkillType>(type));
  });
}
