#pragma once
// One card of the shop. The player drags its icon onto a highlighted target on the field
// (outposts, tracks or carts, by the card's kind); released within reach of a target the icon
// flies there and the card is applied and paid, otherwise it flies back.
//
// A release onto a target captures the card's data, cost and target at once, and the card takes
// no drag until it is settled: the balance is tested again when the card is applied, so two
// cards released in quick succession can never spend more than the balance, and a card can
// never be bought twice.
#include <memory>
#include <string>
#include <vector>

#include "battle/shop/in_game_shop_card_data.h"
#include "engine/event/event.h"
#include "engine/math/vector.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_interfaces.h"
#include "engine/ui/pointer_event_data.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"

class Cart;
class Droppable;
class Outpost;
class Track;

class InGameShopCard : public engine::Component,
                       public engine::ui::IBeginDragHandler,
                       public engine::ui::IDragHandler,
                       public engine::ui::IEndDragHandler {
 public:
  static constexpr float kShowTime = 0.2f;
  static constexpr float kFlyTime = 0.2f;
  // A release that snapped nowhere: the icon's way home is slow enough to follow with the eye,
  // and a shake once home says "not there".
  static constexpr float kReturnTime = 0.45f;
  static constexpr float kRefusalShakeTime = 0.35f;
  // Squared reach in screen pixels, as a share of the screen height squared.
  static constexpr float kReachShare = 0.003f;
  static constexpr float kTrackReachShare = 0.01f;
  // The icon is held this many units above the finger.
  static constexpr float kLift = 20;

  // The card whose paid drag is under way, or none.
  static inline engine::Ref<InGameShopCard> DraggingShopCard;

  engine::Event<> OnDragBeginEvent;
  engine::Event<> OnDragEndEvent;
  engine::Event<> OnCardAppliedEvent;

  std::shared_ptr<InGameShopCardTypeData> CardData;
  engine::ui::RectTransform* CardContentHolderRt() const { return contentHolderRt.get(); }

  // Template fields.
  engine::Ref<engine::ui::RectTransform> contentHolderRt;
  engine::Ref<engine::ui::Canvas> iconCanvas;
  engine::Ref<engine::ui::Image> bgImg;
  engine::Ref<engine::ui::Image> frameImg;
  engine::Ref<engine::ui::RectTransform> iconRt;
  engine::Ref<engine::ui::Image> iconImg;
  engine::Ref<engine::ui::Text> descriptionText;
  engine::Ref<engine::ui::Text> levelText;
  engine::Ref<engine::ui::Text> costText;
  std::string iconCartSprite = "icon_cart";
  std::string iconCartPusher = "icon_pusher";
  std::string iconRemoveUnitSprite = "icon_remove";
  std::string iconSwapUnits = "icon_swap";
  std::string iconOutpost = "icon_outpost";
  std::vector<std::string> cardFrameSprites;
  std::vector<std::string> cardBgSprites;

  void Start() override;
  void OnDestroy() override;

  void SetView(bool enableView, std::shared_ptr<InGameShopCardTypeData> cardData = nullptr,
               float delayToShow = 0);
  void OnDragBegin(engine::ui::PointerEventData& data);
  void OnDrag(engine::ui::PointerEventData& data) override;
  void OnDragEnd(engine::ui::PointerEventData& eventData);
  void OnBeginDrag(engine::ui::PointerEventData& e) override { OnDragBegin(e); }
  void OnEndDrag(engine::ui::PointerEventData& e) override { OnDragEnd(e); }
  // Pays the card (the cost captured at its release) and reports the purchase.
  void OnCardApplied();
  void GetCardSprites(IN_GAME_SHOP_CARD_TYPE cardType, std::string& cardFrameSprite,
                      std::string& cardBgSprite) const;
  std::string GetCardIconSprite(const InGameShopCardTypeData& data) const;

  // Released onto a target and not applied yet, or waiting for the level's confirmation.
  bool IsPurchaseUnderWay() const { return flying_ || awaitingConfirmation_; }
  int PromisedCost() const { return IsPurchaseUnderWay() ? capturedCost_ : 0; }
  bool shown() const { return shown_; }
  const std::vector<Droppable*>& droppables() const { return _droppables; }
  Droppable* lastSnappedDroppable() const { return _lastSnappedDroppable; }
  // Screen points of a drag that buys: the icon's own point (where a finger takes it with no
  // offset), and the point to let go at so that the icon, held kLift above the finger, lies on
  // `targetScreen` and snaps there.
  engine::Vector2 IconScreenPoint() const;
  engine::Vector2 FingerPointToDropOn(engine::Vector2 targetScreen) const;
  // Which of `screenPoints` is snapped from `from`: the nearest strictly within the reach
  // (squared pixels), the earlier one on a tie; -1 when none is.
  static int NearestWithin(engine::Vector2 from, const std::vector<engine::Vector2>& screenPoints,
                           float reachSquared);

 private:
  void TakeIconHome();
  bool AcceptsDrags() const;
  void CollectTargets();
  bool StillTakes(int targetInd) const;
  void Apply();
  void ReturnIcon();
  void ClearCapture();
  engine::Vector2 TargetScreenPoint(const Droppable& d) const;

  engine::Vector3 _iconInCardLocalPos;
  bool iconHomeTaken_ = false;
  engine::Vector2 _pointerOffset;
  bool _hasCoinToBuy = false;
  float _droppableRange = 0;
  std::vector<Droppable*> _droppables;
  std::vector<engine::Ref<Outpost>> _outposts;
  std::vector<engine::Ref<Cart>> _carts;
  std::vector<engine::Ref<Track>> _tracks;
  Droppable* _lastSnappedDroppable = nullptr;
  int snappedInd_ = -1;
  engine::Ref<engine::Camera> pressCamera_;

  bool shown_ = false;
  bool flying_ = false;
  bool awaitingConfirmation_ = false;
  // What a snapped release bought: kept until the card is applied, refused or cancelled.
  std::shared_ptr<InGameShopCardTypeData> capturedData_;
  int capturedCost_ = 0;
  engine::Ref<Outpost> capturedOutpost_;
  engine::Ref<Cart> capturedCart_;
  engine::Ref<Track> capturedTrack_;
};
