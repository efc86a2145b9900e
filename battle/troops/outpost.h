#pragma once
// A fixed slot of the level beside the track: bought or not, holding at most one troop unit,
// storing the essence that carts throw to it, and showing its troops' range on a tap.
#include <memory>

#include "battle/shop/droppable.h"
#include "core/types/game_types.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/prefab.h"
#include "engine/scene/world.h"

class TroopUnit;

class Outpost : public engine::Component {
 public:
  static constexpr float kRangeAnimDuration = 0.5f;
  static constexpr float kRangeAmplitude = 0.02f;

  engine::Ref<engine::GameObject> clickableBtnObj;
  engine::Ref<engine::GameObject> purchasedObj;
  engine::Ref<engine::GameObject> notPurchasedObj;
  engine::Ref<engine::Transform> troopUnitHolderT;
  engine::Prefab troopUnitTemplate;
  engine::Ref<engine::SpriteRenderer> purchasedBaseSr;
  engine::Ref<engine::SpriteRenderer> notPurchasedBaseSr;
  engine::Ref<engine::SpriteRenderer> troopRangeAreaSr;
  engine::Ref<TroopUnit> troopUnit;
  ::Droppable* Droppable() const { return droppable_.get(); }

  bool IsPurchased() const;
  bool IsAnyTroopAssigned() const { return static_cast<bool>(troopUnit); }
  UNIT_TYPE UnitType() const;
  bool IsHoldingEliteTroop() const;

  void PurchaseOutpost();
  void SetAsNotPurchased();
  void AddNewTroopUnit(UNIT_TYPE unitType);
  void RemoveTroopUnit();
  void SwapTroopUnit(TroopUnit* unit);

  // Boxes the unit can still take, less those already on their way.
  int RequiredProbableEssenceBoxToFill() const;
  // A cart reserves boxes before throwing them; each is settled once: on landing
  // (AddEssenceBox) or when the throw is called off (WithdrawProbableAmmoBox).
  void AddProbableAmmoBox(int ammoBoxCnt);
  void AddEssenceBox(int cnt);
  void WithdrawProbableAmmoBox(int ammoBoxCnt);
  int boxesOnTheWay() const { return boxesOnTheWay_; }

  void SetClickableStatus(bool clickable);
  void SetTroopRangeActivationStatus(bool show, float radius = 0, bool animate = true);
  float rangeCircleScale() const;
  void SetDroppableStatus(bool droppableStatus, bool inRange);
  void OnClickOutpost();

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void OnSetAsDroppable(bool isDroppable, bool inRange);
  float RangeDiameterOf(UNIT_TYPE type) const;
  std::unique_ptr<::Droppable> droppable_;
  int boxesOnTheWay_ = 0;
  bool rangeAnimating_ = false;
  float rangeFrom_ = 0, rangeTo_ = 0, rangeElapsed_ = 0;
};
