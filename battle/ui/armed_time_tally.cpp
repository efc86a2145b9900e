/*
 * While the battle plays, adds each frame's time once per manned outpost to one static sum, and
 * also to a second when that outpost's store holds at least one essence; ArmedShare divides the
 * two.
 */
#include "battle/ui/armed_time_tally.h"

#include "battle/level/level_controller.h"
#include "battle/troops/outpost.h"
#include "battle/troops/troop_unit.h"
#include "core/game_manager.h"
#include "engine/time/time.h"

float ArmedTimeTally::ArmedShare() {
  return manned_ > 0 ? armed_ / manned_ : 1.0f;
}

// The sums are static and outlive the component, so each battle's tally must clear them.
void ArmedTimeTally::Start() {
  manned_ = 0;
  armed_ = 0;
}

void ArmedTimeTally::Update() {
  if (GameManager::CurrentGameplayStatus() != GameplayStatus::Playing) return;
  LevelController* level = LevelController::Get();
  if (!level) return;
  const float dt = engine::Time::deltaTime();
  for (Outpost* outpost : level->GetAllOutposts()) {
    if (!outpost || !outpost->IsPurchased() || !outpost->troopUnit) continue;
    manned_ += dt;
    if (outpost->troopUnit->essenceAvailability.AvailableEssence() >= 1) armed_ += dt;
  }
}
