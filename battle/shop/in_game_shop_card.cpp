/*
 * Turns the drag of a card's icon into a purchase on the field. Beginning a drag checks the coins
 * and gathers the legal targets, each move picks the nearest one in reach, and the release either
 * sends the icon home or captures card, cost and target and flies the icon there. The end of that
 * flight calls Apply, which tests coins and target again, changes the field and pays through
 * OnCardApplied; remove and swap cards wait for the level's confirmation first. The captured
 * fields tie these steps together and stay set until ClearCapture.
 */
#include "battle/shop/in_game_shop_card.h"

#include <algorithm>

#include "battle/level/level_controller.h"
#include "battle/shop/card_priority.h"
#include "battle/shop/droppable.h"
#include "battle/shop/in_game_shop.h"
#include "battle/supply/cart.h"
#include "battle/supply/cart_controller.h"
#include "battle/supply/track.h"
#include "battle/troops/outpost.h"
#include "battle/ui/gameplay_ui_controller.h"
#include "core/game_manager.h"
#include "core/statics/statics.h"
#include "core/ui/toast_message_manager.h"
#include "engine/tween/tween.h"
#include "engine/ui/rect_transform_utility.h"
#include "engine/ui/screen.h"
#include "toolkit/tools/utility.h"

using engine::Ease;
using engine::Vector2;
using engine::Vector3;
namespace Tween = engine::Tween;
using Data = InGameShopCardTypeData;
using engine::ui::RectTransformUtility;

namespace {
// Without a gameplay UI the balance counts as 0, so a card with a positive cost is refused.
int Balance() {
  GameplayUiController* ui = GameplayUiController::Current();
  return ui ? ui->ShopCoin() : 0;
}

void ShowShortOfCoins() {
  if (ToastMessageManager* toast = ToastMessageManager::GetInstance())
    toast->ShowToastMessage(InGameShop::kNotEnoughCoin, 2);
}

// A null card fails the cast and gives false, so callers may pass CardData unchecked.
bool IsCart(const Data* d, Data::CartCardDataType kind) {
  auto* c = dynamic_cast<const InGameShopCardTypeCartData*>(d);
  return c && c->cartCardDataType == kind;
}
bool IsUtility(const Data* d, Data::UtilityCardDataType kind) {
  auto* u = dynamic_cast<const InGameShopCardTypeUtilityData*>(d);
  return u && u->utilityCardDataType == kind;
}

// Whether an outpost can take the card (the drag's targets and the re-check at apply).
bool OutpostTakes(const Data* d, const Outpost& o) {
  // A unit card fits a bought outpost that is empty, or one that holds the same unit type and no
  // elite troop.
  if (auto* unit = dynamic_cast<const InGameShopCardTypeUnitData*>(d))
    return o.IsPurchased() && (!o.IsAnyTroopAssigned() ||
                               (o.UnitType() == unit->unitType && !o.IsHoldingEliteTroop()));
  if (IsUtility(d, Data::UtilityCardDataType::RemoveUnit) ||
      IsUtility(d, Data::UtilityCardDataType::SwapUnits))
    return o.IsPurchased() && o.IsAnyTroopAssigned();
  // The one card that needs an outpost not bought yet; the others above need a bought one.
  if (IsUtility(d, Data::UtilityCardDataType::AddOutpost)) return !o.IsPurchased();
  return false;
}

// The drop targets follow the chosen objects index for index.
template <class T>
void SetTargets(std::vector<Droppable*>& targets, const std::vector<engine::Ref<T>>& chosen) {
  // OnDragEnd uses the index of the snapped target to look up the chosen object, so both lists
  // need the same length and order. The chosen entries are dereferenced here and must not be null.
  Tools::Utility::SetLen<Droppable*>(targets, static_cast<int>(chosen.size()), [&chosen](int i) {
    return chosen[static_cast<size_t>(i)]->Droppable();
  });
}
}  // namespace

void InGameShopCard::Start() {
  TakeIconHome();
}

void InGameShopCard::TakeIconHome() {
  // The shop shows a new card before its Start has run: taken at the first of the two.
  if (iconHomeTaken_ || !iconRt) return;
  // Taken once only: a later reading could catch the icon in the middle of a drag and make that
  // point its home.
  iconHomeTaken_ = true;
  _iconInCardLocalPos = iconRt->localPosition();
}

void InGameShopCard::OnDestroy() {
  // The reference is shared by all cards, so a card clears it only when it is the one being
  // dragged.
  if (DraggingShopCard.get() == this) DraggingShopCard.reset();
}

// ---- face ----

void InGameShopCard::GetCardSprites(IN_GAME_SHOP_CARD_TYPE cardType, std::string& cardFrameSprite,
                                    std::string& cardBgSprite) const {
  cardFrameSprite.clear();
  cardBgSprite.clear();
  if (cardFrameSprites.empty()) return;
  // Out-of-range types are clamped: with three frames, type 7 uses index 2 and a negative type
  // uses index 0.
  const size_t i = std::min(static_cast<size_t>(std::max(0, static_cast<int>(cardType))),
                            cardFrameSprites.size() - 1);
  cardFrameSprite = cardFrameSprites[i];
  // A shorter background list leaves the name empty, and SetView then keeps the background already
  // shown.
  if (i < cardBgSprites.size()) cardBgSprite = cardBgSprites[i];
}

std::string InGameShopCard::GetCardIconSprite(const Data& data) const {
  if (auto* unit = dynamic_cast<const InGameShopCardTypeUnitData*>(&data)) {
    GameManager* gm = GameManager::GetInstance();
    const TroopDataSO* troop = gm ? gm->GetTroopData(unit->unitType) : nullptr;
    return troop ? troop->TroopImg(false) : std::string();
  }
  if (IsCart(&data, Data::CartCardDataType::AddCart)) return iconCartSprite;
  if (IsCart(&data, Data::CartCardDataType::AddCartPusher)) return iconCartPusher;
  if (IsUtility(&data, Data::UtilityCardDataType::RemoveUnit)) return iconRemoveUnitSprite;
  if (IsUtility(&data, Data::UtilityCardDataType::SwapUnits)) return iconSwapUnits;
  if (IsUtility(&data, Data::UtilityCardDataType::AddOutpost)) return iconOutpost;
  return {};
}

void InGameShopCard::SetView(bool enableView, std::shared_ptr<Data> cardData, float delayToShow) {
  TakeIconHome();
  engine::Transform* holder = contentHolderRt.get();
  if (!enableView) {
    // Lowered before the shrinking starts, so AcceptsDrags refuses the card while it is still
    // partly visible.
    shown_ = false;
    if (!holder) return;
    Tween::Kill(holder);
    // The tween may outlive the card, so the callback holds a reference it can test instead of a
    // bare pointer.
    engine::Ref<InGameShopCard> self(this);
    Tween::Scale(holder, 0.0f, kShowTime).SetUpdate(true).OnComplete([self] {
      if (!self || !self->iconRt) return;
      // The icon goes home only once the holder has shrunk to nothing, so the jump is not seen.
      self->iconRt->SetLocalPosition(self->_iconInCardLocalPos);
      self->iconRt->SetLocalScale(Vector3(1, 1, 1));
    });
    return;
  }
  // Shown again: a cancelled remove or swap, a refused apply, or a new draw.
  ClearCapture();
  shown_ = true;
  // Without new data, as after a refused apply, the card comes back with its old face and price.
  if (cardData) {
    CardData = std::move(cardData);
    std::string frame, bg;
    GetCardSprites(CardData->CardType, frame, bg);
    if (frameImg && !frame.empty()) frameImg->SetSprite(frame);
    if (bgImg && !bg.empty()) bgImg->SetSprite(bg);
    if (levelText && levelText->transform()->parent())
      levelText->transform()->parent()->gameObject()->SetActive(false);
    if (costText) costText->SetText(Statics::FormatNumber(CardData->cost));
    if (descriptionText) descriptionText->SetText(CardData->GetDescription());
    if (iconImg) iconImg->SetSprite(GetCardIconSprite(*CardData));
  }
  if (iconRt) {
    // A return or shake still running would go on moving the icon away from the home position set
    // next.
    Tween::Kill(iconRt.get());
    iconRt->SetLocalPosition(_iconInCardLocalPos);
    iconRt->SetLocalScale(Vector3(1, 1, 1));
  }
  if (!holder) return;
  Tween::Kill(holder);
  holder->SetLocalScale(Vector3(0, 0, 0));
  Tween::Scale(holder, 1.0f, kShowTime)
      .SetEase(Ease::OutQuad)
      .SetDelay(delayToShow)
      .SetUpdate(true);
}

// With both flags down PromisedCost gives 0 and the card can be dragged again once it is shown. An
// Apply that arrives after this returns at its first test.
void InGameShopCard::ClearCapture() {
  flying_ = false;
  awaitingConfirmation_ = false;
  capturedData_.reset();
  capturedCost_ = 0;
  capturedOutpost_.reset();
  capturedCart_.reset();
  capturedTrack_.reset();
}

// ---- drag ----

bool InGameShopCard::AcceptsDrags() const {
  if (!shown_ || IsPurchaseUnderWay() || !CardData) return false;
  InGameShop* shop = InGameShop::Get();
  // A missing shop does not block the drag; one that is not open or is closing does.
  if (shop && (!shop->isOpen() || shop->isClosing())) return false;
  LevelController* level = LevelController::Get();
  // An action pending in the level blocks every card, not just the one that started it.
  return !(level && level->IsActionPending());
}

int InGameShopCard::NearestWithin(Vector2 from, const std::vector<Vector2>& screenPoints,
                                  float reachSquared) {
  int best = -1;
  // Starting from the reach itself rules out anything at or beyond it. With a squared reach of
  // 100, targets at distances 6 and 8 give 36 and 64, so index 0 wins; a lone target at distance
  // 10 gives 100 and the result is -1.
  float bestDistance = reachSquared;
  for (size_t i = 0; i < screenPoints.size(); ++i) {
    const float dx = screenPoints[i].x - from.x, dy = screenPoints[i].y - from.y;
    const float d = dx * dx + dy * dy;
    if (d < bestDistance) {  // strictly: a tie keeps the earlier target
      bestDistance = d;
      best = static_cast<int>(i);
    }
  }
  return best;
}

Vector2 InGameShopCard::TargetScreenPoint(const Droppable& d) const {
  GameplayUiController* ui = GameplayUiController::Current();
  // Targets stand in the world and are projected by the main camera, while the icon goes through
  // its canvas's camera; only in screen pixels can the two be compared.
  return RectTransformUtility::WorldToScreenPoint(ui ? ui->MainCam.get() : nullptr, d.Position());
}

namespace {
engine::Camera* CanvasCameraOf(const engine::Transform* t) {
  auto* canvas = t ? t->gameObject()->GetComponentInParent<engine::ui::Canvas>() : nullptr;
  return canvas ? canvas->eventCamera() : nullptr;
}
}  // namespace

Vector2 InGameShopCard::IconScreenPoint() const {
  if (!iconRt) return {};
  return RectTransformUtility::WorldToScreenPoint(CanvasCameraOf(iconRt.get()), iconRt->position());
}

Vector2 InGameShopCard::FingerPointToDropOn(Vector2 targetScreen) const {
  engine::Transform* parent = iconRt ? iconRt->parent() : nullptr;
  if (!parent) return targetScreen;
  engine::Camera* cam = CanvasCameraOf(iconRt.get());
  // The lift is in the parent's units, so it is measured in pixels by projecting two points kLift
  // apart. At 2 pixels per unit, 20 units become 40 pixels, and a target at y 500 needs the finger
  // at y 460.
  const Vector2 base = RectTransformUtility::WorldToScreenPoint(cam, parent->TransformPoint({}));
  const Vector2 lifted =
      RectTransformUtility::WorldToScreenPoint(cam, parent->TransformPoint({0, kLift, 0}));
  return targetScreen - (lifted - base);
}

void InGameShopCard::CollectTargets() {
  _droppables.clear();
  _outposts.clear();
  _carts.clear();
  _tracks.clear();
  const float h = static_cast<float>(engine::ui::Screen::height());
  // The reach grows with the screen: at a height of 1000 it is 3000 squared pixels, about 55
  // pixels; tracks get 10000, which is 100 pixels.
  _droppableRange = h * h * kReachShare;
  LevelController* level = LevelController::Get();
  if (!level) return;
  const Data* d = CardData.get();
  if (IsCart(d, Data::CartCardDataType::AddCartPusher)) {
    if (level->cartController)
      for (const auto& cart : level->cartController->GetAllCarts())
        if (cart && cart->MorePusherCanBeAdded() > 0) _carts.push_back(cart);
    // Only the list for this card's kind is filled; the other two stay empty, and OnDragEnd relies
    // on that.
    SetTargets(_droppables, _carts);
  } else if (IsCart(d, Data::CartCardDataType::AddCart)) {
    _droppableRange = h * h * kTrackReachShare;
    for (Track* t : level->GetAllTracks())
      if (t) _tracks.push_back(t);
    SetTargets(_droppables, _tracks);
  } else {
    for (Outpost* o : level->GetAllOutposts())
      if (o && OutpostTakes(d, *o)) _outposts.push_back(o);
    SetTargets(_droppables, _outposts);
  }
}

void InGameShopCard::OnDragBegin(engine::ui::PointerEventData& data) {
  // Lowered first, because OnDrag and OnDragEnd check only this flag to ignore a drag that was
  // refused here.
  _hasCoinToBuy = false;
  if (!AcceptsDrags()) return;
  // Coins promised to cards already released count as spent.
  InGameShop* shop = InGameShop::Get();
  // With 30 coins and a 15-coin card still flying, 15 are left, so a 25-coin card is refused.
  const int available = Balance() - (shop ? shop->CoinsPromised() : 0);
  if (available < CardData->cost) {
    ShowShortOfCoins();
    return;
  }
  _hasCoinToBuy = true;
  DraggingShopCard = this;
  OnDragBeginEvent.Invoke();
  pressCamera_ = data.pressEventCamera;
  if (iconRt) {
    Tween::Kill(iconRt.get());
    // Where the finger took hold (the press, not the point where the drag was recognised).
    Vector2 local;
    if (RectTransformUtility::ScreenPointToLocalPointInRectangle(iconRt.get(), data.pressPosition,
                                                                 pressCamera_.get(), local))
      _pointerOffset = local;
  }
  if (iconCanvas) iconCanvas->SetOverrideSorting(true);
  // The targets are fixed for the whole drag; changes on the field in the meantime are caught by
  // StillTakes.
  CollectTargets();
  _lastSnappedDroppable = nullptr;
  snappedInd_ = -1;
}

void InGameShopCard::OnDrag(engine::ui::PointerEventData& data) {
  if (!_hasCoinToBuy || !iconRt) return;
  auto* parent = dynamic_cast<engine::ui::RectTransform*>(iconRt->parent());
  Vector2 local;
  // The grip offset keeps the icon from jumping under the finger. A finger at (100, 50) with
  // offset (5, -10) puts the icon at (95, 80), lift included.
  if (parent && RectTransformUtility::ScreenPointToLocalPointInRectangle(parent, data.position,
                                                                         pressCamera_.get(), local))
    iconRt->SetLocalPosition(
        Vector3(local.x - _pointerOffset.x, local.y + kLift - _pointerOffset.y, 0));
  // Snapping is measured from the icon, not the finger, so the target chosen is the one the icon
  // is seen to cover.
  const Vector2 iconScreen =
      RectTransformUtility::WorldToScreenPoint(pressCamera_.get(), iconRt->position());
  std::vector<Vector2> points;
  points.reserve(_droppables.size());
  // A null target still gets a point, far out of reach, so that the indices keep matching
  // _droppables.
  for (Droppable* d : _droppables)
    points.push_back(d ? TargetScreenPoint(*d) : Vector2(1e9f, 1e9f));
  snappedInd_ = NearestWithin(iconScreen, points, _droppableRange);
  _lastSnappedDroppable =
      snappedInd_ >= 0 ? _droppables[static_cast<size_t>(snappedInd_)] : nullptr;
  // Every target is told on each move, which also turns off the highlight of the one just left.
  for (Droppable* d : _droppables)
    if (d) d->SetDroppableStatus(true, d == _lastSnappedDroppable);
}

void InGameShopCard::OnDragEnd(engine::ui::PointerEventData& /*eventData*/) {
  if (!_hasCoinToBuy) return;
  _hasCoinToBuy = false;
  for (Droppable* d : _droppables)
    if (d) d->SetDroppableStatus(false, false);
  DraggingShopCard.reset();
  if (iconCanvas) iconCanvas->SetOverrideSorting(false);
  if (!iconRt) return;
  // Nothing has been captured yet, so no coins are promised and the card can be dragged again.
  if (snappedInd_ < 0 || !_lastSnappedDroppable) {
    ReturnIcon();
    OnDragEndEvent.Invoke();
    return;
  }
  // Captured now: the card, its price and its target stay what the player dropped.
  flying_ = true;
  capturedData_ = CardData;
  capturedCost_ = CardData->cost;
  // The index is valid for the one filled list; the empty lists fail their size test and leave
  // their captures unset.
  const size_t i = static_cast<size_t>(snappedInd_);
  if (i < _outposts.size()) capturedOutpost_ = _outposts[i];
  if (i < _carts.size()) capturedCart_ = _carts[i];
  if (i < _tracks.size()) capturedTrack_ = _tracks[i];
  // If the target's point can't be converted, the icon shrinks where it is and the purchase still
  // goes on.
  Vector2 end = Vector2(iconRt->localPosition().x, iconRt->localPosition().y);
  if (auto* parent = dynamic_cast<engine::ui::RectTransform*>(iconRt->parent()))
    RectTransformUtility::ScreenPointToLocalPointInRectangle(
        parent, TargetScreenPoint(*_lastSnappedDroppable), pressCamera_.get(), end);
  Tween::Kill(iconRt.get());
  Tween::Scale(iconRt.get(), 0.0f, kFlyTime).SetEase(Ease::InCirc).SetUpdate(true);
  engine::Ref<InGameShopCard> self(this);
  Tween::LocalMove(iconRt.get(), Vector3(end.x, end.y, 0), kFlyTime)
      .SetEase(Ease::InQuad)
      .SetUpdate(true)
      .OnComplete([self] {
        if (self) self->Apply();
      });
  OnDragEndEvent.Invoke();
}

void InGameShopCard::ReturnIcon() {
  if (!iconRt) return;
  Tween::Kill(iconRt.get());
  // The callback needs only the icon, and the shake starts after the move has ended so that it
  // swings around the home position.
  engine::Ref<engine::ui::RectTransform> icon = iconRt;
  Tween::LocalMove(iconRt.get(), _iconInCardLocalPos, kReturnTime)
      .SetEase(Ease::OutQuad)
      .SetUpdate(true)
      .OnComplete([icon] {
        if (icon)
          Tween::PunchPosition(icon.get(), Vector3(18, 0, 0), kRefusalShakeTime, 8, 0.6f)
              .SetUpdate(true);
      });
}

// Asks the captured target as it is now: another card may have bought the outpost or taken the
// cart's last pusher place during the flight.
bool InGameShopCard::StillTakes(int) const {
  const Data* d = capturedData_.get();
  if (IsCart(d, Data::CartCardDataType::AddCartPusher))
    return capturedCart_ && capturedCart_->MorePusherCanBeAdded() > 0;
  if (IsCart(d, Data::CartCardDataType::AddCart)) return static_cast<bool>(capturedTrack_);
  return capturedOutpost_ && OutpostTakes(d, *capturedOutpost_);
}

// ---- apply and pay ----

void InGameShopCard::Apply() {
  if (!flying_) return;
  flying_ = false;
  _lastSnappedDroppable = nullptr;
  snappedInd_ = -1;
  // Hidden before the tests, so a refusal below makes the card grow back into view.
  SetView(false);
  // Tested again: the balance may have moved since the drag began.
  if (Balance() < capturedCost_ || !StillTakes(0)) {
    if (Balance() < capturedCost_) ShowShortOfCoins();
    // Showing the card also clears the capture, which releases its promised coins.
    SetView(true);
    return;
  }
  LevelController* level = LevelController::Get();
  const Data* d = capturedData_.get();
  if (auto* unit = dynamic_cast<const InGameShopCardTypeUnitData*>(d)) {
    // StillTakes has just confirmed the captured target, so it is used here without another null
    // test.
    capturedOutpost_->AddNewTroopUnit(unit->unitType);
    OnCardApplied();
  } else if (IsCart(d, Data::CartCardDataType::AddCartPusher)) {
    capturedCart_->AddPusher();
    OnCardApplied();
  } else if (IsCart(d, Data::CartCardDataType::AddCart)) {
    if (level && level->cartController) level->cartController->AddCart(capturedTrack_.get());
    OnCardApplied();
  } else if (IsUtility(d, Data::UtilityCardDataType::AddOutpost)) {
    capturedOutpost_->PurchaseOutpost();
    OnCardApplied();
  } else if (level) {
    // Raised before the level is asked, so the purchase stays under way and its cost promised.
    // Nothing is paid until OnCardApplied; SetView(true) calls it off.
    awaitingConfirmation_ = true;
    if (IsUtility(d, Data::UtilityCardDataType::RemoveUnit))
      level->ShowOutpostRemoveConfimationUi(this, capturedOutpost_.get());
    else
      level->ShowOutpostSwapSelectionUi(this, capturedOutpost_.get());
  } else {
    // With no level to confirm the action, the card returns unpaid.
    SetView(true);
  }
}

void InGameShopCard::OnCardApplied() {
  const bool captured = static_cast<bool>(capturedData_);
  // Cost and kind are read before ClearCapture wipes them. With nothing captured, the card's
  // present data sets the price.
  const int cost = captured ? capturedCost_ : (CardData ? CardData->cost : 0);
  const bool addCart =
      IsCart(captured ? capturedData_.get() : CardData.get(), Data::CartCardDataType::AddCart);
  // Cleared before paying, so whatever reacts to the new balance doesn't count the cost twice:
  // from 40 coins, a 15-coin card leaves 25 with none promised.
  ClearCapture();
  if (GameplayUiController* ui = GameplayUiController::Current()) ui->AddShopCoin(-cost);
  if (addCart && InGameShop::CardPriority::CurrentGameState)
    InGameShop::CardPriority::CurrentGameState->UpdateCartCollection();
  // Raised last, when the coins are paid and the cart collection is up to date.
  OnCardAppliedEvent.Invoke();
}
