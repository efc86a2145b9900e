/*
 * Fills the hub's store by rate times frame time while the battle is playing and drives the
 * progress and full visuals from the result. Capacity, rate and box size are read from the skill
 * values at start and again after a hub or utility skill is chosen. A caller asks
 * IsEssenceAvailable before ReleaseEssenceAmount, because the release itself checks neither the
 * gap nor the stock.
 */
#include "battle/supply/essence_hub.h"

#include <cmath>

#include "battle/skills/skill_controller.h"
#include "battle/ui/gameplay_ui_controller.h"
#include "core/game_manager.h"
#include "engine/base/log.h"

bool EssenceHub::IsEssenceAvailable(float amount) const {
  if (engine::Time::time() - lastReleasedEssenceAt_ < kReleaseGap) return false;
  return essenceAvailability.AvailableEssence() >= amount;
}

void EssenceHub::ReleaseEssenceAmount(int amount) {
  // A negative release would add essence through the subtraction below.
  if (amount < 0) {
    engine::Log::Error("EssenceHub: a release of " + std::to_string(amount) + " is refused");
    return;
  }
  lastReleasedEssenceAt_ = engine::Time::time();
  essenceAvailability.SetCurrentlyAvailableEssenceAmount(essenceAvailability.AvailableEssence() -
                                                         static_cast<float>(amount));
}

void EssenceHub::UpdateEssenceData() {
  SkillController::HubData hub = SkillController::GetHubData();
  essenceAvailability.SetCapacity(hub.capacity);
  ProductionRate = hub.productionRate;
  int box = SkillController::GetUtilityData();
  // The box size is a divisor when units work out how many boxes they can take, so it must stay at
  // least 1.
  if (box < 1) {
    engine::Log::Error("EssenceHub: box size " + std::to_string(box) + " is below 1; using 1");
    box = 1;
  }
  essenceCountInABox_ = box;
}

void EssenceHub::OnSkillChosen(SkillType type) {
  if (type == SkillType::Hub || type == SkillType::Utility) UpdateEssenceData();
}

void EssenceHub::Start() {
  skillSub_ = SkillController::OnUpdateSelectedCardData.Add(
      [this](SkillType t) { OnSkillChosen(t); }, lifeFlag());
  if (GameplayUiController* ui = GameplayUiController::Current(); ui && canvas)
    canvas->worldCamera = ui->MainCam;
  // Capacity comes first: moving the store from -1 to 0 writes the counter, which may include the
  // capacity.
  UpdateEssenceData();
  essenceAvailability.SetCurrentlyAvailableEssenceAmount(0);
}

void EssenceHub::Update() {
  if (GameManager::CurrentGameplayStatus() != GameplayStatus::Playing) return;
  essenceAvailability.SetCurrentlyAvailableEssenceAmount(
      essenceAvailability.AvailableEssence() + ProductionRate * engine::Time::deltaTime());
  // Read back after the clamp, so a filled store equals its capacity exactly and the test below
  // holds.
  float amount = essenceAvailability.AvailableEssence();
  bool full = amount >= static_cast<float>(essenceAvailability.Capacity());
  if (fullTextObj) fullTextObj->SetActive(full);
  if (productionVisualObj) productionVisualObj->SetActive(!full);
  // At 7.25 the bar shows 0.25. When full it is left alone, since a whole amount would give 0.
  if (!full && fillImage) fillImage->SetFillAmount(std::fmod(amount, 1.0f));
}

void EssenceHub::OnDestroy() {
  SkillController::OnUpdateSelectedCardData.Remove(skillSub_);
}
