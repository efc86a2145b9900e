#pragma once
// Teaches buying a shop card by drag and drop. It waits for its dependency, an open shop and its
// card on offer, one the player can pay for and drop somewhere; half a second later it dims the
// screen with a hole at the drop point, lifts the card above the dimming and drags the hand from
// the card to the drop point again and again, until the card is applied. The conditions are
// read again when the half second is over; a shop that closes before the end takes it back to
// waiting for the next one, with nothing left dimmed.
#include <optional>
#include <string>

#include "battle/shop/in_game_shop_card_data.h"
#include "engine/math/vector.h"
#include "tutorials/tutorial.h"

class InGameShopCard;
class Outpost;

class ShopItemTutorial : public Tutorial {
 public:
  static constexpr float kStartDelay = 0.5f;
  static constexpr float kDimming = 0.8f;
  static constexpr float kSettleRetry = 0.1f;
  enum class Step { Idle, Waiting, Scheduled, Pointing };

  std::string caption;

  void Start() override;
  void OnDestroy() override;

  void InitTutorial() override;
  void StartTutorial() override;
  void EndTutorial() override;
  // The offered card to point at (the first match by position), or none.
  virtual const InGameShopCardTypeData* GetShopCardData() const { return nullptr; }
  // The battle camera's screen point of the drop, or none when the card has nowhere to go.
  virtual std::optional<engine::Vector2> GetCardDroppableScreenPos() const { return std::nullopt; }

  void OnShopAppeared();
  void OnShopDisappeared();
  void OnDependentTutorialEnd(Tutorial* tutorial);
  void CheckIfTutorialCanStart();
  void StartHandDragAnimation();
  void StopHandDragAnimation();
  void OnCardDragBegin();
  void OnCardDragEnd();
  void OnCardApplied();

  Step step() const { return step_; }
  InGameShopCard* shopCard() const { return _shopCard.get(); }
  engine::Vector2 dropScreenPoint() const { return dropScreen_; }
  engine::Vector3 handDragStart() const { return _handDragAnimStartPos; }
  engine::Vector3 handDragEnd() const { return _handDragAnimEndPos; }
  // The drop target stands still (a cart still parking for the shop does not).
  virtual bool TargetSettled() const { return true; }
  // Everything the start needs holds now: the shop open, the card on offer, enough coins for
  // it and a place to drop it.
  bool CanStartNow() const;

 protected:
  virtual void SetUpData() {}
  bool dependencyShown() const;

 private:
  void StartIfStillPossible();
  void Release();
  void ListenToCard(bool on);

  engine::Ref<InGameShopCard> _shopCard;
  engine::Ref<engine::Transform> _handT;
  bool _isShopVisible = false;
  engine::Vector3 _handDragAnimStartPos;
  engine::Vector3 _handDragAnimEndPos;
  engine::Vector2 dropScreen_;
  Step step_ = Step::Idle;
  bool listeningToShop_ = false;
  int iconOrderBefore_ = 0;
  engine::SubscriptionId appearedSub_ = 0, closedSub_ = 0, endSub_ = 0;
  engine::SubscriptionId dragBeginSub_ = 0, dragEndSub_ = 0, appliedSub_ = 0;
};

// An add-cart or a cart-pusher card. The add-cart kind takes every cart away when it
// initialises and adds 15 shop coins; its card is dropped at the fence (or, when no track lies
// within the card's reach of it, on the nearest track). The pusher goes onto the first cart that
// takes one.
class ShopItemTutorialCart : public ShopItemTutorial {
 public:
  static constexpr int kSetUpCoins = 15;
  InGameShopCardTypeData::CartCardDataType cartCardDataType =
      InGameShopCardTypeData::CartCardDataType::AddCart;

  void InitTutorial() override;
  const InGameShopCardTypeData* GetShopCardData() const override;
  std::optional<engine::Vector2> GetCardDroppableScreenPos() const override;
  bool TargetSettled() const override;

 protected:
  void SetUpData() override;
};

// The occupy-outpost card. It turns every bought outpost back into a free one when it
// initialises and adds 20 shop coins; the card goes to the first free outpost.
class ShopItemTutorialOutpost : public ShopItemTutorial {
 public:
  static constexpr int kSetUpCoins = 20;
  void InitTutorial() override;
  const InGameShopCardTypeData* GetShopCardData() const override;
  std::optional<engine::Vector2> GetCardDroppableScreenPos() const override;

 protected:
  void SetUpData() override;
};

// A troop-unit card, dropped on the first outpost that takes it: bought, and empty or holding a
// plain unit of the card's kind.
class ShopItemTutorialTroop : public ShopItemTutorial {
 public:
  const InGameShopCardTypeData* GetShopCardData() const override;
  std::optional<engine::Vector2> GetCardDroppableScreenPos() const override;
  // The first outpost that takes the card, or none.
  Outpost* GetOutpost(const InGameShopCardTypeData* card) const;
};
