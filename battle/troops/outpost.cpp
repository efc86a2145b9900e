/*
 * Runs one slot: buying it, adding, raising, swapping or removing its unit, counting boxes in
 * flight and animating the range circle. Adding a unit buys the slot first if needed, then creates
 * the unit or raises the one already there. Carts reserve boxes before throwing, and the
 * reservation is settled on landing or withdrawal, so the demand reported to them already allows
 * for boxes under way. The range circle follows taps on the slot and unit cards dragged over it,
 * with Update easing its scale.
 */
#include "battle/troops/outpost.h"

#include <algorithm>

#include "battle/level/level_controller.h"
#include "battle/shop/in_game_shop_card.h"
#include "battle/skills/skill_controller.h"
#include "battle/supply/battle_sounds.h"
#include "battle/troops/troop_unit.h"
#include "core/game_manager.h"
#include "engine/base/log.h"
#include "engine/tween/ease.h"

using engine::Vector3;

// The active flag of purchasedObj is the purchase state itself; there is no separate field to keep
// in step.
bool Outpost::IsPurchased() const {
  return purchasedObj && purchasedObj->activeSelf();
}

UNIT_TYPE Outpost::UnitType() const {
  if (!troopUnit) {
    engine::Log::Warning("Outpost " + name() + ": asked for the kind of a unit it does not hold");
    return UNIT_TYPE::MILITARY;
  }
  return troopUnit->UnitType();
}

bool Outpost::IsHoldingEliteTroop() const {
  return troopUnit && troopUnit->currentLevel > 4;
}

void Outpost::Awake() {
  // The highlight starts on the base that matches the current purchase state; PurchaseOutpost and
  // SetAsNotPurchased move it when that state changes.
  droppable_ = std::make_unique<::Droppable>(
      transform(), IsPurchased()
                       ? (purchasedBaseSr ? purchasedBaseSr->transform() : nullptr)
                       : (notPurchasedBaseSr ? notPurchasedBaseSr->transform() : nullptr));
  droppable_->OnSetAsDroppable.Add(
      [this](bool isDroppable, bool inRange) { OnSetAsDroppable(isDroppable, inRange); },
      lifeFlag());
  // Hidden without animation, so an authored circle does not shrink away at the start.
  SetTroopRangeActivationStatus(false, 0, false);
}

void Outpost::OnDestroy() {
  droppable_.reset();
}

void Outpost::PurchaseOutpost() {
  if (purchasedObj) purchasedObj->SetActive(true);
  if (notPurchasedObj) notPurchasedObj->SetActive(false);
  if (droppable_ && purchasedBaseSr) droppable_->SetGraphicsHolder(purchasedBaseSr->transform());
  BattleSounds::Play(Sound::CartDeployed);
}

void Outpost::SetAsNotPurchased() {
  if (purchasedObj) purchasedObj->SetActive(false);
  if (droppable_ && notPurchasedBaseSr)
    droppable_->SetGraphicsHolder(notPurchasedBaseSr->transform());
  if (notPurchasedObj) notPurchasedObj->SetActive(true);
}

// A new unit is set up at level 0 and then raised to 1 by the last line; a held unit goes up one
// level, and its kind is kept whatever `unitType` says.
void Outpost::AddNewTroopUnit(UNIT_TYPE unitType) {
  if (!IsPurchased()) PurchaseOutpost();
  if (!troopUnit) {
    if (!troopUnitTemplate.valid() || !troopUnitHolderT) {
      engine::Log::Error("Outpost " + name() + " has no troop unit template or holder");
      return;
    }
    engine::GameObject* go = engine::Instantiate(troopUnitTemplate, troopUnitHolderT.get());
    go->transform()->SetLocalPosition(Vector3());
    go->transform()->SetLocalRotation(engine::Quaternion::identity());
    troopUnit = go->GetComponent<TroopUnit>();
    if (!troopUnit) {
      engine::Log::Error("Outpost " + name() + ": the unit template has no TroopUnit");
      engine::Destroy(go);
      return;
    }
    troopUnit->SetUnitType(unitType);
    // SetUnitLevel returns early when the level is unchanged, so -1 makes the call with 0 take
    // effect.
    troopUnit->currentLevel = -1;
    troopUnit->SetUnitLevel(0);
    // Only a newly created unit registers its skill, not a level rise. The cast relies on unit
    // kinds and their skill types sharing the same numbers.
    if (SkillController* skills = SkillController::Get())
      skills->AddSkillOfType(static_cast<SkillType>(unitType));
  }
  troopUnit->SetUnitLevel(troopUnit->currentLevel + 1);
}

void Outpost::RemoveTroopUnit() {
  if (!troopUnit) return;
  // Boxes in flight stay counted; AddEssenceBox settles them on landing even when no unit is left
  // to fill.
  troopUnit->Remove();
  troopUnit.reset();
}

// Only this slot's reference changes: the unit held before is neither moved nor destroyed, so a
// swap has to call this on both outposts. Null leaves the slot empty.
void Outpost::SwapTroopUnit(TroopUnit* unit) {
  troopUnit = unit;
  if (!unit) return;
  unit->transform()->SetParent(troopUnitHolderT ? troopUnitHolderT.get() : transform(), true);
  // Must follow SetParent, because the slide starts from the local pose under the new holder.
  unit->SlideHome();
}

int Outpost::RequiredProbableEssenceBoxToFill() const {
  if (!IsPurchased() || !troopUnit) return 0;
  return troopUnit->RequiredProbableEssenceBoxToFill(boxesOnTheWay_);
}

void Outpost::AddProbableAmmoBox(int ammoBoxCnt) {
  if (!troopUnit || ammoBoxCnt <= 0) return;
  boxesOnTheWay_ += ammoBoxCnt;
}

void Outpost::AddEssenceBox(int cnt) {
  if (cnt <= 0) return;
  // Settled before the unit is filled and held at 0, so a landing without a reservation cannot
  // make the count negative.
  boxesOnTheWay_ = std::max(0, boxesOnTheWay_ - cnt);
  if (troopUnit) troopUnit->AddAmmoBox(cnt);
}

void Outpost::WithdrawProbableAmmoBox(int ammoBoxCnt) {
  if (ammoBoxCnt <= 0) return;
  boxesOnTheWay_ = std::max(0, boxesOnTheWay_ - ammoBoxCnt);
}

void Outpost::SetClickableStatus(bool clickable) {
  if (clickableBtnObj) clickableBtnObj->SetActive(clickable);
}

float Outpost::rangeCircleScale() const {
  return troopRangeAreaSr ? troopRangeAreaSr->transform()->localScale().x : 0;
}

// `radius` is used as the full width of the circle, and callers here pass a diameter. A width of 6
// on a sprite 3 units wide gives scale 2.
void Outpost::SetTroopRangeActivationStatus(bool show, float radius, bool animate) {
  if (!troopRangeAreaSr) return;
  engine::Rect b = troopRangeAreaSr->localBounds();
  float size = std::max(b.width, b.height);
  float scale = 0;
  if (show) {
    if (size > 0) {
      scale = radius / size;
    } else {
      engine::Log::Warning("Outpost " + name() + ": the range circle has no size");
    }
  }
  if (!animate) {
    // Stops a running animation, which would otherwise overwrite this scale in the next Update.
    rangeAnimating_ = false;
    troopRangeAreaSr->transform()->SetLocalScale(Vector3(scale, scale, scale));
    return;
  }
  rangeAnimating_ = true;
  // Starting from the scale on screen lets a change of target in mid-animation continue without a
  // jump.
  rangeFrom_ = rangeCircleScale();
  rangeTo_ = scale;
  rangeElapsed_ = 0;
}

void Outpost::Update() {
  if (!rangeAnimating_ || !troopRangeAreaSr) return;
  // Unscaled time keeps the circle moving while the time scale is 0.
  rangeElapsed_ += engine::Time::unscaledDeltaTime();
  float p = std::min(rangeElapsed_ / kRangeAnimDuration, 1.0f);
  float e = engine::Evaluate(engine::Ease::OutElastic, p, kRangeAmplitude);
  float s = rangeFrom_ + (rangeTo_ - rangeFrom_) * e;
  // Ends exactly on the target whatever the ease returns, so a hidden circle is really 0 for the
  // test in OnClickOutpost.
  if (p >= 1) {
    s = rangeTo_;
    rangeAnimating_ = false;
  }
  troopRangeAreaSr->transform()->SetLocalScale(Vector3(s, s, s));
}

void Outpost::SetDroppableStatus(bool droppableStatus, bool inRange) {
  if (droppable_) droppable_->SetDroppableStatus(droppableStatus, inRange);
}

float Outpost::RangeDiameterOf(UNIT_TYPE type) const {
  GameManager* gm = GameManager::GetInstance();
  const TroopDataSO* data = gm ? gm->GetTroopData(type) : nullptr;
  // A width of 0 makes the circle invisible when the kind has no data.
  if (!data) return 0;
  return 2 * data->GetAttackRange(data->GetCurrentLevel());
}

void Outpost::OnClickOutpost() {
  LevelController* level = LevelController::Get();
  // A pending action takes the tap first, even on an empty or unbought slot.
  if (level && level->IsActionPending()) {
    level->OnConfirmationDone_SwapOutpost(true, this);
    return;
  }
  if (!IsPurchased() || !troopUnit) return;
  // The scale on screen decides, not a flag, so a tap while the circle is still growing hides it
  // again.
  if (rangeCircleScale() > 0.001f)
    SetTroopRangeActivationStatus(false);
  else
    SetTroopRangeActivationStatus(true, RangeDiameterOf(troopUnit->UnitType()));
}

void Outpost::OnSetAsDroppable(bool /*isDroppable*/, bool inRange) {
  // While an add-unit card is dragged over a bought slot, the circle previews the range of the
  // card's kind, not that of the unit held here.
  if (!IsPurchased()) return;
  InGameShopCard* card = InGameShopCard::DraggingShopCard.get();
  if (!card || !card->CardData || card->CardData->CardType != IN_GAME_SHOP_CARD_TYPE::UNIT_CARD)
    return;
  auto* unitCard = dynamic_cast<InGameShopCardTypeUnitData*>(card->CardData.get());
  if (!unitCard || unitCard->unitCardDataType != InGameShopCardTypeData::UnitCardDataType::AddUnit)
    return;
  if (inRange)
    SetTroopRangeActivationStatus(true, RangeDiameterOf(unitCard->unitType));
  else
    SetTroopRangeActivationStatus(false);
}
