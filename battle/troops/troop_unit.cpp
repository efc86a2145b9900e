/*
 * Builds and rebuilds the troops of one unit from its level and keeps the essence they shoot with.
 * The kind has to be set before the level, because a rebuild looks up its template by kind. Each
 * level change empties the container, then fills it at once or, at the elite level, after a delay.
 * The troops hold no essence here: they ask for and deduct it through two callbacks into the
 * unit's single store, which delivered boxes refill.
 */
#include "battle/troops/troop_unit.h"

#include <cmath>

#include "battle/supply/battle_sounds.h"
#include "battle/supply/essence_hub.h"
#include "battle/troops/troop.h"
#include "battle/ui/gameplay_ui_controller.h"
#include "core/game_manager.h"
#include "engine/base/log.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/tween/ease.h"
#include "toolkit/tools/utility.h"

using engine::Vector3;

int TroopUnit::troopCount() const {
  return troopContainerRt ? troopContainerRt->childCount() : 0;
}

// Lays troops out in the container's local space and returns world points. With containerSize (2,
// 1), three troops stand at (0, 0.5), (-1, -0.5) and (1, -0.5). A count outside 1 to 4 gives an
// empty list, and UpdateTroop indexes the result by troop, so each count it uses needs a case
// here.
std::vector<Vector3> TroopUnit::GetPositions(int count) const {
  const float a = containerSize.x / 2, c = containerSize.y / 2;
  std::vector<Vector3> local;
  switch (count) {
    case 1:
      local = {currentLevel >= kEliteLevel ? Vector3(0, -0.1f, 0) : Vector3(0, 0, 0)};
      break;
    case 2:
      local = {{-a, 0, 0}, {a, 0, 0}};
      break;
    case 3:
      local = {{0, c, 0}, {-a, -c, 0}, {a, -c, 0}};
      break;
    case 4:
      local = {{-a, c, 0}, {a, c, 0}, {-a, -c, 0}, {a, -c, 0}};
      break;
    default:
      break;
  }
  std::vector<Vector3> out;
  for (const Vector3& p : local)
    out.push_back(troopContainerRt ? troopContainerRt->TransformPoint(p) : p);
  return out;
}

void TroopUnit::SetUnitLevel(int level) {
  if (level == currentLevel) return;
  currentLevel = level;
  // A fusion still waiting would otherwise run UpdateTroop early, against the new level.
  CancelInvoke("Fusion");
  Tools::Utility::ClearChildren(troopContainerRt.get(), /*destroyImmediately=*/true);
  if (level < kEliteLevel) {
    UpdateTroop();
    return;
  }
  Vector3 pivot = troopContainerRt ? troopContainerRt->position() : transform()->position();
  if (GameplayUiController* ui = GameplayUiController::Current()) {
    Vector3 screen = ui->MainCam ? ui->MainCam->WorldToScreenPoint(pivot) : pivot;
    ui->ShowFusionPanel(unitType_, screen);
  }
  // Real time: the shop holds the time scale at 0 while unit cards are applied.
  Invoke(
      "Fusion", kFusionDelay, [this] { UpdateTroop(); }, engine::Clock::Real);
}

void TroopUnit::UpdateTroop() {
  // An elite unit is one troop whatever its level number; below that the level is the troop count,
  // and -1 counts as 0.
  int count = currentLevel >= kEliteLevel ? 1 : std::max(currentLevel, 0);
  if (count == 0 || !troopContainerRt) return;
  GameManager* gm = GameManager::GetInstance();
  const TroopDataSO* data = gm ? gm->GetTroopData(unitType_) : nullptr;
  if (!data) {
    engine::Log::Error("TroopUnit: no troop data for kind " +
                       std::to_string(static_cast<int>(unitType_)));
    return;
  }
  const engine::Prefab& troopTemplate = data->TroopTemplate(currentLevel >= kEliteLevel);
  if (!troopTemplate.valid()) {
    engine::Log::Error("TroopUnit: troop kind " + data->TroopName() + " has no troop template");
    return;
  }
  std::vector<Vector3> places = GetPositions(count);
  Tools::Utility::SetNumberOfActiveChild<engine::GameObject>(
      troopContainerRt.get(), troopTemplate, count, /*removeUnnecessaryChildren=*/true,
      [this, &places](int i, engine::GameObject* go) {
        go->transform()->SetPosition(places[static_cast<size_t>(i)]);
        if (auto* troop = go->GetComponent<Troop>()) {
          // The callbacks hold a Ref rather than a bare pointer, so once the unit is gone a troop
          // is told it has no essence and deducts nothing.
          engine::Ref<TroopUnit> self(this);
          troop->Init([self](int k) { return self && self->HasEnoughEssenceToShoot(k); },
                      [self](int k) {
                        if (self) self->DeductEssenceToShoot(k);
                      });
        }
        PlayParticle();
      });
}

// Counts whole boxes only. With capacity 15, box size 6 and 4 essence stored, 11 is free and one
// box fits; with one box already on its way, 5 is free and the result is 0. Over-reservation gives
// a negative result.
int TroopUnit::RequiredProbableEssenceBoxToFill(int boxesOnTheWay) const {
  const int box = EssenceHub::EssenceCountInABox();
  if (box <= 0) {
    engine::Log::Error("TroopUnit: the box size is " + std::to_string(box));
    return 0;
  }
  float probable = essenceAvailability.AvailableEssence() +
                   static_cast<float>(boxesOnTheWay) * static_cast<float>(box);
  float free = static_cast<float>(essenceAvailability.Capacity()) - probable;
  return static_cast<int>(std::floor(free / static_cast<float>(box)));
}

void TroopUnit::AddAmmoBox(int boxCnt) {
  essenceAvailability.AddEssenceAmount(boxCnt * EssenceHub::EssenceCountInABox());
}

bool TroopUnit::HasEnoughEssenceToShoot(int requiredEssenceCnt) const {
  return essenceAvailability.AvailableEssence() >= static_cast<float>(requiredEssenceCnt);
}

void TroopUnit::DeductEssenceToShoot(int essenceCnt) {
  essenceAvailability.SetCurrentlyAvailableEssenceAmount(essenceAvailability.AvailableEssence() -
                                                         static_cast<float>(essenceCnt));
}

// Dropping to level 0 first cancels a waiting fusion and clears the troops before the object
// itself goes.
void TroopUnit::Remove() {
  SetUnitLevel(0);
  engine::Destroy(gameObject());
}

void TroopUnit::InitiateWithType(UNIT_TYPE unitType) {
  unitType_ = unitType;
  // -1 differs from every real level, so the call below is not stopped by the equal-level return.
  currentLevel = -1;
  SetUnitLevel(0);
}

void TroopUnit::PlayParticle() {
  if (dropParticle) dropParticle->Play();
  BattleSounds::Play(Sound::TroopDeployed);
}

// Starts from the current local pose and ends at the parent's origin, so the unit must already be
// under its new parent.
void TroopUnit::SlideHome() {
  sliding_ = true;
  slideElapsed_ = 0;
  slideFromPos_ = transform()->localPosition();
  slideFromRot_ = transform()->localRotation();
}

void TroopUnit::Start() {
  essenceAvailability.SetCurrentlyAvailableEssenceAmount(0);
}

void TroopUnit::Update() {
  if (!sliding_) return;
  // Unscaled time keeps the slide moving while the time scale is 0.
  slideElapsed_ += engine::Time::unscaledDeltaTime();
  float p = std::min(slideElapsed_ / kSwapSlideDuration, 1.0f);
  float e = engine::Evaluate(engine::kDefaultEase, p);
  transform()->SetLocalPosition(Vector3::Lerp(slideFromPos_, Vector3(), e));
  transform()->SetLocalRotation(
      engine::Quaternion::Slerp(slideFromRot_, engine::Quaternion::identity(), e));
  if (p >= 1) sliding_ = false;
}
