#pragma once
// One troop kind on an outpost: level 1-4 shows that many regular troops, level 5 one elite
// after the fusion. All its troops shoot from one shared essence store.
#include <vector>

#include "battle/supply/essence_availability.h"
#include "core/types/game_types.h"
#include "engine/math/vector.h"
#include "engine/scene/world.h"

namespace engine {
class ParticleSystem;
}

class TroopUnit : public engine::Component {
 public:
  static constexpr int kEliteLevel = 5;
  static constexpr float kFusionDelay = 3.0f;
  static constexpr float kSwapSlideDuration = 0.2f;

  EssenceAvailability essenceAvailability;
  int currentLevel = -1;
  engine::Ref<engine::Transform> troopContainerRt;
  // The container's rectangle: troops stand at its half width and half height.
  engine::Vector2 containerSize{0.5f, 0.4f};
  engine::Ref<engine::ParticleSystem> dropParticle;

  UNIT_TYPE UnitType() const { return unitType_; }
  void SetUnitType(UNIT_TYPE type) { unitType_ = type; }
  bool IsContainingEliteTroop() const { return currentLevel > 4; }
  int troopCount() const;

  void SetUnitLevel(int level);
  void UpdateTroop();
  // Whole boxes the store can still take, counting `boxesOnTheWay` boxes promised to it.
  int RequiredProbableEssenceBoxToFill(int boxesOnTheWay = 0) const;
  void AddAmmoBox(int boxCnt);
  bool HasEnoughEssenceToShoot(int requiredEssenceCnt) const;
  void DeductEssenceToShoot(int essenceCnt);
  void Remove();
  void InitiateWithType(UNIT_TYPE unitType);
  void AddTroop() { SetUnitLevel(currentLevel + 1); }
  std::vector<engine::Vector3> GetPositions(int troopCount) const;
  void PlayParticle();
  // Slides the unit from where it is to its holder's origin (after a swap), on real time.
  void SlideHome();

  void Start() override;
  void Update() override;

 private:
  UNIT_TYPE unitType_ = UNIT_TYPE::MILITARY;
  bool sliding_ = false;
  float slideElapsed_ = 0;
  engine::Vector3 slideFromPos_;
  engine::Quaternion slideFromRot_;
};
