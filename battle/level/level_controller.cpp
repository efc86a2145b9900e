/*
 * Runs a level's opening and the choices a player makes from its own interface. Start creates the
 * first cart, pauses time and subscribes to the shop, whose opening and closing switch clicks on
 * carts and outposts. The direction, remove and swap flows have a common shape: remember the
 * subject, turn clicks off, raise the blocker, then undo this when the answer comes. The remove
 * and swap flows share the pending card and outpost, which their confirmation handlers clear.
 * World positions become panel positions through LocalPointOf, and ClampInside keeps the panels on
 * screen.
 */
#include "battle/level/level_controller.h"

#include <algorithm>

#include "battle/enemies/fence.h"
#include "battle/level/item_remove_confirmation.h"
#include "battle/shop/in_game_shop.h"
#include "battle/shop/in_game_shop_card.h"
#include "battle/supply/cart.h"
#include "battle/supply/cart_controller.h"
#include "battle/supply/track.h"
#include "battle/troops/outpost.h"
#include "battle/ui/gameplay_ui_controller.h"
#include "core/game_manager.h"
#include "core/ui/screen_point_indicator.h"
#include "engine/base/log.h"
#include "engine/render/camera.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform_utility.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_text.h"
#include "toolkit/tools/utility.h"

using engine::Ease;
using engine::Vector3;
namespace Tween = engine::Tween;

namespace {
// In the panel's own units, not world units: callers divide the half screen width by the panel's
// scale before clamping against it.
constexpr float kConfirmationEdgeMargin = 200.0f;
// Half the width of the cart-direction popup's parts, in canvas units.
constexpr float kDirectionPopupHalfWidth = 370.0f;
// Used for the direction and removal popups; the swap choice passes 0 instead.
constexpr float kBlockerOpacity = 0.8f;
// Equal to the 0.3 that one part's scaling takes in SetCartDirectionPanelVisibleStatus, so the
// dimming outlasts the start of the closing animation. Change the two together.
constexpr float kBlockerRemovalDelay = 0.3f;

// Null when there is no gameplay interface or it has no main camera; both users in this file test
// for that.
engine::Camera* BattleCamera() {
  GameplayUiController* ui = GameplayUiController::Current();
  return ui && ui->MainCam ? ui->MainCam.get() : nullptr;
}

// Drops the depth of the projected point. Without a battle camera the world x and y pass through
// unchanged.
engine::Vector2 ScreenPointOf(Vector3 worldPoint) {
  engine::Camera* cam = BattleCamera();
  if (!cam) return {worldPoint.x, worldPoint.y};
  Vector3 p = cam->WorldToScreenPoint(worldPoint);
  return {p.x, p.y};
}
}  // namespace

// Goes from world to screen with the battle camera, then from screen to the rectangle with the
// canvas's event camera, because the two may differ. A parent that is not a RectTransform gives
// the world x and y back, and a failed conversion gives (0, 0).
engine::Vector2 LevelController::LocalPointOf(Vector3 worldPoint, engine::Transform* parent) const {
  auto* rect = dynamic_cast<engine::ui::RectTransform*>(parent);
  if (!BattleCamera() || !rect) return {worldPoint.x, worldPoint.y};
  engine::Vector2 local;
  engine::Camera* canvasCam = canvas ? canvas->eventCamera() : nullptr;
  if (!engine::ui::RectTransformUtility::ScreenPointToLocalPointInRectangle(
          rect, ScreenPointOf(worldPoint), canvasCam, local))
    return {};
  return local;
}

// `lifted` is the one object handed to the indicator along with the blocker; null is allowed and
// hands over an empty list. The hole's position is converted to screen coordinates here, so
// callers pass world points.
void LevelController::EnableBlocker(bool withHole, Vector3 worldPoint, engine::Transform* lifted,
                                    float alpha) {
  ScreenPointIndicator* indicator = ScreenPointIndicator::Get();
  if (!indicator) return;  // a level without the overlay (tests): nothing to dim
  std::vector<engine::Transform*> objects;
  if (lifted) objects.push_back(lifted);
  indicator->EnableBlockerScreen(withHole, ScreenPointOf(worldPoint), objects, alpha);
}

void LevelController::DisableBlocker() {
  if (ScreenPointIndicator* indicator = ScreenPointIndicator::Get()) indicator->DisableBlocker();
}

// Nothing is cached: each call searches the holder's children again, so keep the result in a local
// when it is needed twice.
std::vector<Outpost*> LevelController::GetAllOutposts() const {
  return Tools::Utility::GetComponentFromAllChildren<Outpost>(outpostHolderT.get());
}

std::vector<Track*> LevelController::GetAllTracks() const {
  return Tools::Utility::GetComponentFromAllChildren<Track>(trackHolderT.get());
}

// Null when the level has no shop, so callers must test the result.
InGameShopCard* LevelController::GetShopCard(const InGameShopCardTypeData* cardData) const {
  return inGameShop ? inGameShop->GetShopCard(cardData) : nullptr;
}

void LevelController::HealBase(float percent) {
  if (fence) fence->Heal(percent);
}

void LevelController::Start() {
  GameplayUiController* ui = GameplayUiController::Current();
  // The level's own interface is drawn by the battle's interface camera (without one, the
  // canvas keeps the camera it was built with).
  if (canvas && ui && ui->GetUICamera()) canvas->worldCamera = ui->GetUICamera();
  TakeHalfScreenWidth();
  if (swapCancelBtnT) swapCancelBtnT->gameObject()->SetActive(false);
  if (bossEnemyHealthBar) bossEnemyHealthBar->gameObject()->SetActive(false);

  // Both popups are put away without animation, so that neither shows in the level's first frames.
  if (itemRemoveConfirmation) itemRemoveConfirmation->Hide(false);
  SetCartDirectionPanelVisibleStatus(false, false);

  // The ids are kept because OnDestroy needs them to unsubscribe.
  appearedSub_ = InGameShop::OnShopAppeared.Add([this] { OnShopAppeared(); }, lifeFlag());
  closedSub_ = InGameShop::OnShopClosed.Add([this] { OnShopClosed(); }, lifeFlag());

  // The first cart goes on the first track found under the holder, so the order of the tracks
  // decides where it starts. A level without a track logs an error and goes on without a cart.
  std::vector<Track*> tracks = GetAllTracks();
  if (tracks.empty() || !tracks[0]) {
    engine::Log::Error("LevelController: the level has no track for its first cart");
  } else if (cartController) {
    cartController->AddCart(tracks[0]);
  }
  // The level begins paused. Whatever must move or fire before the fight has to run independently
  // of the time scale, as the Real clock does in OnClickCloseForCartDirection.
  engine::Time::SetTimeScale(0);
  GameManager* gm = GameManager::GetInstance();
  // The whole debug button goes, not just its label, unless the game manager exists and is in
  // debug mode.
  if (timeScaleTxt && timeScaleTxt->transform()->parent() && !(gm && gm->isDebug))
    timeScaleTxt->transform()->parent()->gameObject()->SetActive(false);
}

// An orthographic size is half the view's height, so multiplying by the aspect gives half the
// width: size 5 at aspect 0.5 gives 2.5. The interface camera is preferred, then the canvas's own;
// with neither the width is 0, which makes ClampInside answer the middle.
void LevelController::TakeHalfScreenWidth() {
  GameplayUiController* ui = GameplayUiController::Current();
  engine::Camera* cam = ui && ui->GetUICamera() ? ui->GetUICamera()
                        : canvas                ? canvas->worldCamera.get()
                                                : nullptr;
  halfScreenWidth_ = cam ? cam->orthographicSize * cam->aspect() : 0;
}

void LevelController::OnDestroy() {
  ReleaseInstance();
  InGameShop::OnShopAppeared.Remove(appearedSub_);
  InGameShop::OnShopClosed.Remove(closedSub_);
}

void LevelController::OnShopAppeared() {
  ShowShopRelatedUi(false);
  SetAllCartAndOutpstClickableStatus(true);
}

void LevelController::OnShopClosed() {
  // A direction popup still open closes as if OK were pressed, keeping the chosen direction;
  // the fight must not run dimmed under it.
  if (directionPopupShown_) OnClickCloseForCartDirection();
  ShowShopRelatedUi(true);
  // Must stay after the popup is closed, since OnClickCloseForCartDirection turns clicks back on.
  SetAllCartAndOutpstClickableStatus(false);
}

// Hides by scaling to 0 rather than by deactivating, so the objects stay active while out of
// sight.
void LevelController::ShowShopRelatedUi(bool show) {
  for (auto& t : objectsToBeHiddenOnShopAppeared) {
    if (!t) continue;
    Tween::Scale(t.get(), show ? 1.0f : 0.0f, 0.2f)
        .SetEase(show ? Ease::OutBack : Ease::InBack)
        .SetUpdate(true);
  }
}

void LevelController::SetAllCartAndOutpstClickableStatus(bool clickable) {
  for (Outpost* o : GetAllOutposts()) {
    if (!o) continue;
    o->SetClickableStatus(clickable);
    // Turning clicks off also puts away a troop range left showing, which could no longer be
    // dismissed by a click on the outpost.
    if (!clickable) o->SetTroopRangeActivationStatus(false, 0, true);
  }
  if (cartController) cartController->SetAllCartsClickable(clickable);
}

// ---- cart direction ----

void LevelController::ShowCartDirectionPopup(Cart* cart, bool currentDirectionClockwise) {
  // Stored before the null test, so a null cart also clears the target of OnSetDirection.
  cart_ = cart;
  if (!cart) return;
  const Vector3 cartWorld = cart->transform()->position();
  if (cartDirectionUiHolderT) {
    engine::Vector2 p = LocalPointOf(cartWorld, cartDirectionUiHolderT->parent());
    cartDirectionUiHolderT->SetLocalPosition(Vector3(p.x, p.y, 0));
    if (cartDirectionContentT) {
      TakeHalfScreenWidth();  // the shop's zoom may have changed the camera since the start
      float scaleX = cartDirectionUiHolderT->lossyScale().x;
      float halfWidth = scaleX > 0 ? halfScreenWidth_ / scaleX : 0;
      // The holder stays on the cart and only the content slides, so this is an offset and not a
      // position. With p.x 300 and half width 540 the limit is 540 - 370 = 170, and the content
      // moves by 170 - 300 = -130.
      float x = ClampInside(p.x, halfWidth, kDirectionPopupHalfWidth) - p.x;
      cartDirectionContentT->SetLocalPosition(Vector3(x, 0, 0));
    }
  }
  EnableBlocker(true, cartWorld, cartDirectionUiHolderT.get(), kBlockerOpacity);
  // Without notifications: the toggles show the cart's present direction.
  if (cartDirectionToggle_clockwise)
    cartDirectionToggle_clockwise->SetIsOnWithoutNotify(currentDirectionClockwise);
  engine::ui::Toggle* current = currentDirectionClockwise ? cartDirectionToggle_clockwise.get()
                                                          : cartDirectionToggle_antiClockwise.get();
  if (current) current->SetIsOnWithoutNotify(true);
  SetCartDirectionPanelVisibleStatus(true, true);
  SetAllCartAndOutpstClickableStatus(false);
}

// The cart changes at once, not when OK is pressed; closing the popup therefore has nothing left
// to apply.
void LevelController::OnSetDirection(bool clockwise) {
  if (cart_) cart_->UpdateDirection(clockwise);
}

void LevelController::OnClickCloseForCartDirection() {
  SetCartDirectionPanelVisibleStatus(false, true);
  SetAllCartAndOutpstClickableStatus(true);
  // Counted on the real clock because the time scale may be 0 while the popup is used; on scaled
  // time the blocker would then stay up.
  Invoke(
      "DisableBlocker", kBlockerRemovalDelay, [this] { DisableBlocker(); }, engine::Clock::Real);
}

void LevelController::SetCartDirectionPanelVisibleStatus(bool activate, bool animate) {
  directionPopupShown_ = activate;
  const float d = animate ? 0.3f : 0.0f;
  // Staggers the parts. Opening starts the title at 0, the toggles at 0.075 and the OK button at
  // 0.15; closing runs the same delays in reverse order.
  const float h = d / 2;
  const float from = activate ? 0.0f : 1.0f, to = activate ? 1.0f : 0.0f;
  struct Part {
    engine::Transform* t;
    float delay;
  };
  const Part parts[] = {
      {cartDirectionTitleT.get(), activate ? 0 : h},
      {cartDirectionToggle_clockwise ? cartDirectionToggle_clockwise->transform() : nullptr, h / 2},
      {cartDirectionToggle_antiClockwise ? cartDirectionToggle_antiClockwise->transform() : nullptr,
       h / 2},
      {cartDirectionOkBtnT.get(), activate ? h : 0},
  };
  for (const Part& part : parts) {
    if (!part.t) continue;
    // A tween left from the previous opening or closing would otherwise go on pulling the scale
    // against the new one.
    Tween::Kill(part.t);
    part.t->SetLocalScale(Vector3(from, from, from));
    if (!animate) {
      part.t->SetLocalScale(Vector3(to, to, to));
      continue;
    }
    Tween::Scale(part.t, to, d).SetEase(Ease::OutBack).SetDelay(part.delay).SetUpdate(true);
  }
}

// ---- remove and swap ----

float LevelController::ClampConfirmationX(float x, float halfWidthInPanelUnits) {
  return ClampInside(x, halfWidthInPanelUnits, kConfirmationEdgeMargin);
}

float LevelController::ClampInside(float x, float halfWidth, float margin) {
  const float b = halfWidth - margin;
  // A screen narrower than both margins leaves no room: the panel goes to the middle.
  if (b < 0) return 0;
  // With half width 540 and margin 200 the limit is 340: x 500 becomes 340, and x -100 stays.
  return std::clamp(x, -b, b);
}

void LevelController::ShowOutpostRemoveConfimationUi(InGameShopCard* shopCard, Outpost* outpost) {
  // A stored card makes IsActionPending true until the answer is handled.
  actionPendingCard_ = shopCard;
  actionPendingForOutpost_ = outpost;
  if (itemRemoveConfirmation && outpost) {
    engine::Transform* panel = itemRemoveConfirmation->transform();
    engine::Vector2 p = LocalPointOf(outpost->transform()->position(), panel->parent());
    TakeHalfScreenWidth();  // the shop's zoom may have changed the camera since the start
    float scaleX = panel->lossyScale().x;
    float halfWidth = scaleX > 0 ? halfScreenWidth_ / scaleX : 0;
    panel->SetLocalPosition(Vector3(ClampConfirmationX(p.x, halfWidth), p.y, 0));
    engine::Ref<LevelController> self(this);
    // The answer arrives later, so the callback holds a Ref and tests it instead of capturing the
    // bare pointer.
    itemRemoveConfirmation->Show("Want to remove?", "Remove", "Cancel", [self](bool yes) {
      if (self) self->OnConfirmationDone_RemoveOutpost(yes);
    });
  }
  if (outpost)
    EnableBlocker(true, outpost->transform()->position(),
                  itemRemoveConfirmation ? itemRemoveConfirmation->transform() : nullptr,
                  kBlockerOpacity);
  SetAllCartAndOutpstClickableStatus(false);
}

// Yes removes the unit and then tells the card it was applied; no gives the card its view back and
// leaves the outpost alone. The pending references are cleared last because both branches read
// them.
void LevelController::OnConfirmationDone_RemoveOutpost(bool removePost) {
  DisableBlocker();
  if (removePost) {
    if (actionPendingForOutpost_) actionPendingForOutpost_->RemoveTroopUnit();
    if (actionPendingCard_) actionPendingCard_->OnCardApplied();
  } else if (actionPendingCard_) {
    actionPendingCard_->SetView(true);
  }
  SetAllCartAndOutpstClickableStatus(true);
  actionPendingCard_.reset();
  actionPendingForOutpost_.reset();
}

void LevelController::ShowOutpostSwapSelectionUi(InGameShopCard* shopCard,
                                                 Outpost* swappingOutpost) {
  actionPendingCard_ = shopCard;
  actionPendingForOutpost_ = swappingOutpost;
  // Everything is turned off first and the loop then turns the candidates back on; the other order
  // would switch them off again. A candidate is another purchased outpost that already has a
  // troop.
  SetAllCartAndOutpstClickableStatus(false);
  for (Outpost* o : GetAllOutposts()) {
    if (!o || o == swappingOutpost || !o->IsPurchased() || !o->IsAnyTroopAssigned()) continue;
    o->SetClickableStatus(true);
    o->SetDroppableStatus(true, false);
  }
  // An invisible blocker: taps on the offered outposts reach their colliders through it.
  if (swapCancelBtnT) swapCancelBtnT->gameObject()->SetActive(true);
  EnableBlocker(false, Vector3(), swapCancelBtnT.get(), 0);
}

// Also serves cancelling, which passes false and a null outpost. The swap needs two different
// outposts; anything else counts as a cancel and returns the card to view.
void LevelController::OnConfirmationDone_SwapOutpost(bool swapConfirmed, Outpost* swappingOutpost) {
  // Covers every purchased outpost with a troop, a group that includes those offered by
  // ShowOutpostSwapSelectionUi.
  for (Outpost* o : GetAllOutposts())
    if (o && o->IsPurchased() && o->IsAnyTroopAssigned()) o->SetDroppableStatus(false, false);
  DisableBlocker();
  if (swapCancelBtnT) swapCancelBtnT->gameObject()->SetActive(false);
  if (bossEnemyHealthBar) bossEnemyHealthBar->gameObject()->SetActive(false);
  Outpost* pending = actionPendingForOutpost_.get();
  if (swapConfirmed && swappingOutpost && pending && swappingOutpost != pending) {
    // Both units are read before either moves.
    TroopUnit* clickedUnit = swappingOutpost->troopUnit.get();
    TroopUnit* pendingUnit = pending->troopUnit.get();
    swappingOutpost->SwapTroopUnit(pendingUnit);
    pending->SwapTroopUnit(clickedUnit);
    if (actionPendingCard_) actionPendingCard_->OnCardApplied();
  } else if (actionPendingCard_) {
    actionPendingCard_->SetView(true);
  }
  actionPendingCard_.reset();
  actionPendingForOutpost_.reset();
  SetAllCartAndOutpstClickableStatus(true);
}

// ---- debug ----

void LevelController::OnClickedTimeScale() {
  // The index starts at 0, so the first click gives 2x, then 3x, 4x and back to 1x. Each click
  // sets a scale above 0, so it also ends a pause.
  targetTimeScaleInd_ = (targetTimeScaleInd_ + 1) % 4;
  float scale = kTimeScales[targetTimeScaleInd_];
  engine::Time::SetTimeScale(scale);
  if (timeScaleTxt) timeScaleTxt->SetText(std::to_string(static_cast<int>(scale)) + "x");
}
